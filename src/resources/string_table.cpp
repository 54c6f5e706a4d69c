#include "resources/resource_tables.h"

#include "resources/ids.h"

using namespace ids;

namespace {

// A command's string is its hint. The status bar shows only hints that are
// text keys; the plain texts are kept for the commands that have them.
constexpr TStringResource kStrings[] = {
    {CM_PAGE_PW60, "##DH_PW60"},
    {CM_PAGE_MSWORD, "##DH_MSWORD"},
    {CM_PAGE_GENERAL, "##DH_GENERAL"},
    {CM_PAGE_PW5X, "##DH_PW5X"},
    {CM_EXIT, "##DH_EXIT"},
    {IDS_EDIT_OPERATIONS, "Edit operations"},
    {CM_EDITUNDO, "##DH_UNDO"},
    {CM_EDITREDO, "##DH_REDO"},
    {CM_EDITCUT, "##DH_CUT"},
    {CM_EDITCOPY, "##DH_COPY"},
    {CM_EDITPASTE, "##DH_PASTE"},
    {CM_EDITDELETE, "Deletes the selection"},
    {CM_EDITCLEAR, "##DH_CLEAR"},
    {CM_NEWWINDOW, "Creates a new window"},
    {CM_FILEOPEN, "##DH_OPEN"},
    {CM_FILESAVE, "##DH_SAVE"},
    {CM_FILESAVEAS, "##DH_SAVEAS"},
    {CM_FILEREVIEW, "##DH_REVIEW"},
    {CM_FILEREVERT, "##DH_REVERT"},
    {CM_FILECLOSE, "##DH_CLOSE"},
    {CM_FILE_RECENT1, "##DH_RECENTFILE"},
    {CM_FILE_RECENT1 + 1, "##DH_RECENTFILE"},
    {CM_FILE_RECENT1 + 2, "##DH_RECENTFILE"},
    {CM_FILE_RECENT4, "##DH_RECENTFILE"},
    {CM_SEARCH, "Search and replace operations"},
    {CM_EDITFIND, "##DH_FINDSETTING"},
    {CM_EDITRESET, "##DH_RESETDEFAULT"},
    {CM_EDITRESETPAGE, "##DH_RESETPAGE"},
    {CM_EDITHIGHLIGHT, "##DH_HIGHLIGHT"},
    {CM_EDITREPLACE, "Finds the given text and replaces it"},
    {CM_EDITFINDNEXT, "Finds the next occurrence of the text"},
    {CM_HELP, "Access online help"},
    {CM_HELPCONTENTS, "##DH_CONTENTS"},
    {CM_HELPUSING, "##DH_USINGHELP"},
    {CM_HELPABOUT, "##DH_ABOUT"},
    {CM_PAGE_APPTABLE, "##DH_APPTABLEHELP"},
    {CM_PAGE_TITLE, "##DH_CONFIGTITLE"},
    {CM_PAGE_DIALOG, "##DH_CONFIGDLG"},
    {IDS_INDICATORS, "EXT|CAPS|NUM|SCRL|OVR|REC"},
    // The hint of the warning beside a path whose file is not there.
    {IDS_PATH_MISSING, "##DH_PATHMISSING"},
    // Shown a line at a time in the Title Bars page's empty field list.
    {IDS_TITLE_NOFIELDS,
     "The host product lists no fields.\n"
     "The templates are shown as they\n"
     "are written. What you type is\n"
     "saved as typed; a template you\n"
     "leave alone is saved unchanged."},
};

}  // namespace

std::span<const TStringResource> StringTable() { return kStrings; }
