// The command-line tool as scripts and configuration management drive it:
// argument forms, exit statuses, all-or-nothing writes, runs that change
// nothing, the audit of load warnings and failures that must not pass as
// success.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/settings_tool_fixture.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_test_hooks.h"

namespace {

using Args = std::vector<std::string>;

// Counts matches that do not overlap, because each search goes on after the end of the last match:
// "aa" is found once in "aaa", at 0, and the next search starts at 2. part must not be empty, or
// the search would stay where it is and the loop would not end.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Tells whether a file was written between two looks at it. A file replaced by a rename shows
// another inode, and one rewritten in place keeps its inode but gets a new modification time, so
// the comparison needs both fields.
struct FileIdentity {
  ino_t inode;
  std::int64_t modifiedNs;
  bool operator==(const FileIdentity&) const = default;
};

// text as a JSON string holds it, for a text whose only escapes are CR and LF.
std::string JsonCrLf(std::string_view text) {
  std::string json;
  // CR and LF each become a backslash and a letter, so "a", CR, LF comes out as five characters.
  // Quotes and backslashes pass through as they are, so a text that holds them would not give
  // valid JSON here.
  for (const char c : text) json += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return json;
}

// A failed stat is recorded as a test failure but does not stop the caller, which then gets the
// zeroed inode and time.
FileIdentity IdentityOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  // Seconds and nanoseconds are joined in one number so that two writes within the same second
  // still differ. The time that AgeFile sets gives 1,000,000,000 * 1,000,000,000 = 10^18, well
  // inside the 64-bit range of about 9.2 * 10^18.
  return {st.st_ino, std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

class ScriptingTest : public SettingsToolTest {
 protected:
  // A modification time long past, so that any rewrite shows.
  void AgeFile() {
    // The two values are the access time and the modification time, in seconds. A failing ASSERT
    // in this helper leaves the helper but not the test that called it.
    const utimbuf old{1'000'000'000, 1'000'000'000};
    ASSERT_EQ(utime(file.c_str(), &old), 0);
  }
};

// The table mixes runs that succeed, whose whole output is compared, with runs that are refused,
// where a telling part of the message is enough. The file is named in several places on the
// command line, since --file may stand before or after the command.
TEST_F(ScriptingTest, ArgumentForms) {
  const std::string other = WriteFile("OTHER.INI", "[Integration]\r\nOpenButtons=3\r\n");
  struct {
    Args args;
    int status;
    std::string out;       // exact, when the command succeeds
    std::string errHolds;  // when it does not
  } cases[] = {
      {{"-f", file, "get", "Integration/OpenButtons"}, 0, "7\n", ""},
      {{"get", "Integration/OpenButtons", "--file", other}, 0, "3\n", ""},
      {{"--file=" + other, "get", "Integration/OpenButtons"}, 0, "3\n", ""},
      {{"-f", file, "get", "Integration/OpenButtons", other}, 1, "", "--file"},
      {{"-f", file, "show", "extra"}, 1, "", "unexpected argument extra"},
      {{"-f", file, "set", "Integration/OpenButtons"}, 1, "", "VALUE"},
      {{"-f", file, "set", "Integration/AutoLoad", other}, 1, "", "refused"},  // the old place of the file
      {{"-f", file, "--file", other, "show"}, 1, "", "twice"},
      {{"-f", file, "set", "PW Integration/FileOpen", "-macro.wcm"}, 1, "", "unknown option -macro.wcm"},
      {{"-f", file, "show", "--stored"}, 1, "", "--stored is for get"},
      {{"-f", file, "get", "--dry-run", "Integration/AutoLoad"}, 1, "", "--dry-run"},
      {{"-f", file, "get", "Integration/Nonsense"}, 1, "", "[MS Word] UseDocType, Header/Footer-path"},
      {{"-f"}, 1, "", "--file needs a value"},
      {{"-h"}, 0, vmSettingsTool::Usage(), ""},
  };
  for (const auto& c : cases) {
    const std::string where = ::testing::PrintToString(c.args);
    EXPECT_EQ(Run(c.args), c.status) << where << err.str();
    if (c.status == 0) EXPECT_EQ(out.str(), c.out) << where;
    else EXPECT_NE(err.str().find(c.errHolds), std::string::npos) << where << ": " << err.str();
  }
  // The cases above either read or are refused, so one look at the end shows that none of them
  // wrote, not even the set commands that name a real setting.
  EXPECT_EQ(ReadFile(file), kFile);

  // Negative numbers are values; after -- anything is.
  ASSERT_EQ(Run({"-f", file, "set", "Integration/NewButtons", "-1"}), 0) << err.str();
  // The table above has this same value refused as an unknown option. The -- ends the options, so
  // here it is taken as the value.
  ASSERT_EQ(Run({"-f", file, "set", "--", "PW Integration/FileOpen", "-macro.wcm"}), 0) << err.str();
  ASSERT_EQ(Run({"-f", file, "get", "PW Integration/FileOpen"}), 0);
  EXPECT_EQ(out.str(), "-macro.wcm\n");
}

// A plain get cannot show that a key is absent, because it answers with the default and status 0.
// With --stored the raw text is given, 7x rather than the 7 that is read from it, and an absent
// key gives status 3. The JSON form keeps that status and still prints its object, with a null
// value.
TEST_F(ScriptingTest, GetStoredTellsAnAbsentKeyByStatusThree) {
  WriteFile("VELMORAW.INI", "[Integration]\r\nOpenButtons=7x\r\n");
  struct {
    Args args;
    int status;
    std::string out;
  } cases[] = {
      {{"get", "Integration/OpenButtons"}, 0, "7\n"},  // as the editor reads it
      {{"get", "--stored", "Integration/OpenButtons"}, 0, "7x\n"},
      {{"get", "Integration/AutoLoad"}, 0, "YES\n"},  // the default
      {{"get", "--stored", "Integration/AutoLoad"}, 3, ""},
      {{"get", "--json", "Integration/AutoLoad"}, 0,
       R"({"format":1,"file":")" + file + R"(","key":"Integration/AutoLoad","value":"YES","present":false})" "\n"},
      {{"get", "--json", "--stored", "integration/autoload"}, 3,
       R"({"format":1,"file":")" + file + R"(","key":"Integration/AutoLoad","value":null,"present":false})" "\n"},
      {{"get", "--json", "--stored", "Integration/OpenButtons"}, 0,
       R"({"format":1,"file":")" + file + R"(","key":"Integration/OpenButtons","value":"7x","present":true})" "\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunOnFile(c.args), c.status) << ::testing::PrintToString(c.args) << err.str();
    // The output is compared for status 3 as well: nothing at all in the plain form, the whole
    // object with --json. The key given as integration/autoload comes back in the spelling
    // Integration/AutoLoad.
    EXPECT_EQ(out.str(), c.out) << ::testing::PrintToString(c.args);
  }
}

// In the first case AutoLoad=yes is good and OpenButtons=9999 is refused, and the good half must
// not reach the file either. The same holds for apply, whose input comes from standard input with
// or without the "-".
TEST_F(ScriptingTest, OneBadPartOfABatchWritesNothing) {
  struct {
    Args args;
    std::string input;
    std::string errHolds;
  } cases[] = {
      {{"set", "Integration/AutoLoad", "yes", "Integration/OpenButtons", "9999"}, "", "OpenButtons"},
      {{"set", "Integration/AutoLoad", "yes", "Integration/AutoLoad", "no"}, "", "twice"},
      {{"unset", "Integration/AutoLoad", "Integration/Bogus"}, "", "no setting Integration/Bogus"},
      {{"apply"}, "[Integration]\nAutoLoad=yes\nOpenButtons=abc\n", "OpenButtons"},
      {{"apply", "-"}, "[Integration]\nAutoLoad=yes\n[Velmora]\nX=1\n", "line 4: no setting Velmora/X"},
      {{"apply"}, "[Integration]\nAutoLoad=yes\nautoload=no\n", "line 3: Integration/autoload was given on line 2"},
      {{"apply"}, "[AppTable]\ncalc=CL,%FO,LATER\n", "standard input: line 2: AppTable/CALC: action LATER refused"},
      {{"apply"}, "[AppTable]\ncalc=CALCULATOR\n",
       "standard input: line 2: AppTable/CALC: application code CALCULATOR refused: at most 7 characters"},
      {{"apply"}, "[AppTable]\nword=WD\ncalc=CL,%F,O\n", "line 3: AppTable/CALC: action O refused"},
      {{"apply"}, "[Integration]\nAutoLoad=yes\nOpenButtons=abc\n", "standard input: line 3: Integration/OpenButtons: abc refused"},
      {{"apply"}, "[AppTable]\ncalc=CL,%FO,PROMPT,X\n", "CODE,KEYSTROKES,ACTION"},
      {{"apply"}, "[AppTable]\n=CL\n", "may not be empty"},
      {{"apply"}, "AutoLoad=yes\n", "line 1: an entry before the first [section]"},
      {{"apply"}, "[Integration]\nAutoLoad\n", "line 2: neither"},
      {{"apply", "--unset", "Integration/AutoLoad"}, "[Integration]\nAutoLoad=yes\n", "both set and removed"},
      {{"apply", "--unset", "AppTable/calc"}, "[AppTable]\ncalc=CL\n", "AppTable/CALC is both set and removed"},
      {{"apply", "--unset", "Integration/Bogus"}, "[Integration]\nAutoLoad=yes\n", "no setting Integration/Bogus"},
      {{"set", "Integration/AutoLoad", "yes", "--unset", "Integration/OpenButtons"}, "", "--unset is for apply"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunOnFile(c.args, c.input), vmSettingsTool::kRefused) << ::testing::PrintToString(c.args);
    EXPECT_NE(err.str().find(c.errHolds), std::string::npos) << c.input << ": " << err.str();
    // The file is not put back between cases, so a case that wrote something would make the later
    // ones fail here too. The first failure is the one to look at.
    EXPECT_EQ(ReadFile(file), kFile);
  }
}

// Three commands run on one file, each with several changes, and the text is compared once at the
// end. The expected text therefore depends on their order: SaveNormal is set by the first command
// and removed by the last.
TEST_F(ScriptingTest, BatchesWriteEverythingAtOnce) {
  ASSERT_EQ(RunOnFile({"set", "Integration/AutoLoad", "yes", "MS Word/SaveNormal", "yes"}), 0) << err.str();
  // Section and key names match whatever their case, and blanks around the = are dropped. word=WW
  // gives the code alone, and the missing parts take %FO and PROMPT: the CALLER that was stored
  // for WORD is not kept.
  const std::string fragment = WriteFile("fragment.ini",
                                         "; what every workstation gets\r\n"
                                         "[integration]\r\n"
                                         "OpenButtons = -1\r\n"
                                         "[AppTable]\r\n"
                                         "word=WW\r\n"
                                         "calc = cl,%fe,profile\r\n");
  ASSERT_EQ(RunOnFile({"apply", fragment, "--unset", "AppTable/Excel"}), 0) << err.str();
  // AppTable/nobody is not in the file. Removing what is not there is no error, so it must not
  // stop the removal beside it.
  ASSERT_EQ(RunOnFile({"unset", "MS Word/SaveNormal", "AppTable/nobody"}), 0) << err.str();
  // Unsetting its last key leaves the [MS Word] header behind, empty. Comments, unknown keys and
  // other sections come through untouched.
  EXPECT_EQ(ReadFile(file),
            "; kept by hand\r\n[Integration]\r\nAutoLoad=YES\r\nOpenButtons=-1\r\nUnknown=kept\r\n"
            "[AppTable]\r\nWORD=WW,%FO,PROMPT\r\nCALC=CL,%FE,PROFILE\r\n[Other]\r\nKey=value\r\n[MS Word]\r\n");
}

// With --create a writing command makes a missing file in its one write,
// empty but for what it writes; without it a missing file is a failure.
TEST_F(ScriptingTest, CreateMakesAMissingFileInTheWrite) {
  // Statuses differ by what went wrong: a refused value, or --create given to show, is 1, and a
  // missing file without --create is 2. In the table an empty string means that the file is made
  // with nothing in it, and nullopt means that it is not made.
  const std::string made = PathOf("NEW.INI");
  struct {
    Args args;
    int status;
    std::optional<std::string> file;  // none: not made
  } const cases[] = {
      {{"--create", "set", "Integration/AutoLoad", "yes"}, 0, "[Integration]\r\nAutoLoad=YES\r\n"},
      {{"--create", "--any-key", "set", "Velmora/Server", "host1"}, 0, "[Velmora]\r\nServer=host1\r\n"},
      {{"--create", "app", "add", "calc", "--code", "CL"}, 0, "[AppTable]\r\nCALC=CL,%FO,PROMPT\r\n"},
      {{"--create", "unset", "Integration/AutoLoad"}, 0, ""},
      {{"--create", "apply"}, 0, ""},
      {{"--create", "--dry-run", "set", "Integration/AutoLoad", "yes"}, 0, std::nullopt},
      {{"--create", "set", "Integration/AutoLoad", "maybe"}, 1, std::nullopt},
      {{"set", "Integration/AutoLoad", "yes"}, 2, std::nullopt},
      {{"--create", "show"}, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    // Each case has to start with no file, and the case before may have made one. Removing a file
    // that is not there is not an error for this call.
    std::filesystem::remove(made);
    Args args = c.args;
    args.insert(args.end(), {"-f", made, "--json"});
    EXPECT_EQ(Run(args), c.status) << ::testing::PrintToString(c.args) << err.str();
    // This has to stop the test on a mismatch, because the lines below read the file that the case
    // expects.
    ASSERT_EQ(std::filesystem::exists(made), c.file.has_value()) << ::testing::PrintToString(c.args);
    if (c.file) {
      EXPECT_EQ(ReadFile(made), *c.file);
      // Making the file counts as a change even when nothing is written in it, as with unset and
      // an empty apply.
      EXPECT_NE(out.str().find(R"("changed":true)"), std::string::npos) << out.str();
    }
  }
  // A dry run tells what it would make; a file that is there is written as always.
  ASSERT_EQ(Run({"--create", "--dry-run", "--json", "set", "Integration/AutoLoad", "yes", "-f", made}), 0);
  // The old side of the diff is -0,0 because there is no file yet, and the new side has two lines.
  // Inside the raw strings \r and \n are JSON escapes of two characters each, while the last "\n"
  // is the real line end of the output. The diff leaves out the CR that the "after" text shows.
  EXPECT_EQ(out.str(), R"({"format":1,"file":")" + made + R"(","changed":true,"dryRun":true,"diff":"--- )" + made +
                           R"(\n+++ )" + made + R"(\n@@ -0,0 +1,2 @@\n+[Integration]\n+AutoLoad=YES\n",)"
                           R"("after":"[Integration]\r\nAutoLoad=YES\r\n","warnings":[]})" "\n");
  // On a file that exists, --create must not start from empty: the comment at the top is still
  // there after the write. The unset that follows removes a key that is absent, so nothing
  // changes.
  ASSERT_EQ(RunOnFile({"--create", "set", "Integration/AutoLoad", "yes"}), 0) << err.str();
  EXPECT_NE(ReadFile(file).find("; kept by hand\r\n[Integration]\r\nAutoLoad=YES\r\n"), std::string::npos);
  EXPECT_EQ(RunOnFile({"--create", "unset", "Integration/OnOffMessage", "--json"}), 0);
  EXPECT_NE(out.str().find(R"("changed":false)"), std::string::npos) << out.str();
}

// Arguments are UTF-8, the file Windows-1252: what converts is written in
// the code page and read back as typed; what does not is refused as what it
// is, naming what it was given for.
TEST_F(ScriptingTest, ArgumentsAreUtf8AndTheFileHoldsThemInItsCodePage) {
  // The two UTF-8 bytes C3 BC become the single byte FC in the file, and the three bytes E2 82 AC
  // become 80. The get below has to give the UTF-8 bytes back.
  ASSERT_EQ(RunOnFile({"set", "PW Integration/FileOpen", "C:\\B\xC3\xBCro\\\xE2\x82\xAC.wcm"}), 0) << err.str();
  EXPECT_NE(ReadFile(file).find("[PW Integration]\r\nFileOpen=C:\\B\xFCro\\\x80.wcm\r\n"), std::string::npos);
  ASSERT_EQ(RunOnFile({"get", "PW Integration/FileOpen"}), 0);
  EXPECT_EQ(out.str(), "C:\\B\xC3\xBCro\\\xE2\x82\xAC.wcm\n");
  // The set above already changed the file, so the refusals below are compared with this copy and
  // not with kFile.
  const std::string saved = ReadFile(file);
  struct {
    Args args;
    std::string input;
    std::string says;
  } const cases[] = {
      {{"set", "PW Integration/FileOpen", "B\xFCro"}, "",
       "PW Integration/FileOpen: B\\xFCro refused; it is not UTF-8 text"},
      {{"app", "add", "B\xFCro"}, "", "application name: B\\xFCro refused; it is not UTF-8 text"},
      {{"app", "add", "calc", "--keys", "%F\xD6"}, "", "keystrokes: %F\\xD6 refused; it is not UTF-8 text"},
      {{"apply"}, "[PW Integration]\nFileOpen=B\xFCro\n",
       "standard input: line 2: PW Integration/FileOpen: B\\xFCro refused; it is not UTF-8 text"},
      {{"apply"}, "[AppTable]\ncalc=B\xFC\n",
       "standard input: line 2: AppTable/CALC: application code: B\\xFC refused; it is not UTF-8 text"},
      {{"set", "PW Integration/FileOpen", "\xE2\x9C\x93"}, "",
       "PW Integration/FileOpen: \xE2\x9C\x93 refused; it holds a character that the settings file's code page, "
       "Windows-1252, cannot hold"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunOnFile(c.args, c.input), vmSettingsTool::kRefused) << ::testing::PrintToString(c.args);
    // Bytes that are not UTF-8 are echoed as an escape, such as \xFC. The last case is good UTF-8
    // that the code page has no place for, so the message shows the character itself.
    EXPECT_NE(err.str().find(c.says), std::string::npos) << ::testing::PrintToString(c.args) << ": " << err.str();
    EXPECT_EQ(ReadFile(file), saved);
  }
}

// The two lines are the same key, since case does not count. If the first alone were removed,
// autoload=MAYBE would be left in the file and the default would not apply.
TEST_F(ScriptingTest, UnsetRemovesEveryCopySoThatTheDefaultApplies) {
  WriteFile("VELMORAW.INI", "[Integration]\r\nAutoLoad=NO\r\nautoload=MAYBE\r\n");
  ASSERT_EQ(RunOnFile({"unset", "Integration/AutoLoad"}), 0) << err.str();
  EXPECT_EQ(ReadFile(file), "[Integration]\r\n");
}

TEST_F(ScriptingTest, ARunThatChangesNothingLeavesTheFileAlone) {
  const std::vector<std::pair<Args, std::string>> unchanged = {
      {{"set", "Integration/OpenButtons", "7"}, ""},
      {{"app", "set", "word", "--code", "wd", "--action", "caller"}, ""},
      {{"app", "set", "excel", "--code", "XL"}, ""},  // stored short; the rewrite would complete it
      {{"app", "rename", "word", "WORD"}, ""},
      {{"unset", "Integration/OnOffMessage", "AppTable/nobody"}, ""},
      {{"app", "remove", "nobody"}, ""},  // agrees with unset AppTable/nobody
      {{"apply"}, "[Integration]\nOpenButtons=7\n[AppTable]\nWORD=WD,%FO,CALLER\n"},
      {{"--dry-run", "set", "Integration/OpenButtons", "7"}, ""},
  };
  for (const auto& [args, input] : unchanged) {
    // Ageing the file before each command makes a rewrite show in the modification time even when
    // it puts back the very same bytes, which the comparison of the text could not tell.
    AgeFile();
    const FileIdentity before = IdentityOf(file);
    Args json = args;
    json.push_back("--json");
    ASSERT_EQ(RunOnFile(json, input), 0) << ::testing::PrintToString(args) << err.str();
    // A dry run gives the file's text after the change too: here, as it is.
    const std::string after = args[0] == "--dry-run" ? R"(,"after":")" + JsonCrLf(kFile) + "\"" : "";
    // The diff is empty when nothing changes, and "after" is there for a dry run alone. The test
    // tells a dry run by the first argument, so a new dry-run case must put --dry-run first.
    EXPECT_EQ(out.str(), R"({"format":1,"file":")" + file + R"(","changed":false,"dryRun":)" +
                             (args[0] == "--dry-run" ? "true" : "false") + R"(,"diff":"")" + after +
                             R"(,"warnings":[]})" "\n");
    EXPECT_EQ(IdentityOf(file), before) << ::testing::PrintToString(args);
    EXPECT_EQ(ReadFile(file), kFile);
  }
  ASSERT_EQ(RunOnFile({"--verbose", "set", "Integration/OpenButtons", "7"}), 0);
  EXPECT_EQ(out.str(), file + ": unchanged\n");
  ASSERT_EQ(RunOnFile({"--verbose", "set", "Integration/OpenButtons", "3"}), 0);
  EXPECT_EQ(out.str(), file + ": changed\n");
}

// Each command starts from the file as it is, as a program of its own
// would: another program's change between two commands in one process is
// the file's state, not a change the next command may keep.
TEST_F(ScriptingTest, EachCommandStartsFromTheFileAsItIs) {
  ASSERT_EQ(RunOnFile({"set", "Integration/AutoLoad", "yes"}), 0) << err.str();
  // This stands for another program putting AutoLoad back to NO. A command that still went by the
  // text written above would find YES there and report the file unchanged.
  WriteFile("VELMORAW.INI", "[Integration]\r\nAutoLoad=NO\r\n[AppTable]\r\nWORD=WD\r\n");
  ASSERT_EQ(RunOnFile({"--verbose", "set", "Integration/AutoLoad", "yes"}), 0) << err.str();
  EXPECT_EQ(out.str(), file + ": changed\n");
  ASSERT_EQ(RunOnFile({"app", "add", "calc"}), 0) << err.str();
  // The calc entry from the first add is gone again. A table remembered from that command would
  // still hold it, so the second add has to work from the file to succeed and write the entry.
  WriteFile("VELMORAW.INI", "[Integration]\r\nAutoLoad=NO\r\n[AppTable]\r\nWORD=WD\r\n");
  ASSERT_EQ(RunOnFile({"app", "add", "calc"}), 0) << err.str();
  EXPECT_EQ(ReadFile(file), "[Integration]\r\nAutoLoad=NO\r\n[AppTable]\r\nWORD=WD\r\nCALC=,%FO,PROMPT\r\n");
}

// The WORD entry has four parts, one more than is kept when it is rewritten. The test walks from a
// change in another section, through a new entry beside WORD, to a change of WORD itself, and the
// warning may come only with the last.
TEST_F(ScriptingTest, AWriteReportsItsChangeAndTheChangesNobodyAskedFor) {
  WriteFile("VELMORAW.INI", "[Integration]\r\nAutoLoad=NO\r\n[AppTable]\r\nWORD=WD,%FO,CALLER,EXTRA\r\n");
  ASSERT_EQ(RunOnFile({"set", "Integration/AutoLoad", "yes", "--json"}), 0) << err.str();
  EXPECT_EQ(out.str(), R"({"format":1,"file":")" + file +
                           R"(","changed":true,"dryRun":false,"diff":"--- )" + file + R"(\n+++ )" + file +
                           R"(\n@@ -1,4 +1,4 @@\n [Integration]\n-AutoLoad=NO\n+AutoLoad=YES\n [AppTable]\n WORD=WD,%FO,CALLER,EXTRA\n","warnings":[]})"
                           "\n")
      << "the table is not rewritten, so its warning does not apply";
  EXPECT_EQ(err.str(), "");

  ASSERT_EQ(RunOnFile({"app", "add", "calc", "--json"}), 0) << err.str();
  EXPECT_NE(out.str().find(R"("warnings":[])"), std::string::npos) << "the command leaves WORD as it is: " << out.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(ReadFile(file).find("WORD=WD,%FO,CALLER,EXTRA\r\nCALC=,%FO,PROMPT\r\n"), std::string::npos);

  // The warning quotes the entry as it was stored, with WD, although WX is what gets written. It
  // goes both into the JSON and to the error stream, and it does not make the command fail.
  ASSERT_EQ(RunOnFile({"app", "set", "word", "--code", "WX", "--json"}), 0) << err.str();
  EXPECT_NE(out.str().find(R"x("warnings":[{"section":"AppTable","key":"WORD","what":"has more than three parts; once the entry is changed only the first three are kept (WD,%FO,CALLER)"}])x"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(err.str(), "quorvane-settings: warning: AppTable/WORD has more than three parts; once the entry is changed only the first three are kept (WD,%FO,CALLER)\n");
  EXPECT_NE(ReadFile(file).find("WORD=WX,%FO,CALLER\r\n"), std::string::npos) << "and goes on";
}

// The exit status carries the answer for a script: done with no output when there is nothing to
// report, refused when there is at least one warning. The JSON form has to give the same status.
TEST_F(ScriptingTest, CheckListsTheLoadWarnings) {
  ASSERT_EQ(RunOnFile({"check"}), vmSettingsTool::kDone) << err.str();
  EXPECT_EQ(out.str(), "");
  WriteFile("VELMORAW.INI",
            "[Integration]\r\nNewButtons=abc\r\nTitleProfiled=%D %Q\r\n[AppTable]\r\nWORD=WD\r\nword=XL\r\n");
  ASSERT_EQ(RunOnFile({"check"}), vmSettingsTool::kRefused) << err.str();
  EXPECT_EQ(out.str(),
            "Integration/NewButtons: reads as the number 0: kept while its boxes are not changed, written as their "
            "number when they are\n"
            "Integration/TitleProfiled: holds \"%Q\", which starts no field code: kept while the template is not "
            "edited, dropped when it is\n"
            "AppTable/word: names a calling application again; the editor uses the first, and removing the entry "
            "removes this line too\n");
  ASSERT_EQ(RunOnFile({"check", "--json"}), vmSettingsTool::kRefused);
  // rfind with position 0 can match only at the start, so this is a test for a prefix. The wording
  // of the messages is compared in full above.
  EXPECT_EQ(out.str().rfind(R"({"format":1,"file":")" + file + R"(","warnings":[{"section":"Integration","key":"NewButtons","what":"reads)", 0), 0u)
      << out.str();
}

TEST_F(ScriptingTest, ValuesThatWouldNotReadBackAreRefused) {
  struct {
    Args args;
    std::string errHolds;
  } cases[] = {
      {{"set", "Integration/TitleProfiled", "a@b"}, "a single @ is dropped"},
      {{"set", "Integration/TitleProfiled", "[%D]"}, "a single [ is dropped"},
      {{"set", "Integration/TitleNonProfiled", "%F^"}, "a single ^ is dropped"},
      {{"set", "Integration/AutoLoad", " yes"}, "blanks"},
      {{"set", "PWWIN 6.0/CompareRite", "C:\\CR.EXE "}, "blanks"},
      {{"set", "PWWIN 6.0/CompareRite", "C:\\\tCR.EXE"}, "control character"},
      {{"set", "PW Integration/FileNew", "x\x1b[2Jy"}, "control character"},
      {{"set", "PW Integration/FileNew", "x\x7fy"}, "control character"},
      {{"app", "add", "ca\x01lc"}, "control character"},
      {{"app", "add", "calc", "--code", " CL"}, "blanks"},
      {{"app", "add", "calc", "--keys", "%F\nO"}, "line break"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunOnFile(c.args), vmSettingsTool::kRefused) << ::testing::PrintToString(c.args);
    EXPECT_NE(err.str().find(c.errHolds), std::string::npos) << ::testing::PrintToString(c.args) << err.str();
    // The refused values include one with a raw escape character, which a terminal would act on if
    // the message repeated it unchanged.
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << "echoed escaped";
    EXPECT_EQ(ReadFile(file), kFile);
  }
  // What the writer writes for a code followed by literal text is taken back.
  for (const char* stored : {"%D@@@x", "%D@-%N@", "%D@@", "50%% [[off]] ^^"}) {
    // A lone @ is taken here where it follows a field code, as in %D@-%N@. In a@b above it follows
    // plain text and is refused.
    EXPECT_EQ(RunOnFile({"set", "Integration/TitleProfiled", stored}), 0) << stored << err.str();
  }
}

TEST_F(ScriptingTest, ControlCharactersInTheFileAreEscapedInListings) {
  WriteFile("VELMORAW.INI", "[PW Integration]\r\nFileOpen=a\x1b]0;owned\x07z\r\n[AppTable]\r\nWO\x1bRD=W\tD\r\n");
  for (const Args& args : {Args{"show"}, Args{"app", "list"}, Args{"get", "PW Integration/FileOpen"}}) {
    ASSERT_EQ(RunOnFile(args), 0) << err.str();
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find('\a'), std::string::npos) << out.str();
  }
  // out holds what the last command of the loop printed, so get has to stay last in that list.
  EXPECT_EQ(out.str(), "a\\x1B]0;owned\\x07z\n");
  ASSERT_EQ(RunOnFile({"app", "list"}), 0);
  // Tabs separate the columns of the list. The tab inside the stored code is written as \x09, or
  // the line would seem to have a column too many.
  EXPECT_EQ(out.str(), "WO\\x1BRD\tW\\x09D\t%FO\tPROMPT\n");
}

TEST_F(ScriptingTest, OutputThatCannotBeWrittenIsAFailure) {
  // On Linux each write to this device fails as if the disk were full, while opening it succeeds.
  std::ofstream full("/dev/full");
  ASSERT_TRUE(full.is_open());
  for (const Args& args : {Args{"show"}, Args{"--verbose", "set", "Integration/AutoLoad", "YES"}}) {
    // The tool is built here on the full stream instead of going through the fixture's Run, so the
    // messages of the previous round have to be emptied by hand.
    err.str({});
    vmSettingsTool tool(full, err);
    Args onFile = args;
    onFile.insert(onFile.end(), {"--file", file});
    EXPECT_EQ(tool.Run(onFile), vmSettingsTool::kFileFailed) << args[0];
    EXPECT_NE(err.str().find("cannot write standard output: No space left on device"), std::string::npos) << err.str();
    // The failed write leaves the stream in an error state. Without clearing it the next round
    // would not try to write at all, and the reason for the failure would not be that of the
    // device.
    full.clear();
  }
  // The last round is the set, which has written the settings file by the time its report fails. A
  // script that sees the failure status must learn that the change was made all the same.
  EXPECT_NE(err.str().find("(the settings file was changed)"), std::string::npos) << err.str();

  // The program itself, whose standard output is buffered until it ends.
  const std::string command = std::string(QV_BIN_DIR) + "/quorvane-settings show --file '" + file + "' >/dev/full 2>/dev/null";
  // The command goes through a shell, so the result is a wait status, and WEXITSTATUS means
  // something only after WIFEXITED holds.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), vmSettingsTool::kFileFailed);
}

TEST_F(ScriptingTest, ADryRunOnAReadOnlyFileFailsAsTheWriteWould) {
  // When the tests run as root the child gives up its rights, and it must still be able to enter
  // the folder and read the file.
  ASSERT_EQ(chmod(PathOf("").c_str(), 0755), 0);
  // For root the mode 0644 is enough, because the child becomes a user who does not own the file
  // and may not write it. Any other user stays the owner, so the write bit itself has to go.
  ASSERT_EQ(chmod(file.c_str(), geteuid() == 0 ? 0644 : 0444), 0);
  // Run as an unprivileged user: root may write a file with write bits.
  const auto runAsUser = [&](const Args& args, std::string& message) {
    // The command runs in a forked child, whose err is a copy that the parent does not see. The
    // pipe brings the message back, and the exit status brings back the result.
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      // The group goes first, because a process that has given up root may no longer change its
      // group. Status 99 keeps a failure here apart from the statuses that the test expects.
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
      const int status = Run(args);
      const std::string said = err.str();
      (void)!write(pipeEnds[1], said.data(), said.size());
      // _exit ends the child at once, without the exit handlers and buffered output that it
      // inherited from the test program.
      _exit(status);
    }
    // The parent has to close its own writing end, or read would wait for more data after the
    // child has ended. Reading to the end before waitpid also keeps a child with a long message
    // from blocking on a full pipe.
    close(pipeEnds[1]);
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, std::size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  for (const Args& args : {Args{"--dry-run", "set", "Integration/AutoLoad", "YES"}, Args{"set", "Integration/AutoLoad", "YES"},
                           Args{"--dry-run", "app", "remove", "excel"}}) {
    Args onFile = args;
    onFile.insert(onFile.end(), {"-f", file});
    std::string message;
    EXPECT_EQ(runAsUser(onFile, message), vmSettingsTool::kFileFailed) << ::testing::PrintToString(args);
    // The reason must be given exactly once, so a message that says it at two levels fails here as
    // well as one that leaves it out.
    EXPECT_EQ(Count(message, "read-only"), 1u) << message;
    EXPECT_NE(message.find(file), std::string::npos) << message;
  }
  std::string message;
  // OpenButtons is 7 already. With nothing to write, the missing write permission does not matter
  // and the dry run succeeds.
  EXPECT_EQ(runAsUser({"-f", file, "--dry-run", "set", "Integration/OpenButtons", "7"}, message), 0)
      << "nothing to write: " << message;
  EXPECT_EQ(ReadFile(file), kFile);
}

// A title template and check both need the host library. Its absence counts as a file failure, not
// as a refused value, and the message names the library, the folder searched and the variable that
// chose the folder.
TEST_F(ScriptingTest, MissingHostLibrariesSayWhereTheyWereLookedFor) {
  EnvVarScope hostDir("QUORVANE_HOST_DIR", PathOf("nowhere").c_str());
  for (const Args& args : {Args{"set", "Integration/TitleProfiled", "%D"}, Args{"check"}}) {
    EXPECT_EQ(RunOnFile(args), vmSettingsTool::kFileFailed) << args[0];
    EXPECT_NE(err.str().find("vmappint.so"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(PathOf("nowhere")), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("QUORVANE_HOST_DIR"), std::string::npos) << err.str();
  }
  EXPECT_EQ(RunOnFile({"set", "Integration/AutoLoad", "no"}), 0) << "settings without templates need no host";
}

}  // namespace

namespace {

// Counted in the forked child alone. The parent's copy stays 0, so the child of each round starts
// from 0 and dies at its second write.
int writes = 0;
// The second write of a flush in place (the first is the copy of the old
// contents) gets half its bytes out, and its process is killed.
ssize_t WriteHalfThenDie(int fd, const void* data, std::size_t size) {
  if (++writes < 2) return ::write(fd, data, size);
  (void)!::write(fd, data, size / 2);
  ::raise(SIGKILL);
  // Not reached, since SIGKILL cannot be caught or ignored; the function still has to return a
  // value.
  return -1;
}

// A save killed part way through writing the file in place (a hard link
// keeps it in place) left it torn beside the copy of its old contents: the
// next command puts them back, says so, and goes on from the whole file.
TEST_F(ScriptingTest, AFileAKilledSaveLeftHalfWrittenIsPutRightAndSaidSo) {
  ASSERT_EQ(link(file.c_str(), PathOf("LINK.INI").c_str()), 0);
  for (const Args& command : {Args{"check"}, Args{"set", "Integration/OpenButtons", "3"}}) {
    // The second round needs a whole file to tear, since the first one ended with a command run on
    // it.
    WriteFile("VELMORAW.INI", kFile);
    const pid_t child = fork();
    if (child == 0) {
      // Set after the fork, so the parent's own saves keep the normal write. The 300 characters
      // make the new text much longer than the old, and the call with three null pointers flushes
      // the change to the file.
      ProfileFlushSteps().write = WriteHalfThenDie;
      (void)(WritePrivateProfileString("Integration", "AutoLoad", std::string(300, 'N').c_str(), file.c_str()) &&
             WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()));
      // Reached only if the save was not killed. The parent then sees a normal exit and the
      // WIFSIGNALED check stops the test.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_NE(ReadFile(file), kFile) << "torn";
    ReloadPrivateProfile(file.c_str());
    Args onFile = command;
    onFile.insert(onFile.end(), {"-f", file});
    // The status is left unchecked here: what counts is the warning and the state of the file
    // after either command.
    Run(onFile);
    EXPECT_NE(err.str().find("quorvane-settings: warning: " + file +
                             " had been left half written by a save that was interrupted; its old contents were put back\n"),
              std::string::npos)
        << err.str();
    // AutoLoad=no is the old value in its old spelling, so it shows that the contents came back
    // from the copy and not from the interrupted save. This holds after check too, which itself
    // sets nothing.
    EXPECT_NE(ReadFile(file).find("; kept by hand\r\n[Integration]\r\nAutoLoad=no\r\n"), std::string::npos) << ReadFile(file);
    // The copy of the old contents has to be gone once it has been put back, or it would lie
    // beside a file that has since moved on.
    for (const auto& entry : std::filesystem::directory_iterator(PathOf("")))
      EXPECT_FALSE(entry.path().string().ends_with(".profile-old")) << entry.path();
  }
  // The file is now as the second round left it, so this shows that the set went on after the
  // repair and its own change was kept.
  EXPECT_NE(ReadFile(file).find("OpenButtons=3\r\n"), std::string::npos);
}

}  // namespace
