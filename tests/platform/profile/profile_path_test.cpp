// Which file a file name names.
#include <unistd.h>

#include "profile_fixture.h"

namespace {

// Checks which file on disk a given name leads to. A bare name is sought in WINDIR, or in the
// current directory when WINDIR is empty or unset, while a name with a folder in it is taken
// relative to the current directory. The tests steer this by changing the environment and working
// directory of the whole process, so both are saved before each test and put back after it. Writes
// are pushed to disk by a call with null section, key and value, and then checked in the files
// themselves.
class ProfilePathTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    if (const char* windir = std::getenv("WINDIR")) savedWindir_ = windir;
    savedDirectory_ = std::filesystem::current_path();
  }
  void TearDown() override {
    // An absent value means WINDIR was not set at all, which is kept apart from set but empty.
    if (savedWindir_)
      ::setenv("WINDIR", savedWindir_->c_str(), 1);
    else
      ::unsetenv("WINDIR");
    // A test may end inside a folder it made, so the process leaves that folder before the base
    // fixture's own TearDown runs.
    std::filesystem::current_path(savedDirectory_);
    ProfileTest::TearDown();
  }

  // Passes the name on as given, without PathOf. "absent" is the default, so it stands for a
  // missing file, section or key alike.
  static std::string GetBare(const char* file) {
    char buffer[64];
    GetPrivateProfileString("S", "k", "absent", buffer, sizeof buffer, file);
    return buffer;
  }

  std::optional<std::string> savedWindir_;
  std::filesystem::path savedDirectory_;
};

TEST_F(ProfilePathTest, BareNameLiesInWindirElseInTheCurrentDirectory) {
  std::filesystem::create_directory(PathOf("windows"));
  std::filesystem::create_directory(PathOf("work"));
  WriteFile("windows/VELMORAW.INI", "[S]\nk=windir\n");
  WriteFile("work/VELMORAW.INI", "[S]\nk=cwd\n");
  std::filesystem::current_path(PathOf("work"));

  ::setenv("WINDIR", PathOf("windows").c_str(), 1);
  EXPECT_EQ(GetBare("VELMORAW.INI"), "windir");
  ::setenv("WINDIR", "", 1);
  EXPECT_EQ(GetBare("VELMORAW.INI"), "cwd");
  ::unsetenv("WINDIR");
  EXPECT_EQ(GetBare("VELMORAW.INI"), "cwd");

  // WINDIR is unset by now, so the write must reach the copy in work and leave the one in windows
  // as it was.
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "written", "VELMORAW.INI"));
  ASSERT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "VELMORAW.INI"));
  EXPECT_EQ(ReadFile("work/VELMORAW.INI"), "[S]\nk=written\n");
  EXPECT_EQ(ReadFile("windows/VELMORAW.INI"), "[S]\nk=windir\n");
}

TEST_F(ProfilePathTest, BareNameFallsBackToAFileDifferingOnlyInCase) {
  ::setenv("WINDIR", dir_.c_str(), 1);
  WriteFile("velmoraw.ini", "[S]\nk=lower\n");
  // Neither name matches exactly; 'V' (0x56) sorts before 'v' (0x76), so this file is chosen.
  WriteFile("Velmoraw.ini", "[S]\nk=capital\n");
  WriteFile("other.ini", "[S]\nk=exact\n");
  EXPECT_EQ(GetBare("VELMORAW.INI"), "capital");  // first in byte order
  EXPECT_EQ(GetBare("other.ini"), "exact");
  EXPECT_EQ(GetBare("OTHER.INI"), "exact");

  ASSERT_TRUE(WritePrivateProfileString("S", "k", "saved", "OTHER.INI"));
  ASSERT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "OTHER.INI"));
  EXPECT_EQ(ReadFile("other.ini"), "[S]\nk=saved\n");
  // The write went into the existing file; no OTHER.INI was made beside it.
  EXPECT_EQ(Entries(), (std::set<std::string>{"velmoraw.ini", "Velmoraw.ini", "other.ini"}));

  // A path is used exactly as given.
  EXPECT_EQ(GetBare(PathOf("OTHER.INI").c_str()), "absent");
}

// The name is worked out once and kept, but what it leads to is checked on
// every call: a link moved, or the file of another letter case replaced by
// one of a third, is seen on the next call.
TEST_F(ProfilePathTest, WhatANameLeadsToIsSeenAgainOnceItChanges) {
  ::setenv("WINDIR", dir_.c_str(), 1);
  WriteFile("a.ini", "[S]\nk=a\n");
  WriteFile("b.ini", "[S]\nk=b\n");
  std::filesystem::create_symlink("a.ini", PathOf("link.ini"));
  EXPECT_EQ(GetBare("link.ini"), "a");
  std::filesystem::remove(PathOf("link.ini"));
  // Both targets are 8 bytes long, so their size cannot tell them apart.
  std::filesystem::create_symlink("b.ini", PathOf("link.ini"));
  EXPECT_EQ(GetBare("link.ini"), "b");

  WriteFile("velmoraw.ini", "[S]\nk=lower\n");
  EXPECT_EQ(GetBare("VELMORAW.INI"), "lower");
  std::filesystem::remove(PathOf("velmoraw.ini"));
  WriteFile("VelmoRaw.ini", "[S]\nk=mixed\n");
  EXPECT_EQ(GetBare("VELMORAW.INI"), "mixed");
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "saved", "VELMORAW.INI"));
  ASSERT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "VELMORAW.INI"));
  EXPECT_EQ(ReadFile("VelmoRaw.ini"), "[S]\nk=saved\n");
}

TEST_F(ProfilePathTest, RelativeNameFollowsTheCurrentDirectory) {
  for (const char* folder : {"one", "two", "one/sub", "two/sub"}) std::filesystem::create_directory(PathOf(folder));
  WriteFile("one/sub/v.ini", "[S]\nk=one\n");
  WriteFile("two/sub/v.ini", "[S]\nk=two\n");
  std::filesystem::current_path(PathOf("one"));
  EXPECT_EQ(GetBare("sub/v.ini"), "one");
  std::filesystem::current_path(PathOf("two"));
  // The same string now means another file, so an answer remembered under the bare string would
  // wrongly be "one".
  EXPECT_EQ(GetBare("sub/v.ini"), "two");
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "written", "sub/v.ini"));
  ASSERT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "sub/v.ini"));
  EXPECT_EQ(ReadFile("two/sub/v.ini"), "[S]\nk=written\n");
  EXPECT_EQ(ReadFile("one/sub/v.ini"), "[S]\nk=one\n");
}

TEST_F(ProfilePathTest, MissingNameOrFolderGivesDefaultsAndRefusesWrites) {
  EXPECT_EQ(GetBare(nullptr), "absent");
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", ""));
  EXPECT_STREQ(GetProfileErrorText(), "no file name was given");
  const std::string missing = PathOf("no/such/dir/v.ini");
  EXPECT_EQ(GetBare(missing.c_str()), "absent");
  // The write itself is refused when the folder is missing, without waiting for a flush.
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", missing.c_str()));
  EXPECT_NE(std::string(GetProfileErrorText()).find("No such file or directory"), std::string::npos);
}

}  // namespace
