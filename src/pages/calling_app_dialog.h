#pragma once
// The modal dialog that asks for a calling application's name (dialog
// resource 22). The caller points name at its string before running it; the
// edit starts with that text, OK copies the edit back (at most kNameLength
// characters) and ends with IDOK, Cancel ends with IDCANCEL and leaves the
// name alone. Browse puts the full path of a program file into the edit.
#include "pages/vm_dialog.h"
#include "settings/vm_string.h"

class TEdit;

class vmCallingAppDlg : public vmDialog {
 public:
  // What the user may type, and what OK takes from the edit.
  static constexpr int kTextLimit = 127;
  static constexpr int kNameLength = 254;

  explicit vmCallingAppDlg(TWindow* parent, TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  void SetupWindow() override;

  void CmOk();
  void CmCancel();
  void CmBrowse();

  vmString* name = nullptr;

 private:
  TEdit* nameEdit_;
};
