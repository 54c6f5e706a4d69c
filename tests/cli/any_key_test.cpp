// --any-key: the keys of the file that the editor does not own, read and
// written as given, refused only where the file cannot hold them; the
// editor's settings and its application table keep their rules beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/settings_tool_fixture.h"

namespace {

using Args = std::vector<std::string>;
using namespace std::string_literals;

// Adds nothing to the shared fixture but a suite name. The tests run the tool through RunOnFile,
// then look at its status, at what it said in out and err, and at the bytes of the settings file.
class AnyKeyTest : public SettingsToolTest {};

// Each write on the fixture's file, and the whole file it leaves.
TEST_F(AnyKeyTest, WritesKeysTheEditorDoesNotOwnBesideItsOwn) {
  // The parts of the file that stay the same in nearly every case below. The keys of [Integration]
  // stand between the two and are spelled out case by case, since several cases change them.
  const std::string head = "; kept by hand\r\n[Integration]\r\n";
  const std::string table = "[AppTable]\r\nWORD=WD,%FO,CALLER\r\nexcel=XL\r\n";
  // input is the standard input, which apply reads here; file is every byte expected afterwards,
  // so a change to a neighbouring line fails too. A new section goes to the end of the file, while
  // a key that exists keeps its place and spelling: other/KEY changes the line Key= under [Other].
  // The editor's own setting still gets its own form, yes becoming YES, and a section that loses
  // its last key keeps its header.
  struct {
    Args args;
    std::string input;
    std::string file;
  } const cases[] = {
      {{"set", "Velmora/Server", "host1"}, "",
       head + "AutoLoad=no\r\nOpenButtons=7\r\nUnknown=kept\r\n" + table + "[Other]\r\nKey=value\r\n[Velmora]\r\nServer=host1\r\n"},
      {{"set", "other/KEY", "new value", "Integration/Unknown", "changed"}, "",
       head + "AutoLoad=no\r\nOpenButtons=7\r\nUnknown=changed\r\n" + table + "[Other]\r\nKey=new value\r\n"},
      {{"set", "integration/autoload", "yes", "Velmora/Server", "host1"}, "",
       head + "AutoLoad=YES\r\nOpenButtons=7\r\nUnknown=kept\r\n" + table + "[Other]\r\nKey=value\r\n[Velmora]\r\nServer=host1\r\n"},
      {{"set", "Velmora/Caf\xC3\xA9", "5 \xE2\x82\xAC"}, "",  // UTF-8 in, the file's Windows-1252 out
       head + "AutoLoad=no\r\nOpenButtons=7\r\nUnknown=kept\r\n" + table + "[Other]\r\nKey=value\r\n[Velmora]\r\nCaf\xE9=5 \x80\r\n"},
      {{"set", "AppTable/calc", "cl,%fe,profile"}, "",  // an entry, by the table's rules
       head + "AutoLoad=no\r\nOpenButtons=7\r\nUnknown=kept\r\n" + table + "CALC=CL,%FE,PROFILE\r\n[Other]\r\nKey=value\r\n"},
      {{"unset", "Other/Key", "Integration/Unknown", "Integration/OpenButtons"}, "",
       head + "AutoLoad=no\r\n" + table + "[Other]\r\n"},
      {{"apply", "--unset", "Integration/Unknown"}, "[Velmora]\nServer = host1\n[Integration]\nAutoLoad=yes\n",
       head + "AutoLoad=YES\r\nOpenButtons=7\r\n" + table + "[Other]\r\nKey=value\r\n[Velmora]\r\nServer=host1\r\n"},
      {{"set", "Other/Key", "value"}, "", kFile},  // what the file holds: nothing to write
  };
  // Each case starts from the same bytes again; without the rewrite, one case's keys would turn up
  // in the next one's expected file.
  for (const auto& c : cases) {
    WriteFile("VELMORAW.INI", kFile);
    Args args = c.args;
    // The option comes last here, after the keys and values, and first in the next test, so both
    // places are covered.
    args.push_back("--any-key");
    // A failure here ends the whole test, since the file of a run that did not finish says nothing
    // about the write.
    ASSERT_EQ(RunOnFile(args, c.input), vmSettingsTool::kDone) << ::testing::PrintToString(c.args) << err.str();
    EXPECT_EQ(ReadFile(file), c.file) << ::testing::PrintToString(c.args);
  }
}

TEST_F(AnyKeyTest, EveryCopyOfAKeyIsRemoved) {
  // Server and server are one key, because names match in any letter case. Removing only the first
  // would bring server=b to light as the key's value, so both lines must go, while Port between
  // them and the section header stay.
  WriteFile("VELMORAW.INI", "[Velmora]\r\nServer=a\r\nPort=1\r\nserver=b\r\n");
  ASSERT_EQ(RunOnFile({"--any-key", "unset", "VELMORA/SERVER"}), vmSettingsTool::kDone) << err.str();
  EXPECT_EQ(ReadFile(file), "[Velmora]\r\nPort=1\r\n");
}

// Refused before anything is written: what the file could not hold as
// given, what the editor's own settings refuse, and a key without --any-key.
TEST_F(AnyKeyTest, WhatTheFileCannotHoldIsRefusedAndNothingWritten) {
  struct {
    Args args;
    std::string input;
    std::string errHolds;
  } const cases[] = {
      {{"set", "Vel[mora/Server", "x"}, "", "Vel[mora/Server refused: the section name contains '['"},
      {{"set", "Vel]mora/Server", "x"}, "", "the section name contains ']'"},
      {{"set", "Velmora/Ser=ver", "x"}, "", "the key contains '='"},
      {{"set", "Velmora/;Server", "x"}, "", "the key begins with '[' or ';'"},
      {{"set", "Velmora/ Server", "x"}, "", "the key begins or ends with a blank"},
      {{"set", "Velmora /Server", "x"}, "", "the section name begins or ends with a blank"},
      {{"set", "/Server", "x"}, "", "the section name is empty"},
      {{"set", "Velmora/", "x"}, "", "the key is empty"},
      {{"set", "Velmora", "x"}, "", "a key is named Section/Key"},
      {{"set", "Velmora/Server", "a\nb"}, "", "Velmora/Server: a\\x0Ab refused; the value contains a line break"},
      {{"set", "Velmora/Server", "a\rb"}, "", "the value contains a line break"},
      {{"set", "Velmora/Server", " host1"}, "", "blanks at either end"},
      {{"set", "Velmora/Server", "host1\t"}, "", "blanks at either end"},
      {{"set", "Velmora/Server", "\xE9t\xE9"}, "", "Velmora/Server: \\xE9t\\xE9 refused; it is not UTF-8 text"},
      {{"set", "Velmora/Serv\xE9r", "x"}, "", "Velmora/Serv\\xE9r refused; it is not UTF-8 text"},
      {{"set", "Velmora/Server", "\xE2\x9C\x93"}, "", "cannot hold"},
      {{"set", "Velmora/Server", "a", "velmora/server", "b"}, "", "velmora/server is given twice"},
      {{"set", "Integration/AutoLoad", "maybe"}, "", "Integration/AutoLoad: maybe refused"},
      {{"set", "AppTable/calc", "CL,%FO,LATER"}, "", "AppTable/CALC: action LATER refused"},
      {{"apply"}, "[Velmora]\nServer=a\0b\n"s, "standard input: line 2: Velmora/Server: a\\x00b refused; the value contains a NUL"},
      {{"apply"}, "[Vel[mora]\nServer=a\n", "standard input: line 2: Vel[mora/Server refused"},
      {{"apply"}, "[Velmora]\nSer\0ver=a\n"s, "Velmora/Ser\\x00ver refused: a name contains a NUL character"},
      {{"apply", "--unset", "velmora/server"}, "[Velmora]\nServer=a\n", "velmora/server is both set and removed"},
  };
  // The file is not written anew between cases: as no case may change it, it has to equal kFile
  // after every one.
  for (const auto& c : cases) {
    Args args = c.args;
    args.push_back("--any-key");
    EXPECT_EQ(RunOnFile(args, c.input), vmSettingsTool::kRefused) << ::testing::PrintToString(c.args);
    // The status alone would not tell a refusal for the expected reason from one for another, so
    // the text is checked as well.
    EXPECT_NE(err.str().find(c.errHolds), std::string::npos) << ::testing::PrintToString(c.args) << ": " << err.str();
    EXPECT_EQ(ReadFile(file), kFile);
  }
  // Without it, a key the editor does not own is a mistake, said so.
  for (const Args& args : {Args{"set", "Velmora/Server", "x"}, Args{"get", "Velmora/Server"},
                           Args{"unset", "Other/Key"}, Args{"set", "AppTable/calc", "CL"}}) {
    // AppTable/calc is among these although the table is the editor's: set takes a table entry
    // only with --any-key.
    EXPECT_EQ(RunOnFile(args), vmSettingsTool::kRefused) << ::testing::PrintToString(args);
    EXPECT_NE(err.str().find("--any-key reads and writes the keys the editor does not own"), std::string::npos)
        << err.str();
  }
  // check has no use for the option and refuses it rather than ignoring it; here the whole message
  // is compared, program name and line end included.
  EXPECT_EQ(RunOnFile({"check", "--any-key"}), vmSettingsTool::kRefused);
  EXPECT_EQ(err.str(), "quorvane-settings: --any-key is for show, get, set, unset or apply\n");
  EXPECT_EQ(ReadFile(file), kFile);
}

TEST_F(AnyKeyTest, GetReadsAnyKeyAndTellsAnAbsentOneByStatusThree) {
  // The added section has blanks around host1, which get leaves out, and the Windows-1252 bytes E9
  // and 80, which must match a key given in UTF-8 and come out as the three UTF-8 bytes of the
  // euro sign.
  WriteFile("VELMORAW.INI", std::string(kFile) + "[Velmora]\r\nServer=  host1 \r\nCaf\xE9=\x80\r\n");
  // Status 3 means that the file lacks the key and no default exists. OnOffMessage is missing from
  // the file too, but has a default, so it gives YES and status 0. With --json an absent key still
  // prints an object, its value null and present false, along with status 3.
  struct {
    Args args;
    int status;
    std::string out;
  } const cases[] = {
      {{"get", "velmora/server"}, 0, "host1\n"},
      {{"get", "Velmora/Caf\xC3\xA9"}, 0, "\xE2\x82\xAC\n"},
      {{"get", "AppTable/word"}, 0, "WD,%FO,CALLER\n"},     // the line as the file holds it
      {{"get", "Integration/OpenButtons"}, 0, "7\n"},       // the editor's, as before
      {{"get", "Integration/OnOffMessage"}, 0, "YES\n"},    // with its default
      {{"get", "Velmora/Port"}, 3, ""},                     // no default to give
      {{"get", "--json", "Velmora/Port"}, 3,
       R"({"format":1,"file":")" + file + R"(","key":"Velmora/Port","value":null,"present":false})" "\n"},
      {{"get", "--json", "Other/Key"}, 0,
       R"({"format":1,"file":")" + file + R"(","key":"Other/Key","value":"value","present":true})" "\n"},
  };
  for (const auto& c : cases) {
    Args args = c.args;
    args.push_back("--any-key");
    EXPECT_EQ(RunOnFile(args), c.status) << ::testing::PrintToString(c.args) << err.str();
    // Plain output is the value and one line feed, so an absent key must print nothing at all, not
    // an empty line.
    EXPECT_EQ(out.str(), c.out) << ::testing::PrintToString(c.args);
  }
}

// Every key outside the editor's settings and its table, once, in the
// file's order.
TEST_F(AnyKeyTest, ShowListsEveryOtherKeyOfTheFile) {
  // Both repeats differ from the first only in letter case. Of Server and server the first one's
  // value is shown, and More under the second [other] is in neither expected list, as the first
  // section of a name is the one that counts.
  WriteFile("VELMORAW.INI", std::string(kFile) + "[velmora]\r\nServer=host1\r\nserver=second\r\n[other]\r\nMore=1\r\n");
  ASSERT_EQ(RunOnFile({"show", "--any-key"}), vmSettingsTool::kDone) << err.str();
  const std::string shown = out.str();
  const std::size_t others = shown.find("\nOther keys of the file\n");
  // This must stop the test on failure: adding to npos below would wrap around to a small offset
  // and compare the wrong text.
  ASSERT_NE(others, std::string::npos) << shown;
  // The heading searched for is 24 characters long with its two line feeds, so the comparison
  // starts at the first key and runs to the end of the output; nothing may follow the list.
  EXPECT_EQ(shown.substr(others + 24), "  Integration/Unknown                kept\n"
                                       "  Other/Key                          value\n"
                                       "  velmora/Server                     host1\n");
  ASSERT_EQ(RunOnFile({"show", "--any-key", "--json"}), vmSettingsTool::kDone);
  // The closing brackets belong to the pattern: they end the array and the object around it, so no
  // fourth key can follow.
  EXPECT_NE(out.str().find(R"(,"otherKeys":[{"section":"Integration","key":"Unknown","value":"kept"},)"
                           R"({"section":"Other","key":"Key","value":"value"},)"
                           R"({"section":"velmora","key":"Server","value":"host1"}]})"),
            std::string::npos)
      << out.str();
  ASSERT_EQ(RunOnFile({"show", "--json"}), vmSettingsTool::kDone);
  EXPECT_EQ(out.str().find("otherKeys"), std::string::npos) << "only when asked";
}

}  // namespace
