#pragma once
// Base of the controls. A control is made either by code, with its id,
// text and placement in its parent's client coordinates, or bound to the
// control of the parent dialog's template with that id; a bound control
// takes the template's style, text and placement when the dialog is created.
#include "platform/window/window.h"

struct TDialogItemTemplate;

class TControl : public TWindow {
 public:
  TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
           TModule* module = nullptr);
  TControl(TWindow* parent, int resourceId, TModule* module = nullptr);

  bool IsResourceBound() const { return resourceBound_; }
  // Layer: takes over a template control, already converted to pixels.
  void ApplyTemplate(const TDialogItemTemplate& item, const TRect& pixels);
  // Sends WM_COMMAND(id, code) with this control to the parent.
  void NotifyParent(unsigned code);

 private:
  bool resourceBound_ = false;
};
