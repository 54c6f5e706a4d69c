// Flushing: atomic replacement, what it keeps of the old file, and failure at
// each step.
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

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

TEST_F(ProfileTest, ReadOnlyDirectoryFailsTheFlush) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  WriteFile("v.ini", kOriginal);
  ASSERT_TRUE(Put("Integration", "AutoLoad", "NO", "v.ini"));
  ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  EXPECT_FALSE(Flush("v.ini"));
  EXPECT_EQ(std::string(GetProfileErrorText()),
            "cannot create a temporary file in " + dir_ + ": " + std::strerror(EACCES));
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  EXPECT_EQ(ReadFile("v.ini"), kOriginal);
  EXPECT_EQ(Entries(), std::set<std::string>{"v.ini"});
}

}  // namespace
