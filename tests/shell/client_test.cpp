// The client window: page windows made and stacked in their ranks, a shown page laid
// over the client area with its caption above it, filling when due, focus,
// and resizing of the current page only.
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "pages/app_table_page.h"
#include "pages/dialog_boxes_page.h"
#include "pages/general_page.h"
#include "pages/penwright5_page.h"
#include "pages/penwright6_page.h"
#include "pages/word_page.h"
#include "platform/controls/radio_button.h"
#include "platform/gdi/system_metrics.h"
#include "platform/window/window_bridge.h"
#include "resources/ids.h"
#include "client_pages.h"
#include "shell/int_cfg_client.h"
#include "shell/page_table.h"
#include "support/gui_environment.h"
#include "support/host_fixture.h"
#include "title/title_bars_page.h"

namespace {

class ClientTest : public testing::Test {
 protected:
  void SetUp() override {
    frame_ = std::make_unique<TWindow>(nullptr, "frame", &ProgramModule());
    frame_->Attr.W = 500;
    frame_->Attr.H = 300;
    client_ = new vmIntCfgClient(frame_.get(), "", settings_, &ProgramModule());
    client_->Attr.W = 500;
    client_->Attr.H = 300;
    ASSERT_TRUE(frame_->Create());
    frame_->Show(SW_SHOW);
  }
  void TearDown() override {
    frame_.reset();
    ProcessPendingEvents();
  }

  // A page's rectangle in the client's coordinates.
  TRect InClient(const TWindow& page) const {
    // Both points are taken in screen coordinates and subtracted, so the result does not depend on
    // where the frame stands. The size needs no conversion.
    TRect r = page.GetWindowRect();
    TPoint origin{0, 0};
    client_->ClientToScreen(origin);
    return TRect::FromSize(r.left - origin.x, r.top - origin.y, r.Width(), r.Height());
  }

  // Puts every page in the state that follows a load, loaded but not yet filled, without reading a
  // file. The cast relies on the client having no children other than pages.
  void LoadAll() {
    for (TWindow* page = client_->GetFirstChild(); page; page = page->Next()) {
      auto* cfg = static_cast<vmCfgWindow*>(page);
      cfg->isLoaded = 1;
      cfg->isFilled = 0;
    }
  }

  TStandInHost host_;
  vmSettings settings_;  // before the frame: the pages refer to it
  std::unique_ptr<TWindow> frame_;
  vmIntCfgClient* client_ = nullptr;
};

// The page table's window ranks give the order of the client's children:
// the program's list of them and the toolkit's stacking, bottom to top, which
// is what lies over what and the order a screen reader meets them in.
TEST_F(ClientTest, PageWindowsStackInTheirRanksAndWaitOffScreen) {
  std::vector<const vmPageRow*> byRank;
  for (const vmPageRow& row : PageRows()) byRank.push_back(&row);
  std::ranges::sort(byRank, {}, &vmPageRow::windowRank);
  std::vector<TWindow*> expected;
  for (const vmPageRow* row : byRank) expected.push_back(&client_->PageOf(row->group));

  std::vector<TWindow*> listed;
  for (TWindow* page = client_->GetFirstChild(); page; page = page->Next()) listed.push_back(page);
  EXPECT_EQ(listed, expected);
  // Each page's window stands among the client's widgets as the child of the
  // client's widget that holds it.
  QWidget* client = QtWidgetOf(client_);
  auto standing = [client](TWindow* page) {
    QWidget* w = QtWidgetOf(page);
    while (w && w->parentWidget() != client) w = w->parentWidget();
    return w;
  };
  std::vector<TWindow*> stacked;
  for (const QObject* child : client->children())
    for (TWindow* page : listed)
      if (child == standing(page)) stacked.push_back(page);
  EXPECT_EQ(stacked, expected);

  EXPECT_EQ(client_->currentPage, nullptr);
  for (TWindow* page : listed) {
    EXPECT_TRUE(page->IsCreated());
    EXPECT_EQ(InClient(*page).TopLeft().x, vmCfgWindow::kParkedX);
  }
}

TEST_F(ClientTest, AShownPageCoversTheClientWithItsCaptionAboveIt) {
  // The numbers below hold only for a caption of 20 and a client of 500 by 300. The page starts at
  // -1 and -20 and is 500 + 2 = 502 wide and 300 + 20 + 1 = 321 high, so its caption and its
  // one-pixel border fall outside the client.
  ASSERT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
  ASSERT_EQ(client_->GetClientRect().Width(), 500);
  client_->SendMessage(WM_COMMAND, MAKELONG(ids::CM_PAGE_GENERAL, 0));
  const TRect r = InClient(*GeneralPageOf(*client_));
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.top, -20);
  EXPECT_EQ(r.Width(), 502);
  EXPECT_EQ(r.Height(), 321);
  EXPECT_EQ(client_->currentPage, GeneralPageOf(*client_));
}

TEST_F(ClientTest, EachPageCommandShowsItsPageFillsItWhenDueAndFocusesItsControl) {
  LoadAll();
  for (const vmPageRow& row : PageRows()) {
    vmCfgWindow* page = &client_->PageOf(row.group);
    // The second round sends the command for a page that is already in front, which must leave it
    // filled and put the focus back on its control.
    for (int time = 0; time < 2; ++time) {
      client_->SendMessage(WM_COMMAND, MAKELONG(std::uint16_t(row.command), 0));
      EXPECT_EQ(client_->currentPage, page) << row.command;
      EXPECT_EQ(page->isFilled, 1) << row.command;
      ASSERT_NE(TWindow::GetFocus(), nullptr) << row.command;
      // The focus is the control, or inside it (a template box's text piece).
      TWindow* focus = TWindow::GetFocus();
      while (focus && focus->GetParent() && focus->GetParent() != page) focus = focus->GetParent();
      EXPECT_EQ(focus, page->ChildWithId(row.focusControl)) << row.command;
    }
  }
}

TEST_F(ClientTest, TheShownPageLiesOnTopAndNoPageIsEverHidden) {
  // Which page the user sees in the middle of the client area.
  auto pageOnTop = [&]() -> TWindow* {
    QWidget* client = QtWidgetOf(client_);
    QWidget* hit = client->childAt(client->rect().center());
    // childAt gives the innermost widget at the point, which may be a control, so a page also
    // counts when it is an ancestor of the hit.
    for (TWindow* page = client_->GetFirstChild(); page; page = page->Next())
      if (hit && (hit == QtWidgetOf(page) || QtWidgetOf(page)->isAncestorOf(hit))) return page;
    return nullptr;
  };
  client_->CmPage(ids::CM_PAGE_MSWORD);
  client_->CmPage(ids::CM_PAGE_GENERAL);
  EXPECT_EQ(pageOnTop(), GeneralPageOf(*client_));
  client_->CmPage(ids::CM_PAGE_MSWORD);
  EXPECT_EQ(pageOnTop(), WordPageOf(*client_));
  // Laying out the current page again must not change which page is on top.
  client_->MoveWindow(0, 0, 450, 280);
  EXPECT_EQ(pageOnTop(), WordPageOf(*client_));
  for (TWindow* page = client_->GetFirstChild(); page; page = page->Next()) EXPECT_TRUE(page->IsWindowVisible());
}

TEST_F(ClientTest, APageNotLoadedIsShownWithoutFilling) {
  // LoadAll is left out here, so the page is not marked as loaded and showing it must not fill it.
  client_->SendMessage(WM_COMMAND, MAKELONG(ids::CM_PAGE_GENERAL, 0));
  EXPECT_EQ(GeneralPageOf(*client_)->isFilled, 0);
}

TEST_F(ClientTest, TheDialogBoxesFocusFollowsTheTickedDialogKind) {
  auto* page = DialogBoxesPageOf(*client_);
  auto radio = [&](int id) { return static_cast<TRadioButton*>(page->ChildWithId(id)); };
  radio(ids::IDC_RADIO_NEWDLG)->SetCheck(BF_CHECKED);
  // The handler is called twice with the same page in front. The focus has to follow the tick at
  // the time of the call, not the one found the first time.
  client_->CmDialogBoxes();
  EXPECT_EQ(TWindow::GetFocus(), radio(ids::IDC_RADIO_NEWDLG));
  radio(ids::IDC_RADIO_SAVEASDLG)->SetCheck(BF_CHECKED);
  client_->CmDialogBoxes();
  EXPECT_EQ(TWindow::GetFocus(), radio(ids::IDC_RADIO_SAVEASDLG));
}

TEST_F(ClientTest, ResizingTheClientResizesOnlyTheCurrentPage) {
  client_->CmPage(ids::CM_PAGE_MSWORD);
  client_->CmPage(ids::CM_PAGE_GENERAL);
  // Word lies behind General at this point. General becomes 400 + 2 = 402 wide and 250 + 20 + 1 =
  // 271 high, while Word keeps its 502 until it is shown again and then takes the new 402.
  client_->MoveWindow(0, 0, 400, 250);
  const TRect general = InClient(*GeneralPageOf(*client_));
  EXPECT_EQ(general.Width(), 402);
  EXPECT_EQ(general.Height(), 271);
  EXPECT_EQ(general.left, -1);
  EXPECT_EQ(InClient(*WordPageOf(*client_)).Width(), 502);
  client_->CmPage(ids::CM_PAGE_MSWORD);
  EXPECT_EQ(InClient(*WordPageOf(*client_)).Width(), 402);
}

}  // namespace
