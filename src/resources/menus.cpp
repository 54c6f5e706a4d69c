/*
 * Lays out the main menu as constant tables. Item(), Grayed() and Popup() build entries of one
 * type, told apart by their kind; the arrays list the entries of each popup, kMainBar gathers the
 * popups, and kMenus gives the bar its number, IDM_MAIN. MenuTemplates() returns a view of that
 * last table.
 */
#include "resources/resource_tables.h"

#include "resources/ids.h"

using namespace ids;

namespace {

using Kind = TMenuItemTemplate::Kind;

constexpr TMenuItemTemplate Item(int command, const char* text) {
  return {Kind::Command, text, command, false, {}};
}

// Grayed is only the state before the first enabling pass.
constexpr TMenuItemTemplate Grayed(int command, const char* text) {
  return {Kind::Command, text, command, true, {}};
}

// Separators and popups both carry 0 as their command, since neither sends one.
constexpr TMenuItemTemplate kSeparator{Kind::Separator, "", 0, false, {}};

// The span is a view of the items, not a copy, so the array must live as long as the menu; the
// constant arrays below do.
constexpr TMenuItemTemplate Popup(const char* text, std::span<const TMenuItemTemplate> items) {
  return {Kind::Popup, text, 0, false, items};
}

constexpr TMenuItemTemplate kFileItems[] = {
    Item(CM_FILEOPEN, "##DP_OPEN"),
    kSeparator,
    Grayed(CM_FILESAVE, "##DP_SAVE"),
    Grayed(CM_FILESAVEAS, "##DP_SAVEAS"),
    Grayed(CM_FILEREVIEW, "##DP_REVIEW"),
    Grayed(CM_FILEREVERT, "##DP_REVERT"),
    kSeparator,
    Item(CM_EXIT, "##DP_EXIT"),
};

// Highlight and Find Setting start enabled; the other commands here wait for the first enabling
// pass.
constexpr TMenuItemTemplate kEditItems[] = {
    Grayed(CM_EDITUNDO, "##DP_UNDO"),
    Grayed(CM_EDITREDO, "##DP_REDO"),
    kSeparator,
    Grayed(CM_EDITCUT, "##DP_CUT"),
    Grayed(CM_EDITCOPY, "##DP_COPY"),
    Grayed(CM_EDITPASTE, "##DP_PASTE"),
    kSeparator,
    Grayed(CM_EDITRESET, "##DP_RESETDEFAULT"),
    Grayed(CM_EDITRESETPAGE, "##DP_RESETPAGE"),
    Item(CM_EDITHIGHLIGHT, "##DP_HIGHLIGHT"),
    kSeparator,
    Item(CM_EDITFIND, "##DP_FINDSETTING"),
};

constexpr TMenuItemTemplate kPageItems[] = {
    Item(CM_PAGE_DIALOG, "##DP_DIALOG"),
    Item(CM_PAGE_TITLE, "##DP_TITLE"),
    Item(CM_PAGE_GENERAL, "##DP_GENERAL"),
    Item(CM_PAGE_APPTABLE, "##DP_APPTABLE"),
    kSeparator,
    Item(CM_PAGE_MSWORD, "##DP_MSWORD"),
    Item(CM_PAGE_PW60, "##DP_PW60"),
    Item(CM_PAGE_PW5X, "##DP_PW5X"),
};

constexpr TMenuItemTemplate kHelpItems[] = {
    Item(CM_HELPCONTENTS, "##DP_CONTENTS"),
    Item(CM_HELPUSING, "##DP_USINGHELP"),
    kSeparator,
    Item(CM_HELPABOUT, "##DP_ABOUT"),
};

constexpr TMenuItemTemplate kMainBar[] = {
    Popup("##F", kFileItems),
    Popup("##E", kEditItems),
    Popup("##C", kPageItems),
    Popup("##H", kHelpItems),
};

constexpr TMenuTemplate kMenus[] = {
    {IDM_MAIN, kMainBar},
};

}  // namespace

std::span<const TMenuTemplate> MenuTemplates() { return kMenus; }
