/*
 * Supplies dialog templates as constant tables, wrapped in a module that dialogs can be created
 * from by number, and a dialog class that logs chosen messages before handling them as usual. A
 * test owns the trace, passes it to one or more dialogs and searches it with Contains. The three
 * templates differ in kind: a popup with many control types, a child page and a small modal box.
 */
#pragma once
// A small module of dialog templates for the window system's tests, and a
// window that records the messages it gets.
#include <string>
#include <vector>

#include "platform/controls/dialog.h"
#include "platform/base/module.h"
#include "platform/base/resource_types.h"
#include "platform/base/window_constants.h"

namespace core_test {

constexpr int kSampleDialog = 100;
constexpr int kPageDialog = 101;
constexpr int kModalDialog = 102;

inline constexpr std::uint32_t kTab = WS_TABSTOP | WS_VISIBLE;

// The order of the rows matters. WS_GROUP on "&Open" starts a group that runs to the next
// WS_GROUP, on "&Work list", so 205, 203 and 204 are one set of radio buttons in which a tick on
// one clears the others.
inline constexpr TDialogItemTemplate kSampleItems[] = {
    {-1, "static", "&Name:", 8, 8, 40, 8, SS_LEFT | WS_VISIBLE},
    {700, "edit", "", 50, 6, 90, 12, ES_AUTOHSCROLL | WS_BORDER | kTab},
    {605, "button", "Kind", 8, 24, 70, 52, BS_GROUPBOX | WS_VISIBLE},
    {205, "button", "&Open", 14, 34, 60, 12, BS_AUTORADIOBUTTON | WS_GROUP | kTab},
    {203, "button", "&New", 14, 46, 60, 12, BS_AUTORADIOBUTTON | kTab},
    {204, "button", "Save &As", 14, 58, 60, 12, BS_AUTORADIOBUTTON | kTab},
    {300, "button", "&Work list", 86, 26, 70, 12, BS_AUTOCHECKBOX | WS_GROUP | kTab},
    {301, "button", "&Full text", 86, 40, 70, 12, BS_AUTOCHECKBOX | kTab},
    {500, "listbox", "", 86, 56, 70, 40, LBS_STANDARD | kTab},
    {805, "static", "Right", 8, 82, 70, 8, SS_RIGHT | WS_VISIBLE},
    {703, "BorShade", "", 8, 100, 148, 16, 0x8001 | WS_VISIBLE},
    {801, "BorStatic", "A & B", 12, 104, 100, 8, WS_VISIBLE},
    {106, "button", "&Test", 164, 6, 50, 14, BS_DEFPUSHBUTTON | kTab},
    {2, "button", "Cancel", 164, 24, 50, 14, BS_PUSHBUTTON | kTab},
};

// The default button's y of -30 puts it above the page's top edge, so it exists without being
// seen.
inline constexpr TDialogItemTemplate kPageItems[] = {
    {300, "button", "Option", 10, 10, 80, 12, BS_AUTOCHECKBOX | kTab},
    {105, "button", "Default", 1, -30, 50, 14, BS_DEFPUSHBUTTON | kTab},
};

// Ids 1 and 2 are the standard IDOK and IDCANCEL.
inline constexpr TDialogItemTemplate kModalItems[] = {
    {700, "edit", "", 10, 10, 100, 12, WS_BORDER | kTab},
    {1, "button", "OK", 120, 8, 50, 14, BS_DEFPUSHBUTTON | kTab},
    {2, "button", "Cancel", 120, 26, 50, 14, kTab},
};

inline constexpr std::uint32_t kPageStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_CLIPSIBLINGS;

inline constexpr TDialogTemplate kDialogs[] = {
    {kSampleDialog, "Sample", 10, 10, 222, 124, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
     "MS Sans Serif", 8, kSampleItems},
    {kPageDialog, "Page", 38, 92, 264, 123, kPageStyle, "MS Sans Serif", 8, kPageItems},
    {kModalDialog, "Modal", 20, 20, 180, 48, WS_POPUP | WS_CAPTION | DS_MODALFRAME, "MS Sans Serif", 8,
     kModalItems},
};

inline const TModule& Module() {
  // Function statics of an inline function are shared by all source files that include this
  // header, so they see one module. The resources are declared first because the module is built
  // from them.
  static const TResourceSet resources{kDialogs, {}, {}, {}, {}, {}, {}};
  static const TModule module("core_test", resources);
  return module;
}
// Dialog constructors take a non-const module pointer, hence the cast.
inline TModule* MutableModule() { return const_cast<TModule*>(&Module()); }

// Records messages as "name:id" (or the message number) in a shared trace.
class TRecordingDialog : public TDialog {
 public:
  // The trace is kept by reference and must outlive the dialog.
  TRecordingDialog(TWindow* parent, int resId, std::vector<std::string>& trace)
      : TDialog(parent, resId, MutableModule()), trace_(trace) {}

  bool DialogFunction(UINT msg, WPARAM w, LPARAM l) override {
    // The low word of w is the control id and the high word the notification code, so a click on
    // button 106, with code 0, is logged as "command:106:0". Logging comes before the base call,
    // so messages caused by the handling follow their cause.
    if (msg == WM_COMMAND)
      trace_.push_back("command:" + std::to_string(LOWORD(w)) + ":" + std::to_string(HIWORD(w)));
    if (msg == WM_SYSCOLORCHANGE) trace_.push_back("syscolorchange");
    return TDialog::DialogFunction(msg, w, l);
  }

 private:
  std::vector<std::string>& trace_;
};

// Matches whole entries, so "command:10" does not find "command:106:0".
inline bool Contains(const std::vector<std::string>& trace, const std::string& entry) {
  for (const std::string& e : trace)
    if (e == entry) return true;
  return false;
}

}  // namespace core_test
