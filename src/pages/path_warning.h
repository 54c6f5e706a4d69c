#pragma once
// The warning sign beside a path field whose file does not exist on this
// machine (settings/path_check.h): a 16 x 16 picture (bitmap
// IDB_PATH_WARNING) that is shown only while the path names nothing here.
// With the mouse on it the status bar says so (string IDS_PATH_MISSING, a
// text key). It never stops a save, and it takes no input but the mouse's
// hint.
#include <string_view>

#include "platform/gadgets/gadget_window.h"
#include "settings/path_check.h"

class vmPathWarning : public TGadgetWindow {
 public:
  static constexpr int kSize = 16;

  // A child of page, placed by PlaceBeside; hidden until a path is missing.
  explicit vmPathWarning(TWindow* page, TModule* module = nullptr);

  // Looks at path and shows or hides the sign.
  void Check(std::string_view path);
  vmPathState State() const { return state_; }
  bool IsShown() const { return state_ == vmPathState::Missing; }

  // Right of control, a gap from it, centred on its height; control is a
  // sibling (same parent), placed in that parent's client coordinates.
  void PlaceBeside(const TWindow& control);

  // The hint goes to the status bar of the frame the page lies in.
  void SetHintCommand(int id) override;

 protected:
  void SetupWindow() override;

 private:
  vmPathState state_ = vmPathState::NotChecked;
};
