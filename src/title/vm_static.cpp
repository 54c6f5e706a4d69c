/*
 * Gives the control a grey background and passes keyboard focus on to the box it holds, if any.
 */
#include "title/vm_static.h"

#include "title/code_edit_box.h"
#include "title/editor_colors.h"

vmStatic::vmStatic(TWindow* parent, int resourceId, int textLimit) : TStatic(parent, resourceId, textLimit) {
  SetBkgndColor(kEditorGrey);
}

vmStatic::vmStatic(TWindow* parent, int id, const char* text, const TRect& place, int textLimit)
    : TStatic(parent, id, text, place.left, place.top, place.Width(), place.Height(), textLimit) {
  SetBkgndColor(kEditorGrey);
}

void vmStatic::SetupWindow() {
  TStatic::SetupWindow();
  // The style is read from heldBox here, so the box must be assigned before the window is set up.
  if (heldBox) Attr.Style |= WS_TABSTOP;
}

LRESULT vmStatic::DefWindowProc(UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_SETFOCUS && heldBox && heldBox->FirstGadget()) {
    heldBox->FocusAtCaret();
    return 0;
  }
  return TStatic::DefWindowProc(msg, w, l);
}
