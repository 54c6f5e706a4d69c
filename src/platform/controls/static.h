#pragma once
// A static control: text left, centred or right aligned, wrapped at words;
// "&" underlines the next letter unless SS_NOPREFIX (class "BorStatic" never
// does). Class "BorShade" is a recessed frame panel instead of text. Before
// painting, the parent gets WM_CTLCOLORSTATIC (wParam the TDC*, lParam this
// control): it may set the text and background colours on the context and
// answer a TBrush* to paint the background with (0: none).
// A static takes no mouse input unless it has child windows; the parent gets
// the mouse instead. A static made with WS_POPUP instead of WS_CHILD is a
// window of its own, in screen coordinates; one bound to a template control
// takes the template's style.
#include <string>

#include "platform/controls/control.h"

class TStatic : public TControl {
 public:
  TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int textLimit = 0,
          TModule* module = nullptr);
  TStatic(TWindow* parent, int resourceId, int textLimit = 0, TModule* module = nullptr);

  // The limit is recorded for callers; texts are not cut to it.
  int GetTextLimit() const { return textLimit_; }
  using TWindow::GetText;
  void SetText(const char* text) { SetWindowText(text); }
  // Copies at most size - 1 characters and a NUL; returns the number copied.
  int GetText(char* buffer, int size) const { return GetWindowText(buffer, size); }
  void Clear() { SetText(""); }

 protected:
  TWidgetPeer* MakePeer() override;
  void StoreTextLimit(int textLimit) { textLimit_ = textLimit; }

 private:
  int textLimit_ = 0;
};
