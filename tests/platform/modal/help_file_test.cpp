/*
 * Checks the help file reader from three sides: a small sample parsed from memory, malformed texts
 * with their exact error messages, and the real help file loaded from the binary directory. Parse
 * and Load give a result that tests false on failure and explain the failure through the error
 * string. Topics are then looked up by context number.
 */
#include "platform/modal/help_file.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

constexpr const char* kSample =
    "# sample\r\n"
    "@title Sample Help\r\n"
    "@helponhelp 7\r\n"
    "@topic 1 Contents\r\n"
    "First line\r\n"
    "  joins the second.\r\n"
    "\r\n"
    "- An item\r\n"
    "- Another item\r\n"
    "@topic 7 Using Help\r\n"
    "Choose a topic in the index.\r\n";

TEST(HelpFile, ParsesTopicsParagraphsAndListItems) {
  std::string error;
  const auto file = THelpFile::Parse(kSample, &error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->Title(), "Sample Help");
  ASSERT_EQ(file->Topics().size(), 2u);
  const THelpTopic& contents = file->Topics()[0];
  EXPECT_EQ(contents.context, 1u);
  EXPECT_EQ(contents.title, "Contents");
  // Consecutive lines are joined with a single space and lose their indentation; the blank line
  // ends the paragraph. A line starting with "- " opens a paragraph of its own, even directly
  // after another item.
  EXPECT_EQ(contents.paragraphs,
            (std::vector<std::string>{"First line joins the second.", "- An item",
                                      "- Another item"}));
  EXPECT_EQ(file->IndexTopic().context, 1u);  // the first topic, when none is named
  EXPECT_EQ(file->HelpOnHelpTopic().title, "Using Help");
  // Find points into the file's own topic list rather than at a copy, so the pointer must not
  // outlive the file. An unknown number gives null.
  EXPECT_EQ(file->Find(7), &file->Topics()[1]);
  EXPECT_EQ(file->Find(2), nullptr);
}

TEST(HelpFile, RefusesMalformedFilesSayingWhere) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Errors tied to one line begin with its number, counted from 1. The last two cases concern the
  // file as a whole and carry none: an @index may name a topic that comes later, so it can be
  // judged only after the last line.
  const Case cases[] = {
      {"loose text\n@topic 1 A\n", "line 1: text before the first @topic"},
      {"@topic 1 A\n@topic 1 B\n", "line 2: context number 1 is used twice"},
      {"@topic x1 A\n", "line 1: \"x1\" is not a context number"},
      {"@topic -1 A\n", "line 1: \"-1\" is not a context number"},
      {"@topic 1 A\n@title Late\n", "line 2: @title after the first @topic"},
      {"@colour red\n", "line 1: unknown directive @colour"},
      {"@index 9\n@topic 1 A\n", "no topic has context number 9"},
      {"# only a comment\n", "no topics"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(THelpFile::Parse(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(HelpFile, ShippedFileHasATopicForEveryCommandAndPage) {
  std::string error;
  const auto file = THelpFile::Load(QV_BIN_DIR "/vmintmgr.hlp", &error);
  ASSERT_TRUE(file) << error;
  for (std::uintptr_t context :
       {24002, 24003, 24004, 24005, 24310, 24322, 24323, 24324, 24325, 24326, 24332, 24333,
        24334, 24339, 24381, 24382, 24389, 24600, 25000, 25001}) {
    // The assertion must stay fatal, as the next two lines dereference the pointer.
    const THelpTopic* topic = file->Find(context);
    ASSERT_NE(topic, nullptr) << context;
    EXPECT_FALSE(topic->title.empty()) << context;
    EXPECT_FALSE(topic->paragraphs.empty()) << context;
  }
  // Dereferences the result of Find unchecked, so pass only context numbers that the loop above
  // has already proved present.
  const auto titled = [&](std::uintptr_t context, const char* word) {
    return file->Find(context)->title.find(word) != std::string::npos;
  };
  EXPECT_TRUE(titled(25001, "Dialog Boxes"));
  EXPECT_TRUE(titled(25000, "Title Bars"));
  EXPECT_TRUE(titled(24004, "General"));
  EXPECT_TRUE(titled(24600, "Application Table"));
  EXPECT_TRUE(titled(24003, "MS Word"));
  EXPECT_TRUE(titled(24002, "Penwright 6.0"));
  EXPECT_TRUE(titled(24005, "Penwright 5.x"));
  EXPECT_NE(file->IndexTopic().context, file->HelpOnHelpTopic().context);
  EXPECT_NE(file->HelpOnHelpTopic().title.find("Using Help"), std::string::npos);
}

}  // namespace
