// The command-line companion, run in the test's process on files it wrote.
#include "cli/settings_tool.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/settings_tool_fixture.h"
#include "cli/tool_commands.h"
#include "platform/profile/profile.h"
#include "settings/settings_catalog.h"

namespace {

using Args = std::vector<std::string>;

// A value each kind of setting takes, and what the file then holds.
std::pair<std::string, std::string> GoodValueFor(const vmFixedSetting& setting) {
  // The loop over the catalog uses one value per kind, so each value here has to suit every
  // catalog setting of its kind. The pair is what is typed and what get then prints: for a
  // Template, each code gains an @ after it, while the doubled percent sign stays as it is.
  switch (setting.kind) {
    case vmValueKind::Mask: return {"-1", "-1"};
    case vmValueKind::YesNo: return {"yes", "YES"};
    case vmValueKind::Choice: return {"footer", "FOOTER"};
    case vmValueKind::Template: return {"%D-%N 100%%", "%D@-%N@ 100%%"};  // composed as the page composes it
    case vmValueKind::Path: return {"C:\\TOOLS\\CR.EXE", "C:\\TOOLS\\CR.EXE"};
  }
  // A kind with no case above falls through to two empty strings, so a new kind needs its own case
  // before the round trip says anything about it.
  return {};
}

// Writes every catalog setting into one file, one after another, and reads each back through get.
// The file gathers all the changes, so the checks after the loop see what the whole series left of
// the lines the catalog does not own.
TEST_F(SettingsToolTest, SetThenGetRoundTripsEverySetting) {
  for (const vmFixedSetting& setting : SettingsCatalog()) {
    const auto [typed, stored] = GoodValueFor(setting);
    ASSERT_EQ(RunOnFile({"set", SettingName(setting), typed}), vmSettingsTool::kDone) << SettingName(setting) << err.str();
    ASSERT_EQ(RunOnFile({"get", SettingName(setting)}), vmSettingsTool::kDone);
    // Run empties both streams before each call, so out holds the output of get alone, the value
    // and one newline.
    EXPECT_EQ(out.str(), stored + "\n") << SettingName(setting);
  }
  // Read once after the last set, so a line lost at any step shows here.
  const std::string saved = ReadFile(file);
  for (const char* kept : {"; kept by hand\r\n", "Unknown=kept\r\n", "[Other]\r\nKey=value\r\n", "WORD=WD,%FO,CALLER\r\n"})
    EXPECT_NE(saved.find(kept), std::string::npos) << kept;
  EXPECT_NE(saved.find("AutoLoad=YES\r\n"), std::string::npos) << "replaced in place";
  EXPECT_NE(saved.find("[MS Word]\r\nUseDocType=YES\r\n"), std::string::npos) << "a missing section is added";
}

// One after the other on the same file, each a change.
TEST_F(SettingsToolTest, WordsAreWrittenAsThePageWritesThem) {
  // The order of the rows matters, as each must change what the row before left. AutoLoad goes
  // from no to YES to NO, and UseDocType from absent to FALSE to YES to FALSE. The word for no
  // depends on the setting: NO for AutoLoad, FALSE for UseDocType. The last row spells its key in
  // lower case, since keys match whatever their case.
  struct {
    const char* key;
    const char* typed;
    const char* stored;
  } cases[] = {
      {"Integration/AutoLoad", "Yes", "YES"},        {"Integration/AutoLoad", "No", "NO"},
      {"MS Word/UseDocType", "no", "FALSE"},         {"MS Word/UseDocType", "YES", "YES"},
      {"MS Word/UseDocType", "false", "FALSE"},      {"MS Word/Header/Footer", "Header", "HEADER"},
      {"Integration/NewButtons", "104", "104"},      {"integration/saveasbuttons", "46", "46"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(RunOnFile({"set", c.key, c.typed}), vmSettingsTool::kDone) << c.key << err.str();
    // With --stored, get prints the text the file holds, which is what shows the spelling that was
    // written.
    RunOnFile({"get", "--stored", c.key});
    EXPECT_EQ(out.str(), std::string(c.stored) + "\n") << c.key << " " << c.typed;
  }
}

// A value that reads as the one the file holds changes nothing: the file keeps
// its word and its bytes. A key the file lacks is added even with its default.
TEST_F(SettingsToolTest, AValueThatReadsAsTheFilesKeepsTheFilesWord) {
  // This local hides the fixture's member of the same name, which RunOnFile still uses. Both lead
  // to VELMORAW.INI in the test's directory, so the commands run on the text written here.
  const std::string file = WriteFile("VELMORAW.INI",
                                     "[Integration]\r\nAutoLoad=no\r\nOpenButtons=-1\r\nTitleProfiled=%D\\%N-%V %M\r\n"
                                     "[MS Word]\r\nUseDocType=NO\r\nSaveNormal=false\r\nHeader/Footer=footer\r\n");
  const std::string before = ReadFile(file);
  // Each row types another spelling of what the file holds: NO for no, FALSE for NO, No for false.
  // The last template has an @ after each code and reads the same as the file's form without them.
  struct {
    const char* key;
    const char* typed;
  } unchanged[] = {
      {"Integration/AutoLoad", "NO"},           {"MS Word/UseDocType", "no"},
      {"MS Word/UseDocType", "FALSE"},          {"MS Word/SaveNormal", "No"},
      {"MS Word/Header/Footer", "FOOTER"},      {"Integration/TitleProfiled", "%D\\%N-%V %M"},
      {"Integration/TitleProfiled", "%D@\\%N@-%V@ %M@"},
  };
  for (const auto& c : unchanged) {
    // The exit status is kDone whether or not anything was written, so the JSON output is asked
    // for to tell the two apart.
    ASSERT_EQ(RunOnFile({"--json", "set", c.key, c.typed}), vmSettingsTool::kDone) << c.key << err.str();
    EXPECT_NE(out.str().find("\"changed\":false"), std::string::npos) << c.key << " " << c.typed << out.str();
    EXPECT_EQ(ReadFile(file), before) << c.key << " " << c.typed;
  }
  // The host may tell every button apart from the ones there are now.
  ASSERT_EQ(RunOnFile({"set", "Integration/OpenButtons", "127"}), vmSettingsTool::kDone) << err.str();
  // The file has no OnOffMessage and its default is already YES, yet the line is added. It goes at
  // the end of [Integration], ahead of the [MS Word] header.
  ASSERT_EQ(RunOnFile({"set", "Integration/OnOffMessage", "yes"}), vmSettingsTool::kDone) << err.str();
  // The whole text is compared, which also shows that the two writes left the file's own spellings
  // alone, such as AutoLoad=no and SaveNormal=false.
  EXPECT_EQ(ReadFile(file), "[Integration]\r\nAutoLoad=no\r\nOpenButtons=127\r\nTitleProfiled=%D\\%N-%V %M\r\n"
                            "OnOffMessage=YES\r\n[MS Word]\r\nUseDocType=NO\r\nSaveNormal=false\r\nHeader/Footer=footer\r\n");
}

TEST_F(SettingsToolTest, RefusedInputLeavesTheFileByteForByte) {
  const std::string tooLongPath(178, 'x');
  const std::string tooLongTemplate(256, 'y');
  // The rows cover values, keys, table entries and the command line itself. A name starting with
  // =, [ or ; would not read back as a key, and a comma separates the fields of a table entry, so
  // it cannot stand inside a code. Word clashes with WORD because names are compared without
  // regard to case.
  const std::vector<std::vector<std::string>> refused = {
      {"set", "Integration/OpenButtons", "abc"},
      {"set", "Integration/NewButtons", "16"},  // no button of the New dialog
      {"set", "Integration/SaveAsButtons", "0"},
      {"set", "Integration/AutoLoad", "maybe"},
      {"set", "MS Word/Header/Footer", "both"},
      {"set", "PWWIN 6.0/CompareRite", tooLongPath},
      {"set", "Integration/TitleProfiled", tooLongTemplate},
      {"set", "Integration/TitleProfiled", "a\nb"},
      {"set", "Integration/TitleNonProfiled", "%Q unknown"},
      {"set", "Integration/TitleNonProfiled", "50% off"},
      {"set", "Integration/Nonsense", "1"},
      {"set", "PW Integration/FileOpen", "\xE2\x9C\x93"},  // a check mark: no Windows-1252 byte
      {"app", "add", "=calc"},
      {"app", "add", "[calc"},
      {"app", "add", ";calc"},
      {"app", "add", "  "},
      {"app", "add", "Word"},  // not unique
      {"app", "add", "calc", "--code", "A,B"},
      {"app", "add", "calc", "--keys", "%FO%FO%FO%FO%FO%FO%FO"},
      {"app", "add", "calc", "--action", "later"},
      {"app", "rename", "word", "excel"},
      {"app", "rename", "nobody", "somebody"},
      {"app", "set", "nobody", "--code", "NB"},
      {"app", "frobnicate"},
      {"set", "Integration/AutoLoad"},
      {"--bogus", "show"},
  };
  for (const auto& args : refused) {
    // RunOnFile takes its arguments by value, so the --file it appends does not reach the row, and
    // args.back() in the message is still the row's last word.
    EXPECT_EQ(RunOnFile(args), vmSettingsTool::kRefused) << args[0] << " " << args.back();
    EXPECT_FALSE(err.str().empty());
    // All rows share one file that is not written afresh between them, so after a row that did
    // write, the later rows would fail here too. Look at the first failure.
    EXPECT_EQ(ReadFile(file), kFile);
  }
}

TEST_F(SettingsToolTest, DryRunPrintsTheChangeAsAUnifiedDiffAndWritesNothing) {
  ASSERT_EQ(RunOnFile({"--dry-run", "set", "Integration/AutoLoad", "yes"}), vmSettingsTool::kDone) << err.str();
  EXPECT_EQ(out.str(),
            "--- " + file + "\n+++ " + file +
                "\n@@ -1,6 +1,6 @@\n"
                " ; kept by hand\n [Integration]\n-AutoLoad=no\n+AutoLoad=YES\n OpenButtons=7\n Unknown=kept\n"
                " [AppTable]\n");
  EXPECT_EQ(ReadFile(file), kFile);
}

// Each command writes only its own entry: a lower-case key keeps its
// spelling, the others their lines.
TEST_F(SettingsToolTest, AppCommandsKeepThePageRulesAndWriteOnlyTheirEntries) {
  // The name is trimmed and put in capitals, as are the code and the action. No --keys is given,
  // so the entry gets %FO.
  ASSERT_EQ(RunOnFile({"app", "add", " calc ", "--code", "cl", "--action", "profile"}), vmSettingsTool::kDone)
      << err.str();
  // Excel finds the entry spelled excel. That entry held only a code, and giving it keystrokes
  // writes out all three fields, with PROMPT as the action.
  ASSERT_EQ(RunOnFile({"app", "set", "Excel", "--keys", "%fe"}), vmSettingsTool::kDone) << err.str();
  // A rename carries the code, keystrokes and action over to the new name.
  ASSERT_EQ(RunOnFile({"app", "rename", "word", "Writer"}), vmSettingsTool::kDone) << err.str();
  ASSERT_EQ(RunOnFile({"app", "list"}), vmSettingsTool::kDone);
  EXPECT_EQ(out.str(), "CALC\tCL\t%FO\tPROFILE\nEXCEL\tXL\t%FE\tPROMPT\nWRITER\tWD\t%FO\tCALLER\n");
  // The section's order is the reverse of the listed one: WRITER, excel, CALC. [Other] has to
  // follow directly, so the search also fails if an entry is left over or added twice.
  EXPECT_NE(ReadFile(file).find("[AppTable]\r\nWRITER=WD,%FO,CALLER\r\nexcel=XL,%FE,PROMPT\r\nCALC=CL,%FO,PROFILE\r\n"
                                "[Other]"),
            std::string::npos)
      << ReadFile(file);
  ASSERT_EQ(RunOnFile({"app", "remove", "excel"}), vmSettingsTool::kDone);
  ASSERT_EQ(RunOnFile({"--json", "app", "list"}), vmSettingsTool::kDone);
  EXPECT_EQ(out.str(), "{\"format\":1,\"file\":\"" + file +
                           "\",\"appTable\":["
                           "{\"name\":\"CALC\",\"code\":\"CL\",\"keystrokes\":\"%FO\",\"action\":\"PROFILE\"},"
                           "{\"name\":\"WRITER\",\"code\":\"WD\",\"keystrokes\":\"%FO\",\"action\":\"CALLER\"}]}\n");
}

// The editor's order (settings/app_table_rules.h): listed as its page lists
// the names, written as its save writes them, whatever order they come in.
TEST_F(SettingsToolTest, TheTableIsListedAndWrittenInTheEditorsOrder) {
  // The file starts without an [AppTable] section, so the first add has to create it.
  file = WriteFile("VELMORAW.INI", "[Integration]\r\nAutoLoad=no\r\n");
  for (const char* name : {"AAB", "A_B", "ABC"})
    ASSERT_EQ(RunOnFile({"app", "add", name}), vmSettingsTool::kDone) << err.str();
  // Written from last to first. The underscore sorts before the letters here, though its byte
  // value is above that of the capitals, so A_B lands at the very end and a plain byte comparison
  // would not give this order.
  EXPECT_NE(ReadFile(file).find("[AppTable]\r\nABC=,%FO,PROMPT\r\nAAB=,%FO,PROMPT\r\nA_B=,%FO,PROMPT\r\n"),
            std::string::npos)
      << ReadFile(file);
  ASSERT_EQ(RunOnFile({"app", "list"}), vmSettingsTool::kDone);
  // An empty code still takes its column, hence the two tabs in a row.
  EXPECT_EQ(out.str(), "A_B\t\t%FO\tPROMPT\nAAB\t\t%FO\tPROMPT\nABC\t\t%FO\tPROMPT\n");
  ASSERT_EQ(RunOnFile({"show"}), vmSettingsTool::kDone);
  const std::string shown = out.str();
  // The blanks around each name keep the search to the table's rows, where a name is indented by
  // two blanks and followed by another.
  EXPECT_LT(shown.find("  A_B "), shown.find("  AAB ")) << shown;
  EXPECT_LT(shown.find("  AAB "), shown.find("  ABC ")) << shown;
}

TEST_F(SettingsToolTest, ShowMarksTheSettingsWhoseKeyTheFileLacks) {
  ASSERT_EQ(RunOnFile({"show"}), vmSettingsTool::kDone);
  const std::string shown = out.str();
  // Builds a row as show prints it, the key padded to 35 columns: Integration/AutoLoad has 20
  // characters and gets 15 blanks. A key longer than 35 would make the unsigned subtraction wrap
  // round, so use it for shorter keys only.
  auto line = [](std::string key, const char* value) { return "  " + key.append(35 - key.size(), ' ') + value + "\n"; };
  EXPECT_NE(shown.find(line("Integration/AutoLoad", "no")), std::string::npos) << shown;
  EXPECT_NE(shown.find(line("Integration/OnOffMessage", "YES  (default)")), std::string::npos) << shown;
  // EXCEL comes straight after the heading because the table is listed by name, and it shows in
  // capitals though the file spells it in lower case.
  EXPECT_NE(shown.find("\nApplication Table\n  EXCEL"), std::string::npos) << shown;
  ASSERT_EQ(RunOnFile({"show", "--json"}), vmSettingsTool::kDone);
  EXPECT_NE(out.str().find(R"({"key":"Integration/AutoLoad","value":"no","default":false,"stored":"no"})"), std::string::npos)
      << out.str();
  // A key the file lacks has null as its stored text, which tells it apart from a key that is
  // there with an empty value.
  EXPECT_NE(out.str().find(R"({"key":"Integration/NewButtons","value":"-1","default":true,"stored":null})"), std::string::npos);
  // The file's own text, where it reads as something else.
  WriteFile("VELMORAW.INI", "[Integration]\r\nOpenButtons=7x\r\nopenbuttons=9\r\n");
  ASSERT_EQ(RunOnFile({"show", "--json"}), vmSettingsTool::kDone);
  // The first of two lines with the same key counts, so the later 9 is ignored. Of 7x the leading
  // digits make the value, while stored gives the text whole.
  EXPECT_NE(out.str().find(R"({"key":"Integration/OpenButtons","value":"7","default":false,"stored":"7x"})"), std::string::npos)
      << out.str();
}

// Nothing that is not a settings file is read for long or written: each
// command fails with status two and says what the name leads to.
TEST_F(SettingsToolTest, AFileThatCannotBeReadOrIsNoSettingsFileIsStatusTwo) {
  const std::string directory = PathOf("DIR.INI");
  ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
  const std::string fifo = PathOf("FIFO.INI");
  // Opening a FIFO for reading normally waits until something opens it for writing, so a tool that
  // did just that would hang this test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string zero = PathOf("ZERO.INI");
  // Reading /dev/zero never comes to an end, so its kind has to be found out before its content is
  // read. The message names the link's target, not the link.
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::string large = WriteFile("LARGE.INI", kFile);
  // One byte past the limit. The bytes added are zeros, yet the message expected is the one about
  // size, so the size is judged ahead of the content.
  std::filesystem::resize_file(large, kProfileFileSizeLimit + 1);
  const std::string program = PathOf("LS.INI");
  std::filesystem::copy_file("/bin/ls", program);
  const std::string programBytes = ReadFile(program);
  struct {
    std::string name;
    std::string says;
  } const cases[] = {
      {PathOf("MISSING.INI"), PathOf("MISSING.INI") + ": no such file"},
      {directory, directory + " is a directory, not a settings file"},
      {fifo, fifo + " is a FIFO, not a settings file"},
      {zero, "/dev/zero is a device, not a settings file"},
      {large, large + " is larger than a settings file may be (64 MiB)"},
      {program, program + " is not a settings file: it holds binary data, not 8-bit text"},
  };
  for (const auto& c : cases) {
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"show"}, {"check"}, {"set", "Integration/AutoLoad", "yes"}, {"app", "add", "X"}}) {
      // Run is called directly because RunOnFile would add the fixture's own file as a second
      // name.
      std::vector<std::string> args = command;
      args.insert(args.end(), {"-f", c.name});
      EXPECT_EQ(Run(args), vmSettingsTool::kFileFailed) << c.name << " " << command[0];
      EXPECT_EQ(err.str(), "quorvane-settings: " + c.says + "\n") << command[0];
    }
  }
  EXPECT_EQ(ReadFile(program), programBytes);
  // Only the size is compared for the large file, which avoids reading 64 MiB back.
  EXPECT_EQ(std::filesystem::file_size(large), kProfileFileSizeLimit + 1);
}

// A file at the size limit: a change that keeps it there is made, one that
// would make it larger than the tool could read again fails with status two
// and leaves the file as it was.
TEST_F(SettingsToolTest, AChangeThatWouldPassTheSizeLimitIsStatusTwoAndWritesNothing) {
  std::string full = "[Integration]\r\nAutoLoad=YES\r\n";
  // Fills the file to exactly the limit with one long comment line: the 2 taken off leaves room
  // for the closing CR and LF.
  full.append(kProfileFileSizeLimit - full.size() - 2, ';').append("\r\n");
  const std::string file = WriteFile("FULL.INI", full);
  ASSERT_EQ(Run({"-f", file, "set", "Integration/AutoLoad", "NO"}), vmSettingsTool::kDone) << err.str();
  const std::string kept = ReadFile(file);
  // NO is one byte shorter than YES, so the file is now one byte below the limit.
  EXPECT_EQ(kept.size(), kProfileFileSizeLimit - 1);
  // The new line OnOffMessage=NO with its line end takes 17 bytes where only one is free, so the
  // write has to be refused.
  EXPECT_EQ(Run({"-f", file, "set", "Integration/OnOffMessage", "NO"}), vmSettingsTool::kFileFailed);
  EXPECT_EQ(err.str(), "quorvane-settings: " + file + " would be larger than a settings file may be (64 MiB); nothing was written\n");
  // Compared with == inside EXPECT_TRUE so that a failure does not print two texts of 64 MiB.
  EXPECT_TRUE(ReadFile(file) == kept) << "the file changed";
}

// A file name is the bytes given, shown as the UTF-8 they are.
TEST_F(SettingsToolTest, ANameThatIsNotAsciiIsUsedAsGivenAndShownAsIs) {
  const std::string name = PathOf("n\xC3\xB6n-\xC3\xA4scii \xE2\x82\xAC.ini");
  WriteFile("n\xC3\xB6n-\xC3\xA4scii \xE2\x82\xAC.ini", kFile);
  ASSERT_EQ(Run({"--file", name, "set", "Integration/AutoLoad", "yes", "--verbose"}), vmSettingsTool::kDone) << err.str();
  EXPECT_EQ(out.str(), name + ": changed\n");
  ASSERT_EQ(Run({"--file", name, "show"}), vmSettingsTool::kDone) << err.str();
  EXPECT_TRUE(out.str().starts_with(name + "\n")) << out.str();
  for (const std::vector<std::string>& json : {std::vector<std::string>{"show", "--json"}, {"get", "Integration/AutoLoad", "--json"}}) {
    std::vector<std::string> args = json;
    args.insert(args.end(), {"--file", name});
    ASSERT_EQ(Run(args), vmSettingsTool::kDone) << err.str();
    EXPECT_NE(out.str().find("\"file\":\"" + name + "\""), std::string::npos) << out.str();
  }
  ASSERT_EQ(Run({"--file", name, "set", "Integration/AutoLoad", "no", "--dry-run"}), vmSettingsTool::kDone);
  EXPECT_TRUE(out.str().starts_with("--- " + name + "\n+++ " + name + "\n")) << out.str();
  // Still YES from the first set: the dry run just before asked for no and must not have written
  // it.
  EXPECT_NE(ReadFile(name).find("AutoLoad=YES\r\n"), std::string::npos);
}

TEST_F(SettingsToolTest, TheDefaultFileIsFoundAsTheEditorFindsIt) {
  // SetUp wrote VELMORAW.INI into this directory, so with WINDIR pointing there the tool finds it
  // without --file. The temporary string may go once the constructor returns, as setenv copies the
  // value.
  EnvVarScope windir("WINDIR", PathOf("").c_str());
  ASSERT_EQ(Run({"get", "Integration/OpenButtons"}), vmSettingsTool::kDone) << err.str();
  EXPECT_EQ(out.str(), "7\n");
}

// A command's --help is that command's: its form, its lines of the usage,
// the options it takes and none it does not, whatever else is on the line.
TEST_F(SettingsToolTest, EachCommandsHelpIsItsOwn) {
  for (const vmToolCommand& command : ToolCommands()) {
    Args args;
    // Splits a name such as "app add" into its words. The first pass takes app and drops four
    // characters, the second finds no blank and takes the rest. Both min calls keep npos and the
    // step past the blank within the name's length.
    for (std::string_view name = command.name; !name.empty();) {
      const std::size_t blank = std::min(name.find(' '), name.size());
      args.emplace_back(name.substr(0, blank));
      name.remove_prefix(std::min(blank + 1, name.size()));
    }
    // The key is more than some commands take and the file does not exist, so the run succeeds
    // only if --help is answered before either is looked at.
    args.insert(args.end(), {"--help", "Integration/AutoLoad", "--file", PathOf("MISSING.INI")});
    ASSERT_EQ(Run(args), vmSettingsTool::kDone) << command.name << err.str();
    const std::string help = out.str();
    EXPECT_TRUE(help.starts_with(std::string("Usage: quorvane-settings [OPTIONS] ") + command.form + "\n")) << help;
    EXPECT_NE(help.find(command.usage), std::string::npos) << help;
    for (const vmToolCommand& other : ToolCommands())
      if (&other != &command) {
        // This needs usage texts of which none is contained in another, so keep that in mind when
        // adding a command.
        EXPECT_EQ(help.find(other.usage), std::string::npos) << command.name << " shows " << other.name;
      }
    // Comparing two truth values checks both directions: the option is listed when the command
    // takes it and absent when it does not.
    EXPECT_EQ(help.find("--dry-run") != std::string::npos, (command.takes & kTakesWriteOptions) != 0) << help;
    EXPECT_EQ(help.find("--stored") != std::string::npos, (command.takes & kTakesStored) != 0) << help;
    EXPECT_EQ(help.find("--any-key") != std::string::npos, (command.takes & kTakesAnyKey) != 0) << help;
    EXPECT_EQ(help.find("--code CODE") != std::string::npos, (command.takes & kTakesDetails) != 0) << help;
    EXPECT_NE(help.find("--json"), std::string::npos) << help;
  }
  ASSERT_EQ(Run({"app", "--help"}), vmSettingsTool::kDone);
  for (const char* form : {"app list\n", "app add NAME [DETAILS]\n", "app remove NAME\n"})
    EXPECT_NE(out.str().find(std::string("quorvane-settings [OPTIONS] ") + form), std::string::npos) << out.str();
  // Asking for help does not excuse an unknown command; the word is still refused.
  EXPECT_EQ(Run({"frob", "--help"}), vmSettingsTool::kRefused);
  EXPECT_EQ(err.str(), "quorvane-settings: unknown command frob; see --help\n");
}

TEST_F(SettingsToolTest, VersionIsJsonWhenAsked) {
  ASSERT_EQ(Run({"--version"}), vmSettingsTool::kDone);
  EXPECT_EQ(out.str(), "quorvane-settings " QV_VERSION "\n");
  ASSERT_EQ(Run({"--json", "--version"}), vmSettingsTool::kDone);
  // QV_VERSION has to be a string literal, as the compiler joins it to the raw strings on either
  // side.
  EXPECT_EQ(out.str(), R"({"format":1,"program":"quorvane-settings","version":")" QV_VERSION R"("})" "\n");
}

TEST_F(SettingsToolTest, HelpListsEveryCommand) {
  ASSERT_EQ(Run({"--help"}), vmSettingsTool::kDone);
  for (const char* command : {"show", "get KEY", "set KEY VALUE", "app list", "app add", "app set", "app rename",
                              "app remove", "--dry-run", "--json", "Exit status"})
    EXPECT_NE(out.str().find(command), std::string::npos) << command;
  // No arguments at all counts as refused input, not as a request for help.
  EXPECT_EQ(Run({}), vmSettingsTool::kRefused);
}

}  // namespace
