// Flushing in place, where a rename would change the file otherwise: a hard
// link, a file of another owner, a folder its user may not write. The old
// contents survive every failure, in the file or in the copy the reason names.
#include <errno.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "profile_fixture.h"

namespace {

const std::string kOriginal = "[Integration]\r\nAutoLoad=YES\r\n; keep me\r\n";
const std::string kChanged = "[Integration]\r\nAutoLoad=NO\r\n; keep me\r\n";
// Longer than the original, so that a write cut short leaves the file torn.
const std::string kLonger = "[Integration]\r\nAutoLoad=" + std::string(300, 'N') + "\r\n; keep me\r\n";

TEST_F(ProfileTest, HardLinkStaysALinkAndBothNamesShowTheSave) {
  WriteFile("v.ini", kOriginal);
  ASSERT_EQ(::chmod(PathOf("v.ini").c_str(), 0640), 0);
  ASSERT_EQ(::link(PathOf("v.ini").c_str(), PathOf("link.ini").c_str()), 0);
  const ino_t inode = StatOf("v.ini").st_ino;

  ASSERT_TRUE(Put("Integration", "AutoLoad", "NO", "v.ini"));
  ASSERT_TRUE(Flush("v.ini")) << GetProfileErrorText();
  EXPECT_EQ(ReadFile("v.ini"), kChanged);
  EXPECT_EQ(ReadFile("link.ini"), kChanged);
  EXPECT_EQ(StatOf("v.ini").st_ino, inode);
  EXPECT_EQ(StatOf("v.ini").st_nlink, 2u);
  EXPECT_EQ(StatOf("v.ini").st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), (std::set<std::string>{"v.ini", "link.ini"}));
  // The next call sees the file as written, not as changed by someone else.
  EXPECT_EQ(Get("Integration", "AutoLoad", "link.ini"), "NO");
}

// A seam step that fails from its failAt-th call on, the way a full disk or a
// failing device would; a write gets half its bytes through first.
int calls = 0;
int failAt = 0;
bool Failing() { return ++calls >= failAt; }
ssize_t WriteFailing(int fd, const void* data, std::size_t size) {
  if (!Failing()) return ::write(fd, data, size);
  (void)!::write(fd, data, size / 2);
  errno = ENOSPC;
  return -1;
}
ssize_t WriteFailingOnce(int fd, const void* data, std::size_t size) {
  if (++calls != failAt) return ::write(fd, data, size);
  (void)!::write(fd, data, size / 2);
  errno = ENOSPC;
  return -1;
}
int SyncFailing(int fd) {
  if (!Failing()) return ::fsync(fd);
  errno = EIO;
  return -1;
}
int CreateRefused(const char*, mode_t) {
  errno = EACCES;
  return -1;
}

struct InPlaceFailure {
  const char* name;
  void (*install)(TProfileFlushSteps&);
  const char* doing;  // what the reason names first, before the path
  int code;
  bool copyKept;  // the file may be torn, and the reason names the copy
};

void PrintTo(const InPlaceFailure& c, std::ostream* out) { *out << c.name; }

// The writes of an in-place flush: the copy, the new contents, and the old
// contents put back after a failure. The syncs: the copy, its folder, the
// file, the file again after putting the old contents back.
const InPlaceFailure kInPlaceFailures[] = {
    {"CopyCannotBeCreated", [](TProfileFlushSteps& s) { s.createTemporary = CreateRefused; },
     "cannot save a copy of ", EACCES, false},
    {"CopyCannotBeWritten", [](TProfileFlushSteps& s) { failAt = 1, s.write = WriteFailing; },
     "cannot save a copy of ", ENOSPC, false},
    {"WriteFailsAndTheOldContentsGoBack", [](TProfileFlushSteps& s) { failAt = 2, s.write = WriteFailingOnce; },
     "cannot write ", ENOSPC, false},
    {"WriteFailsAndSoDoesPuttingBack", [](TProfileFlushSteps& s) { failAt = 2, s.write = WriteFailing; },
     "cannot write ", ENOSPC, true},
    {"SyncFailsAndSoDoesPuttingBack", [](TProfileFlushSteps& s) { failAt = 3, s.sync = SyncFailing; },
     "cannot write ", EIO, true},
};

class ProfileInPlaceFailureTest : public ProfileTest, public ::testing::WithParamInterface<InPlaceFailure> {};

TEST_P(ProfileInPlaceFailureTest, OldContentsStayInTheFileOrTheNamedCopy) {
  WriteFile("v.ini", kOriginal);
  ASSERT_EQ(::link(PathOf("v.ini").c_str(), PathOf("link.ini").c_str()), 0);
  ASSERT_TRUE(Put("Integration", "AutoLoad", kLonger.substr(24, 300).c_str(), "v.ini"));
  calls = 0;
  GetParam().install(ProfileFlushSteps());

  EXPECT_FALSE(Flush("v.ini"));
  ResetProfileFlushSteps();
  const std::string reason = GetProfileErrorText();
  EXPECT_TRUE(reason.starts_with(GetParam().doing)) << reason;
  EXPECT_NE(reason.find(std::strerror(GetParam().code)), std::string::npos) << reason;
  const std::set<std::string> copies = EntriesEndingWith(".profile-old");
  if (GetParam().copyKept) {
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(reason.ends_with("its old contents are in " + PathOf(*copies.begin()))) << reason;
    EXPECT_EQ(ReadFile(*copies.begin()), kOriginal);
  } else {
    EXPECT_EQ(ReadFile("v.ini"), kOriginal);
    EXPECT_EQ(Entries(), (std::set<std::string>{"v.ini", "link.ini"}));
  }

  // The write is still pending, and goes through once the disk cooperates.
  EXPECT_TRUE(Flush("v.ini")) << GetProfileErrorText();
  EXPECT_EQ(ReadFile("link.ini"), kLonger);
}

INSTANTIATE_TEST_SUITE_P(Steps, ProfileInPlaceFailureTest, ::testing::ValuesIn(kInPlaceFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Steps that kill their process part way through a write in place: in the
// middle of writing the new contents, or once they are synced, before the
// copy of the old ones goes.
ssize_t WriteHalfThenDie(int fd, const void* data, std::size_t size) {
  if (++calls < 2) return ::write(fd, data, size);  // the copy
  (void)!::write(fd, data, size / 2);
  ::raise(SIGKILL);
  return -1;
}
int SyncThenDie(int fd) {
  const int result = ::fsync(fd);
  if (++calls == 3) ::raise(SIGKILL);  // the copy, its folder, the file
  return result;
}

// The next reader or writer finds what the killed flush left: a torn file is
// given its old contents back (and told), a finished one keeps its new ones;
// the copy goes either way. A user who may not write the file is told why it
// cannot be read.
TEST_F(ProfileTest, AWriteInPlaceKilledPartWayIsPutRightByTheNextReaderOrWriter) {
  struct Case {
    const char* what;
    void (*install)(TProfileFlushSteps&);
    bool torn;
  } const cases[] = {
      {"killed while writing", [](TProfileFlushSteps& s) { s.write = WriteHalfThenDie; }, true},
      {"killed once it was written", [](TProfileFlushSteps& s) { s.sync = SyncThenDie; }, false},
  };
  const std::string autoLoad = kLonger.substr(24, 300);
  for (const Case& c : cases) {
    for (const char* next : {"reader", "writer"}) {
      SCOPED_TRACE(std::string(c.what) + ", then a " + next);
      std::filesystem::remove(PathOf("link.ini"));
      WriteFile("v.ini", kOriginal);
      ASSERT_EQ(::chmod(PathOf("v.ini").c_str(), 0640), 0);
      ASSERT_EQ(::link(PathOf("v.ini").c_str(), PathOf("link.ini").c_str()), 0);  // written in place
      const pid_t child = ::fork();
      if (child == 0) {
        calls = 0;
        c.install(ProfileFlushSteps());
        (void)(Put("Integration", "AutoLoad", autoLoad.c_str(), "v.ini") && Flush("v.ini"));
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status));
      ASSERT_EQ(EntriesEndingWith(".profile-old").size(), 1u);
      EXPECT_EQ(StatOf(*EntriesEndingWith(".profile-old").begin()).st_mode & 07777, 0640u)
          << "no more readable than the file";
      if (c.torn) {
        ASSERT_NE(ReadFile("v.ini"), kOriginal);
      }

      ReloadPrivateProfile(PathOf("v.ini").c_str());
      const std::string expected = c.torn ? kOriginal : kLonger;
      if (std::string(next) == "reader") {
        EXPECT_EQ(Get("Integration", "AutoLoad", "link.ini"), c.torn ? "YES" : autoLoad.substr(0, 255));
        EXPECT_EQ(ReadFile("v.ini"), expected);
      } else {
        ASSERT_TRUE(Put("Other", "k", "v", "v.ini"));
        ASSERT_TRUE(Flush("v.ini")) << GetProfileErrorText();
        EXPECT_EQ(ReadFile("v.ini"), expected + "[Other]\r\nk=v\r\n");
      }
      EXPECT_TRUE(EntriesEndingWith(".profile-old").empty());
      const std::vector<std::string> told = TakePrivateProfileRepairs();
      if (c.torn) {
        const std::string named = PathOf(std::string(next) == "reader" ? "link.ini" : "v.ini");
        EXPECT_EQ(told, std::vector<std::string>{named + " had been left half written by a save that was "
                                                         "interrupted; its old contents were put back"});
      } else {
        EXPECT_TRUE(told.empty());
      }
    }
  }
}

TEST_F(ProfileTest, AHalfWrittenFileThatCannotBePutRightIsRefusedWithTheReason) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can leave a file that nobody may write";
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  WriteFile("v.ini", kOriginal);
  ASSERT_EQ(::link(PathOf("v.ini").c_str(), PathOf("link.ini").c_str()), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    calls = 0;
    ProfileFlushSteps().write = WriteHalfThenDie;
    (void)(Put("Integration", "AutoLoad", kLonger.substr(24, 300).c_str(), "v.ini") && Flush("v.ini"));
    ::_exit(0);
  }
  ::waitpid(child, nullptr, 0);
  const std::string torn = ReadFile("v.ini");
  std::string whyNot;
  const auto asNobody = RunAsNobody(
      [this] {
        std::string why;
        return CheckPrivateProfileFile(PathOf("v.ini").c_str(), why) ? std::string("readable") : why;
      },
      whyNot);
  if (!asNobody) GTEST_SKIP() << whyNot;
  EXPECT_TRUE(asNobody->starts_with(PathOf("v.ini") + " was left half written by a save that was interrupted, and "
                                                      "its old contents, in " + dir_ + "/"))
      << *asNobody;
  EXPECT_TRUE(asNobody->ends_with("cannot be put back: Permission denied")) << *asNobody;
  EXPECT_EQ(ReadFile("v.ini"), torn);
  std::string why;
  EXPECT_TRUE(CheckPrivateProfileFile(PathOf("v.ini").c_str(), why)) << why;
  EXPECT_EQ(ReadFile("v.ini"), kOriginal);
  (void)TakePrivateProfileRepairs();
}

// Files saved by nobody that a rename would change: one of root's, of mode
// 666 (the new file would be nobody's), the same in a folder only root may
// write (no new file can be made there at all), and nobody's own file of
// root's group (nobody may not give a new file that group). Each is written in
// place and keeps owner, group and mode; the copy of its old contents goes
// beside it, or to the temporary folder.
TEST_F(ProfileTest, FileKeepsItsOwnerGroupAndModeWhereARenameWouldChangeThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the test files of other owners";
  struct Case {
    mode_t folderMode;
    uid_t owner;
    mode_t mode;
  } const cases[] = {{0777, 0, 0666}, {0755, 0, 0666}, {0777, kNobody, 0664}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.folderMode) + " " + std::to_string(c.owner));
    ASSERT_EQ(::chmod(dir_.c_str(), c.folderMode), 0);
    WriteFile("v.ini", kOriginal);
    ASSERT_EQ(::chown(PathOf("v.ini").c_str(), c.owner, 0), 0);
    ASSERT_EQ(::chmod(PathOf("v.ini").c_str(), c.mode), 0);
    std::string whyNot;
    const auto result = RunAsNobody(
        [this] {
          if (!Put("Integration", "AutoLoad", "NO", "v.ini") || !Flush("v.ini")) return std::string(GetProfileErrorText());
          return std::string();
        },
        whyNot);
    if (!result) GTEST_SKIP() << whyNot;
    EXPECT_EQ(*result, "");
    EXPECT_EQ(ReadFile("v.ini"), kChanged);
    EXPECT_EQ(StatOf("v.ini").st_uid, c.owner);
    EXPECT_EQ(StatOf("v.ini").st_gid, 0u);
    EXPECT_EQ(StatOf("v.ini").st_mode & 07777, c.mode);
    EXPECT_EQ(Entries(), std::set<std::string>{"v.ini"});
  }
}

}  // namespace
