#pragma once
// The Dialog Boxes page: which buttons the host's Open, New and Save As
// dialogs offer (dialog resource 27). One set of check boxes is shown at a
// time, for the kind chosen with the radio buttons; Test Dialog shows the
// host's dialog of that kind with the buttons ticked at that moment.
//
// A mask of -1 means every button of its kind. Filling ticks a box when the
// mask holds any bit of the box's value; storing adds the values of the
// ticked boxes, so bits no box stands for are dropped, and a kind with no box
// ticked is stored as its all-buttons mask.
#include <cstdint>

#include "pages/cfg_window.h"
#include "settings/dialog_boxes_settings.h"

// The kinds of the host's dialogs, by the codes the host's test dialog takes.
enum class vmDialogKind : std::uint16_t { Open = 1, SaveAs = 2, New = 3 };

class vmConfigDialogDlg : public vmCfgWindow {
 public:
  explicit vmConfigDialogDlg(TWindow* parent, TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  bool DialogFunction(UINT msg, WPARAM w, LPARAM l) override;
  void SetupWindow() override;
  // Settings to controls, in the Open kind; sets isFilled. Filling never
  // marks the page changed.
  void FillControls() override;
  void StoreControls() override;
  bool IsModified() const override { return isModified != 0; }
  void SetModified(bool modified) override { isModified = modified ? 1 : 0; }

  // The mask of the ticked boxes of kind; the all-buttons mask when none is
  // ticked.
  std::int16_t ComputeKindMask(vmDialogKind kind) const;
  // Shows the boxes of kind and hides the other two sets.
  void ShowKindSet(vmDialogKind kind);
  // Every button of kind: the sum of its boxes' values.
  static std::int16_t AllButtonsMask(vmDialogKind kind);

  // Command handlers.
  void CmOpenKind() { ShowKindSet(vmDialogKind::Open); }
  void CmNewKind() { ShowKindSet(vmDialogKind::New); }
  void CmSaveAsKind() { ShowKindSet(vmDialogKind::SaveAs); }
  void CmOk() { CloseWindow(IDOK); }
  void CmTestDialog();

  vmDialogBoxesSettings settings;
  std::int16_t isModified = 0;

 private:
  void FillKind(vmDialogKind kind, std::int16_t mask);
};
