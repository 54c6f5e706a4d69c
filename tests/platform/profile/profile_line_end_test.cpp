// Line ends: reads and writes agree on what a line is, a CR that is not part
// of a CRLF comes back as it was, and lines no write targets keep their bytes
// whatever is added or deleted around them.
#include <vector>

#include "profile_fixture.h"

namespace {

class ProfileLineEndTest : public ProfileTest {
 protected:
  void Reload(std::string_view file) const { ReloadPrivateProfile(PathOf(file).c_str()); }
};

// The added section is flushed and the file read anew before it is deleted
// again, as when the program is started again in between: read anew, the CRLF
// that completed the lone CR is that line's own, and stays.
TEST_F(ProfileLineEndTest, AfterAReadTheLineEndsAnAddedSectionCompletedAreTheFilesOwn) {
  WriteFile("v.ini", "[a]\nk=v\r");
  ASSERT_TRUE(Put("t", "x", "1", "v.ini"));
  ASSERT_TRUE(Flush("v.ini"));
  // The CR becomes a CRLF where a line follows, and the file still ends in one.
  EXPECT_EQ(ReadFile("v.ini"), "[a]\nk=v\r\n[t]\nx=1\r");
  EXPECT_EQ(Get("a", "k", "v.ini"), "v");
  Reload("v.ini");
  EXPECT_EQ(Get("a", "k", "v.ini"), "v");
  EXPECT_EQ(Get("t", "x", "v.ini"), "1");

  ASSERT_TRUE(Put("t", nullptr, nullptr, "v.ini"));
  ASSERT_TRUE(Flush("v.ini"));
  EXPECT_EQ(ReadFile("v.ini"), "[a]\nk=v\r\n");
  Reload("v.ini");
  EXPECT_EQ(Get("a", "k", "v.ini"), "v");
}

TEST_F(ProfileLineEndTest, LoneCrInsideAValueIsOneOfItsBytes) {
  WriteFile("v.ini", "[S]\r\nk=abc\rdef\r\nn=1\r\n");
  EXPECT_EQ(Get("S", "k", "v.ini"), "abc\rdef");
  // Writing back what was read, as a save does, changes nothing.
  ASSERT_TRUE(Put("S", "k", "abc\rdef", "v.ini")) << GetProfileErrorText();
  ASSERT_TRUE(Put("S", "n", "x\ry", "v.ini")) << GetProfileErrorText();
  ASSERT_TRUE(Flush("v.ini"));
  EXPECT_EQ(ReadFile("v.ini"), "[S]\r\nk=abc\rdef\r\nn=x\ry\r\n");
  Reload("v.ini");
  EXPECT_EQ(Get("S", "n", "v.ini"), "x\ry");

  // Only an LF would end the line.
  EXPECT_FALSE(Put("S", "k", "abc\ndef", "v.ini"));
  EXPECT_STREQ(GetProfileErrorText(), "the value contains a line break");
}

// A CR at either end of a value reads as a blank would: trimmed, and the same
// whether it is followed by an LF (and so part of a CRLF) or not.
TEST_F(ProfileLineEndTest, ReadsAgreeBeforeAndAfterTheFileIsReadAgain) {
  struct Edit {
    const char* section;
    const char* key;
    const char* value;
  };
  const char* const inputs[] = {
      "[a]\nk=v\r",      "[a]\r\nk=v\r\n", "[a]\nk=v",      "[a]\nk= v \r \n", "k=0\r[a]\nk=a\rb\r\n",
      "\r",              "[a]\r",          "[a]\n\r",       "[a]\r\r\nk=\r\r\n", "[b]\nk=1\n[a]\nk=2\r",
  };
  const std::vector<Edit> edits[] = {
      {},
      {{"a", "k", "w\r"}},
      {{"a", "n", "\rx\ry\r"}},
      {{"b", "k", "1"}},
      {{"a", nullptr, nullptr}},
      {{"b", "k", "1"}, {"b", nullptr, nullptr}},
      {{"a", "k", nullptr}, {"c", "k", "3"}},
  };
  auto readAll = [this] {
    std::string seen;
    for (const char* section : {"a", "b", "c"})
      for (const char* key : {"k", "n"}) seen += Get(section, key, "v.ini", "<absent>") + "|";
    return seen;
  };
  for (const char* input : inputs) {
    for (const std::vector<Edit>& list : edits) {
      WriteFile("v.ini", input);
      Reload("v.ini");
      // Where CR alone ends lines, a value holding one would end its line.
      const std::string_view text = input;
      const bool crOnly = text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos;
      for (const Edit& edit : list) {
        const bool breaks = crOnly && edit.value && std::string_view(edit.value).find('\r') != std::string_view::npos;
        ASSERT_EQ(Put(edit.section, edit.key, edit.value, "v.ini"), !breaks) << GetProfileErrorText();
      }
      ASSERT_TRUE(Flush("v.ini"));
      const std::string fromCache = readAll();
      Reload("v.ini");
      EXPECT_EQ(readAll(), fromCache) << "input " << ::testing::PrintToString(std::string(input)) << ", "
                                      << list.size() << " edits";
    }
  }
}

// Two flushes in a row end the file as a fresh read of the first flush's file
// would have it: what a flush leaves is what the cache holds next.
TEST_F(ProfileLineEndTest, ASecondFlushEndsTheFileAsAFreshReadWould) {
  struct Edit {
    const char* section;
    const char* key;
    const char* value;
  };
  struct Case {
    const char* what;
    const char* input;
    std::vector<Edit> first, second;
  } const cases[] = {
      {"a value ending in CR on a last line without LF", "[a]\nk=1", {{"a", "k", "v\r"}}, {{"a", "j", "2"}}},
      {"the first line deleted", "[a]\r\nk=1\n[b]\nn=1\n", {{"a", nullptr, nullptr}}, {{"c", "x", "1"}}},
      {"the file emptied by deletes", "[a]\nk=1\r\n", {{"a", nullptr, nullptr}}, {{"b", "x", "1"}}},
  };
  for (const Case& c : cases) {
    std::string results[2];
    for (const bool reload : {false, true}) {
      WriteFile("v.ini", c.input);
      Reload("v.ini");
      for (const Edit& edit : c.first) ASSERT_TRUE(Put(edit.section, edit.key, edit.value, "v.ini")) << c.what;
      ASSERT_TRUE(Flush("v.ini"));
      if (reload) Reload("v.ini");
      for (const Edit& edit : c.second) ASSERT_TRUE(Put(edit.section, edit.key, edit.value, "v.ini")) << c.what;
      ASSERT_TRUE(Flush("v.ini"));
      results[reload] = ReadFile("v.ini");
    }
    EXPECT_EQ(results[false], results[true]) << c.what;
  }
}

}  // namespace
