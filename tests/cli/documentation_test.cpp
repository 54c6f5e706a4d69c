// The manual pages render cleanly and keep up with the tool, and the bash
// completion offers exactly the settings the tool knows.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/settings_tool.h"
#include "cli/settings_tool_fixture.h"
#include "settings/settings_catalog.h"

namespace {

// The build has to define QV_SOURCE_DIR. The manual pages and the completion script are read from
// the source tree, not from an installed copy.
const std::string kSource = QV_SOURCE_DIR;

// The standard output and error of a shell command, and its status.
std::string RunShell(const std::string& command, int& status) {
  // popen passes on standard output only, so the command gets its error output joined to it; the
  // redirection binds to the last command of the line.
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  // status keeps the caller's value here; the callers start it at -1, so their check for 0 fails
  // and shows this text.
  if (!pipe) return "cannot start " + command;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  // This is a wait status, not an exit code: an exit with 1 arrives as 256 on Linux. Comparing it
  // with 0 is all the callers do.
  status = pclose(pipe);
  return output;
}

TEST(ManPages, RenderWithoutAWarningAndDescribeTheTool) {
  for (const char* page : {"quorvane.1", "quorvane-settings.1"}) {
    int status = -1;
    // With -z groff formats the page but prints none of it, and -ww turns on every warning, so any
    // text that comes back is a complaint. A warning need not change the exit status, which is why
    // the text is checked too.
    const std::string said = RunShell("LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -b -z " + kSource + "/man/" + page, status);
    EXPECT_EQ(status, 0) << page << ": " << said;
    EXPECT_EQ(said, "") << page;
  }
  int status = -1;
  // The letters after -P go to the terminal output stage and turn off colour, bold, underlining
  // and overstriking; their control characters would otherwise split the words searched for below.
  const std::string text = RunShell("LC_ALL=C.UTF-8 MANWIDTH=200 groff -man -Tutf8 -P-cbou " + kSource + "/man/quorvane-settings.1", status);
  ASSERT_EQ(status, 0) << text;
  for (const char* part : {"show", "get KEY", "set KEY VALUE", "unset KEY", "apply [FILE|-]", "check", "app list", "app add",
                           "app set", "app rename", "app remove", "--file", "--stored", "--unset", "--dry-run", "--json", "--verbose",
                           "--code", "--keys", "--action", "--any-key", "--create", "--file=FILE", "OTHER KEYS",
                           "QUORVANE_HOST_DIR", "WINDIR"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // The number comes from the tool's own constant, so raising the format without updating the page
  // fails here.
  EXPECT_NE(text.find("\"format\": " + std::to_string(vmSettingsTool::kJsonFormat)), std::string::npos);
}

TEST(BashCompletion, OffersEveryKeyQuotedAndTheCommands) {
  // words is pasted into a bash array, so bash's quoting applies within it, and its last word is
  // the one being completed; a final "" stands for a word not yet begun. The script sits in single
  // quotes, so words must not contain one.
  const auto offered = [](const std::string& words) {
    int status = -1;
    const std::string out = RunShell("bash -c 'source " + kSource +
                                         "/completion/quorvane-settings.bash; COMP_WORDS=(" + words +
                                         "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _quorvane_settings; "
                                         "printf \"%s\\n\" \"${COMPREPLY[@]}\"'",
                                     status);
    EXPECT_EQ(status, 0) << out;
    return out;
  };
  // The expected list is built from the catalogue in its own order, so a setting added there must
  // also be added to the completion script.
  std::string keys;
  for (const vmFixedSetting& setting : SettingsCatalog()) {
    std::string quoted;
    for (const char c : SettingName(setting)) quoted += c == ' ' ? std::string("\\ ") : std::string(1, c);
    keys += quoted + "\n";
  }
  EXPECT_EQ(offered("quorvane-settings get \"\""), keys);
  // After a complete pair of key and value, set takes another key.
  EXPECT_EQ(offered("quorvane-settings -f x.ini set Integration/AutoLoad YES \"\""), keys);
  EXPECT_EQ(offered("quorvane-settings \"\""), "show\nget\nset\nunset\napply\ncheck\napp\n");
  EXPECT_EQ(offered("quorvane-settings apply - --unset \"\""), keys + "AppTable/\n");
  EXPECT_EQ(offered("quorvane-settings set \"MS Word/Header/Footer\" \"\""), "HEADER\nFOOTER\nNEITHER\n");
}

// The completion functions driven as bash drives them (COMP_WORDS, COMP_CWORD),
// on the fixture's file; compopt, which only a running completion may call,
// is told here what it is asked. What readline then makes of the answer is
// completion_readline_test.py's.
class BashCompletionTest : public SettingsToolTest {
 protected:
  // A shell function is found before a builtin of the same name, so this compopt takes the place
  // of the real one and prints its request ahead of the offered words. The change of folder lets
  // the cases name files by relative paths.
  std::string Offered(const std::string& words) {
    int status = -1;
    const std::string out = RunShell("cd '" + PathOf("") + "' && bash -c 'compopt() { echo \"[compopt $*]\"; }; source " +
                                         kSource + "/completion/quorvane-settings.bash; COMP_WORDS=(" + words +
                                         "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _quorvane_settings; "
                                         "printf \"%s\\n\" \"${COMPREPLY[@]}\"'",
                                     status);
    EXPECT_EQ(status, 0) << out;
    return out;
  }
};

TEST_F(BashCompletionTest, PathsTableNamesAndValuesInAnyCase) {
  ASSERT_TRUE(std::filesystem::create_directory(PathOf("folder")));
  // The cases that expect names from a table give the built program's full path as the command
  // word.
  const std::string tool = std::string(QV_BIN_DIR) + "/quorvane-settings";
  const std::string other = WriteFile("folder/OTHER.INI", "[AppTable]\r\nCALC=CL\r\n");
  // An expected "\n" means that nothing is offered, since printf prints one empty line for an
  // empty array. The form --file = fol is three words because bash splits the line at the equals
  // sign. Table names are offered in capitals, excel as EXCEL, however the file spells them.
  struct {
    std::string words;
    std::string offered;
  } const cases[] = {
      {"quorvane-settings --file fol", "[compopt -o filenames]\nfolder\n"},
      {"quorvane-settings --file = fol", "[compopt -o filenames]\nfolder\n"},
      {"quorvane-settings -f folder/O", "[compopt -o filenames]\nfolder/OTHER.INI\n"},
      {"quorvane-settings apply fol", "[compopt -o filenames]\nfolder\n"},
      {"quorvane-settings unset AppT", "[compopt -o nospace]\nAppTable/\n"},
      {"quorvane-settings apply - --unset appt", "[compopt -o nospace]\nAppTable/\n"},
      {tool + " unset AppTable/", "AppTable/EXCEL\nAppTable/WORD\n"},
      {tool + " -f folder/OTHER.INI unset apptable/", "AppTable/CALC\n"},
      {tool + " --file = folder/OTHER.INI app remove \"\"", "CALC\n"},
      {tool + " app set w", "WORD\n"},
      {tool + " app rename WORD \"\"", "\n"},  // the new name is the user's
      {tool + " --any-key get AppTable/e", "AppTable/EXCEL\n"},
      {tool + " get AppTable/e", "\n"},  // no key for get without --any-key
      {"quorvane-settings set Integration/AutoLoad y", "YES\n"},
      {"quorvane-settings set integration/autoload \"\"", "YES\nNO\n"},
      {"quorvane-settings set \"ms word/header/footer\" f", "FOOTER\n"},
      {"quorvane-settings get integration/autol", "Integration/AutoLoad\n"},
      {"quorvane-settings app add x --action P", "prompt\nprofile\n"},
      {"quorvane-settings --ver", "--verbose\n--version\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Offered(c.words), c.offered) << c.words;
}

}  // namespace
