#pragma once
// The configuration pages, one row each, each the page of one group of the
// group table (settings/settings_groups.h). Everything that goes through the
// pages one by one reads this table: the client window makes the pages and
// shows them on their commands, the tool box has a button per row, the
// application enables the commands, and the settings document reaches a
// page by its group. A row's command is also the help context of its page.
//
// This table's source is the one file of the program that names the page
// classes; it refuses to build when a group is missing or named twice, or a
// command, glyph or window rank is missing or doubled.
#include <cstdint>
#include <span>

#include "settings/settings_groups.h"

class TModule;
class TWindow;
class vmCfgWindow;

struct vmPageRow {
  vmSettingsGroup group;        // the settings the page holds
  int command;                  // shows the page
  int focusControl;             // takes the focus when it is shown (the page may choose another)
  int glyph;                    // the tool box button's picture
  std::uint16_t captionText;    // host text of the button's caption ...
  const char* captionFallback;  // ... and what shows when the host has none
  int windowRank;               // place among the client's children: their windows are made in this order
  bool needsFile;               // the command is enabled only while a file is open
  // Makes the page, showing its group of settings.
  vmCfgWindow* (*make)(TWindow* client, vmSettings& settings, TModule* module);
};

// The rows in the tool box's (and the Configure menu's) order.
std::span<const vmPageRow> PageRows();

// The row of a page command; null for any other command.
const vmPageRow* PageRowOfCommand(int command);
bool IsPageCommand(int command);
// A page command that is enabled only while a file is open.
bool IsFilePageCommand(int command);
