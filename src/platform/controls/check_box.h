#pragma once
// An automatic check box: a click (mouse or Space) ticks or clears it and
// sends BN_CLICKED; the program's SetCheck sends nothing.
#include "platform/controls/button.h"

class TCheckBox : public TButton {
 public:
  TCheckBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
            TModule* module = nullptr);
  TCheckBox(TWindow* parent, int resourceId, TModule* module = nullptr);

  void Check() { SetCheck(BF_CHECKED); }
  void Uncheck() { SetCheck(BF_UNCHECKED); }
  void Toggle() { SetCheck(GetCheck() == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED); }
  // BF_UNCHECKED or BF_CHECKED; kept before the window exists.
  int GetCheck() const;
  virtual void SetCheck(int state);

 protected:
  TWidgetPeer* MakePeer() override;

 private:

  int state_ = BF_UNCHECKED;
};
