/*
 * Turns a text number into the fixed English string shown for it: menu items, control captions,
 * messages, status bar hints, title field codes and sample values. The strings sit in one constant
 * table ordered by number; a compile-time check proves the order, and the lookup relies on it for
 * a binary search. A number without an entry gives a null pointer. The table is built at compile
 * time and never written, so a lookup needs no set-up call, keeps no state between calls and can
 * run from several threads at once.
 */
#include "host_texts.h"

#include <algorithm>
#include <array>

namespace {

// One row of the table. Both members are plain constants, so the whole table can be constexpr and
// the order check can read it while compiling. A new text means a new row at the place its number
// dictates, not at the end of the group it belongs to by subject.
struct HostText {
  // The key of the search, from 0 to 65535; a larger constant in a row would not compile, because
  // braces refuse the narrowing. Some numbers are tied to each other: title field k, counted from
  // 0, has its description at 3500 + 2k, its code at 3501 + 2k and its sample value at 4100 + k.
  // For k = 3 these are 3506 "Document Name", 3507 "%M" and 4103 "Lease agreement". A field added
  // or moved in one range therefore has to be added or moved in the other.
  std::uint16_t number;
  // Points to a string literal, which lives as long as the program. The text is stored raw: the
  // \\t before a shortcut is a backslash and a letter t, two characters and not a tab, and 4032,
  // 4035 and 4056 still hold their %s or %d. The percent signs in 3501 to 3524 are data instead,
  // so those texts must not be used as printf formats.
  const char* text;
};

// Window and control texts must stay within 119 characters, menu texts within
// 127, hints within 255 (and the Configure menu's hints within the status
// bar's hint pane beside the four lock panes: about 280 pixels at 10 points); the dialog and message texts within the buffers their
// callers give (3400: 127, 3905: 99, 3906: 39).
constexpr HostText kTexts[] = {
    // Names of the Penwright 5.x macro events.
    {63, "File &Open"},
    {64, "File &New"},
    {65, "File &Manager"},
    {66, "File &Find"},
    {67, "File &Close"},
    {68, "File E&xit"},
    {69, "File &Retrieve New"},
    {70, "File Retrieve &In"},
    {71, "File Save &As (Close)"},
    {72, "File Save As (&Open)"},
    {73, "File Save &Block"},
    {74, "File Save &Document"},

    // Control, menu and page texts.
    {3000, "Dialogs"},
    {3001, "&Open"},
    {3002, "&New"},
    {3003, "&Save As"},
    {3004, "&Worklist"},
    {3005, "&Profile Search"},
    {3006, "&Full Text Search"},
    {3007, "Search &Results"},
    {3008, "Open Non-Profiled Doc&ument"},
    {3009, "&Document Number"},
    {3010, "Profile No&w"},
    {3011, "Profile &Later"},
    {3012, "&Copy Existing Profile"},
    {3013, "Non-Profiled &Document"},
    {3014, "Save as New &Document"},
    {3015, "Save as &Copy"},
    {3016, "Save as New &Version"},
    {3017, "&Replace Current Version"},
    {3018, "&Test Dialog"},
    {3019, "OK"},
    {3020, "Cancel"},
    {3021, "&Help"},
    {3022, "Available Operations"},
    {3023, "Title of &profiled documents:"},
    {3024, "Title of &non-profiled documents:"},
    {3025, "&Insert"},
    {3026, "Available &fields:"},
    {3027, "&File"},
    {3028, "&Open...\\tCtrl+O"},
    {3029, "Save &As..."},
    {3030, "&Close"},
    {3032, "&Configure"},
    {3033, "&Dialog Boxes"},
    {3034, "&Title Bars"},
    {3035, "&Help"},
    {3036, "&Contents"},
    {3037, "&How to Use Help"},
    {3038, "&About Integration Manager..."},
    {3039, "Version"},
    {3040, "&Save\\tCtrl+S"},
    {3041, "&Default"},
    {3042, "From Te&mplate"},
    {3043, "&General"},
    {3044, "&MS Word"},
    {3045, "Penwright &6.0"},
    // Also the Penwright 5.x page's caption, which shows no mnemonic.
    {3046, "Penwright &5.x"},
    {3047, "&Start Velmora with the application"},
    {3048, "Allow &non-profiled documents"},
    {3049, "Always use the &home library"},
    {3050, "&Display the integration on/off message"},
    {3051, "&CompareRite program:"},
    {3052, "Use &document types for new files"},
    {3053, "&Save changes to the Normal template"},
    {3054, "Header/Footer"},
    {3055, "&Header"},
    {3056, "&Footer"},
    {3057, "&Neither"},
    {3058, "F&ile:"},
    {3059, "&CompareRite program:"},
    {3060, "Macros"},
    {3061, "&Event:"},
    {3062, "&Macro file:"},

    // Page tool box captions.
    {3063, "&Dialog Boxes"},
    {3064, "&Title Bars"},
    {3065, "&General"},
    {3066, "&MS Word"},
    {3067, "&Penwright 6.0"},
    {3068, "P&enwright 5.x"},

    {3069, "E&xit"},
    {3070, "&Edit"},
    {3071, "Cu&t\\tShift+Del"},
    {3072, "&Copy\\tCtrl+Ins"},
    {3073, "&Paste\\tShift+Ins"},
    {3074, "&Browse..."},
    {3075, "Options"},
    {3076, "Document Comparison"},
    {3077, "&Application Table"},
    {3078, "&Application Table"},
    {3079, "&Calling applications:"},
    {3080, "Open Action"},
    {3081, "&Prompt the user"},
    {3082, "&Open the document profile"},
    {3083, "Open in the calling &application"},
    {3084, "&Edit..."},
    {3085, "A&dd..."},
    {3086, "&Remove"},
    {3087, "Appl&ication code:"},
    {3088, "&Keystrokes:"},
    {3089, "Calling application &name:"},

    // Messages of the program.
    {3400, "No settings file is open. Open a settings file first."},
    {3401, "The settings have been changed. Do you want to save the changes?"},

    // Fields that a document title can show: description, then code, ended
    // by the description "%%%%%%%%%%". No code is the start of another, since
    // the template reader tries the shortest code first.
    {3500, "Library"},
    {3501, "%D"},
    {3502, "Document Number"},
    {3503, "%N"},
    {3504, "Version"},
    {3505, "%V"},
    {3506, "Document Name"},
    {3507, "%M"},
    {3508, "Author"},
    {3509, "%A"},
    {3510, "Typist"},
    {3511, "%T"},
    {3512, "Document Type"},
    {3513, "%Y"},
    {3514, "Client"},
    {3515, "%C"},
    {3516, "Matter"},
    {3517, "%R"},
    {3518, "Application"},
    {3519, "%L"},
    {3520, "File Path"},
    {3521, "%P"},
    {3522, "File Name"},
    {3523, "%F"},
    {3524, "%%%%%%%%%%"},

    // Status bar hints.
    {3700, "Opens another settings file."},
    {3701, "Saves the changes to the settings file."},
    {3702, "Saves the settings under a new file name."},
    {3703, "Closes the settings file."},
    {3704, "Quits the Integration Manager."},
    {3705, "Chooses the buttons of Velmora's own dialogs."},
    {3706, "Sets the window titles of documents."},
    {3707, "Shows the contents of the help."},
    {3708, "Explains how to use the help."},
    {3709, "Shows information about the Integration Manager."},
    {3710, "Sets the general integration options."},
    {3711, "Sets the options for MS Word."},
    {3712, "Sets the comparison program for Penwright 6.0."},
    {3713, "Sets Penwright 5.x macros and CompareRite."},
    {3714, "Removes the selection and puts it on the Clipboard."},
    {3715, "Copies the selection to the Clipboard."},
    {3716, "Inserts the contents of the Clipboard."},
    // A dialog text rather than a hint: it stays within 119 characters.
    {3717, "Enter the program name of the application without its path or extension, "
           "for example EDITOR."},
    {3718, "Sets how calling applications open documents."},

    // Dialog captions and About texts.
    {3900, "Dialog Boxes"},
    {3901, "Title Bars"},
    {3902, "About Integration Manager"},
    {3903, "Settings editor for the Velmora integration"},
    {3904, "Velmora Integration Manager"},
    {3905, "Integration Manager"},
    {3906, "Save Settings"},
    {3907, "Sets how Velmora works with word processors and other applications."},
    {3908, "General"},
    {3909, "Penwright 6.0"},
    {3910, "MS Word"},
    {3911, "Penwright 5.x"},
    {3912, "Open Settings File"},
    {3913, "Calling Application"},

    // The editor's own messages.
    {4000, "Another program changed the settings file since it was loaded or saved:"},
    {4001, "Save anyway? Settings you did not change keep its values; everything else it wrote is kept."},
    {4002, "Settings File Changed"},
    {4003, "The backup of the settings file could not be written, so nothing was saved."},
    {4004, "A save changes only what you edit, but these lines change more than the edit once edited, or are left alone although they look like the editor's own:"},
    {4005, "Settings File"},
    {4006, "This file holds none of the editor's sections, so it may not be Velmora's settings file:"},
    {4007, "There is no settings file here yet:"},
    {4008, "The pages show the default settings; Save creates this file there."},
    {4009, "New Settings File"},
    // Review Changes.
    {4010, "Re&view Changes..."},
    {4011, "Shows what Save would change in the file."},
    {4012, "Review Changes"},
    {4013, "&Save"},
    {4014, "&Back"},
    {4015, "Saving would change these lines of"},
    {4016, "No changes: saving would leave the file exactly as it is."},
    {4017, "Saving would fail, and the file would stay as it is:"},
    {4018, "Another program changed the file since it was loaded. Save merges: the lines below are written into the file as it is now, and everything else that program wrote is kept."},
    // The path warning and the title previews.
    {4020, "This file does not exist on this machine."},
    {4021, "Shows as:"},
    // The recent files of the File menu.
    {4024, "Opens this settings file again."},
    // Undo and Redo, the resets, the highlight, Find Setting, Revert.
    {4030, "&Undo\\tCtrl+Z"},
    {4031, "Takes back the last change."},
    {4032, "&Undo %s\\tCtrl+Z"},
    {4033, "&Redo\\tCtrl+Y"},
    {4034, "Makes the change taken back last again."},
    {4035, "&Redo %s\\tCtrl+Y"},
    {4036, "Reset to &Default"},
    {4037, "Gives the setting with the keyboard its default: its line leaves the file."},
    {4038, "Reset P&age to Defaults"},
    {4039, "Gives every setting of this page its default."},
    {4040, "&Highlight Settings Not at Default"},
    {4041, "Marks each setting whose value is not its default."},
    {4042, "&Find Setting...\\tCtrl+F"},
    {4043, "Finds a setting by its name, key or help, on any page."},
    {4044, "&Revert to Saved"},
    {4045, "Drops every change and reads the file as it was last saved."},
    {4046, "Drop every change since the file was last saved, and read it again?"},
    {4047, "Revert to Saved"},
    {4048, "Modified"},
    {4049, "Find Setting"},
    {4050, "&Find:"},
    {4051, "&Matches:"},
    {4052, "&Show"},
    {4053, "Close"},
    {4054, "No setting matches."},
    {4055, "1 match"},
    {4056, "%d matches"},

    // A sample document's value of each title field, in the field list's
    // order, for the Title Bars page's previews.
    {4100, "ACCOUNTS"},
    {4101, "104233"},
    {4102, "2"},
    {4103, "Lease agreement"},
    {4104, "JSMITH"},
    {4105, "MJONES"},
    {4106, "MEMO"},
    {4107, "ACME"},
    {4108, "0042"},
    {4109, "EDITOR"},
    {4110, "C:\\DOCS\\"},
    {4111, "LEASE.DOC"},
};

// Being constexpr lets the assertion below evaluate it during compilation, so the check costs
// nothing at run time. It looks at the order alone; the length limits listed above the table are
// left to whoever edits a text.
constexpr bool IsSortedByNumber() {
  // The comparison is strict, so two neighbours with the same number still count as sorted. A
  // number used twice would compile, and the lookup would return the first of the two rows and
  // never reach the second. Each number therefore has to be kept unique by hand.
  return std::is_sorted(std::begin(kTexts), std::end(kTexts),
                        [](const HostText& a, const HostText& b) { return a.number < b.number; });
}
// A row out of place stops the build here. Without this, the binary search could discard the half
// that holds the row and report an existing text as absent, and only for some numbers.
static_assert(IsSortedByNumber(), "host texts are looked up by binary search");

}  // namespace

// Returns null for a number that has no row, so a caller must test the result before using it as a
// string. The pointer leads into the constant table's literals: it stays valid, and must be
// neither freed nor written through.
const char* FindHostText(std::uint16_t number) {
  // Finds the first row whose number is not below the wanted one, which need not be an exact
  // match. The comparison takes the row first and the number second, the order in which
  // lower_bound passes them.
  const auto found = std::lower_bound(
      std::begin(kTexts), std::end(kTexts), number,
      [](const HostText& entry, std::uint16_t wanted) { return entry.number < wanted; });
  // The end test has to come first, since the end position has no row to read. Asking for 5000
  // runs past the last row, 4111, and stops at that test. Asking for 3031, a gap in the table,
  // lands on row 3032, and the second test turns it down.
  if (found == std::end(kTexts) || found->number != number) return nullptr;
  return found->text;
}
