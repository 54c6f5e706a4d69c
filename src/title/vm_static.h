#pragma once
// A static control on the editor's light grey: the frames that hold the
// template boxes and the Title Bars page's labels. A frame that holds a box
// passes the focus it gets (by Tab, or as the page is shown) into the box.
#include "platform/controls/static.h"

class vmCodeEditBox;

class vmStatic : public TStatic {
 public:
  vmStatic(TWindow* parent, int resourceId, int textLimit);
  vmStatic(TWindow* parent, int id, const char* text, const TRect& place, int textLimit);

  // The box the frame holds; the frame is then a tab stop, whatever its
  // template says.
  vmCodeEditBox* heldBox = nullptr;

 protected:
  void SetupWindow() override;
  LRESULT DefWindowProc(UINT msg, WPARAM w, LPARAM l) override;
};
