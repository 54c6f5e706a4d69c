/*
 * Builds the templates of the program's pages and dialogs as compile-time constants. Small builder
 * functions turn an id, a text and a rectangle in dialog units into one control, adding the window
 * class and style bits it needs. Each dialog's controls stand in an array, and kDialogs joins that
 * array to the dialog's number, caption, rectangle, style and font for DialogTemplates() to hand
 * out. The order within an array matters: Windows moves the focus in that order, and a control
 * with WS_GROUP starts a group that runs to the next one with it.
 */
#include "resources/resource_tables.h"

#include "platform/base/window_constants.h"
#include "resources/ids.h"

using namespace ids;

namespace {

// Dialog units scale with the font, so another face or size changes the pixel size of all the
// dialogs and their controls. DS_SETFONT in both style words makes the two values count.
constexpr const char* kFont = "MS Sans Serif";
constexpr int kPointSize = 8;

// A page is a visible child window with a caption that clips its siblings; the
// calling-application dialog and About are modal popups.
constexpr std::uint32_t kPageStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_CLIPSIBLINGS | DS_SETFONT;
constexpr std::uint32_t kModalStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

constexpr std::uint32_t kShown = WS_CHILD | WS_VISIBLE;
// The shade frame's own style word: a raised frame drawn around other controls.
constexpr std::uint32_t kShadeFrame = 0x8001;

enum class Shown { Yes, No };

// WS_CHILD stays in both cases, because a control must be a child of its dialog; a hidden one
// lacks just WS_VISIBLE.
constexpr std::uint32_t Visibility(Shown shown) {
  return shown == Shown::Yes ? kShown : WS_CHILD;
}

// The extra bits are joined with |, so they can add a style such as WS_GROUP but take none away.
// They must not hold another button type: the BS_ types are numbers, not flags, and
// BS_DEFPUSHBUTTON (1) joined with BS_AUTORADIOBUTTON (9) gives 9, a radio button.
constexpr TDialogItemTemplate Push(int id, const char* text, int x, int y, int cx, int cy,
                                   std::uint32_t extra = 0) {
  return {id, "button", text, x, y, cx, cy, kShown | WS_TABSTOP | BS_PUSHBUTTON | extra};
}

// Enter presses this button unless another push button has the focus. The tables below give each
// dialog exactly one.
constexpr TDialogItemTemplate DefPush(int id, const char* text, int x, int y, int cx, int cy,
                                      std::uint32_t extra = 0) {
  return {id, "button", text, x, y, cx, cy, kShown | WS_TABSTOP | BS_DEFPUSHBUTTON | extra};
}

// Takes the visibility in place of extra bits, since joining cannot remove WS_VISIBLE. A hidden
// box keeps WS_TABSTOP: Windows passes over invisible controls on Tab, and the box joins the order
// once it is shown.
constexpr TDialogItemTemplate Check(int id, const char* text, int x, int y, int cx, int cy,
                                    Shown shown = Shown::Yes) {
  return {id, "button", text, x, y, cx, cy, Visibility(shown) | WS_TABSTOP | BS_AUTOCHECKBOX};
}

// The first radio button of a group carries WS_GROUP, and so does the control
// after the last one, so that arrow keys cycle within the group only.
constexpr TDialogItemTemplate Radio(int id, const char* text, int x, int y, int cx, int cy,
                                    std::uint32_t extra = 0) {
  // A click on a BS_AUTORADIOBUTTON clears the others of its group, so a missing WS_GROUP would
  // upset the choice itself, not just the arrow keys.
  return {id, "button", text, x, y, cx, cy, kShown | WS_TABSTOP | BS_AUTORADIOBUTTON | extra};
}

constexpr TDialogItemTemplate Group(int id, const char* text, int x, int y, int cx, int cy) {
  return {id, "button", text, x, y, cx, cy, kShown | BS_GROUPBOX};
}

constexpr TDialogItemTemplate OwnerDrawnHidden(int id, int x, int y, int cx, int cy) {
  return {id, "button", "", x, y, cx, cy, WS_CHILD | WS_TABSTOP | BS_OWNERDRAW};
}

// An "&" in a static text marks a shortcut letter that moves the focus to the next control able to
// take it, so a label that names a field belongs right before it. SS_NOPREFIX shows the "&"
// instead.
constexpr TDialogItemTemplate Label(int id, const char* text, int x, int y, int cx, int cy,
                                    std::uint32_t extra = 0) {
  return {id, "static", text, x, y, cx, cy, kShown | SS_LEFT | extra};
}

constexpr TDialogItemTemplate RightLabel(int id, const char* text, int x, int y, int cx, int cy,
                                         std::uint32_t extra = 0) {
  return {id, "static", text, x, y, cx, cy, kShown | SS_RIGHT | extra};
}

enum class Scroll { None, Horizontal };

constexpr TDialogItemTemplate Edit(int id, int x, int y, int cx, int cy, Scroll scroll = Scroll::None) {
  // Without ES_AUTOHSCROLL an edit takes no more text than fits its width, so the fields for file
  // paths ask for Scroll::Horizontal.
  const std::uint32_t autoScroll = scroll == Scroll::Horizontal ? ES_AUTOHSCROLL : 0;
  return {id, "edit", "", x, y, cx, cy, kShown | WS_TABSTOP | WS_BORDER | ES_LEFT | autoScroll};
}

// LBS_SORT places an added line by its text, so a line's index does not follow from the order of
// adding.
constexpr std::uint32_t kSortedList = LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER;

constexpr TDialogItemTemplate List(int id, int x, int y, int cx, int cy, std::uint32_t extra = 0) {
  return {id, "listbox", "", x, y, cx, cy, kShown | WS_TABSTOP | kSortedList | extra};
}

constexpr TDialogItemTemplate Shade(int id, int x, int y, int cx, int cy) {
  return {id, "BorShade", "", x, y, cx, cy, kShown | kShadeFrame};
}

// The About texts show an "&" as it stands.
constexpr TDialogItemTemplate BorText(int id, const char* text, int x, int y, int cx, int cy,
                                      std::uint32_t align = SS_LEFT) {
  return {id, "BorStatic", text, x, y, cx, cy, kShown | SS_NOPREFIX | align};
}

// Three sets of check boxes share one place: six visible ones, then four and five hidden ones,
// each set with rows 12 units apart from y = 29. IDC_CHK_WORKLIST, IDC_CHK_SAVENEW and
// IDC_CHK_NEWNOW thus lie exactly on top of each other, so no more than one set may be shown at a
// time.
constexpr TDialogItemTemplate kDialogBoxesItems[] = {
    Radio(IDC_RADIO_OPENDLG, "##DP_OPENDLG", 16, 27, 65, 12, WS_GROUP),
    Radio(IDC_RADIO_NEWDLG, "##DP_NEWDLG", 16, 40, 65, 12),
    Radio(IDC_RADIO_SAVEASDLG, "##DP_SAVEASDLG", 16, 53, 65, 12),
    DefPush(IDC_TESTDIALOG, "##DP_TESTDIALOG", 9, 98, 78, 14, WS_GROUP),
    Check(IDC_CHK_WORKLIST, "##DP_WORKLIST", 118, 29, 150, 12),
    Check(IDC_CHK_PROFILESEARCH, "##DP_PROFILESEARCH", 118, 41, 150, 12),
    Check(IDC_CHK_FULLTEXT, "##DP_FULLTEXT", 118, 53, 150, 12),
    Check(IDC_CHK_RESULTS, "##DP_RESULTS", 118, 65, 150, 12),
    Check(IDC_CHK_OPENNONPRO, "##DP_OPENNONPRO", 118, 77, 150, 12),
    Check(IDC_CHK_DOCNUM, "##DP_DOCNUM", 118, 89, 150, 12),
    Check(IDC_CHK_SAVENEW, "##DP_SAVENEW", 118, 29, 150, 12, Shown::No),
    Check(IDC_CHK_SAVECOPY, "##DP_SAVECOPY", 118, 41, 150, 12, Shown::No),
    Check(IDC_CHK_SAVEVERSION, "##DP_SAVEVERSION", 118, 53, 150, 12, Shown::No),
    Check(IDC_CHK_CURRENT, "##DP_CURRENT", 118, 65, 150, 12, Shown::No),
    Check(IDC_CHK_NEWNOW, "##DP_NEWNOW", 118, 29, 150, 12, Shown::No),
    Check(IDC_CHK_NEWLATER, "##DP_NEWLATER", 118, 41, 150, 12, Shown::No),
    Check(IDC_CHK_NEWCOPY, "##DP_NEWCOPY", 118, 53, 150, 12, Shown::No),
    Check(IDC_CHK_NEWNONPRO, "##DP_NEWNONPRO", 118, 65, 150, 12, Shown::No),
    Check(IDC_CHK_TEMPLATE, "##DP_TEMPLATE", 118, 77, 150, 12, Shown::No),
    Group(IDC_GRP_AVAILOPS, "##DP_AVAILOPS", 108, 13, 168, 99),
    Group(IDC_GRP_DIALOGS, "##DP_DIALOGS", 9, 13, 78, 60),
};

// The off-page button keeps WS_VISIBLE, since a hidden one could not serve; its lower edge is at
// -30 + 14 = -16.
constexpr TDialogItemTemplate kGeneralItems[] = {
    Check(IDC_CHK_AUTOLOAD, "##DP_AUTOVM", 38, 33, 167, 12),
    Check(IDC_CHK_NONPROFILED, "##DP_ALLOWNONPRO", 38, 48, 167, 12),
    Check(IDC_CHK_HOMEDEFAULT, "##DP_ALWAYSHOME", 38, 63, 167, 12),
    Check(IDC_CHK_ONOFFMESSAGE, "##DP_DISPLAYONOFF", 38, 78, 167, 12),
    Group(IDC_GRP_OPTIONS, "##DP_OPTIONS", 21, 13, 189, 93),
    // Above the page's top edge: never seen, it only takes the Enter key.
    DefPush(IDC_GENERAL_DEFAULT, "Button", 1, -30, 50, 14),
};

// WS_GROUP on the application code's label ends the group of the three radio buttons; without it
// the group would run on into the edits.
constexpr TDialogItemTemplate kAppTableItems[] = {
    Label(IDC_STATIC, "##DP_CALLINGAPP", 16, 7, 117, 8),
    List(IDC_LIST_APPS, 16, 18, 152, 49),
    DefPush(IDC_EDITAPP, "##DP_EDITBUTTON", 191, 14, 50, 14),
    Push(IDC_ADDAPP, "##DP_ADDBUTTON", 191, 32, 50, 14),
    Push(IDC_REMOVEAPP, "##DP_REMOVE", 191, 50, 50, 14),
    Group(IDC_GRP_OPENACTION, "##DP_OPENACTIONGROUP", 16, 91, 152, 54),
    Radio(IDC_RADIO_PROMPTUSER, "##DP_PROMPTUSER", 24, 102, 123, 12, WS_GROUP),
    Radio(IDC_RADIO_OPENPROFILE, "##DP_OPENPROFILE", 24, 114, 123, 12),
    Radio(IDC_RADIO_OPENCALLER, "##DP_OPENCALLER", 24, 126, 123, 12),
    Label(IDC_LBL_APPCODE, "##DP_APPCODE", 181, 86, 70, 8, WS_GROUP),
    Edit(IDC_EDIT_APPCODE, 181, 96, 60, 12),
    Label(IDC_LBL_KEYSTROKES, "##DP_KEYSTROKES", 180, 122, 60, 8),
    Edit(IDC_EDIT_KEYSTROKES, 181, 132, 60, 12),
};

// Esc sends IDCANCEL, so the Cancel button answers that key. Both labels carry IDC_STATIC and
// cannot be told apart by number, so a text that changes at run time needs its own id.
constexpr TDialogItemTemplate kCallingAppItems[] = {
    Label(IDC_STATIC, "##DP_CALLERAPPNAME", 13, 15, 126, 8),
    Edit(IDC_EDIT_CALLERNAME, 13, 30, 135, 12),
    DefPush(IDOK, "##DP_OK", 168, 8, 50, 14),
    Push(IDCANCEL, "##DP_CANCEL", 168, 26, 50, 14),
    Push(IDC_HELPBUTTON, "##DP_HELP", 168, 44, 50, 14),
    Push(IDC_BROWSE, "##DP_BROWSE", 168, 68, 50, 14),
    Label(IDC_STATIC, "##DH_APPNAMEHELP", 13, 51, 138, 31),
};

// The path edits leave room at their right for the warning sign of a path
// whose file is not there (16 pixels, 11 dialog units with the gap).
constexpr TDialogItemTemplate kMsWordItems[] = {
    Check(IDC_CHK_USEDOCTYPE, "##DP_WORDDOCCREATE", 12, 9, 142, 12),
    Check(IDC_CHK_SAVENORMAL, "##DP_WORDSAVENORMAL", 12, 26, 142, 12),
    Radio(IDC_RADIO_HEADER, "##DP_WORDHEADER", 50, 63, 142, 12, WS_GROUP),
    Radio(IDC_RADIO_FOOTER, "##DP_WORDFOOTER", 50, 77, 142, 12),
    Radio(IDC_RADIO_NEITHER, "##DP_WORDNEITHER", 50, 91, 142, 12),
    RightLabel(IDC_LBL_WORDFILE, "##DP_WORDFILE", 19, 112, 26, 8, WS_GROUP),
    Edit(IDC_EDIT_WORDFILE, 50, 110, 68, 12, Scroll::Horizontal),
    DefPush(IDC_BROWSE, "##DP_BROWSE", 135, 109, 50, 14),
    Group(IDC_GRP_WORDHF, "##DP_WORDHFGROUP", 10, 51, 186, 82),
};

constexpr TDialogItemTemplate kPw60Items[] = {
    Label(IDC_STATIC, "##DP_PW6COMPARERITE", 31, 31, 142, 8),
    Edit(IDC_EDIT_PW6COMPARERITE, 31, 41, 100, 12, Scroll::Horizontal),
    DefPush(IDC_BROWSE, "##DP_BROWSE", 150, 40, 50, 14),
    Group(IDC_GRP_DOCCOMPARE, "##DP_DOCCOMPARE", 18, 14, 190, 54),
};

// The compare path lies lowest on the page but comes first here, so Tab reaches it first. Both
// path edits keep 11 units for the warning sign: 24 + 91 + 11 = 126, with the group box ending at
// 141, and 12 + 175 + 11 = 198, with a page 209 wide.
constexpr TDialogItemTemplate kPw5xItems[] = {
    Label(IDC_LBL_PW5COMPARERITE, "##DP_PW5COMPARERITE", 12, 121, 142, 8),
    Edit(IDC_EDIT_PW5COMPARERITE, 12, 132, 175, 12, Scroll::Horizontal),
    Label(IDC_STATIC, "##DP_PW5EVENT", 24, 24, 60, 8),
    List(IDC_LIST_EVENTS, 24, 34, 102, 42),
    Label(IDC_LBL_MACROFILE, "##DP_PW5MACROFILE", 24, 82, 101, 8),
    Edit(IDC_EDIT_MACROFILE, 24, 92, 91, 12, Scroll::Horizontal),
    DefPush(IDC_BROWSE, "##DP_BROWSE", 148, 98, 50, 14),
    Group(IDC_GRP_MACROS, "##DP_PW5MACROSGROUP", 12, 8, 129, 104),
};

// Each title box is an outer and an inner shade with hidden arrows over the inner one's ends: it
// spans 13 to 251, the left arrow 12 to 19, the right one 244 to 251. The preview label starts at
// 37, one unit below the outer shade's edge at 17 + 19 = 36. Moving a box means moving all of
// these together.
constexpr TDialogItemTemplate kTitleItems[] = {
    Shade(IDC_FRAME_PROFILED_OUTER, 10, 17, 243, 19),
    Shade(IDC_FRAME_NONPROFILED_OUTER, 10, 57, 243, 19),
    Label(IDC_LBL_AVAILFIELDS, "##DP_AVAILFIELDS", 9, 88, 145, 8),
    List(IDC_LIST_FIELDS, 9, 98, 148, 78, LBS_HASSTRINGS),
    DefPush(IDC_INSERTFIELD, "##DP_INSERT", 203, 145, 50, 14),
    Push(IDC_DEFAULTTITLES, "##DP_DEFAULT", 203, 161, 50, 14),
    Label(IDC_LBL_TITLEPROFILED, "##DP_TITLEPROFILED", 9, 7, 220, 8),
    Label(IDC_LBL_TITLENONPRO, "##DP_TITLENONPRO", 9, 47, 220, 8),
    Shade(IDC_FRAME_PROFILED, 13, 19, 238, 15),
    Shade(IDC_FRAME_NONPROFILED, 13, 59, 238, 15),
    OwnerDrawnHidden(IDC_ARROW_PROFILED_LEFT, 12, 19, 7, 15),
    OwnerDrawnHidden(IDC_ARROW_PROFILED_RIGHT, 244, 19, 7, 15),
    OwnerDrawnHidden(IDC_ARROW_NONPROFILED_LEFT, 12, 59, 7, 15),
    OwnerDrawnHidden(IDC_ARROW_NONPROFILED_RIGHT, 244, 59, 7, 15),
    // Above the page's top edge; the page turns it into a popup.
    Shade(IDC_FRAME_SPARE, 0, -35, 52, 15),
    // The title each template gives a sample document, under its box.
    Label(IDC_LBL_PREVIEW_PROFILED, "", 13, 37, 238, 9, SS_NOPREFIX),
    Label(IDC_LBL_PREVIEW_NONPROFILED, "", 13, 77, 238, 9, SS_NOPREFIX),
};

// A list in the order its lines are added.
constexpr TDialogItemTemplate UnsortedList(int id, int x, int y, int cx, int cy) {
  return {id, "listbox", "", x, y, cx, cy, kShown | WS_TABSTOP | WS_VSCROLL | WS_BORDER};
}

// The lines, drawn by the dialog, as wide as the longest of them.
constexpr TDialogItemTemplate OwnerDrawnList(int id, int x, int y, int cx, int cy) {
  // LBS_HASSTRINGS makes the list keep the texts although the dialog draws them, so a line can be
  // read back. Windows does not measure the lines: the horizontal bar works once the list has been
  // told their width.
  return {id,
          "listbox",
          "",
          x,
          y,
          cx,
          cy,
          kShown | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY};
}

// The note under the heading shows only when another program changed the
// file; the list then starts below it. The dialog may be made larger.
constexpr TDialogItemTemplate kReviewItems[] = {
    Label(IDC_REVIEW_HEADING, "", 7, 6, 326, 18, SS_NOPREFIX),
    {IDC_REVIEW_NOTE, "static", "", 7, 26, 326, 18, WS_CHILD | SS_LEFT | SS_NOPREFIX},
    OwnerDrawnList(IDC_REVIEW_LINES, 7, 26, 326, 142),
    DefPush(IDOK, "##DP_REVIEWSAVE", 229, 174, 50, 14),
    Push(IDCANCEL, "##DP_REVIEWBACK", 283, 174, 50, 14),
};

// What to find, the matches below it and, under them, how many there are:
// the box's description for a screen reader.
// The list is as wide as the longest match of a setting:
// "File Save As (Close) (Macro file) - Penwright 5.x - PW Integration/FileSaveAsClose".
constexpr TDialogItemTemplate kFindSettingItems[] = {
    Label(IDC_LBL_FINDWHAT, "##DP_FINDWHAT", 7, 8, 30, 8),
    Edit(IDC_EDIT_FINDWHAT, 38, 6, 295, 12, Scroll::Horizontal),
    Label(IDC_LBL_FINDMATCHES, "##DP_FINDMATCHES", 7, 24, 100, 8),
    {IDC_LIST_FINDMATCHES, "listbox", "", 7, 34, 326, 88, kShown | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY},
    Label(IDC_LBL_FINDCOUNT, "", 7, 128, 130, 9, SS_NOPREFIX),
    DefPush(IDOK, "##DP_FINDSHOW", 229, 126, 50, 14),
    Push(IDCANCEL, "##DP_FINDCLOSE", 283, 126, 50, 14),
};

// QV_VERSION must be a string literal, as it is joined to the name at compile time. The
// right-aligned text ends at 131 + 66 = 197 of the dialog's 199 units.
constexpr TDialogItemTemplate kAboutItems[] = {
    Shade(IDC_STATIC, 48, 6, 144, 51),
    BorText(IDC_STATIC, "##DM_APPDESC", 51, 9, 138, 9),
    BorText(IDC_ABOUT_SECONDTEXT, "##DM_COPYRIGHT", 51, 27, 138, 27),
    // The program's own name and version, under the host's texts.
    BorText(IDC_ABOUT_VERSION, "Quorvane " QV_VERSION, 131, 87, 66, 8, SS_RIGHT),
    DefPush(IDOK, "##DP_OK", 74, 74, 50, 14),
};

// Captions that begin with ## are text keys; "Application Table" is plain text. A dialog's size
// must hold its controls: Review Changes is 194 high and its buttons end at 174 + 14 = 188.
constexpr TDialogTemplate kDialogs[] = {
    {IDD_PW60, "##DM_PW60", 19, 96, 227, 101, kPageStyle, kFont, kPointSize, kPw60Items},
    {IDD_GENERAL, "##DM_GENERAL", 40, 40, 229, 125, kPageStyle, kFont, kPointSize, kGeneralItems},
    {IDD_CALLINGAPP, "##DM_CALLINGAPP", 45, 69, 226, 88, kModalStyle | WS_VISIBLE, kFont, kPointSize,
     kCallingAppItems},
    {IDD_APPTABLE, "Application Table", 15, 62, 256, 159, kPageStyle, kFont, kPointSize, kAppTableItems},
    {IDD_PW5X, "##DP_PW5X", 29, 51, 209, 156, kPageStyle, kFont, kPointSize, kPw5xItems},
    {IDD_MSWORD, "##DM_MSWORD", 43, 50, 206, 142, kPageStyle, kFont, kPointSize, kMsWordItems},
    {IDD_TITLE, "##DM_TITLEDLG", 35, 45, 263, 187, kPageStyle, kFont, kPointSize, kTitleItems},
    {IDD_DIALOGBOXES, "##DM_CONFIGDLG", 38, 92, 264, 123, kPageStyle, kFont, kPointSize,
     kDialogBoxesItems},
    {IDD_REVIEW, "##DM_REVIEW", 20, 20, 340, 194, kModalStyle | WS_THICKFRAME, kFont, kPointSize, kReviewItems},
    {IDD_FINDSETTING, "##DM_FINDSETTING", 30, 30, 340, 146, kModalStyle, kFont, kPointSize, kFindSettingItems},
    {IDD_ABOUT, "##DM_ABOUTMGR", 54, 38, 199, 98, kModalStyle, kFont, kPointSize, kAboutItems},
};

}  // namespace

// The span looks into the constant table, so it stays valid for the whole run.
std::span<const TDialogTemplate> DialogTemplates() { return kDialogs; }
