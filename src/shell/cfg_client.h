#pragma once
// The main frame's client area: hosts the configuration pages and shows one
// at a time. Showing a page fills it when due, lays it over the whole client
// area with its caption bar just above it, puts it on top and focuses it.
// Pages are never hidden: the page shown last simply lies on top.
#include "platform/window/window.h"

class vmCfgWindow;

class vmCfgClient : public TWindow {
 public:
  vmCfgClient(TWindow* parent, const char* title, TModule* module);

  LRESULT DefWindowProc(UINT msg, WPARAM w, LPARAM l) override;

  vmCfgWindow* currentPage = nullptr;

 protected:
  void ShowPage(vmCfgWindow& page, int focusControlId);

 private:
  // The page's rectangle for the present client size: one pixel beyond the
  // left, right and bottom edges, its caption bar above the top edge.
  TRect PageRect() const;
};
