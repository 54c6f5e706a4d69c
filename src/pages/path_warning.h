#pragma once
// The warning sign beside a path field whose file does not exist on this
// machine (common/path_check.h): a 16 x 16 picture (bitmap
// IDB_PATH_WARNING) right of the field's edit, shown only while the edit is
// enabled and its path names nothing here. The page calls Follow whenever
// the edit's text, place or enabled state may have changed.
// With the mouse on it the status bar says so (string IDS_PATH_MISSING, a
// text key), and so does its tool tip. It never stops a save, and it takes no input but the mouse's
// hint.
#include "platform/gadgets/gadget_window.h"
#include "common/path_check.h"

class vmPathWarning : public TGadgetWindow {
 public:
  static constexpr int kSize = 16;

  // A child of page beside its edit editId; hidden until a path is missing.
  vmPathWarning(TWindow* page, int editId, TModule* module = nullptr);

  // Places the sign beside the edit and looks at the edit's path.
  void Follow();
  vmPathState State() const { return state_; }
  bool IsShown() const { return shown_; }

  // The hint goes to the status bar of the frame the page lies in, and is
  // the sign's tool tip too.
  void SetHintCommand(int id) override;
  std::string GetTooltipText(int id) override;

 protected:
  void SetupWindow() override;

 private:
  void PlaceBeside(const TWindow& edit);
  void FindHintTarget();

  int editId_;
  vmPathState state_ = vmPathState::NotChecked;
  bool shown_ = false;
};
