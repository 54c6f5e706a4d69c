/*
 * Checks that stored title text survives the trip through parsed rows and back. Most tests parse a
 * template against the field list below, flatten the row with Describe for comparison, and compose
 * it again with either closed or bare codes. The rest feed hand-built rows to the composer or
 * measure the result against the length limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/title_template.h"

namespace {

// "%LNG" is longer than the other codes and has no shorter relative in the list, so "%LN" matches
// nothing and loses its percent sign.
const std::vector<vmTemplateField> kFields = {
    {"Library", "%D"},  {"Document Number", "%N"}, {"Version", "%V"}, {"Document Name", "%M"},
    {"File Path", "%P"}, {"File Name", "%F"},       {"Long", "%LNG"},
};

// A row as text: codes in braces, pieces between bars, so that an empty
// piece shows as two bars side by side.
std::string Describe(const vmTemplateRow& row) {
  std::string out;
  for (const vmTemplateItem& item : row) {
    // A bar is added once there is output, so an empty piece at the start of a row leaves no trace
    // here, while one in the middle or at the end does.
    if (!out.empty()) out += '|';
    out += item.IsCode() ? "{" + item.text + "=" + item.name + "}" : item.text;
  }
  return out;
}

// Each stored text is checked in both directions. "%D%%%N" reads as the code %D, an escaped
// percent and the code %N, and is written as "%D@%%%N@". Two adjacent codes get an empty literal
// between them.
TEST(TitleTemplate, ReadsAndWritesTheSyntax) {
  struct Case {
    const char* stored;
    const char* row;
    const char* composed;
  } const cases[] = {
      {"50%%", "50%", "50%%"},
      {"50%", "50", "50"},
      {"%D", "{%D=Library}", "%D@"},
      {"%D%N", "{%D=Library}||{%N=Document Number}", "%D@%N@"},
      {"ab%Qcd", "ab|Qcd", "abQcd"},
      {"%D@a@@b", "{%D=Library}|a@b", "%D@a@@b"},
      {"a@@b[[c]]d^^e", "a@b[c]d^e", "a@@b[[c]]d^^e"},
      {"a@b[c]d^e", "abcde", "abcde"},
      {"%D\\%N-%V %M", "{%D=Library}|\\|{%N=Document Number}|-|{%V=Version}| |{%M=Document Name}",
       "%D@\\%N@-%V@ %M@"},
      {"%D@\\%N@-%V@ %M@", "{%D=Library}|\\|{%N=Document Number}|-|{%V=Version}| |{%M=Document Name}",
       "%D@\\%N@-%V@ %M@"},
      {"%P%F Non-Profiled", "{%P=File Path}||{%F=File Name}| Non-Profiled", "%P@%F@ Non-Profiled"},
      {"%D%%%N", "{%D=Library}|%|{%N=Document Number}", "%D@%%%N@"},
      {"%D%Q%N", "{%D=Library}|Q|{%N=Document Number}", "%D@Q%N@"},
      {"%%D", "%D", "%%D"},
      {"%d", "d", "d"},
      {"%", "", ""},
      {"", "", ""},
      {"x%LNGy", "x|{%LNG=Long}|y", "x%LNG@y"},
      {"%LN", "LN", "LN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const vmTemplateRow row = ParseTitleTemplate(c.stored, kFields);
    EXPECT_EQ(Describe(row), c.row);
    EXPECT_EQ(ComposeTitleTemplate(row), c.composed);
  }
}

// "%DN" is listed first, yet "%D" matches after two characters and leaves "N" as text.
TEST(TitleTemplate, TheShortestKnownCodeWinsAndTheFirstFieldNamesIt) {
  const std::vector<vmTemplateField> fields = {{"Long", "%DN"}, {"Short", "%D"}, {"Again", "%D"}};
  EXPECT_EQ(Describe(ParseTitleTemplate("%DN", fields)), "{%D=Short}|N");
}

// Offsets count bytes of the stored text: %Q at 5, %Z at 14 and the lone percent at 16. The
// escaped pair at 2 and the known code at 12 are not reported.
TEST(TitleTemplate, ReadingNamesWhereAPercentStartsNoKnownCode) {
  std::vector<std::size_t> unknown;
  ParseTitleTemplate("50%% %Q and %D%Z%", kFields, &unknown);
  EXPECT_EQ(unknown, (std::vector<std::size_t>{5, 14, 16}));
}

TEST(TitleTemplate, WithoutKnownFieldsEveryCodeIsDroppedToItsLetters) {
  EXPECT_EQ(Describe(ParseTitleTemplate("%D\\%N-%V %M", {})), "D\\|N-|V |M");
}

// Rows are compared directly, so the empty literal between two fields has to come back too.
TEST(TitleTemplate, ComposedRowsReadBackIntoTheSameRow) {
  const vmTemplateRow rows[] = {
      {vmTemplateItem::Literal("50% [a] @b^")},
      {vmTemplateItem::Field("%D", "Library"), vmTemplateItem::Literal(""), vmTemplateItem::Field("%N", "Document Number")},
      {vmTemplateItem::Literal("x"), vmTemplateItem::Field("%LNG", "Long"), vmTemplateItem::Literal("%%")},
  };
  for (const vmTemplateRow& row : rows) {
    SCOPED_TRACE(Describe(row));
    EXPECT_EQ(ParseTitleTemplate(ComposeTitleTemplate(row), kFields), row);
    EXPECT_EQ(ParseTitleTemplate(ComposeTitleTemplate(row, vmCodeEnd::Bare), kFields), row);
  }
}

TEST(TitleTemplate, EmptyPiecesWriteNothing) {
  const vmTemplateRow row = {vmTemplateItem::Literal(""), vmTemplateItem::Field("%D", "Library"),
                             vmTemplateItem::Literal("")};
  EXPECT_EQ(ComposeTitleTemplate(row), "%D@");
}

TEST(TitleTemplate, AStoredTemplateThatWouldOutgrowTheLimitIsWrittenBare) {
  // "%Dx" takes three bytes but four as "%D@x", so a text that just fits the limit outgrows it
  // once its codes are closed.
  std::string stored;
  while (stored.size() + 3 <= kTitleTemplateLimit) stored += "%Dx";
  const vmTemplateRow row = ParseTitleTemplate(stored, kFields);
  ASSERT_GT(ComposedTitleLength(row), kTitleTemplateLimit);
  EXPECT_EQ(ComposeStoredTitleTemplate(row), stored);

  const vmTemplateRow fits = ParseTitleTemplate("%D\\%N", kFields);
  EXPECT_EQ(ComposeStoredTitleTemplate(fits), "%D@\\%N@");
}

// This bound lets the bare form stand in for a stored text that fits. "a@b%Qc" shrinks from six
// bytes to the four of "abQc".
TEST(TitleTemplate, TheBareFormIsNeverLongerThanTheTemplateItWasReadFrom) {
  for (const char* stored : {"%D@@%N@", "50%%", "a@b%Qc", "%D@\\%N@-%V@ %M@", "[[%%]]^", "%LNG@@%"}) {
    SCOPED_TRACE(stored);
    EXPECT_LE(ComposeTitleTemplate(ParseTitleTemplate(stored, kFields), vmCodeEnd::Bare).size(),
              std::string(stored).size());
  }
}

}  // namespace
