#pragma once
// The host texts the program asks for by number, one row per meaning: the
// captions, titles and messages of its own windows. Beside them the program
// asks for the texts of its text keys (text_key_table.h), the tool box's
// captions (a column of the page table) and three numbered lists: the
// Penwright 5.x events' names (settings/settings_keys.h), the title fields
// and their samples (host_fields.h). A number stands for one meaning only:
// the rows here refuse to build with a number twice, and the host tests hold
// every number the program asks for against all of those places.
// Standard library only.
#include <cstddef>
#include <cstdint>
#include <iterator>

enum class vmHostText : std::uint8_t {
  NoFileOpen,
  SaveChanges,
  MainTitle,
  SaveChangesCaption,
  NoFileOpenCaption,
  OpenDialogTitle,
  ChangedOnDisk,
  SaveAnyway,
  ChangedOnDiskCaption,
  BackupFailed,
  LoadWarnings,
  LoadWarningsCaption,
  NoEditorSection,
  NoFileYet,
  SaveCreatesIt,
  NoFileYetCaption,
  ChangesHeading,
  NoChanges,
  WouldFail,
  MergedIntoOutsideChanges,
  PreviewLabel,
  UndoNamed,
  RedoNamed,
  RevertQuestion,
  RevertCaption,
  UnsavedPane,
  NoSettingMatches,
  OneSettingMatches,
  SettingsMatch,
};

struct vmHostTextRow {
  vmHostText text;
  std::uint16_t number;
};

// By number: the host's own texts, then the program's (4000 on, past the
// host's ranges).
inline constexpr vmHostTextRow kHostTextRows[] = {
    {vmHostText::NoFileOpen, 3400},
    {vmHostText::SaveChanges, 3401},
    {vmHostText::MainTitle, 3904},
    {vmHostText::SaveChangesCaption, 3905},
    {vmHostText::NoFileOpenCaption, 3906},
    {vmHostText::OpenDialogTitle, 3912},
    {vmHostText::ChangedOnDisk, 4000},
    {vmHostText::SaveAnyway, 4001},
    {vmHostText::ChangedOnDiskCaption, 4002},
    {vmHostText::BackupFailed, 4003},
    {vmHostText::LoadWarnings, 4004},
    {vmHostText::LoadWarningsCaption, 4005},
    {vmHostText::NoEditorSection, 4006},
    {vmHostText::NoFileYet, 4007},
    {vmHostText::SaveCreatesIt, 4008},
    {vmHostText::NoFileYetCaption, 4009},
    {vmHostText::ChangesHeading, 4015},
    {vmHostText::NoChanges, 4016},
    {vmHostText::WouldFail, 4017},
    {vmHostText::MergedIntoOutsideChanges, 4018},
    {vmHostText::PreviewLabel, 4021},
    {vmHostText::UndoNamed, 4032},
    {vmHostText::RedoNamed, 4035},
    {vmHostText::RevertQuestion, 4046},
    {vmHostText::RevertCaption, 4047},
    {vmHostText::UnsavedPane, 4048},
    {vmHostText::NoSettingMatches, 4054},
    {vmHostText::OneSettingMatches, 4055},
    {vmHostText::SettingsMatch, 4056},
};

// The number of a meaning, worked out as the program is built: a meaning
// without its row stops the build here.
consteval std::uint16_t HostTextNumber(vmHostText text) {
  for (const vmHostTextRow& row : kHostTextRows)
    if (row.text == text) return row.number;
  throw "a host text without its row in kHostTextRows";
}

namespace host_text_rows {

constexpr bool EachOnce(auto vmHostTextRow::*column) {
  for (std::size_t i = 0; i < std::size(kHostTextRows); ++i)
    for (std::size_t j = i + 1; j < std::size(kHostTextRows); ++j)
      if (kHostTextRows[i].*column == kHostTextRows[j].*column) return false;
  return true;
}

static_assert(EachOnce(&vmHostTextRow::text), "one row per meaning");
static_assert(EachOnce(&vmHostTextRow::number), "a host text number stands for one meaning");

}  // namespace host_text_rows
