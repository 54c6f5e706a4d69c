/*
 * Holds two constant tables that tie key names to host text numbers, and searches them from front
 * to back. FindTextKey turns a name into a number, trying the fixed table before the program's own
 * keys; ProgramTextFallback then turns such a number into its built-in text, looking at the second
 * table alone. The number 0 means both the end of the fixed table and an unknown name, so no real
 * key may use it.
 */
#include "host/text_key_table.h"

// Order matters: the first match wins, and the resources were written against
// this order.
namespace {

// Rows follow neither number nor name order (3040 stands between 3029 and 3030), so a binary
// search would miss keys. New rows belong before the closing null row, where FindTextKey stops. Of
// a key that occurs twice it reaches just the first row.
constexpr vmTextKey kTextKeys[] = {
    {"DM_CONFIGDLG", 3900},
    {"DP_DIALOGS", 3000},
    {"DP_OPENDLG", 3001},
    {"DP_NEWDLG", 3002},
    {"DP_SAVEASDLG", 3003},
    {"DP_WORKLIST", 3004},
    {"DP_PROFILESEARCH", 3005},
    {"DP_FULLTEXT", 3006},
    {"DP_RESULTS", 3007},
    {"DP_OPENNONPRO", 3008},
    {"DP_DOCNUM", 3009},
    {"DP_NEWNOW", 3010},
    {"DP_NEWLATER", 3011},
    {"DP_NEWCOPY", 3012},
    {"DP_NEWNONPRO", 3013},
    {"DP_SAVENEW", 3014},
    {"DP_SAVECOPY", 3015},
    {"DP_SAVEVERSION", 3016},
    {"DP_CURRENT", 3017},
    {"DP_TESTDIALOG", 3018},
    {"DP_OK", 3019},
    {"DP_CANCEL", 3020},
    {"DP_HELP", 3021},
    {"DP_AVAILOPS", 3022},
    {"DP_TITLEPROFILED", 3023},
    {"DP_TITLENONPRO", 3024},
    {"DP_INSERT", 3025},
    {"DP_AVAILFIELDS", 3026},
    {"F", 3027},
    {"DP_OPEN", 3028},
    {"DP_SAVEAS", 3029},
    {"DP_SAVE", 3040},
    {"DP_CLOSE", 3030},
    {"DP_EXIT", 3069},
    {"C", 3032},
    {"DP_DIALOG", 3033},
    {"DP_TITLE", 3034},
    {"H", 3035},
    {"DP_CONTENTS", 3036},
    {"DP_USINGHELP", 3037},
    {"DP_ABOUT", 3038},
    {"DP_VERSION", 3039},
    {"DP_DEFAULT", 3041},
    {"DP_TEMPLATE", 3042},
    {"DP_GENERAL", 3043},
    {"DP_MSWORD", 3044},
    {"DP_PW60", 3045},
    {"DP_PW5X", 3046},
    {"DP_AUTOVM", 3047},
    {"DP_ALLOWNONPRO", 3048},
    {"DP_ALWAYSHOME", 3049},
    {"DP_DISPLAYONOFF", 3050},
    {"DP_PW6COMPARERITE", 3051},
    {"DP_WORDDOCCREATE", 3052},
    {"DP_WORDSAVENORMAL", 3053},
    {"DP_WORDHFGROUP", 3054},
    {"DP_WORDHEADER", 3055},
    {"DP_WORDFOOTER", 3056},
    {"DP_WORDNEITHER", 3057},
    {"DP_WORDFILE", 3058},
    {"DP_PW5COMPARERITE", 3059},
    {"DP_PW5MACROSGROUP", 3060},
    {"DP_PW5EVENT", 3061},
    {"DP_PW5MACROFILE", 3062},
    {"DP_EXIT", 3069},
    {"E", 3070},
    {"DP_CUT", 3071},
    {"DP_COPY", 3072},
    {"DP_PASTE", 3073},
    {"DP_OPTIONS", 3075},
    {"DP_DOCCOMPARE", 3076},
    {"DP_BROWSE", 3074},
    {"DP_ICON_APPTABLE", 3077},
    {"DP_APPTABLE", 3078},
    {"DP_CALLINGAPP", 3079},
    {"DP_OPENACTIONGROUP", 3080},
    {"DP_PROMPTUSER", 3081},
    {"DP_OPENPROFILE", 3082},
    {"DP_OPENCALLER", 3083},
    {"DP_EDITBUTTON", 3084},
    {"DP_ADDBUTTON", 3085},
    {"DP_REMOVE", 3086},
    {"DP_APPCODE", 3087},
    {"DP_KEYSTROKES", 3088},
    {"DP_CALLERAPPNAME", 3089},
    {"DH_OPEN", 3700},
    {"DH_SAVE", 3701},
    {"DH_SAVEAS", 3702},
    {"DH_CLOSE", 3703},
    {"DH_EXIT", 3704},
    {"DH_CONFIGDLG", 3705},
    {"DH_CONFIGTITLE", 3706},
    {"DH_CONTENTS", 3707},
    {"DH_USINGHELP", 3708},
    {"DH_ABOUT", 3709},
    {"DH_CUT", 3714},
    {"DH_COPY", 3715},
    {"DH_PASTE", 3716},
    {"DH_GENERAL", 3710},
    {"DH_MSWORD", 3711},
    {"DH_PW60", 3712},
    {"DH_PW5X", 3713},
    {"DH_APPTABLEHELP", 3718},
    {"DH_APPNAMEHELP", 3717},
    {"DM_CONFIGDLG", 3900},
    {"DM_TITLEDLG", 3901},
    {"DM_ABOUTMGR", 3902},
    {"DM_APPDESC", 3903},
    {"DM_COPYRIGHT", 3907},
    {"DM_GENERAL", 3908},
    {"DM_PW60", 3909},
    {"DM_MSWORD", 3910},
    {"DM_PW5X", 3911},
    {"DM_CALLINGAPP", 3913},
    {nullptr, 0},
};

// There is no end row here: the loops run over the whole span, so each row needs a key that is not
// null. Numbers must differ too, or ProgramTextFallback would return the earlier row's text.
constexpr vmProgramTextKey kProgramTextKeys[] = {
    {"DP_REVIEW", 4010, "[?]Re&view Changes..."},
    {"DH_REVIEW", 4011, "[?]Shows what Save would change in the file."},
    {"DM_REVIEW", 4012, "[?]Review Changes"},
    {"DP_REVIEWSAVE", 4013, "[?]&Save"},
    {"DP_REVIEWBACK", 4014, "[?]&Back"},
    {"DH_PATHMISSING", 4020, "[?]This file does not exist on this machine."},
    {"DH_RECENTFILE", 4024, "[?]Opens this settings file again."},
};

}  // namespace

// This span includes the closing null row, so its size is one more than the number of rows with a
// key.
const std::span<const vmTextKey> TextKeyTable = kTextKeys;
const std::span<const vmProgramTextKey> ProgramTextKeyTable = kProgramTextKeys;

// For example, 4013 gives "[?]&Save", while 3040, a number of the fixed table, gives null.
const char* ProgramTextFallback(std::uint16_t number) {
  for (const vmProgramTextKey& entry : ProgramTextKeyTable)
    if (entry.number == number) return entry.fallback;
  return nullptr;
}

std::uint16_t FindTextKey(std::string_view name) {
  for (const vmTextKey& entry : TextKeyTable) {
    // The end row has to be caught before the comparison, since comparing a string_view with a
    // null pointer is undefined.
    if (entry.number == 0) break;
    // "DP_SAVE" passes over "DP_SAVEASDLG" and "DP_SAVEAS" and gets 3040.
    if (name == entry.key) return entry.number;
  }
  for (const vmProgramTextKey& entry : ProgramTextKeyTable)
    if (name == entry.key) return entry.number;
  return 0;
}
