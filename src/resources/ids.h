#pragma once
// Every number of the program's resources, named once. Commands double as
// help context numbers and as the numbers of their hint strings, and the
// control bar's glyph bitmaps carry the numbers of their commands, so one
// number may have several names here: each name says what it is used as.
// Control ids follow the kind of control (100s push buttons, 200s radio
// buttons, 300s check boxes, 400s owner-drawn buttons, 500s list boxes,
// 600s group boxes, 700s edits and frames, 800s labels); the same id means
// different controls in different dialogs, so control names carry the page.

namespace ids {

// Commands.
constexpr int CM_PAGE_PW60 = 24002;
constexpr int CM_PAGE_MSWORD = 24003;
constexpr int CM_PAGE_GENERAL = 24004;
constexpr int CM_PAGE_PW5X = 24005;
constexpr int CM_EXIT = 24310;
constexpr int CM_EDITUNDO = 24321;
constexpr int CM_EDITCUT = 24322;
constexpr int CM_EDITCOPY = 24323;
constexpr int CM_EDITPASTE = 24324;
constexpr int CM_EDITDELETE = 24325;
constexpr int CM_EDITCLEAR = 24326;
constexpr int CM_NEWWINDOW = 24331;
constexpr int CM_FILEOPEN = 24332;
constexpr int CM_FILESAVE = 24333;
constexpr int CM_FILESAVEAS = 24334;
constexpr int CM_FILEREVIEW = 24335;
constexpr int CM_FILEREVERT = 24336;
constexpr int CM_FILECLOSE = 24339;
// The files opened last, as the File menu lists them (1 to 4).
constexpr int CM_FILE_RECENT1 = 24341;
constexpr int CM_FILE_RECENT4 = 24344;
constexpr int CM_SEARCH = 24350;
constexpr int CM_EDITFIND = 24351;
constexpr int CM_EDITREPLACE = 24352;
constexpr int CM_EDITFINDNEXT = 24353;
// The program's own commands of the Edit menu: Redo, resets to the
// defaults, the highlight of settings not at their defaults. Undo is
// CM_EDITUNDO, Find Setting CM_EDITFIND.
constexpr int CM_EDITREDO = 24360;
constexpr int CM_EDITRESET = 24361;
constexpr int CM_EDITRESETPAGE = 24362;
constexpr int CM_EDITHIGHLIGHT = 24363;
constexpr int CM_HELP = 24380;
constexpr int CM_HELPCONTENTS = 24381;
constexpr int CM_HELPUSING = 24382;
constexpr int CM_HELPABOUT = 24389;
constexpr int CM_PAGE_APPTABLE = 24600;
// The next and the previous page, in the tool box's order (Ctrl+PgDn,
// Ctrl+PgUp).
constexpr int CM_PAGE_NEXT = 24610;
constexpr int CM_PAGE_PREVIOUS = 24611;
constexpr int CM_PAGE_TITLE = 25000;
constexpr int CM_PAGE_DIALOG = 25001;

// Strings that are not command hints.
constexpr int IDS_EDIT_OPERATIONS = 24320;
constexpr int IDS_INDICATORS = 32530;
constexpr int IDS_TITLE_NOFIELDS = 32540;
constexpr int IDS_PATH_MISSING = 32541;

// Menus and accelerator tables.
constexpr int IDM_MAIN = 100;
constexpr int IDA_MAIN = 1;
inline constexpr const char* IDA_MAIN_NAME = "MDI_MENU";

// Dialogs: the pages, the calling-application dialog, Review Changes,
// About.
constexpr int IDD_PW60 = 20;
constexpr int IDD_GENERAL = 21;
constexpr int IDD_CALLINGAPP = 22;
constexpr int IDD_APPTABLE = 23;
constexpr int IDD_PW5X = 24;
constexpr int IDD_MSWORD = 25;
constexpr int IDD_TITLE = 26;
constexpr int IDD_DIALOGBOXES = 27;
constexpr int IDD_REVIEW = 28;
constexpr int IDD_FINDSETTING = 29;
constexpr int IDD_ABOUT = 22000;

// Bitmaps: tool box glyphs (32 x 32).
constexpr int IDB_TOOL_PW5X = 24007;
constexpr int IDB_TOOL_GENERAL = 24008;
constexpr int IDB_TOOL_MSWORD = 24009;
constexpr int IDB_TOOL_PW60 = 24010;
constexpr int IDB_TOOL_TITLE = 24011;
constexpr int IDB_TOOL_DIALOG = 24012;
constexpr int IDB_TOOL_APPTABLE = 24601;
// Control bar glyphs (20 x 20), numbered like their commands.
constexpr int IDB_BAR_EXIT = CM_EXIT;
constexpr int IDB_BAR_CUT = CM_EDITCUT;
constexpr int IDB_BAR_COPY = CM_EDITCOPY;
constexpr int IDB_BAR_PASTE = CM_EDITPASTE;
constexpr int IDB_BAR_OPEN = CM_FILEOPEN;
constexpr int IDB_BAR_SAVE = CM_FILESAVE;
constexpr int IDB_BAR_HELP = CM_HELPCONTENTS;
constexpr int IDB_BAR_REVIEW = CM_FILEREVIEW;
// The program's pictures: the icon's image and the About emblem (66 x 66).
constexpr int IDB_PROGRAM_ICON = 1001;
constexpr int IDB_ABOUT = 26000;
// Beside a path whose file is not on this machine (16 x 16).
constexpr int IDB_PATH_WARNING = 26001;

// Icons and cursors.
constexpr int IDI_PROGRAM = 1001;
constexpr int IDCUR_HELP = 24000;
inline constexpr const char* IDCUR_HAND_NAME = "VMHandCursor";  // known by name only

// Controls shared by several dialogs.
constexpr int IDC_STATIC = -1;
constexpr int IDC_BROWSE = 104;
constexpr int IDC_HELPBUTTON = 998;

// Dialog Boxes page (27).
constexpr int IDC_TESTDIALOG = 106;
constexpr int IDC_RADIO_NEWDLG = 203;
constexpr int IDC_RADIO_SAVEASDLG = 204;
constexpr int IDC_RADIO_OPENDLG = 205;
constexpr int IDC_CHK_SAVEVERSION = 304;
constexpr int IDC_CHK_CURRENT = 305;
constexpr int IDC_CHK_OPENNONPRO = 306;
constexpr int IDC_CHK_NEWNONPRO = 307;
constexpr int IDC_CHK_TEMPLATE = 308;
constexpr int IDC_CHK_NEWCOPY = 309;
constexpr int IDC_CHK_NEWLATER = 310;
constexpr int IDC_CHK_NEWNOW = 311;
constexpr int IDC_CHK_SAVECOPY = 312;
constexpr int IDC_CHK_SAVENEW = 313;
constexpr int IDC_CHK_DOCNUM = 314;
constexpr int IDC_CHK_RESULTS = 315;
constexpr int IDC_CHK_FULLTEXT = 316;
constexpr int IDC_CHK_PROFILESEARCH = 317;
constexpr int IDC_CHK_WORKLIST = 318;
constexpr int IDC_GRP_AVAILOPS = 604;
constexpr int IDC_GRP_DIALOGS = 605;

// General page (21).
constexpr int IDC_GENERAL_DEFAULT = 105;  // off-page default button that swallows Enter
constexpr int IDC_CHK_AUTOLOAD = 300;
constexpr int IDC_CHK_NONPROFILED = 301;
constexpr int IDC_CHK_HOMEDEFAULT = 302;
constexpr int IDC_CHK_ONOFFMESSAGE = 303;
constexpr int IDC_GRP_OPTIONS = 603;

// Application Table page (23).
constexpr int IDC_ADDAPP = 100;
constexpr int IDC_REMOVEAPP = 101;
constexpr int IDC_EDITAPP = 102;
constexpr int IDC_RADIO_PROMPTUSER = 200;
constexpr int IDC_RADIO_OPENPROFILE = 201;
constexpr int IDC_RADIO_OPENCALLER = 202;
constexpr int IDC_LIST_APPS = 500;
constexpr int IDC_GRP_OPENACTION = 602;
constexpr int IDC_EDIT_APPCODE = 700;
constexpr int IDC_EDIT_KEYSTROKES = 701;
constexpr int IDC_LBL_KEYSTROKES = 804;
constexpr int IDC_LBL_APPCODE = 805;

// Calling-application dialog (22).
constexpr int IDC_EDIT_CALLERNAME = 700;

// MS Word page (25).
constexpr int IDC_RADIO_HEADER = 200;
constexpr int IDC_RADIO_FOOTER = 201;
constexpr int IDC_RADIO_NEITHER = 202;
constexpr int IDC_CHK_USEDOCTYPE = 300;
constexpr int IDC_CHK_SAVENORMAL = 301;
constexpr int IDC_GRP_WORDHF = 602;
constexpr int IDC_EDIT_WORDFILE = 700;
constexpr int IDC_LBL_WORDFILE = 805;

// Penwright 6.0 page (20).
constexpr int IDC_GRP_DOCCOMPARE = 602;
constexpr int IDC_EDIT_PW6COMPARERITE = 700;

// Penwright 5.x page (24).
constexpr int IDC_LIST_EVENTS = 500;
constexpr int IDC_GRP_MACROS = 602;
constexpr int IDC_EDIT_PW5COMPARERITE = 700;
constexpr int IDC_EDIT_MACROFILE = 701;
constexpr int IDC_LBL_PW5COMPARERITE = 804;
constexpr int IDC_LBL_MACROFILE = 805;

// Title Bars page (26).
constexpr int IDC_INSERTFIELD = 103;
constexpr int IDC_DEFAULTTITLES = 108;
constexpr int IDC_ARROW_PROFILED_RIGHT = 400;
constexpr int IDC_ARROW_NONPROFILED_LEFT = 401;
constexpr int IDC_ARROW_NONPROFILED_RIGHT = 402;
constexpr int IDC_ARROW_PROFILED_LEFT = 403;
constexpr int IDC_LIST_FIELDS = 501;
constexpr int IDC_FRAME_PROFILED = 700;
constexpr int IDC_FRAME_NONPROFILED = 701;
constexpr int IDC_FRAME_SPARE = 702;
constexpr int IDC_FRAME_PROFILED_OUTER = 703;
constexpr int IDC_FRAME_NONPROFILED_OUTER = 704;
constexpr int IDC_LBL_AVAILFIELDS = 800;
constexpr int IDC_LBL_TITLENONPRO = 801;
constexpr int IDC_LBL_TITLEPROFILED = 802;
constexpr int IDC_LBL_PREVIEW_PROFILED = 806;
constexpr int IDC_LBL_PREVIEW_NONPROFILED = 807;

// About dialog (22000).
constexpr int IDC_ABOUT_SECONDTEXT = 22002;
constexpr int IDC_ABOUT_VERSION = 22003;  // the program's name and version

// Review Changes (28).
constexpr int IDC_REVIEW_LINES = 500;
constexpr int IDC_REVIEW_HEADING = 800;
constexpr int IDC_REVIEW_NOTE = 801;

// Find Setting (29).
constexpr int IDC_LIST_FINDMATCHES = 500;
constexpr int IDC_EDIT_FINDWHAT = 700;
constexpr int IDC_LBL_FINDWHAT = 800;
constexpr int IDC_LBL_FINDMATCHES = 801;
constexpr int IDC_LBL_FINDCOUNT = 802;

}  // namespace ids
