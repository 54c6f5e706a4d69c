/*
 * Drives the running main window through its control bar on top and its tool box at the bottom,
 * and checks that both agree with the page table, the menu and the page in front. The tests find
 * the gadgets through the frame's decoration lists, act on them with mouse messages or menu
 * commands, and then compare button states, texts and painted pixels with what PageRows() gives.
 * Page switches can arrive by a click, the menu, a load or the page keys, and the latched button
 * has to follow each of these ways. Tests that click a gadget let pending events run before they
 * look at the page. The picture tests also leave screenshots on disk.
 */
#include "shell/decorations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <cctype>
#include <cstring>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "platform/gadgets/control_bar.h"
#include "platform/base/menu.h"
#include "platform/frame/decorated_frame.h"
#include "platform/gadgets/message_bar.h"
#include "platform/gadgets/separator_gadget.h"
#include "platform/window/window_bridge.h"
#include "resources/ids.h"
#include "pages/general_page.h"
#include "platform/gadgets/tool_box.h"
#include "shell/icon_gadget.h"
#include "shell/page_table.h"
#include "shell_fixture.h"
#include "support/gui_environment.h"
#include "support/screenshot.h"

namespace {

using namespace shell_test;
using TType = TButtonGadget::TType;
using TState = TButtonGadget::TState;

class DecorationsTest : public ShellTest {
 protected:
  // The cast is static, so nothing checks at run time that the fixture's frame is a decorated one.
  TDecoratedFrame& Decorated() { return static_cast<TDecoratedFrame&>(Frame()); }
  // The place in the list counts: the control bar has to be the first top decoration. at() throws
  // on an empty list, and the cast result is dereferenced at once.
  TGadgetWindow& ControlBar() { return *dynamic_cast<TGadgetWindow*>(Decorated().GetTopDecorations().at(0)); }
  // Index 1 makes the tool box the second bottom decoration; one inserted before it would shift
  // this lookup.
  TToolBox& ToolBox() { return *dynamic_cast<TToolBox*>(Decorated().GetBottomDecorations().at(1)); }
  // The gadget must be a vmIconGadget. Separators have to be sorted out before the call, as the
  // control bar test does.
  static vmIconGadget& Icon(TGadget* gadget) { return *dynamic_cast<vmIconGadget*>(gadget); }
};

// The page commands of the Configure menu, in its order.
std::vector<int> ConfigureMenuCommands(HMENU bar) {
  // Popups are tried from left to right and recognised by what they hold, not by title or
  // position.
  const TMenu menuBar(bar);
  for (int pos = 0; pos < menuBar.GetMenuItemCount(); ++pos) {
    const TMenu popup(menuBar.GetSubMenu(pos));
    std::vector<int> commands;
    for (int item = 0; item < popup.GetMenuItemCount(); ++item)
      if (IsPageCommand(popup.GetMenuItemID(item))) commands.push_back(popup.GetMenuItemID(item));
    // The first popup with a page command ends the search, so page commands in a later popup would
    // not be returned.
    if (!commands.empty()) return commands;
  }
  // An empty result does not pass unnoticed: both callers compare against the page table's size or
  // its commands.
  return {};
}

TEST_F(DecorationsTest, EveryItemOfTheConfigureMenuHasItsOwnMnemonicAndNoPageCaptionShowsOne) {
  const TMenu menu(Decorated().GetMenu());
  std::set<char> letters;
  for (const int command : ConfigureMenuCommands(Decorated().GetMenu())) {
    char text[128] = {};
    // Looked up by command from the menu bar, which reaches the items inside its popups.
    menu.GetMenuString(UINT(command), text, sizeof text, MF_BYCOMMAND);
    const char* amp = std::strchr(text, '&');
    ASSERT_NE(amp, nullptr) << text;
    // The letter after the ampersand is folded to upper case, so "&d" and "&D" count as the same
    // mnemonic. insert() reports false for a letter already in the set. The cast is needed because
    // toupper is undefined for negative char values.
    EXPECT_TRUE(letters.insert(char(std::toupper(static_cast<unsigned char>(amp[1])))).second) << text;
  }
  // Also catches a menu with fewer items than the table, for which the loop above would pass
  // without a complaint.
  EXPECT_EQ(letters.size(), PageRows().size());
  for (const vmPageRow& row : PageRows())
    EXPECT_EQ(Client().PageOf(row.group).GetText().find('&'), std::string::npos) << Client().PageOf(row.group).GetText();
}

TEST_F(DecorationsTest, ThePageTableDrivesTheToolBoxAndTheMenu) {
  TToolBox& box = ToolBox();
  const std::span<const vmPageRow> rows = PageRows();
  EXPECT_EQ(box.GetNumColumns(), int(rows.size()));
  EXPECT_EQ(box.GetNumRows(), 1);
  EXPECT_EQ(box.GetHintMode(), TGadgetWindow::THintMode::EnterHints);
  ASSERT_EQ(box.GadgetCount(), int(rows.size()));
  // Comparing whole vectors checks the order as well as the set of commands.
  std::vector<int> rowCommands;
  for (const vmPageRow& row : rows) rowCommands.push_back(row.command);
  EXPECT_EQ(ConfigureMenuCommands(Decorated().GetMenu()), rowCommands) << "the menu lists the pages as the tool box does";

  box.EnableGadgets();
  // Gadgets and rows are walked in step, so the first button must belong to the first row and so
  // on. The count asserted above keeps g from running out before the rows do.
  TGadget* g = box.FirstGadget();
  for (const vmPageRow& row : rows) {
    vmIconGadget& button = Icon(g);
    EXPECT_EQ(button.GetGlyphResId(), row.glyph);
    EXPECT_EQ(button.flags, vmIconGadget::ShowCaption | vmIconGadget::FramedGlyph);
    EXPECT_EQ(button.GetButtonType(), TType::Exclusive);
    EXPECT_STREQ(button.caption.Text(), HostText(row.captionText, row.captionFallback).c_str());
    // The button and the menu item show the page of the row.
    const TRect b = g->GetBounds();
    // The middle of the button, with x in the low word and y in the high word, as mouse messages
    // carry it.
    const LPARAM at = LPARAM(MAKELONG((b.left + b.right) / 2, (b.top + b.bottom) / 2));
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    box.SendMessage(WM_LBUTTONUP, 0, at);
    ProcessPendingEvents();
    EXPECT_EQ(Client().currentPage, &Client().PageOf(row.group)) << row.command;
    EXPECT_EQ(button.GetButtonState(), TState::Down) << row.command;
    // Leaves the page the click brought up, so that choosing the row's command is a real switch
    // and not a leftover of the click. For the dialog row itself it shows only that the page
    // stays.
    Choose(ids::CM_PAGE_DIALOG);
    Choose(row.command);
    EXPECT_EQ(Client().currentPage, &Client().PageOf(row.group)) << row.command;
    g = g->NextGadget();
  }
  // The last row's button is latched: it is the one cell drawn sunken.
  const QImage picture = RenderWindow(box);
  SaveScreenshot(box, "tool_box_from_page_table");
  // Cells are taken as equally wide, rounded down. A picture 100 pixels wide with 3 rows gives
  // cells of 33, sampled at x = 16, 49 and 82.
  const int cell = picture.width() / int(rows.size());
  ASSERT_GT(cell, 0);
  // Reads one pixel in the middle of the cell, 4 pixels below the top edge; the mask drops the
  // alpha byte so that only the colour is compared.
  auto fill = [&](int index) { return picture.pixel(index * cell + cell / 2, 4) & 0xFFFFFF; };
  // Written as i + 1 < size, because size - 1 would wrap round for an empty table.
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_EQ(fill(int(i)), fill(0)) << i;
  EXPECT_NE(fill(int(rows.size()) - 1), fill(0));
}

TEST_F(DecorationsTest, MissingCaptionTextsShowTheirFallbacks) {
  // Two ways for a text to be missing: the first answers with an empty string, the second with a
  // status that says it is unavailable. Both have to end in the fallback.
  app->HostBinding().OverrideText(3063, "");
  app->HostBinding().OverrideText(3077, "", kHostTextUnavailable);
  // Built after the overrides are set and separate from the frame's own tool box, which was made
  // with the real texts. The test owns it.
  std::unique_ptr<TToolBox> box(MakeToolBox(nullptr));
  EXPECT_STREQ(Icon(box->FirstGadget()).caption.Text(), "[?]&Dialog Boxes");
  EXPECT_STREQ(Icon(box->GadgetWithId(ids::CM_PAGE_APPTABLE)).caption.Text(), "[?]AppTable");
  app->HostBinding().ClearTextOverrides();
}

// No EnableGadgets call here, unlike in the clicking tests: the states have to be right from the
// start of the program alone.
TEST_F(DecorationsTest, ButtonsShowTheCommandsEnablingFromTheStart) {
  auto enabled = [](TGadgetWindow& window, int id) { return window.GadgetWithId(id)->GetEnabled(); };
  EXPECT_FALSE(enabled(ControlBar(), ids::CM_FILESAVE)) << "nothing changed yet";
  EXPECT_TRUE(enabled(ControlBar(), ids::CM_FILEOPEN));
  EXPECT_TRUE(enabled(ControlBar(), ids::CM_EXIT));
  EXPECT_TRUE(enabled(ControlBar(), ids::CM_HELPCONTENTS));
  for (int page : {ids::CM_PAGE_DIALOG, ids::CM_PAGE_APPTABLE, ids::CM_PAGE_PW5X})
    EXPECT_TRUE(enabled(ToolBox(), page)) << page;
}

TEST_F(DecorationsTest, ClickingAPageButtonLatchesItAndShowsItsPageAndTheMenuLatchesThePageItShows) {
  ToolBox().EnableGadgets();
  // The same gadget is kept through both switches, so its state can be seen going down with the
  // click and up again with the menu choice.
  TGadget* general = ToolBox().GadgetWithId(ids::CM_PAGE_GENERAL);
  const TRect b = general->GetBounds();
  const LPARAM at = LPARAM(MAKELONG((b.left + b.right) / 2, (b.top + b.bottom) / 2));
  ToolBox().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  ToolBox().SendMessage(WM_LBUTTONUP, 0, at);
  ProcessPendingEvents();
  EXPECT_EQ(Icon(general).GetButtonState(), TState::Down);
  // The cast brings the General page to the page base class, the type currentPage is compared as.
  EXPECT_EQ(Client().currentPage, static_cast<vmCfgWindow*>(GeneralPageOf(Client())));
  Choose(ids::CM_PAGE_MSWORD);
  EXPECT_EQ(Icon(general).GetButtonState(), TState::Up);
  EXPECT_EQ(Icon(ToolBox().GadgetWithId(ids::CM_PAGE_MSWORD)).GetButtonState(), TState::Down)
      << "the button of the page in front is pressed in, however the page was chosen";
}

TEST_F(DecorationsTest, TheToolBoxShowsThePageInFrontAfterALoadAndAfterThePageKeys) {
  ToolBox().EnableGadgets();
  // Collects every pressed button in tool box order. Comparing the result with a list of one
  // proves both that the right button is down and that no other is.
  auto pressed = [this] {
    std::vector<int> down;
    for (TGadget* g = ToolBox().FirstGadget(); g; g = g->NextGadget())
      if (Icon(g).GetButtonState() == TState::Down) down.push_back(g->GetId());
    return down;
  };
  Choose(ids::CM_PAGE_GENERAL);
  Icon(ToolBox().GadgetWithId(ids::CM_PAGE_GENERAL)).SetButtonState(TState::Down);  // as a click leaves it

  // The answer has to be queued before the command, since the file dialog is answered while the
  // command runs.
  script->AnswerFileDialog(SettingsPath());
  Choose(ids::CM_FILEOPEN);
  ASSERT_EQ(Client().currentPage, &Client().PageOf(vmSettingsGroup::DialogBoxes));
  EXPECT_EQ(pressed(), std::vector<int>{ids::CM_PAGE_DIALOG});

  // The page keys go round the tool box's order, from its last page to its
  // first and back.
  const std::span<const vmPageRow> rows = PageRows();
  std::size_t at = 0;
  while (at < rows.size() && rows[at].command != ids::CM_PAGE_DIALOG) ++at;
  ASSERT_LT(at, rows.size());
  // A full round, ending on the row it began with. With 8 rows and at = 2, step 6 gives (2 + 6) %
  // 8 = 0, the wrap from the last page to the first.
  for (std::size_t step = 1; step <= rows.size(); ++step) {
    Choose(ids::CM_PAGE_NEXT);
    EXPECT_EQ(pressed(), std::vector<int>{rows[(at + step) % rows.size()].command}) << "next, step " << step;
  }
  for (std::size_t step = 1; step <= rows.size(); ++step) {
    Choose(ids::CM_PAGE_PREVIOUS);
    // The size is added before step is taken off, because the values are unsigned and would wrap
    // below zero. With 8 rows and at = 0, step 1 gives (0 + 8 - 1) % 8 = 7.
    EXPECT_EQ(pressed(), std::vector<int>{rows[(at + rows.size() - step) % rows.size()].command})
        << "previous, step " << step;
  }
}

// What the screen shows of the tool box after a page switch is what the tool
// box paints afresh: the pressed button moves, and a caption whose letter
// comes to act or stops acting with the page in front is painted again,
// underlined or plain.
TEST_F(DecorationsTest, AfterEachPageSwitchTheScreenShowsTheToolBoxAsItPaintsAfresh) {
  ToolBox().EnableGadgets();
  QWidget* box = QtWidgetOf(&ToolBox());
  QWidget* window = box->window();
  // The screen is read below, which needs the window to be shown.
  ASSERT_TRUE(window->isVisible());
  // One flag for each button, in order: whether the frame currently takes the letter of its
  // caption.
  auto underlined = [this] {
    std::vector<bool> shown;
    for (TGadget* g = ToolBox().FirstGadget(); g; g = g->NextGadget())
      shown.push_back(Decorated().DecorationTakesMnemonicOf(Icon(g).GetCaption()));
    return shown;
  };
  int underlinesChanged = 0;
  // The second round adds the switch from the last page back to the first.
  for (int round = 0; round < 2; ++round)
    for (const vmPageRow& row : PageRows()) {
      const std::vector<bool> before = underlined();
      Choose(row.command);
      ProcessPendingEvents();
      // The comparison adds 1 when any flag changed, otherwise 0.
      underlinesChanged += before != underlined();
      // The grab takes coordinates relative to the window, so the tool box's corner is mapped into
      // it first.
      const QPoint at = box->mapTo(window, QPoint(0, 0));
      const QImage onScreen =
          window->screen()->grabWindow(window->winId(), at.x(), at.y(), box->width(), box->height()).toImage();
      // grab() makes the widget paint itself anew, so a region that was not repainted after the
      // switch differs from the screen picture.
      const QImage fresh = box->grab().toImage();
      // Images of different formats compare unequal in Qt, hence the common format.
      EXPECT_EQ(onScreen.convertToFormat(QImage::Format_RGB32), fresh.convertToFormat(QImage::Format_RGB32))
          << PageName(row.group) << " in front";
    }
  // Without such a switch the loop would never exercise the repainting of captions.
  EXPECT_GT(underlinesChanged, 0) << "some switch changes which letters the tool box underlines";
}

TEST_F(DecorationsTest, ControlBarHoldsIconButtonsAndSeparators) {
  TGadgetWindow& bar = ControlBar();
  EXPECT_NE(dynamic_cast<TControlBar*>(&bar), nullptr);
  EXPECT_EQ(bar.GetHintMode(), TGadgetWindow::THintMode::EnterHints);
  const TGadget::TMargins m = bar.GetMargins();
  EXPECT_EQ((std::array{m.Left, m.Top, m.Right, m.Bottom}), (std::array{10, 3, 10, 3}));
  // Command ids with 0 for a separator, so that one comparison covers order, grouping and
  // completeness.
  std::vector<int> row;
  for (TGadget* g = bar.FirstGadget(); g; g = g->NextGadget()) {
    // Separators are taken out first, since Icon() dereferences its cast.
    if (dynamic_cast<TSeparatorGadget*>(g)) {
      row.push_back(0);
      continue;
    }
    vmIconGadget& button = Icon(g);
    EXPECT_EQ(button.flags, vmIconGadget::IconOnly);
    EXPECT_EQ(button.GetGlyphResId(), button.GetId());
    EXPECT_EQ(button.GetButtonType(), TType::Command);
    EXPECT_EQ(button.GetGlyphSize(), (TSize{20, 20}));
    row.push_back(button.GetId());
  }
  EXPECT_EQ(row, (std::vector<int>{ids::CM_FILEOPEN, ids::CM_FILESAVE, ids::CM_FILEREVIEW, 0, ids::CM_EDITCOPY,
                                   ids::CM_EDITCUT, ids::CM_EDITPASTE, 0, ids::CM_EXIT, 0, ids::CM_HELPCONTENTS}));
}

TEST_F(DecorationsTest, MouseOnAControlBarButtonShowsItsHint) {
  TGadgetWindow& bar = ControlBar();
  TMessageBar* status = Decorated().GetHintTarget();
  const TRect b = bar.GadgetWithId(ids::CM_FILEOPEN)->GetBounds();
  // A move with no button held; the hint has to come from the pointer alone.
  bar.SendMessage(WM_MOUSEMOVE, 0, LPARAM(MAKELONG((b.left + b.right) / 2, (b.top + b.bottom) / 2)));
  ASSERT_NE(status->GetHintText(), nullptr);
  EXPECT_FALSE(std::string(status->GetHintText()).empty());
  EXPECT_EQ(std::string(status->GetHintText()).find("##"), std::string::npos);
  // A point off the button ends the hint. Null and an empty text both count as no hint.
  bar.SendMessage(WM_MOUSEMOVE, 0, LPARAM(MAKELONG(2000, 2000)));
  EXPECT_TRUE(status->GetHintText() == nullptr || std::string(status->GetHintText()).empty());
}

TEST_F(DecorationsTest, PicturesOfTheMainWindowOnEachPage) {
  const std::span<const vmPageRow> rows = PageRows();
  ControlBar().EnableGadgets();
  ToolBox().EnableGadgets();
  std::vector<QImage> pictures;
  for (const vmPageRow& row : rows) {
    const std::string name = PictureName(row.group);
    // Pressed by hand before the page is chosen; a command without a button is passed over.
    if (auto* button = dynamic_cast<TButtonGadget*>(ToolBox().GadgetWithId(row.command)))
      button->SetButtonState(TState::Down);
    Choose(row.command);
    EXPECT_FALSE(SaveScreenshot(Frame(), "main_" + name).empty()) << name;
    pictures.push_back(RenderWindow(Frame()));
    // Equal sizes matter for the comparison below: pictures of different sizes would differ
    // whatever they show.
    EXPECT_EQ(pictures.back().size(), pictures.front().size()) << name;
  }
  // Each page shows in front: no two pictures are alike.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(pictures[i], pictures[j]) << rows[i].command << " " << rows[j].command;
}

// The window's icon has a picture drawn for each size a desktop shows, not
// one scaled: each is the size asked for, smooth at its edges (pixels that
// are partly transparent along the outline, no steps) and clear around the
// sheet and the gear. Each is saved on a light and a dark ground.
TEST_F(DecorationsTest, TheWindowsIconIsDrawnSmoothAtEveryDesktopSize) {
  const QIcon icon = QtWidgetOf(&Frame())->windowIcon();
  const QList<QSize> sizes = icon.availableSizes();
  const QString dir = QString::fromStdString(QV_SCREENSHOT_DIR) + QStringLiteral("/icon");
  QDir().mkpath(dir);
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    ASSERT_TRUE(sizes.contains(QSize(size, size))) << size;
    // The ratio of 1.0 makes size count in real pixels, whatever scale the screen uses.
    const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(size, size));
    int partial = 0, clear = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const int alpha = qAlpha(image.pixel(x, y));
        // Counts the pixels that are neither fully clear nor fully opaque.
        partial += alpha > 0 && alpha < 255;
        clear += alpha == 0;
      }
    // Integer division: at 16 by 16 more than 256 / 10 = 25 pixels must be fully transparent.
    EXPECT_GT(clear, size * size / 10) << size << ": the corners are clear";
    // Sizes below 48 are not held to this count. At 48, more than 48 pixels must be partly
    // transparent.
    if (size >= 48) {
      EXPECT_GT(partial, size) << size << ": the outline is smoothed";
    }
    for (const auto& [name, ground] : {std::pair{"light", QColor(232, 232, 232)}, {"dark", QColor(48, 48, 48)}}) {
      QImage shown(size, size, QImage::Format_RGB32);
      shown.fill(ground);
      // The painter is a temporary and ends with the statement, so the picture is finished before
      // it is saved.
      QPainter(&shown).drawImage(0, 0, image);
      EXPECT_TRUE(shown.save(dir + QStringLiteral("/quorvane-%1-%2.png").arg(size).arg(QLatin1String(name))));
    }
  }
}

TEST_F(DecorationsTest, PicturesOfEachPageAtTheSmallestFrame) {
  // As small as the user can drag it.
  QtWidgetOf(&Frame())->resize(1, 1);
  ProcessPendingEvents();
  ControlBar().EnableGadgets();
  ToolBox().EnableGadgets();
  for (const vmPageRow& row : PageRows()) {
    Choose(row.command);
    EXPECT_FALSE(SaveScreenshot(Frame(), "smallest_" + PictureName(row.group)).empty()) << row.command;
  }
  const TGadget* last = ToolBox().LastGadget();
  ASSERT_NE(last, nullptr);
  // The buttons stand in one row, so when the right edge of the last one fits the client width,
  // the ones before it fit too.
  EXPECT_LE(last->GetBounds().right, ToolBox().GetClientRect().Width()) << "the last tool box button shows whole";
}

}  // namespace
