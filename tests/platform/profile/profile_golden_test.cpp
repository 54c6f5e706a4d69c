// Each case applies a list of writes to tests/data/ini/<case>/input.ini (no
// input: the file is absent), flushes, and compares the whole file with
// expected.ini. Where the folder holds theirs.ini, another program writes it
// over the file before the flush. The case names say which fault of a
// rewrite they would show.
#include <vector>

#include "profile_fixture.h"

namespace {

struct Write {
  const char* section;
  const char* key;
  const char* value;
};

struct GoldenCase {
  const char* name;
  std::vector<Write> writes;
  bool refused = false;  // the file is no 8-bit text: every write fails, the file stays
  const char* flushFails = nullptr;  // the end of the reason the flush fails with
};

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

const GoldenCase kCases[] = {
    {"crlf_no_final_newline",
     {{"Integration", "OpenButtons", "-1"}, {"Integration", "NewButtons", "5"}, {"MS Word", "UseDocType", "NO"}}},
    {"comments_and_blank_lines",
     {{"Integration", "OpenButtons", "7"},
      {"Integration", "OnOffMessage", "NO"},
      {"Integration", "AutoLoad", "YES"},
      {"Integration", "Obsolete", nullptr},
      {"PW Integration", "FileOpen", "OPEN.MAC"}}},
    {"bom_first_section", {{"Integration", "AutoLoad", "YES"}, {"Integration", "OnOffMessage", "YES"}}},
    {"high_bytes", {{"Integration", "TitleProfiled", "Dok \xE9t\xE9 %N"}, {"\xC4nderung", "k2", "\x80\x81"}}},
    {"first_of_duplicates_wins", {{"APPTABLE", "WinWord", "WW,^O,CALLER"}, {"AppTable", "EXCEL", "X"}}},
    {"delete_section_keeps_following_comments", {{"Old", nullptr, nullptr}}},
    {"mixed_line_endings", {{"A", "z", "3"}, {"B", "k", "v"}}},
    {"new_file_gets_crlf", {{"Integration", "OpenButtons", "-1"}, {"AppTable", "WINWORD", "WW,%FO,PROMPT"}}},
    {"apptable_rebuilt_before_blank_line",
     {{"AppTable", "ONE", nullptr},
      {"AppTable", "TWO", nullptr},
      {"AppTable", "THREE", "C,%FO,CALLER"},
      {"AppTable", "TWO", "B,%FO,PROFILE"}}},
    {"delete_last_line_without_newline", {{"A", "y", nullptr}}},
    // Adding a section after a last line that ends in a lone CR, then deleting
    // it, gives the file back.
    {"lone_cr_ending_the_file_kept", {{"t", "x", "1"}, {"t", nullptr, nullptr}}},
    // Deleting the last section of a file without a final newline, then adding
    // one, leaves the CRLF of the line before it.
    {"mixed_endings_untouched_crlf_kept", {{"s", nullptr, nullptr}, {"t", "x", "1"}}},
    // A file's line-end mode is decided when it is read; deleting the lines
    // that held its end or its LFs decides nothing again, and the lines
    // before them keep their bytes.
    {"blank_line_before_a_deleted_last_section_kept", {{"s", nullptr, nullptr}}},
    {"lf_line_ends_kept_when_the_lf_ended_part_goes", {{"S", nullptr, nullptr}}},
    {"lf_line_ends_kept_when_no_lf_is_left", {{"b", nullptr, nullptr}}},
    // A CR is a byte of a value where LF ends lines, but where another
    // program rewrote the file with CR ending them it would end its line.
    {"cr_in_a_value_refused_where_another_program_ends_lines_in_cr",
     {{"A", "k", "a\rb=c"}},
     false,
     "since another program wrote it with lines ending in CR alone; nothing was written"},
    // Values holding a CR are written back as they were read.
    {"lone_cr_inside_value_kept",
     {{"Integration", "TitleProfiled", "abc\rdef"},
      {"Integration", "AutoLoad", "NO"},
      {"AppTable", "WORD", nullptr},
      {"AppTable", "WORD", "W\rX,%FO,CALLER"}}},
    {"second_of_duplicates_wins_once_first_is_deleted",
     {{"Integration", "AutoLoad", nullptr},
      {"Integration", "AutoLoad", "SECOND"},
      {"Integration", "AutoLoad", nullptr},
      {"Integration", "AutoLoad", nullptr},
      {"Integration", "AutoLoad", "NEW"},
      {"Integration", nullptr, nullptr},
      {"Integration", "AutoLoad", "THIRD"},
      {"MS Word", "UseDocType", "YES"}}},
    // Lines that end in CR alone keep it, and lines added get it.
    {"cr_only_line_ends_kept",
     {{"Integration", "AutoLoad", "NO"}, {"Integration", "OpenButtons", "7"}, {"MS Word", "UseDocType", "NO"}}},
    // Written back as a reader of C strings read them: the NULs stay.
    {"nul_inside_untouched_value_kept",
     {{"Integration", "TitleProfiled", "%D"}, {"Integration", "AutoLoad", "NO"}, {"AppTable", "WORD", "WW,%FO"}}},
    {"utf16_file_left_untouched", {{"Integration", "AutoLoad", "NO"}}, true},
    {"utf16_without_mark_left_untouched", {{"Integration", "AutoLoad", "NO"}}, true},
};

std::string ReadData(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProfileGoldenTest : public ProfileTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ProfileGoldenTest, WritesChangeOnlyTheirOwnLines) {
  const std::filesystem::path data = std::filesystem::path(QV_TEST_DATA_DIR) / "ini" / GetParam().name;
  if (std::filesystem::exists(data / "input.ini")) WriteFile("VELMORAW.INI", ReadData(data / "input.ini"));
  const std::string refusal = PathOf("VELMORAW.INI") + " is UTF-16 text; this editor reads 8-bit settings files";
  for (const Write& write : GetParam().writes) {
    ASSERT_EQ(Put(write.section, write.key, write.value, "VELMORAW.INI"), !GetParam().refused) << GetProfileErrorText();
    EXPECT_EQ(GetProfileErrorText(), GetParam().refused ? refusal : "");
  }
  if (std::filesystem::exists(data / "theirs.ini")) WriteFile("VELMORAW.INI", ReadData(data / "theirs.ini"));
  const bool flushes = !GetParam().refused && !GetParam().flushFails;
  ASSERT_EQ(Flush("VELMORAW.INI"), flushes) << GetProfileErrorText();
  if (GetParam().flushFails) {
    EXPECT_TRUE(std::string(GetProfileErrorText()).ends_with(GetParam().flushFails)) << GetProfileErrorText();
  }
  EXPECT_EQ(ReadFile("VELMORAW.INI"), ReadData(data / "expected.ini"));
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileGoldenTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
