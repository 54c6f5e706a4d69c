#pragma once
// Sections, keys and defaults of the settings file, named once.
#include <array>

namespace vm_keys {

inline constexpr char kIntegration[] = "Integration";
inline constexpr char kPenwright6[] = "PWWIN 6.0";
inline constexpr char kPenwright5[] = "PW Integration";
inline constexpr char kWord[] = "MS Word";
inline constexpr char kAppTable[] = "AppTable";

inline constexpr char kOpenButtons[] = "OpenButtons";
inline constexpr char kNewButtons[] = "NewButtons";
inline constexpr char kSaveAsButtons[] = "SaveAsButtons";

inline constexpr char kTitleProfiled[] = "TitleProfiled";
inline constexpr char kTitleNonProfiled[] = "TitleNonProfiled";
inline constexpr char kDefaultTitleProfiled[] = "%D\\%N-%V %M";
inline constexpr char kDefaultTitleNonProfiled[] = "%P%F Non-Profiled";

inline constexpr char kAutoLoad[] = "AutoLoad";
inline constexpr char kOdmNonProfiled[] = "ODMNonProfiled";
inline constexpr char kDefaultHomeDs[] = "DefaultHomeDS";
inline constexpr char kOnOffMessage[] = "OnOffMessage";

inline constexpr char kCompareRite[] = "CompareRite";
inline constexpr char kDocCompare[] = "DocCompare";

inline constexpr char kUseDocType[] = "UseDocType";
inline constexpr char kHeaderFooterPath[] = "Header/Footer-path";
inline constexpr char kHeaderFooter[] = "Header/Footer";
inline constexpr char kSaveNormal[] = "SaveNormal";

inline constexpr char kYes[] = "YES";
inline constexpr char kNo[] = "NO";
inline constexpr char kHeader[] = "HEADER";
inline constexpr char kFooter[] = "FOOTER";
inline constexpr char kNeither[] = "NEITHER";
inline constexpr char kEmpty[] = "";

// A key list that starts with this name is not a table.
inline constexpr char kBogusKey[] = "BOGUS";
inline constexpr char kDefaultAppValue[] = "APP,%FO,PROMPT";

// Macro event k takes its name from host text kFirstEventText + k and its
// macro file from kMacroEventKeys[k].
inline constexpr int kFirstEventText = 63;
inline constexpr auto kMacroEventKeys = std::to_array<const char*>({
    "FileOpen",  "FileNew",         "FileManager",    "FileFind",
    "FileClose", "FileExit",        "FileRetrieveNew", "FileRetrieveIn",
    "FileSaveAsClose", "FileSaveAsOpen", "FileSaveBlock", "FileSaveDoc"});

// Values are read through a buffer of this size: at most 255 characters.
inline constexpr int kValueBuffer = 256;
// First size tried for a section's key list; the list grows past it.
inline constexpr int kKeyListBuffer = 5012;

}  // namespace vm_keys
