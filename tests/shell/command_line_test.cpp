// quorvane [FILE], --help, --version, the toolkit's options, and a file named at start.
#include "shell/command_line.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "pages/general_page.h"
#include "shell_fixture.h"
#include "support/gui_environment.h"

namespace {

using namespace shell_test;
using Action = vmCommandLine::Action;

// The words handed to ParseCommandLine start after the program name. After "--" a word counts as a
// file whatever it begins with, so "-- -dash.ini" names one file, while "-- -platform wayland"
// names two and is refused just as "a.ini b.ini" is.
TEST(CommandLine, ReadsTheFileAndTheOptions) {
  struct {
    std::vector<std::string> args;
    Action action;
    const char* file;
    // Rows with three values leave this empty, so they also check that no platform is reported
    // unless one was given.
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
    // A message comes with a refusal and with no other action; help and version leave it empty
    // too.
    EXPECT_EQ(line.message.empty(), c.action != Action::Refused);
  }
}

// An option that takes a separate value keeps the next word with it, which is why qt6ct is not
// taken for the file, while -reverse takes none. The expected words keep their order and their
// spelling, with one dash or two.
TEST(CommandLine, TheToolkitsOwnOptionsGoToTheToolkitAsGiven) {
  using Words = std::vector<std::string>;
  struct {
    Words args;
    Words toolkit;
    const char* file = "";
  } cases[] = {
      {{"-style", "Windows"}, {"-style", "Windows"}},
      {{"--style=Windows", "x.ini"}, {"--style=Windows"}, "x.ini"},
      {{"-style=Fusion", "--stylesheet", "a.qss"}, {"-style=Fusion", "--stylesheet", "a.qss"}},
      {{"x.ini", "-platformtheme", "qt6ct", "-reverse"}, {"-platformtheme", "qt6ct", "-reverse"}, "x.ini"},
      {{"--display", ":1", "-qwindowgeometry", "600x400+10+10"}, {"--display", ":1", "-qwindowgeometry", "600x400+10+10"}},
      // Its value may look like an option or a file; after "--" nothing is an option.
      {{"-qwindowtitle", "-x-", "--", "-style"}, {"-qwindowtitle", "-x-"}, "-style"},
  };
  for (const auto& c : cases) {
    const vmCommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, Action::Run) << testing::PrintToString(c.args) << ": " << line.message;
    EXPECT_EQ(line.toolkitOptions, c.toolkit) << testing::PrintToString(c.args);
    EXPECT_EQ(line.file, c.file);
  }
  // Refused here are an option whose value is missing, a joined value on an option that does not
  // accept that form, and a name that merely begins like a known one, as -styles does.
  for (const Words& refused : {Words{"-style"}, Words{"x.ini", "--platformtheme"}, Words{"-platformtheme=qt6ct"},
                               Words{"-styles", "x"}, Words{"-reverse=1"}})
    EXPECT_EQ(ParseCommandLine(refused).action, Action::Refused) << testing::PrintToString(refused);
}

TEST(CommandLine, AFileNamedAtStartMustExistAndBeReadable) {
  TempDir dir;
  const std::string present = dir.File("PRESENT.INI");
  WriteFile(present, "[Integration]\r\n");
  // Longer than the start the check reads.
  const std::string large = dir.File("LARGE.INI");
  std::string lines = "[Integration]\r\n";
  while (lines.size() < 64 * 1024) lines += "Key" + std::to_string(lines.size()) + "=value\r\n";
  WriteFile(large, lines);
  const std::string folder = dir.File("FOLDER.INI");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string utf16 = dir.File("UTF16.INI");
  // The length is given because the text holds zero bytes: without it the string would end after
  // the "[", three bytes in.
  WriteFile(utf16, std::string("\xFF\xFE[\0I\0]\0\r\0\n\0", 12));
  const std::string program = dir.File("PROGRAM.INI");
  // The literal is split because a hex escape takes in as many hex digits as follow it, and the E
  // would otherwise join the 7F.
  WriteFile(program, "\x7F" "ELF" + std::string(64, '\0'));
  std::string why;
  for (const std::string& good : {present, large}) EXPECT_TRUE(CheckStartFile(good, why)) << good << ": " << why;
  const struct {
    std::string file;
    std::string says;
  } bad[] = {
      {dir.File("MISSING.INI"), ": no such file"},
      {folder, " is a directory"},
      {utf16, " is UTF-16 text"},
      {program, " is not a settings file: it holds binary data"},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(CheckStartFile(b.file, why)) << b.file;
    EXPECT_NE(why.find(b.file + b.says), std::string::npos) << why;
  }
}

TEST_F(ShellTest, TheFileNamedAtStartIsTheOneLoaded) {
  const std::string other = dir.File("OTHER.INI");
  WriteFile(other, "[Integration]\r\nAutoLoad=NO\r\n");
  // The fixture's application is released before another is made, so the two do not exist
  // together. The start file has to be set before StartInstance, which loads it.
  app.reset();
  app = std::make_unique<TestApp>();
  app->SetStartFile(other);
  ASSERT_TRUE(app->StartInstance());
  EXPECT_EQ(app->GetConfiguration().fileName.Text(), other);
  EXPECT_STREQ(GeneralPageOf(Client())->settings.autoLoad.Text(), "NO");
}

}  // namespace
