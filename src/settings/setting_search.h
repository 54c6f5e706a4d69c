#pragma once
// Find Setting's matching: what the user can find (each setting a page
// shows, by what the page calls it there, and each entry of the application
// table) and which of them a query matches. Standard library and common.
//
// A query matches an item when each of its words, in any letter case, is
// part of the item's label, of its key as the command line names it
// ("Integration/AutoLoad"), of its section, or of the words its help topic
// says of it. The items whose label holds the whole query come first, then
// those whose key or section does, then those matched by their help; each
// group in the items' own order.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_catalog.h"

struct vmFindItem {
  std::string label;  // "Worklist"; an entry's name
  std::string page;   // the page it is on
  vmSettingsGroup group = vmSettingsGroup::DialogBoxes;
  const vmFixedSetting* setting = nullptr;  // null for an entry of the table
  int control = 0;    // the control of the page that shows it
  std::string words;  // what its help topic says of it

  // "Integration/OpenButtons"; "AppTable/WINWORD" for an entry.
  std::string Key() const;
  // How the list of matches shows it: "Worklist - Dialog Boxes - Integration/OpenButtons".
  std::string Shown() const;
};

// The places of the items query matches, best first; none for a query of
// blanks only.
std::vector<std::size_t> FindMatches(std::span<const vmFindItem> items, std::string_view query);

// The paragraphs of a help topic that name key as a word of their own
// (letter case ignored: "key AutoLoad (YES when missing)"), joined; all of
// them when none does.
std::string HelpWordsAbout(std::span<const std::string> paragraphs, std::string_view key);
