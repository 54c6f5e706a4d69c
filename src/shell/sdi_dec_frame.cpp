#include "shell/sdi_dec_frame.h"

#include <algorithm>

#include "host/vm_menu.h"
#include "platform/base/response_table.h"
#include "platform/gadgets/tool_box.h"
#include "shell/frame_placement.h"

namespace {

using R = TResponseRow<SDIDecFrame>;
constexpr R kResponses[] = {
    R::Message(WM_CREATE, &SDIDecFrame::EvCreate),
    R::Message(WM_DESTROY, &SDIDecFrame::EvDestroy),
};

}  // namespace

SDIDecFrame::SDIDecFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection,
                         TModule* module)
    : TDecoratedFrame(parent, title, clientWnd, trackMenuSelection, module) {}

SDIDecFrame::~SDIDecFrame() = default;

bool SDIDecFrame::Find(TEventInfo& info) { return FindResponse(kResponses, info) || TDecoratedFrame::Find(info); }

LRESULT SDIDecFrame::EvCreate(WPARAM w, LPARAM l) {
  // The menu is translated before the window is first shown; the frame keeps
  // owning the handle.
  translatedMenu = std::make_unique<vmMenu>(GetMenu());
  translatedMenu->Translate();
  TDecoratedFrame::DefWindowProc(WM_CREATE, w, l);
  return 0;
}

LRESULT SDIDecFrame::EvDestroy(WPARAM w, LPARAM l) {
  if (placementStore) RememberFramePlacement(*this, *placementStore);
  return TDecoratedFrame::DefWindowProc(WM_DESTROY, w, l);
}

LRESULT SDIDecFrame::DefWindowProc(UINT msg, WPARAM w, LPARAM l) {
  if (msg != WM_GETMINMAXINFO) return TDecoratedFrame::DefWindowProc(msg, w, l);
  // Only the minimum changes; every other limit stays as the platform filled it.
  auto* info = reinterpret_cast<TMinMaxInfo*>(l);
  info->ptMinTrackSize = TPoint{MinTrackWidth(), kMinTrackHeight};
  return 0;
}

int SDIDecFrame::MinTrackWidth() {
  int width = kMinTrackWidth;
  if (!IsCreated()) return width;
  // The tool box spans the client area; the frame's borders lie around it.
  // The placed width, not the window's: while the user drags a border the
  // window already has its new size and the client area still its old.
  const int borders = std::max(0, Attr.W - GetClientRect().Width());
  for (TWindow* decoration : GetBottomDecorations())
    if (auto* toolBox = dynamic_cast<TToolBox*>(decoration))
      width = std::max(width, toolBox->GetDesiredSize().cx + borders);
  return width;
}
