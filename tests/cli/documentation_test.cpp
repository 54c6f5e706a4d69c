// The manual pages render cleanly and keep up with the tool, and the bash
// completion offers exactly the settings the tool knows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/settings_tool.h"
#include "settings/settings_catalog.h"

namespace {

const std::string kSource = QV_SOURCE_DIR;

// The standard output and error of a shell command, and its status.
std::string RunShell(const std::string& command, int& status) {
  std::string output;
  // popen hands back standard output alone, so 2>&1 folds the error text in. If the command cannot
  // start, status stays as the caller set it, which is why callers begin with -1.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return "cannot start " + command;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  status = pclose(pipe);
  return output;
}

TEST(ManPages, RenderWithoutAWarningAndDescribeTheTool) {
  for (const char* page : {"quorvane.1", "quorvane-settings.1"}) {
    int status = -1;
    // -z drops the formatted page and -ww turns on all warnings, so whatever is still printed is a
    // complaint. groff can complain and still exit with 0, hence the checks on both status and
    // text.
    const std::string said = RunShell("LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -b -z " + kSource + "/man/" + page, status);
    EXPECT_EQ(status, 0) << page << ": " << said;
    EXPECT_EQ(said, "") << page;
  }
  int status = -1;
  // -P-cbou makes the terminal driver leave out bold and underline overstriking, which would break
  // up the words searched for below.
  const std::string text = RunShell("LC_ALL=C.UTF-8 MANWIDTH=200 groff -man -Tutf8 -P-cbou " + kSource + "/man/quorvane-settings.1", status);
  ASSERT_EQ(status, 0) << text;
  for (const char* part : {"show", "get KEY", "set KEY VALUE", "unset KEY", "apply [FILE|-]", "check", "app list", "app add",
                           "app set", "app rename", "app remove", "--file", "--stored", "--unset", "--dry-run", "--json", "--verbose",
                           "--code", "--keys", "--action", "QUORVANE_HOST_DIR", "WINDIR"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // Built from the constant, so a new format number fails here until the page gives it too.
  EXPECT_NE(text.find("\"format\": " + std::to_string(vmSettingsTool::kJsonFormat)), std::string::npos);
}

TEST(BashCompletion, OffersEveryKeyQuotedAndTheCommands) {
  const auto offered = [](const std::string& words) {
    int status = -1;
    // Plays bash's part: the words typed so far, with the cursor on the last one. An empty last
    // word puts no prefix on the candidates. The words end up inside single quotes, so they may
    // hold double quotes but not single ones.
    const std::string out = RunShell("bash -c 'source " + kSource +
                                         "/completion/quorvane-settings.bash; COMP_WORDS=(" + words +
                                         "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _quorvane_settings; "
                                         "printf \"%s\\n\" \"${COMPREPLY[@]}\"'",
                                     status);
    EXPECT_EQ(status, 0) << out;
    return out;
  };
  std::string keys;
  for (const vmFixedSetting& setting : SettingsCatalog()) {
    std::string quoted;
    for (const char c : SettingName(setting)) quoted += c == ' ' ? std::string("\\ ") : std::string(1, c);
    keys += quoted + "\n";
  }
  EXPECT_EQ(offered("quorvane-settings get \"\""), keys);
  // set takes pairs, so after a complete key and value the next word is a key again.
  EXPECT_EQ(offered("quorvane-settings -f x.ini set Integration/AutoLoad YES \"\""), keys);
  EXPECT_EQ(offered("quorvane-settings \"\""), "show\nget\nset\nunset\napply\ncheck\napp\n");
  EXPECT_EQ(offered("quorvane-settings apply - --unset \"\""), keys + "AppTable/\n");
  EXPECT_EQ(offered("quorvane-settings set \"MS Word/Header/Footer\" \"\""), "HEADER\nFOOTER\nNEITHER\n");
}

}  // namespace
