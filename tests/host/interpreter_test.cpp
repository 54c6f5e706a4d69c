/*
 * Checks how vmInterpreter turns keys and numbers into display texts. The interpreter is handed no
 * binding: it uses the one installed as current, so the fixture installs its own before each test
 * and removes it afterwards. TranslateKeyText looks a "##" key up in the key table and asks the
 * host for that number, while GetHostText starts from the number and takes a fallback. Both cut
 * the text to the buffer and then turn the first escaped tab into a real one.
 */
#include "host/interpreter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "host/host_binding.h"

namespace {

// A binding without libraries whose texts are all scripted; installed as the
// current one for each test.
class InterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These are the numbers the key table gives for the keys used below: "##DP_OK" leads to 3019
    // and so to "OK".
    host.OverrideText(3019, "OK");
    host.OverrideText(3028, "&Open...\\tCtrl+O");
    host.OverrideText(3701, "");  // delivered but empty
    host.OverrideText(4013, "Save it");
    vmHostBinding::SetCurrent(&host);
  }
  void TearDown() override { vmHostBinding::SetCurrent(nullptr); }

  std::string Translate(const char* text, int capacity = 119) {
    std::array<char, 256> out{};
    // A marker in the output shows whether a refused text left the buffer alone; an empty buffer
    // could not tell that from an empty translation.
    std::strcpy(out.data(), "untouched");
    last = interpreter.TranslateKeyText(text, out.data(), capacity);
    return out.data();
  }

  std::string HostText(std::uint16_t number, const char* fallback) {
    // GetHostText is told no size, so its caller must supply at least kHostTextSize bytes.
    std::array<char, vmInterpreter::kHostTextSize> out{};
    interpreter.GetHostText(number, out.data(), fallback);
    return out.data();
  }

  vmHostBinding host;
  vmInterpreter interpreter;
  bool last = false;
};

TEST_F(InterpreterTest, TranslatesOnlyExactKeysAfterTwoNumberSigns) {
  // The return value says whether the key was found, not whether there was a text: "##DP_SAVEAS"
  // gives true and an empty string. The program's own keys differ in that they carry a fallback
  // for a text the host does not deliver.
  const struct {
    const char* text;
    bool translated;
    const char* out;
  } cases[] = {
      {"##DP_OK", true, "OK"},
      {"##DP_OPEN", true, "&Open...\tCtrl+O"},
      {"##DH_SAVE", true, ""},       // found key, empty host text: no fallback
      {"##DP_SAVEAS", true, ""},     // found key, no host text at all
      {"##DP_OKAY", false, "untouched"},
      {"##dp_ok", false, "untouched"},
      {"#DP_OK", false, "untouched"},
      {"DP_OK", false, "untouched"},
      {"##DH_CLEAR", false, "untouched"},
      {"##", false, "untouched"},
      {"#", false, "untouched"},
      {"", false, "untouched"},
      {"Application Table", false, "untouched"},
      // The program's own keys: the host's text, else their fallback.
      {"##DP_REVIEWSAVE", true, "Save it"},
      {"##DP_REVIEWBACK", true, "[?]&Back"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Translate(c.text), c.out) << c.text;
    EXPECT_EQ(last, c.translated) << c.text;
  }
}

// Each refusal must come before anything is written, which the surviving 'x' shows.
TEST_F(InterpreterTest, RefusesAbsentBuffers) {
  std::array<char, 8> out{'x', '\0'};
  EXPECT_FALSE(interpreter.TranslateKeyText(nullptr, out.data(), 7));
  EXPECT_FALSE(interpreter.TranslateKeyText("##DP_OK", nullptr, 7));
  EXPECT_FALSE(interpreter.TranslateKeyText("##DP_OK", out.data(), -1));
  EXPECT_STREQ(out.data(), "x");
}

TEST_F(InterpreterTest, TranslatesInPlace) {
  std::array<char, 120> text{};
  std::strcpy(text.data(), "##DP_OPEN");
  // Input and output are the same buffer, so the key has to be looked up before the first
  // character of the text is written over it.
  EXPECT_TRUE(interpreter.TranslateKeyText(text.data(), text.data(), 119));
  EXPECT_STREQ(text.data(), "&Open...\tCtrl+O");
}

TEST_F(InterpreterTest, HostTextIsCutToCapacityBeforeTheTabIsMade) {
  // The stored text has the backslash at index 3 and the 't' at index 4. Capacity 4 cuts between
  // them and leaves nothing to expand; capacity 5 keeps both, and they shrink to one tab.
  host.OverrideText(3019, "abc\\tdefghij");
  EXPECT_EQ(Translate("##DP_OK", 4), "abc\\");  // the cut leaves a lone backslash
  EXPECT_EQ(Translate("##DP_OK", 5), "abc\t");
}

// The key table works without a host, so a known key still counts as translated though its text is
// empty.
TEST_F(InterpreterTest, WithoutABindingKeysTranslateToEmptyTexts) {
  vmHostBinding::SetCurrent(nullptr);
  EXPECT_EQ(Translate("##DP_OK"), "");
  EXPECT_TRUE(last);
  EXPECT_EQ(HostText(3063, "[?]&Dialog Boxes"), "[?]&Dialog Boxes");
}

TEST_F(InterpreterTest, GetHostTextFallsBackWhenTheHostDeliversNothing) {
  host.OverrideText(3063, "");
  host.OverrideText(3064, "Title Bars", 3);  // text, but not delivered
  host.OverrideText(3065, "&General");
  host.OverrideText(3066, "Save\\tCtrl+S");
  // An empty text and a status other than delivered both lead to the fallback, and a null or empty
  // fallback leads to "[?]Text". Fallbacks have their tab escape expanded as host texts do, as
  // 3912 shows, which has no scripted text.
  const struct {
    std::uint16_t number;
    const char* fallback;
    const char* expected;
  } cases[] = {
      {3063, "[?]&Dialog Boxes", "[?]&Dialog Boxes"},
      {3063, nullptr, "[?]Text"},
      {3063, "", "[?]Text"},
      {3064, "[?]&Title Bars", "[?]&Title Bars"},
      {3065, "[?]&General", "&General"},
      {3066, nullptr, "Save\tCtrl+S"},
      {3912, "[?]Open\\tConfiguration File", "[?]Open\tConfiguration File"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HostText(c.number, c.fallback), c.expected) << c.number;
}

TEST_F(InterpreterTest, GetHostTextCutsTextsAndFallbacksToItsBuffer) {
  host.OverrideText(3904, std::string(400, 'h'));
  EXPECT_EQ(HostText(3904, nullptr), std::string(255, 'h'));
  const std::string longFallback(300, 'f');
  EXPECT_EQ(HostText(3913, longFallback.c_str()), std::string(255, 'f'));
}

// Only the first backslash is looked at. In "a\nb\tc" it stands before an 'n', so the later pair
// stays as it is; in "a\tb\tc" the first pair becomes a tab and the rest moves up by one
// character.
TEST_F(InterpreterTest, ExpandTabEscapeChangesOnlyTheFirstBackslash) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"&Save\\tCtrl+S", "&Save\tCtrl+S"},
      {"a\\tb\\tc", "a\tb\\tc"},            // only the first pair
      {"C:\\temp\\tools", "C:\temp\\tools"},  // a path loses its first "\\t"
      {"a\\nb\\tc", "a\\nb\\tc"},           // first backslash not before t: nothing
      {"\\\\t", "\\\\t"},
      {"end\\", "end\\"},
      {"\\t", "\t"},
      {"no escape", "no escape"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::array<char, 64> text{};
    std::strcpy(text.data(), c.text);
    interpreter.ExpandTabEscape(text.data());
    EXPECT_STREQ(text.data(), c.expected) << c.text;
  }
  // A null text must be accepted without effect.
  interpreter.ExpandTabEscape(nullptr);
}

}  // namespace
