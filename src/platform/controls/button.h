#pragma once
// A push button (BS_PUSHBUTTON, BS_DEFPUSHBUTTON) or an owner-drawn button
// (BS_OWNERDRAW: its parent draws it on WM_DRAWITEM). A click, by mouse or
// by Space, sends BN_CLICKED to the parent.
#include "platform/controls/control.h"

class TDC;

// WM_DRAWITEM: lParam points to it; valid during the message.
struct TDrawItemStruct {
  unsigned CtlType = 0;     // ODT_BUTTON
  unsigned CtlID = 0;
  unsigned itemAction = 0;  // ODA_DRAWENTIRE
  unsigned itemState = 0;   // ODS_SELECTED, ODS_DISABLED, ODS_FOCUS
  TWindow* hwndItem = nullptr;
  TDC* hDC = nullptr;
  TRect rcItem;
};

class TButton : public TControl {
 public:
  TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault = false,
          TModule* module = nullptr);
  TButton(TWindow* parent, int resourceId, TModule* module = nullptr);

  // Layer: the user clicked it (mouse, Space, its mnemonic): a check box
  // toggles, and the parent gets BN_CLICKED.
  virtual void ClickedByUser();

 protected:
  TWidgetPeer* MakePeer() override;
};
