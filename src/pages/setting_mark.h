#pragma once
// The mark beside a control of a page: a narrow bar just left of it (as tall
// as a line, or as the whole control where that is a list), in the
// highlight colour while the control's setting is changed since the load (a
// save would write it), in amber (framing the other colour when both hold)
// while it differs from its default and the user asked to see that (Edit >
// Highlight Settings Not at Default); hidden otherwise, and while its
// control is.
// It takes no input and is nothing a screen reader meets: the control's
// description says the same ("changed", "not the default").
#include <string>

#include "platform/window/window.h"

class vmSettingMark : public TWindow {
 public:
  static constexpr int kWidth = 5;
  static constexpr int kHeight = 14;
  // How far left of its control the bar stands.
  static constexpr int kGap = 3;
  // The frame of a setting not at its default.
  static constexpr TColorRef kNotDefaultColor = RGB(230, 140, 0);

  // A child of page beside its control.
  vmSettingMark(TWindow* page, int control);

  void SetState(bool changed, bool notDefault);
  bool Changed() const { return changed_; }
  bool NotDefault() const { return notDefault_; }
  // Whether it shows now.
  bool IsShown() const { return shown_; }
  int Control() const { return control_; }
  // Placed beside the control and shown with it.
  void Follow();

  // What a screen reader reads of the state: "changed", "not the default",
  // both, or nothing.
  std::string Spoken() const;

  void Paint(TDC& dc, bool erase, TRect& rect) override;

 protected:
  void SetupWindow() override;

 private:
  int control_;
  bool changed_ = false;
  bool notDefault_ = false;
  bool shown_ = false;
};
