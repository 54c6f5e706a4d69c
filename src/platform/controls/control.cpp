/*
 * Fills in a control's attributes from code or from a dialog template, and reports its events to
 * the parent as WM_COMMAND.
 */
#include "platform/controls/control.h"

#include "platform/base/resource_types.h"

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
                   TModule* module)
    : TWindow(parent, title, module) {
  Attr.Id = id;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Style = WS_CHILD | WS_VISIBLE;
  SetBkgndSysColor(-1);
}

// Place and text stay unset here; ApplyTemplate supplies them before the dialog creates its
// windows.
TControl::TControl(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module), resourceBound_(true) {
  Attr.Id = resourceId;
  Attr.Style = WS_CHILD | WS_VISIBLE;
  SetBkgndSysColor(-1);
}

void TControl::ApplyTemplate(const TDialogItemTemplate& item, const TRect& pixels) {
  Attr.Id = item.id;
  // WS_CHILD is added even when the template's style omits it; all other style bits come from the
  // template.
  Attr.Style = item.style | WS_CHILD;
  Attr.X = pixels.left;
  Attr.Y = pixels.top;
  Attr.W = pixels.Width();
  Attr.H = pixels.Height();
  SetClassName(item.className ? item.className : "");
  SetWindowText(item.text ? item.text : "");
}

void TControl::NotifyParent(unsigned code) {
  // A control without a parent sends nothing. The id travels in 16 bits, so an id of -1 reaches
  // the parent as 65535.
  if (TWindow* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKELONG(std::uint16_t(Attr.Id), std::uint16_t(code)),
                        reinterpret_cast<LPARAM>(this));
}
