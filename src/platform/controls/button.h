#pragma once
// A push button (BS_PUSHBUTTON, BS_DEFPUSHBUTTON) or an owner-drawn button
// (BS_OWNERDRAW: its parent draws it on WM_DRAWITEM). A click, by mouse or
// by Space, sends BN_CLICKED to the parent.
#include "platform/controls/control.h"
#include "platform/controls/owner_draw.h"

class TButton : public TControl {
 public:
  TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault = false,
          TModule* module = nullptr);
  TButton(TWindow* parent, int resourceId, TModule* module = nullptr);

  // Layer: the user clicked it (mouse, Space, its mnemonic): a check box
  // toggles, and the parent gets BN_CLICKED.
  virtual void ClickedByUser();
  // A push button becomes the default one (BS_DEFPUSHBUTTON, drawn so) or
  // a plain one (BS_PUSHBUTTON); TDialog::SetDefaultId sets it.
  void SetDefaultStyle(bool isDefault);

 protected:
  TWidgetPeer* MakePeer() override;
};
