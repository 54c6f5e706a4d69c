// Flushing: atomic replacement, what it keeps of the old file, and failure at
// each step.
#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include "platform/profile/profile_copy.h"
#include "profile_fixture.h"

namespace {

const std::string kOriginal = "[Integration]\r\nAutoLoad=YES\r\n; keep me\r\n";
const std::string kChanged = "[Integration]\r\nAutoLoad=NO\r\n; keep me\r\n";

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST_F(ProfileTest, FlushKeepsPermissionBits) {
  WriteFile("v.ini", kOriginal);
  ASSERT_EQ(::chmod(PathOf("v.ini").c_str(), 0640), 0);
  ASSERT_TRUE(Put("Integration", "AutoLoad", "NO", "v.ini"));
  ASSERT_TRUE(Flush("v.ini"));
  EXPECT_EQ(ReadFile("v.ini"), kChanged);
  EXPECT_EQ(ModeOf(PathOf("v.ini")), 0640u);
}

TEST_F(ProfileTest, NewFileGetsTheUmasksBits) {
  mode_t old = ::umask(027);
  ASSERT_TRUE(Put("Integration", "AutoLoad", "NO", "new.ini"));
  ASSERT_TRUE(Flush("new.ini"));
  ::umask(old);
  EXPECT_EQ(ModeOf(PathOf("new.ini")), 0640u);
}

// Every copy of a file's contents that the engine makes (here a new file made
// from it for Save As, and the copy of the old contents kept while a file is
// written in place) is no more readable than the file, whatever the umask.
TEST_F(ProfileTest, CopiesOfAFileAreNoMoreReadableThanTheFile) {
  const mode_t old = ::umask(022);
  for (const mode_t mode : {0600u, 0640u, 0604u, 0660u}) {
    SCOPED_TRACE(mode);
    WriteFile("v.ini", "[S]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(PathOf("v.ini").c_str(), mode), 0);
    std::filesystem::remove(PathOf("copy.ini"));
    std::string made, error;
    ASSERT_TRUE(CreateProfileCopy(PathOf("v.ini").c_str(), PathOf("copy.ini").c_str(), made, error)) << error;
    EXPECT_EQ(ModeOf(PathOf("copy.ini")), mode);
  }
  ::umask(old);
}

// A file with attribute flags (chattr) that a new file would not have is
// written in place, and keeps them.
TEST_F(ProfileTest, AttributeFlagsAreKeptByWritingInPlace) {
  WriteFile("v.ini", "[S]\r\nk=1\r\n");
  if (std::system(("chattr +d +A '" + PathOf("v.ini") + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "this file system takes no attribute flags";
  const ino_t inode = StatOf("v.ini").st_ino;
  ASSERT_TRUE(Put("S", "k", "2", "v.ini"));
  ASSERT_TRUE(Flush("v.ini")) << GetProfileErrorText();
  EXPECT_EQ(ReadFile("v.ini"), "[S]\r\nk=2\r\n");
  EXPECT_EQ(StatOf("v.ini").st_ino, inode) << "written in place";
  const int fd = ::open(PathOf("v.ini").c_str(), O_RDONLY);
  int flags = 0;
  ASSERT_EQ(::ioctl(fd, FS_IOC_GETFLAGS, &flags), 0);
  ::close(fd);
  EXPECT_EQ(flags & (FS_NODUMP_FL | FS_NOATIME_FL), FS_NODUMP_FL | FS_NOATIME_FL);
  (void)std::system(("chattr -d -A '" + PathOf("v.ini") + "'").c_str());
}

TEST_F(ProfileTest, FlushReplacesTheTargetOfASymbolicLink) {
  std::filesystem::create_directory(PathOf("real"));
  WriteFile("real/v.ini", kOriginal);
  std::filesystem::create_symlink("real/v.ini", PathOf("link.ini"));
  ASSERT_TRUE(Put("Integration", "AutoLoad", "NO", "link.ini"));
  ASSERT_TRUE(Flush("link.ini"));
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.ini")));
  EXPECT_EQ(ReadFile("real/v.ini"), kChanged);
  // Both names are one file, so they share one cached copy.
  EXPECT_EQ(Get("Integration", "AutoLoad", "real/v.ini"), "NO");
}

TEST_F(ProfileTest, DanglingLinkCreatesItsTarget) {
  std::filesystem::create_symlink("target.ini", PathOf("link.ini"));
  ASSERT_TRUE(Put("S", "k", "v", "link.ini"));
  ASSERT_TRUE(Flush("link.ini"));
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.ini")));
  EXPECT_EQ(ReadFile("target.ini"), "[S]\r\nk=v\r\n");
}

// A seam step that fails the way a real system call would.
int written = 0;
ssize_t WriteUntilDiskFull(int fd, const void* data, std::size_t size) {
  // The first call gets part of its bytes through, as a filling disk does.
  if (written > 0) {
    errno = ENOSPC;
    return -1;
  }
  written = static_cast<int>(size / 2);
  return ::write(fd, data, size / 2);
}
int RefuseCreate(const char*, mode_t) {
  errno = EACCES;
  return -1;
}
int FailSync(int) {
  errno = EIO;
  return -1;
}
int FailRename(const char*, const char*) {
  errno = EXDEV;
  return -1;
}

struct FailureCase {
  const char* name;
  void (*install)(TProfileFlushSteps&);
  const char* doing;  // what the reason names, before the path
  bool namesDirectory;
  int code;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

const FailureCase kFailures[] = {
    {"CreateRefused", [](TProfileFlushSteps& s) { s.createTemporary = RefuseCreate; },
     "cannot create a temporary file in", true, EACCES},
    {"DiskFullHalfway", [](TProfileFlushSteps& s) {
       written = 0;
       s.write = WriteUntilDiskFull;
     }, "cannot write",
     false, ENOSPC},
    {"SyncFails", [](TProfileFlushSteps& s) { s.sync = FailSync; }, "cannot write", false, EIO},
    {"RenameFails", [](TProfileFlushSteps& s) { s.rename = FailRename; }, "cannot replace", false, EXDEV},
};

class ProfileFlushFailureTest : public ProfileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ProfileFlushFailureTest, LeavesTheOriginalAndNoTemporaryFile) {
  WriteFile("VELMORAW.INI", kOriginal);
  ASSERT_TRUE(Put("Integration", "AutoLoad", "NO", "VELMORAW.INI"));
  GetParam().install(ProfileFlushSteps());

  EXPECT_FALSE(Flush("VELMORAW.INI"));
  const std::string where = GetParam().namesDirectory ? dir_ : PathOf("VELMORAW.INI");
  EXPECT_EQ(std::string(GetProfileErrorText()),
            std::string(GetParam().doing) + " " + where + ": " + std::strerror(GetParam().code));
  EXPECT_EQ(ReadFile("VELMORAW.INI"), kOriginal);
  EXPECT_EQ(Entries(), std::set<std::string>{"VELMORAW.INI"});

  // The write is still pending, and goes through once the disk cooperates.
  ResetProfileFlushSteps();
  EXPECT_TRUE(Flush("VELMORAW.INI")) << GetProfileErrorText();
  EXPECT_STREQ(GetProfileErrorText(), "");
  EXPECT_EQ(ReadFile("VELMORAW.INI"), kChanged);
  EXPECT_EQ(Entries(), std::set<std::string>{"VELMORAW.INI"});
}

INSTANTIATE_TEST_SUITE_P(Steps, ProfileFlushFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Root may write any file, so for root a file without any write bit counts as
// read-only, as the classic read-only attribute did.
TEST_F(ProfileTest, ReadOnlyFileIsNeverWritten) {
  struct Case {
    mode_t mode;
    bool readOnly;
  } const cases[] = {{0444, true}, {0400, true}, {0000, true}, {0644, false}, {0200, false}};
  if (::geteuid() != 0) GTEST_SKIP() << "the modes without a write bit for the owner refuse only root's reading";
  const std::string reason = "cannot write " + PathOf("v.ini") + ": the file is read-only";
  for (const Case& c : cases) {
    WriteFile("v.ini", kOriginal);
    ASSERT_EQ(::chmod(PathOf("v.ini").c_str(), c.mode), 0);
    ReloadPrivateProfile(PathOf("v.ini").c_str());
    EXPECT_EQ(Put("Integration", "AutoLoad", "NO", "v.ini"), !c.readOnly) << std::oct << c.mode;
    EXPECT_EQ(std::string(GetProfileErrorText()), c.readOnly ? reason : "") << std::oct << c.mode;
    ASSERT_TRUE(Flush("v.ini"));
    EXPECT_EQ(ReadFile("v.ini"), c.readOnly ? kOriginal : kChanged) << std::oct << c.mode;
    EXPECT_EQ(ModeOf(PathOf("v.ini")), c.mode);
  }

  // A file made read-only after the program wrote to its cached copy.
  WriteFile("v.ini", kOriginal);
  ASSERT_EQ(::chmod(PathOf("v.ini").c_str(), 0644), 0);
  ReloadPrivateProfile(PathOf("v.ini").c_str());
  ASSERT_TRUE(Put("Integration", "AutoLoad", "NO", "v.ini"));
  ASSERT_EQ(::chmod(PathOf("v.ini").c_str(), 0444), 0);
  EXPECT_FALSE(Flush("v.ini"));
  EXPECT_EQ(std::string(GetProfileErrorText()), reason);
  EXPECT_EQ(ReadFile("v.ini"), kOriginal);
  EXPECT_EQ(Entries(), std::set<std::string>{"v.ini"});
}

// own.ini is the user's own with mode 444; root.ini, of mode 644, belongs to
// root, which only a test running as root can arrange.
TEST_F(ProfileTest, ReadOnlyFileIsRefusedToAnUnprivilegedUser) {
  const bool asRoot = ::geteuid() == 0;
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  std::vector<std::string> names = {"own.ini"};
  if (asRoot) names.push_back("root.ini");
  for (const std::string& name : names) WriteFile(name, kOriginal);
  ASSERT_EQ(::chmod(PathOf("own.ini").c_str(), 0444), 0);
  if (asRoot) {
    ASSERT_EQ(::chown(PathOf("own.ini").c_str(), kNobody, kNobody), 0);
  }
  std::string whyNot;
  const auto result = RunAsNobody(
      [&] {
        std::string seen;
        for (const std::string& name : names) {
          if (Put("Integration", "AutoLoad", "NO", name)) {
            seen += name + " was written to; ";
          } else if (std::string(GetProfileErrorText()) != "cannot write " + PathOf(name) + ": the file is read-only") {
            seen += name + ": " + GetProfileErrorText() + "; ";
          }
          if (!Flush(name)) seen += name + " flush: " + GetProfileErrorText() + "; ";
        }
        return seen;
      },
      whyNot);
  if (!result) GTEST_SKIP() << whyNot;
  EXPECT_EQ(*result, "");
  for (const std::string& name : names) EXPECT_EQ(ReadFile(name), kOriginal) << name;
  EXPECT_EQ(Entries(), std::set<std::string>(names.begin(), names.end()));
}

// Steps that stop a flush where a kill would: the child dies between writing
// its temporary file and renaming it, or waits there until it is told to go on.
int DieInsteadOfRenaming(const char*, const char*) {
  ::raise(SIGKILL);
  return -1;
}
int waitReady = -1;
int waitGo = -1;
int SyncThenWait(int fd) {
  static bool waited = false;
  const int result = ::fsync(fd);
  if (!waited) {
    waited = true;
    char byte = 0;
    (void)!::write(waitReady, "r", 1);
    (void)!::read(waitGo, &byte, 1);
  }
  return result;
}

TEST_F(ProfileTest, TemporaryOfAKilledFlushGoesWithTheNextFlush) {
  WriteFile("v.ini", kOriginal);
  WriteFile("other.ini", kOriginal);
  std::string whyNot;
  for (int kill = 0; kill < 3; ++kill) {
    const auto died = RunInChild(
        [this] {
          ProfileFlushSteps().rename = DieInsteadOfRenaming;
          Put("Integration", "AutoLoad", "NO", "v.ini");
          Flush("v.ini");
          return std::string("the flush was not killed");
        },
        false, whyNot);
    ASSERT_TRUE(died);
    EXPECT_EQ(*died, "the child died of signal " + std::to_string(SIGKILL));
    // Each killed flush removed the one before it left.
    EXPECT_EQ(EntriesEndingWith(".profile-tmp").size(), 1u) << kill;
  }
  EXPECT_EQ(ReadFile("v.ini"), kOriginal);

  // Any flush in that directory clears it, of this file or another.
  ASSERT_TRUE(Put("Integration", "AutoLoad", "NO", "other.ini"));
  ASSERT_TRUE(Flush("other.ini"));
  EXPECT_EQ(Entries(), (std::set<std::string>{"v.ini", "other.ini"}));
}

TEST_F(ProfileTest, TemporaryOfARunningFlushStays) {
  WriteFile("v.ini", kOriginal);
  WriteFile("other.ini", kOriginal);
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  waitReady = ready[1];
  waitGo = go[0];
  std::string whyNot;
  std::optional<std::string> childResult;
  std::thread child([&] {
    childResult = RunInChild(
        [this] {
          ProfileFlushSteps().sync = SyncThenWait;
          if (!Put("Integration", "AutoLoad", "NO", "v.ini") || !Flush("v.ini")) return std::string(GetProfileErrorText());
          return std::string();
        },
        false, whyNot);
  });
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  // The child holds its temporary, written and synced, while this flush runs.
  ASSERT_TRUE(Put("Integration", "AutoLoad", "NO", "other.ini"));
  ASSERT_TRUE(Flush("other.ini"));
  EXPECT_EQ(EntriesEndingWith(".profile-tmp").size(), 1u);
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  child.join();
  for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
  ASSERT_TRUE(childResult);
  EXPECT_EQ(*childResult, "");
  EXPECT_EQ(ReadFile("v.ini"), kChanged);
  EXPECT_EQ(Entries(), (std::set<std::string>{"v.ini", "other.ini"}));
}

// Only the flush's own temporaries go: names like them, the copies a flush
// writing in place keeps after a failure, and what other programs leave stay.
TEST_F(ProfileTest, OnlyTheProfilesOwnTemporariesAreRemoved) {
  const std::set<std::string> foreign = {
      ".v.ini.tmp",  ".v.ini~abcdefghijk.profile-tmp", "v.ini~abcdefghijkl.profile-tmp", ".v.ini~abcdefghij-l.profile-tmp",
      "v.ini~abcdefghijkl.profile-old", ".v.ini~abcdefghijkl.profile-tmpx"};
  for (const std::string& name : foreign) WriteFile(name, "x");
  WriteFile(".v.ini~abcdefghijkl.profile-tmp", "stale");
  WriteFile(".other.ini~ABCDEFGHIJ01.profile-tmp", "stale");
  WriteFile("v.ini", kOriginal);
  ASSERT_TRUE(Put("Integration", "AutoLoad", "NO", "v.ini"));
  ASSERT_TRUE(Flush("v.ini"));
  std::set<std::string> expected = foreign;
  expected.insert("v.ini");
  EXPECT_EQ(Entries(), expected);
}
}  // namespace
