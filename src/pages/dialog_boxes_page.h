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
  // settings: the group the page shows, the settings model's.
  vmConfigDialogDlg(TWindow* parent, vmDialogBoxesSettings& settings, TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  void StoreControls() override;
  // The ticked dialog-kind radio button: Save As, else New, else preset (Open).
  int FocusControlId(int preset) const override;
  // A mask shows with its kind chosen.
  void Reveal(const vmFixedSetting* setting, int control) override;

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
  void CmTestDialog();
  // A box of a kind was clicked.
  void CmKindBox(int id);

  vmDialogBoxesSettings& settings;

 protected:
  // Settings to controls, in the Open kind.
  void FillPage() override;
  // The kind chosen.
  void KeepView() override;
  void RestoreView() override;
  // Each kind's radio button and boxes show its mask.
  std::span<const vmSettingControl> SettingControls() const override;

 private:
  // Shows kind's boxes with its radio button ticked.
  void ChooseKind(vmDialogKind kind);
  // Whether a box of kind worth boxValue shows ticked for mask (-1: every
  // button).
  static bool BoxShows(vmDialogKind kind, std::int16_t mask, std::int16_t boxValue);
  void FillKind(vmDialogKind kind, std::int16_t mask);
  // The ticks of kind into mask, unless they are the ones the mask filled
  // in shows: then the mask filled in.
  void StoreKind(vmDialogKind kind, std::int16_t& mask) const;
  // The kind whose radio button is ticked; Open when none is.
  vmDialogKind ChosenKind() const;

  vmDialogKind keptKind_ = vmDialogKind::Open;
  // The masks the boxes were filled from, by kind.
  std::int16_t filled_[4] = {};
};
