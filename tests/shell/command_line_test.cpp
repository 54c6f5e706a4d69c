// quorvane [FILE], --help, --version, and a file named at start.
#include "shell/command_line.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "pages/general_page.h"
#include "shell_fixture.h"
#include "support/gui_environment.h"

namespace {

using namespace shell_test;
using Action = vmCommandLine::Action;

TEST(CommandLine, ReadsTheFileAndTheOptions) {
  struct {
    std::vector<std::string> args;
    Action action;
    const char* file;
    const char* platform = "";
  } cases[] = {
      {{}, Action::Run, ""},
      {{"OTHER.INI"}, Action::Run, "OTHER.INI"},
      {{"--", "-dash.ini"}, Action::Run, "-dash.ini"},
      {{"--help"}, Action::Help, ""},
      {{"x.ini", "--version"}, Action::Version, ""},
      {{"--frobnicate"}, Action::Refused, ""},
      {{"a.ini", "b.ini"}, Action::Refused, ""},
      {{"-platform", "wayland", "x.ini"}, Action::Run, "x.ini", "wayland"},
      {{"x.ini", "--platform", "xcb"}, Action::Run, "x.ini", "xcb"},
      {{"--", "-platform", "wayland"}, Action::Refused, ""},
      {{"-platform"}, Action::Refused, ""},
  };
  for (const auto& c : cases) {
    const vmCommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.args);
    EXPECT_EQ(line.file, c.file);
    EXPECT_EQ(line.platform, c.platform);
    EXPECT_EQ(line.message.empty(), c.action != Action::Refused);
  }
}

TEST(CommandLine, AFileNamedAtStartMustExistAndBeReadable) {
  TempDir dir;
  const std::string present = dir.File("PRESENT.INI");
  WriteFile(present, "[Integration]\r\n");
  const std::string folder = dir.File("FOLDER.INI");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  std::string why;
  EXPECT_TRUE(CheckStartFile(present, why)) << why;
  for (const std::string& bad : {dir.File("MISSING.INI"), folder}) {
    EXPECT_FALSE(CheckStartFile(bad, why)) << bad;
    EXPECT_NE(why.find(bad), std::string::npos) << why;
  }
}

TEST_F(ShellTest, TheFileNamedAtStartIsTheOneLoaded) {
  const std::string other = dir.File("OTHER.INI");
  WriteFile(other, "[Integration]\r\nAutoLoad=NO\r\n");
  app.reset();
  app = std::make_unique<TestApp>();
  app->SetStartFile(other);
  ASSERT_TRUE(app->StartInstance());
  EXPECT_EQ(app->GetConfiguration().fileName.Text(), other);
  EXPECT_STREQ(GeneralPageOf(Client())->settings.autoLoad.Text(), "NO");
}

}  // namespace
