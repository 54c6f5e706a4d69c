// The page and dialog bases: texts translated at set-up, the parking place,
// filling after a load, the button-face background, centring of dialogs.
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "pages/app_table_page.h"
#include "pages/dialog_boxes_page.h"
#include "pages/general_page.h"
#include "pages/penwright5_page.h"
#include "pages/penwright6_page.h"
#include "pages/vm_dialog.h"
#include "pages/word_page.h"
#include "platform/controls/control.h"
#include "platform/window/system_colors.h"
#include "platform/gdi/bitmap.h"
#include "platform/base/command_enabler.h"
#include "platform/gdi/font.h"
#include "platform/gdi/memory_dc.h"
#include "platform/base/resource_types.h"
#include "platform/gdi/system_metrics.h"
#include "resources/ids.h"
#include "shell/page_table.h"
#include "support/gui_environment.h"
#include "support/host_fixture.h"
#include "support/screenshot.h"
#include "title/title_bars_page.h"

namespace {

class PageBaseTest : public testing::Test {
 protected:
  void SetUp() override {
    parent_ = std::make_unique<TWindow>(nullptr, "parent", &ProgramModule());
    parent_->Attr.Style = WS_OVERLAPPED;
    parent_->Attr.W = 600;
    parent_->Attr.H = 400;
    ASSERT_TRUE(parent_->Create());
  }
  // The parent goes first. The system colours and the screen size are shared by the whole process,
  // so a test that changed them must not pass them on to the next one.
  void TearDown() override {
    parent_.reset();
    ResetSysColors();
    SetScreenSizeOverride(0, 0);
    ProcessPendingEvents();
  }

  template <class Page, class Group>
  Page* MakePage(Group& settings) {
    return new Page(parent_.get(), settings, &ProgramModule());
  }

  TStandInHost host_;
  vmSettings settings_;
  std::unique_ptr<TWindow> parent_;
};

TEST_F(PageBaseTest, EveryKeyTextIsTranslatedAndEveryOtherTextKept) {
  for (const vmPageRow& row : PageRows()) {
    std::unique_ptr<vmCfgWindow> page(row.make(parent_.get(), settings_, &ProgramModule()));
    ASSERT_TRUE(page->Create()) << row.command;
    const TDialogTemplate* tmpl = page->GetTemplate();
    ASSERT_NE(tmpl, nullptr);
    // A caption shows the host's text without the mnemonic its menu item marks.
    std::string caption = host_.KeyText(tmpl->caption);
    if (const std::size_t amp = caption.find('&'); amp != std::string::npos) caption.erase(amp, 1);
    EXPECT_EQ(page->GetText(), caption) << tmpl->id;
    int index = 0;
    for (TWindow* child = page->GetFirstChild(); child; child = child->Next()) {
      // Beyond the template's controls a page may have windows of its own
      // (a path's warning sign), which carry no text.
      if (!dynamic_cast<TControl*>(child)) {
        EXPECT_EQ(child->GetText(), "") << tmpl->id;
        continue;
      }
      ASSERT_LT(index, int(tmpl->items.size()));
      const char* text = tmpl->items[std::size_t(index)].text;
      EXPECT_EQ(child->GetText(), host_.KeyText(text)) << tmpl->id << " control " << child->GetId();
      EXPECT_FALSE(std::string_view(child->GetText()).starts_with("##"));
      ++index;
    }
    EXPECT_EQ(index, int(tmpl->items.size()));
    page.reset();
    ProcessPendingEvents();
  }
}

TEST_F(PageBaseTest, APageWaitsOffScreenAndFillsAtSetUpOnlyAfterALoad) {
  auto* unloaded = MakePage<vmGeneralDlg>(settings_.general);
  auto* loaded = MakePage<vmGeneralDlg>(settings_.general);
  loaded->isLoaded = 1;
  ASSERT_TRUE(unloaded->Create());
  ASSERT_TRUE(loaded->Create());

  TPoint origin{0, 0};
  parent_->ClientToScreen(origin);
  const TRect r = unloaded->GetWindowRect();
  EXPECT_EQ(r.left - origin.x, vmCfgWindow::kParkedX);
  EXPECT_EQ(r.top - origin.y, vmCfgWindow::kParkedY);
  EXPECT_EQ(unloaded->isFilled, 0);
  EXPECT_EQ(loaded->isFilled, 1);
}

TEST_F(PageBaseTest, ASystemColourChangeRepaintsPagesAndDialogsInTheNewFace) {
  auto* page = MakePage<vmGeneralDlg>(settings_.general);
  ASSERT_TRUE(page->Create());
  page->SetWindowPos(nullptr, 0, 0, 400, 250, 0);
  vmDialog dialog(parent_.get(), ids::IDD_CALLINGAPP, &ProgramModule());
  ASSERT_TRUE(dialog.Create());
  auto facePixel = [&] {
    const QImage image = RenderWindow(*page);
    return image.pixel(image.width() - 6, image.height() - 6) & 0xFFFFFF;
  };
  EXPECT_EQ(facePixel(), 0xC0C0C0u);

  const int index = COLOR_BTNFACE;
  const TColorRef sand = RGB(200, 180, 150);
  ASSERT_TRUE(SetSysColors(1, &index, &sand));
  EXPECT_EQ(page->GetBkgndColor(), sand);
  EXPECT_EQ(facePixel(), 0xC8B496u);
  EXPECT_EQ(dialog.GetBkgndColor(), sand);
  dialog.Destroy();
}

// A dialog of a given outer size, to check where the base centres it.
class SizedDialog : public vmDialog {
 public:
  SizedDialog(TWindow* parent, int w, int h) : vmDialog(parent, ids::IDD_CALLINGAPP, &ProgramModule()), w_(w), h_(h) {}
  // The size has to be set before the base class runs, since the base centres the dialog by the
  // size it finds.
  void SetupWindow() override {
    SetWindowPos(nullptr, 0, 0, w_, h_, SWP_NOMOVE);
    vmDialog::SetupWindow();
  }

 private:
  int w_, h_;
};

// Left is half the spare width and top a third of the spare height: (640 - 300) / 2 = 170 and (480
// - 200) / 3 = 93, rounded down. A dialog larger than the screen is not pushed back to the edge:
// (640 - 700) / 2 = -30, and -20 / 3 is cut towards zero to -6.
TEST_F(PageBaseTest, ADialogIsCentredWithAThirdOfTheSpareHeightAbove) {
  struct Case { int screenW, screenH, w, h, x, y; };
  for (const Case c : {Case{640, 480, 300, 200, 170, 93}, Case{1024, 768, 341, 200, 341, 189},
                       Case{640, 480, 700, 500, -30, -6}}) {
    // The screen size must be in place before Create, which does the centring.
    SetScreenSizeOverride(c.screenW, c.screenH);
    SizedDialog dialog(parent_.get(), c.w, c.h);
    ASSERT_TRUE(dialog.Create());
    const TRect r = dialog.GetWindowRect();
    EXPECT_EQ(r.left, c.x) << c.w;
    EXPECT_EQ(r.top, c.y) << c.h;
    EXPECT_EQ(r.Width(), c.w);
    dialog.Destroy();
  }
}

TEST_F(PageBaseTest, EachPageIsPicturedAtItsTemplateSizeOnTheButtonFace) {
  for (const vmPageRow& row : PageRows()) {
    std::unique_ptr<vmCfgWindow> page(row.make(parent_.get(), settings_, &ProgramModule()));
    ASSERT_TRUE(page->Create());
    page->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE);
    const QImage picture = RenderWindow(*page);
    const TRect r = page->GetWindowRect();
    EXPECT_EQ(picture.width(), r.Width()) << row.command;
    EXPECT_EQ(picture.height(), r.Height()) << row.command;
    // Inside the lower right corner nothing but the page's own background.
    EXPECT_EQ(picture.pixel(picture.width() - 6, picture.height() - 6) & 0xFFFFFF, 0xC0C0C0u) << row.command;
    SaveScreenshot(*page, "page_template_" + std::to_string(page->GetResourceId()));
    page.reset();
    ProcessPendingEvents();
  }
}

}  // namespace

namespace {

// Room a check box or radio button needs beside its text for the box itself.
constexpr int kIndicatorRoom = 18;

// Drops each marking ampersand and keeps the character after it, so a doubled one leaves a single
// ampersand: "Cu&t && Paste" becomes "Cut & Paste". One at the very end has nothing to mark and is
// kept.
std::string WithoutMnemonic(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

TEST_F(PageBaseTest, EveryTranslatedLabelFitsItsControl) {
  TBitmap surface(1, 1);
  TMemoryDC dc;
  dc.SelectObject(surface);
  const TFont font;
  dc.SelectObject(font);
  for (const vmPageRow& row : PageRows()) {
    std::unique_ptr<vmCfgWindow> page(row.make(parent_.get(), settings_, &ProgramModule()));
    ASSERT_TRUE(page->Create());
    for (TWindow* child = page->GetFirstChild(); child; child = child->Next()) {
      const std::uint32_t kind = child->GetStyle() & BS_TYPEMASK;
      const bool isButton = child->GetClassName() == "button";
      if (!isButton || kind == BS_GROUPBOX || kind == BS_OWNERDRAW) continue;
      const bool indicator = kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON;
      const int need = dc.GetTextExtent(WithoutMnemonic(child->GetText())).cx + (indicator ? kIndicatorRoom : 6);
      EXPECT_LE(need, child->GetWindowRect().Width())
          << "page " << page->GetResourceId() << " control " << child->GetId() << " \"" << child->GetText() << '"';
    }
    page.reset();
    ProcessPendingEvents();
  }
}

}  // namespace

namespace {

TEST_F(PageBaseTest, ThePagesDisableTheClipboardCommandsWhileTheyHaveTheFocus) {
  auto* page = MakePage<vmPenwrightDlg>(settings_.penwright6);
  ASSERT_TRUE(page->Create());
  parent_->Show(SW_SHOW);
  page->ChildWithId(ids::IDC_EDIT_PW6COMPARERITE)->SetFocus();
  for (const int command : {ids::CM_EDITCUT, ids::CM_EDITCOPY, ids::CM_EDITDELETE, ids::CM_EDITPASTE}) {
    TCommandEnabler enabler(command);
    enabler.Enable(true);
    parent_->RouteCommandEnable(enabler);
    EXPECT_TRUE(enabler.WasHandled()) << command;
    EXPECT_FALSE(enabler.IsEnabled()) << command;
  }
}

}  // namespace
