#include "shell/cfg_client.h"

#include "pages/cfg_window.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/global_cursor.h"
#include "platform/gdi/system_metrics.h"

vmCfgClient::vmCfgClient(TWindow* parent, const char* title, TModule* module)
    : TWindow(parent, title, module) {
  SetBkgndColor(GetSysColor(COLOR_BTNFACE));
}

LRESULT vmCfgClient::DefWindowProc(UINT msg, WPARAM w, LPARAM l) {
  const LRESULT result = TWindow::DefWindowProc(msg, w, l);
  if (msg == WM_SIZE && currentPage) {
    const TRect r = PageRect();
    // SWP_NOMOVE makes the zero coordinates ignored; only the size follows the client.
    currentPage->SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), SWP_NOMOVE);
  }
  return result;
}

void vmCfgClient::ShowPage(vmCfgWindow& page, int focusControlId) {
  const TCursor wait(TCursor::Stock::Wait);
  const bool showsWait = CursorCanBeSeen();
  const TCursor* previous = showsWait ? ::SetCursor(&wait) : nullptr;
  if (!page.isFilled && page.isLoaded) page.FillControls();
  if (TWindow* focus = page.ChildWithId(focusControlId)) focus->SetFocus();
  const TRect r = PageRect();
  page.SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), 0);
  currentPage = &page;
  if (showsWait) ::SetCursor(previous);
}

TRect vmCfgClient::PageRect() const {
  const TRect client = GetClientRect();
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  // For a 600 by 400 client and a caption of 20, the rectangle runs from (-1, -20) to (601, 401).
  return TRect::FromSize(-1, -caption, client.Width() + 2, client.Height() + caption + 1);
}
