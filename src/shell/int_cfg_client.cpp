#include "shell/int_cfg_client.h"

#include "pages/cfg_window.h"
#include "platform/base/response_table.h"
#include "resources/ids.h"
#include "platform/frame/decorated_frame.h"
#include "shell/decorations.h"
#include "shell/page_table.h"

namespace {

using R = TResponseRow<vmIntCfgClient>;
constexpr R kResponses[] = {
    R::CommandIn(&IsPageCommand, &vmIntCfgClient::CmPage),
    R::Command(ids::CM_PAGE_NEXT, &vmIntCfgClient::CmNextPage),
    R::Command(ids::CM_PAGE_PREVIOUS, &vmIntCfgClient::CmPreviousPage),
};

// The group's number is its place in pages_, so the groups must be numbered from 0 without gaps.
std::size_t IndexOf(vmSettingsGroup group) { return std::size_t(group); }

}  // namespace

vmIntCfgClient::vmIntCfgClient(TWindow* parent, const char* title, vmSettings& settings, TModule* module)
    : vmCfgClient(parent, title, module) {
  Attr.Style &= ~(WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
  // The children's windows are created in the order of the child list.
  const std::span<const vmPageRow> rows = PageRows();
  for (int rank = 0; rank < int(rows.size()); ++rank)
    for (const vmPageRow& row : rows)
      if (row.windowRank == rank) pages_[IndexOf(row.group)] = row.make(this, settings, module);
}

bool vmIntCfgClient::Find(TEventInfo& info) {
  return FindResponse(kResponses, info) || vmCfgClient::Find(info);
}

void vmIntCfgClient::CmPage(int command) {
  const vmPageRow* row = PageRowOfCommand(command);
  if (!row) return;
  vmCfgWindow& page = PageOf(row->group);
  ShowPage(page, page.FocusControlId(row->focusControl));
  // The page in front has its button pressed in, however it was chosen:
  // what the eye sees there is what a screen reader reads as checked.
  if (auto* frame = dynamic_cast<TDecoratedFrame*>(GetParent())) PressPageButton(*frame, command);
}

void vmIntCfgClient::CmDialogBoxes() { CmPage(ids::CM_PAGE_DIALOG); }

void vmIntCfgClient::CmNextPage() { ShowNeighbour(1); }
void vmIntCfgClient::CmPreviousPage() { ShowNeighbour(-1); }

void vmIntCfgClient::ShowNeighbour(int step) {
  const std::span<const vmPageRow> rows = PageRows();
  const int n = int(rows.size());
  for (int i = 0; i < n; ++i) {
    if (&PageOf(rows[std::size_t(i)].group) != currentPage) continue;
    // As the page's own command, so that whatever follows a page command
    // follows this too.
    SendMessage(WM_COMMAND, WPARAM(rows[std::size_t((i + step + n) % n)].command));
    return;
  }
}

vmCfgWindow& vmIntCfgClient::PageOf(vmSettingsGroup group) const { return *pages_[IndexOf(group)]; }
