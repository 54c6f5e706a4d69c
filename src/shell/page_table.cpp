/*
 * Holds the constant table of configuration pages and answers lookups in it by command. Each row
 * carries a maker function, instantiated from one template with the page class and the settings
 * member it shows, so a caller can build a page without knowing its class. Checks at compile time
 * guard what the client window relies on when it makes pages by rank and finds them by group.
 */
#include "shell/page_table.h"

#include <algorithm>

#include "pages/app_table_page.h"
#include "pages/dialog_boxes_page.h"
#include "pages/general_page.h"
#include "pages/penwright5_page.h"
#include "pages/penwright6_page.h"
#include "pages/word_page.h"
#include "resources/ids.h"
#include "title/title_bars_page.h"

using namespace ids;

namespace {

using G = vmSettingsGroup;

// The settings member is a template argument, not a parameter, so each instance has the plain
// function type that vmPageRow::make stores.
template <class Page, auto group>
vmCfgWindow* Make(TWindow* client, vmSettings& settings, TModule* module) {
  return new Page(client, settings.*group, module);
}

// Moving a row changes the tool box and the stepping to the next or previous page, but not the
// order in which windows are made: Title Bars is second here and has rank 0.
constexpr vmPageRow kRows[] = {
    {G::DialogBoxes, CM_PAGE_DIALOG, IDC_RADIO_OPENDLG, IDB_TOOL_DIALOG, 3063, "[?]&Dialog Boxes", 5, true,
     &Make<vmConfigDialogDlg, &vmSettings::dialogBoxes>},
    {G::TitleBars, CM_PAGE_TITLE, IDC_FRAME_PROFILED, IDB_TOOL_TITLE, 3064, "[?]&Title Bars", 0, true,
     &Make<vmConfigTitleDlg, &vmSettings::titleBars>},
    {G::General, CM_PAGE_GENERAL, IDC_CHK_AUTOLOAD, IDB_TOOL_GENERAL, 3065, "[?]&General", 3, true,
     &Make<vmGeneralDlg, &vmSettings::general>},
    // The host's Application Table page has no enabler: it shows with or
    // without a file.
    {G::AppTable, CM_PAGE_APPTABLE, IDC_LIST_APPS, IDB_TOOL_APPTABLE, 3077, "[?]AppTable", 6, false,
     &Make<vmOpenActionDlg, &vmSettings::appTable>},
    {G::Word, CM_PAGE_MSWORD, IDC_CHK_USEDOCTYPE, IDB_TOOL_MSWORD, 3066, "[?]&MS Word", 2, true,
     &Make<vmWord6Dlg, &vmSettings::word>},
    {G::Penwright6, CM_PAGE_PW60, IDC_EDIT_PW6COMPARERITE, IDB_TOOL_PW60, 3067, "[?]&Penwright 6.0", 1, true,
     &Make<vmPenwrightDlg, &vmSettings::penwright6>},
    {G::Penwright5, CM_PAGE_PW5X, IDC_EDIT_PW5COMPARERITE, IDB_TOOL_PW5X, 3068, "[?]P&enwright 5.x", 4, true,
     &Make<vmPenwright5Dlg, &vmSettings::penwright5>},
};

constexpr bool EveryGroupOnce() {
  for (const vmSettingsGroup group : kSettingsGroups)
    if (std::ranges::count(kRows, group, &vmPageRow::group) != 1) return false;
  // Equal sizes also rule out a row whose group is not in kSettingsGroups.
  return std::size(kRows) == kSettingsGroups.size();
}

// Zero counts as missing. A doubled command would matter because PageRowOfCommand stops at the
// first match and would never find the later row.
constexpr bool Unique(int vmPageRow::*field) {
  for (const vmPageRow& row : kRows)
    if (row.*field == 0 || std::ranges::count(kRows, row.*field, field) != 1) return false;
  return true;
}

// vmIntCfgClient makes pages for the ranks 0 to n - 1 only. With three rows ranked 0, 1 and 3, the
// last page would never be made and PageOf would follow a null pointer.
constexpr bool RanksArePlaces() {
  for (int rank = 0; rank < int(std::size(kRows)); ++rank)
    if (std::ranges::count(kRows, rank, &vmPageRow::windowRank) != 1) return false;
  return true;
}

static_assert(EveryGroupOnce(), "every group of settings has exactly one page");
static_assert(Unique(&vmPageRow::command), "every page has its own command");
static_assert(Unique(&vmPageRow::glyph), "every page has its own tool box glyph");
static_assert(RanksArePlaces(), "the window ranks are the places from 0, each once");

}  // namespace

std::span<const vmPageRow> PageRows() { return kRows; }

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed.
const vmPageRow* PageRowOfCommand(int command) {
  const auto row = std::ranges::find(kRows, command, &vmPageRow::command);
  return row != std::end(kRows) ? row : nullptr;
}

bool IsPageCommand(int command) { return PageRowOfCommand(command) != nullptr; }

// False both for a command of no page and for the Application Table's, whose row needs no file.
bool IsFilePageCommand(int command) {
  const vmPageRow* row = PageRowOfCommand(command);
  return row && row->needsFile;
}
