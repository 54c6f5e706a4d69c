#include "settings/title_preview.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The stand-in host's fields in the order of the Title Bars page's sorted
// list, which is the order codes are looked up in.
const std::vector<vmTemplateField> kFields = {
    {"Application", "%L"}, {"Author", "%A"},   {"Client", "%C"},        {"Document Name", "%M"},
    {"Document Number", "%N"}, {"Document Type", "%Y"}, {"File Name", "%F"}, {"File Path", "%P"},
    {"Library", "%D"},     {"Matter", "%R"},   {"Typist", "%T"},        {"Version", "%V"},
};

// Every field has a sample but Typist, which shows its description.
const std::vector<vmFieldSample> kSamples = {
    {"%D", "ACCOUNTS"}, {"%N", "104233"}, {"%V", "2"},         {"%M", "Lease agreement"},
    {"%A", "JSMITH"},   {"%T", ""},       {"%Y", "MEMO"},      {"%C", "ACME"},
    {"%R", "0042"},     {"%L", "EDITOR"}, {"%P", "C:\\DOCS\\"}, {"%F", "LEASE.DOC"},
};

TEST(TitlePreview, FillsEachFieldOfTheStoredTemplate) {
  const struct {
    const char* stored;
    const char* title;
  } cases[] = {
      // The defaults, as read and as the page stores them.
      {"%D\\%N-%V %M", "ACCOUNTS\\104233-2 Lease agreement"},
      {"%D@\\%N@-%V@ %M@", "ACCOUNTS\\104233-2 Lease agreement"},
      {"%P%F Non-Profiled", "C:\\DOCS\\LEASE.DOC Non-Profiled"},
      {"%P@%F@ Non-Profiled", "C:\\DOCS\\LEASE.DOC Non-Profiled"},
      // Every field code once.
      {"%D@ %N@ %V@ %M@ %A@ %T@ %Y@ %C@ %R@ %L@ %P@ %F@",
       "ACCOUNTS 104233 2 Lease agreement JSMITH Typist MEMO ACME 0042 EDITOR C:\\DOCS\\ LEASE.DOC"},
      {"%D%N", "ACCOUNTS104233"},
      // The escapes read back as the literal they stand for.
      {"100%% %D@@[[x]]^^", "100% ACCOUNTS@[x]^"},
      // What the syntax drops is not in the title.
      {"a@b%Qc", "abQc"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TitlePreview(c.stored, kFields, kSamples), c.title) << c.stored;
}

TEST(TitlePreview, ShowsTheDescriptionOfAFieldWithoutASampleAndTheTextAsWrittenWithoutFields) {
  EXPECT_EQ(TitlePreview("%D\\%N", kFields, {}), "Library\\Document Number");
  EXPECT_EQ(TitlePreview("%D\\%N-%V %M", {}, kSamples), "%D\\%N-%V %M");
}

}  // namespace
