// The stand-in host's texts, checked against what the program asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/host_binding.h"
#include "host/host_fields.h"
#include "host/host_text_numbers.h"
#include "host/interpreter.h"
#include "host/text_key_table.h"
#include "host_dir_scope.h"

namespace {

// Members are built in order: scope clears the variable before SetUp binds, and host is destroyed
// before the variable is restored. A failed ASSERT in SetUp keeps the test body from running.
class StandInTexts : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GE(host.BindVmAppInt(), 32u); }

  // The whole text as the host gives it, and its status.
  std::string Text(std::uint16_t number, std::uint16_t* status = nullptr) {
    // As large as the binding's own buffer, so no text is cut here by a smaller capacity. With a
    // buffer of the caller's size the length checks could never fail.
    std::array<char, vmHostBinding::kHostBufferSize> out{};
    const std::uint16_t s = host.GetString(number, out.data(), out.size() - 1);
    if (status) *status = s;
    return out.data();
  }

  HostDirScope scope{nullptr};
  vmHostBinding host;
};

// Every text the program names, by key or by number, is the stand-in's, a
// key's within the window-text buffers its callers read it into. What the
// program asks for while it runs is held against the same places by the
// shell's HostTextsAskedTest.
TEST_F(StandInTexts, EveryTextTheProgramNamesIsDeliveredAndFits) {
  struct Named {
    std::uint16_t number;
    std::size_t capacity;
  };
  std::vector<Named> named;
  constexpr std::size_t kWindowText = 119;
  for (const vmTextKey& key : TextKeyTable)
    if (key.number != 0) named.push_back({key.number, kWindowText});
  for (const vmProgramTextKey& key : ProgramTextKeyTable) named.push_back({key.number, kWindowText});
  for (const vmHostTextRow& row : kHostTextRows) named.push_back({row.number, vmInterpreter::kHostTextSize - 1});
  for (const Named& n : named) {
    std::uint16_t status = 0;
    const std::string text = Text(n.number, &status);
    EXPECT_EQ(status, kHostTextDelivered) << n.number;
    EXPECT_FALSE(text.empty()) << n.number;
    EXPECT_LE(text.size(), n.capacity) << n.number << ": " << text;
  }
}

TEST_F(StandInTexts, UnknownNumbersAreMissingAndEmpty) {
  // Number 0 matters most: FindTextKey returns it for a key it does not know, so the host must
  // have no text under it.
  for (std::uint16_t number : {0, 1, 3031, 3099, 3999, 65535}) {
    std::uint16_t status = 0;
    EXPECT_EQ(Text(number, &status), "") << number;
    EXPECT_NE(status, kHostTextDelivered) << number;
  }
}

TEST_F(StandInTexts, MenuTextsCarryMnemonicsAndEscapedShortcuts) {
  // The shortcut is looked for with its backslash and 't' as two characters, because the host
  // delivers the escape and not a tab. A null shortcut means that none is checked.
  const struct {
    const char* key;
    const char* shortcut;
  } items[] = {{"DP_OPEN", "\\tCtrl+O"}, {"DP_SAVE", "\\tCtrl+S"}, {"DP_CUT", "\\tShift+Del"},
               {"DP_COPY", "\\tCtrl+Ins"}, {"DP_PASTE", "\\tShift+Ins"}, {"DP_SAVEAS", nullptr},
               {"DP_EXIT", nullptr}, {"F", nullptr}, {"E", nullptr}, {"C", nullptr}, {"H", nullptr}};
  for (const auto& item : items) {
    // A key missing from the table gives number 0 and so an empty text, which then fails the
    // mnemonic check.
    const std::string text = Text(FindTextKey(item.key));
    EXPECT_NE(text.find('&'), std::string::npos) << item.key;
    if (item.shortcut) {
      EXPECT_NE(text.find(item.shortcut), std::string::npos) << item.key;
    }
  }
}

TEST_F(StandInTexts, MacroEventNamesAndToolBoxCaptionsHaveMnemonics) {
  for (std::uint16_t number = 63; number <= 74; ++number)
    EXPECT_EQ(Text(number).rfind("File ", 0), 0u) << number;
  EXPECT_EQ(Text(63), "File &Open");
  EXPECT_EQ(Text(64), "File &New");
  for (std::uint16_t number : {3063, 3064, 3065, 3066, 3067, 3068, 3077})
    EXPECT_NE(Text(number).find('&'), std::string::npos) << number;
}

TEST_F(StandInTexts, FieldListPairsDescriptionsWithDistinctCodes) {
  std::vector<std::string> codes;
  // Descriptions sit on even numbers and their codes on the next odd one: 3500 describes the code
  // at 3501, 3502 the code at 3503, and so on up to a text of ten percent signs.
  std::uint16_t number = 3500;
  for (;; number += 2) {
    std::uint16_t status = 0;
    const std::string description = Text(number, &status);
    ASSERT_EQ(status, kHostTextDelivered) << number;
    // Tested before the code is read, since the end mark has no code after it.
    if (description == "%%%%%%%%%%") break;
    // The loop has no condition of its own. This bound stops it after at most fifty pairs if the
    // end mark is missing.
    ASSERT_LT(number, 3600) << "the list never ends";
    EXPECT_FALSE(description.empty()) << number;
    codes.push_back(Text(std::uint16_t(number + 1), &status));
    EXPECT_EQ(status, kHostTextDelivered) << number + 1;
  }
  for (const char* wanted : {"%D", "%N", "%V", "%M", "%P", "%F"})
    EXPECT_NE(std::find(codes.begin(), codes.end(), wanted), codes.end()) << wanted;
  EXPECT_GE(codes.size(), 10u);

  // A code is '%' and one to three characters, and since templates are read
  // trying the shortest code first, no code may start another.
  for (const std::string& code : codes) {
    EXPECT_TRUE(code.size() >= 2 && code.size() <= 4 && code[0] == '%') << code;
    // The search starts at 1 to skip the leading '%'. A second one, or a bracket, '@' or '^', is
    // not allowed inside a code.
    EXPECT_EQ(code.find_first_of("%@[]^", 1), std::string::npos) << code;
    // With both "%D" and "%DT" in the list, "%D" would match first and "%DT" could never be
    // reached. Addresses are compared and not texts, so a code listed twice is still held against
    // its twin and fails, which also proves the codes distinct.
    for (const std::string& other : codes)
      if (&code != &other) {
        EXPECT_NE(other.rfind(code, 0), 0u) << code << " starts " << other;
      }
  }
}

TEST_F(StandInTexts, EveryFieldHasASampleUnlessTheHostGivesNone) {
  const std::vector<vmHostField> fields = HostFields(host);
  ASSERT_FALSE(fields.empty());
  for (const vmHostField& field : fields) EXPECT_NE(field.sample, "") << field.code;
  EXPECT_EQ(fields.front().code, "%D");
  EXPECT_EQ(fields.front().sample, "ACCOUNTS");

  // Status 0 makes the host give no sample for the first field. The field must stay in the list
  // with an empty sample, and the samples of the others must not shift.
  host.OverrideText(kFirstFieldSample, "", 0);
  const std::vector<vmHostField> without = HostFields(host);
  ASSERT_EQ(without.size(), fields.size());
  EXPECT_EQ(without.front().sample, "");
  EXPECT_EQ(without.back().sample, fields.back().sample);
}

}  // namespace
