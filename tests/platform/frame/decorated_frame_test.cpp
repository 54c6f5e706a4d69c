/*
 * Builds a frame with a menu, a control bar, a status bar, a tool box and a client window, then
 * checks where they lie, where hints go and what a screen reader gets. The fixture makes the whole
 * arrangement anew for each test, and the tests read it through the same raw pointers. Geometry is
 * read from Attr once pending events have run, and is compared with the Qt widget for the client.
 * Hints start at the control bar and end as status bar text, while the accessibility tests look at
 * the same bars through Qt's interfaces.
 */
#include "platform/frame/decorated_frame.h"

#include <QAccessible>
#include <QImage>
#include <QMenuBar>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "platform/gadgets/button_gadget.h"
#include "platform/gadgets/control_bar.h"
#include "platform/gadgets/separator_gadget.h"
#include "platform/gadgets/status_bar.h"
#include "platform/gadgets/text_gadget.h"
#include "platform/gadgets/tool_box.h"
#include "platform/window/window_bridge.h"
#include "support/gui_environment.h"
#include "support/screenshot.h"

namespace {

using namespace frame_test;
using TType = TButtonGadget::TType;

// The program's arrangement: control bar at the top; at the bottom the
// status bar first, then the tool box, which comes to lie above it.
class DecoratedFrameTest : public ::testing::Test {
 protected:
  // The order of the Insert calls is part of what is tested: the control bar goes in before a
  // status bar exists, so its hint target has to be found later, and the status bar precedes the
  // tool box, so it gets the outermost place at the bottom.
  void SetUp() override {
    client = new TColourClient;
    frame = new TDecoratedFrame(nullptr, "Decorated", client, true, MutableModule());
    frame->Attr.W = 532;
    frame->Attr.H = 410;
    frame->AssignMenu(kMenu);

    controlBar = new TControlBar(frame, TGadgetWindow::TDirection::Horizontal, nullptr, MutableModule());
    controlBar->SetMargins(TGadget::TMargins{10, 3, 10, 3});
    controlBar->Insert(*new TButtonGadget(kOpen, kOpen, TType::Command, true));
    controlBar->Insert(*new TSeparatorGadget(6));
    // Counting the separator, this button is child 2 of the bar, the one the screen reader test
    // expects to be disabled.
    controlBar->Insert(*new TButtonGadget(kOpen, kSave, TType::Command, false));
    frame->Insert(*controlBar, TDecoratedFrame::Top);

    statusBar = new TStatusBar(frame, TGadget::TBorderStyle::Recessed, TStatusBar::CapsLock | TStatusBar::NumLock,
                               nullptr, MutableModule());
    frame->Insert(*statusBar, TDecoratedFrame::Bottom);

    toolBox = new TToolBox(frame, 4, TToolBox::AS_MANY_AS_NEEDED, TGadgetWindow::TDirection::Horizontal,
                           MutableModule());
    // The four buttons share their first argument but have the ids kPage to kPage + 3, so pressing
    // child 1 must send kPage + 1.
    for (int i = 0; i < 4; ++i) toolBox->Insert(*new TButtonGadget(kPage, kPage + i, TType::Exclusive, true));
    frame->Insert(*toolBox, TDecoratedFrame::Bottom);

    app.SetMainWindow(frame);
    ASSERT_TRUE(frame->Create());
    frame->Show(SW_SHOWNORMAL);
    ProcessPendingEvents();
  }
  void TearDown() override {
    // SetMainWindow(nullptr) hands back the previous main window, here the frame, and that is what
    // gets deleted. Events left over from this run while app, a member of the fixture, still
    // exists.
    delete app.SetMainWindow(nullptr);
    ProcessPendingEvents();
  }

  // The edge is exclusive: with Y 30 and H 20 it is 50, the first row below the window. Equality
  // with the next window's Y therefore means neither a gap nor an overlap.
  static int Bottom(const TWindow& w) { return w.Attr.Y + w.Attr.H; }

  // Follows the windows from the top edge down to the bottom of the client area, each starting
  // where the one above ends, so the four heights must add up to the area's height. It holds only
  // while all four are shown and the layout has settled.
  void ExpectStacked() {
    const TRect area = frame->GetClientRect();
    for (TWindow* w : {static_cast<TWindow*>(controlBar), static_cast<TWindow*>(statusBar),
                       static_cast<TWindow*>(toolBox), static_cast<TWindow*>(client)}) {
      EXPECT_EQ(w->Attr.X, 0) << w->GetClassName();
      EXPECT_EQ(w->Attr.W, area.Width());
    }
    EXPECT_EQ(controlBar->Attr.Y, 0);
    // The expected height is asked for at the present width, so the check still fits after a test
    // has resized the frame.
    EXPECT_EQ(controlBar->Attr.H, controlBar->GetPreferredSize(area.Width()).cy);
    EXPECT_EQ(client->Attr.Y, Bottom(*controlBar));
    EXPECT_EQ(toolBox->Attr.Y, Bottom(*client)) << "the tool box lies directly below the client";
    EXPECT_EQ(statusBar->Attr.Y, Bottom(*toolBox)) << "the status bar below the tool box";
    EXPECT_EQ(Bottom(*statusBar), area.Height());
    EXPECT_EQ(toolBox->Attr.H, toolBox->GetPreferredSize(area.Width()).cy);
    // The chain of edges would also add up with a client of zero or negative height, so this is
    // checked separately.
    EXPECT_GT(client->Attr.H, 0);
    // Attr is the toolkit's own record; this makes sure the Qt widget was really put there.
    EXPECT_EQ(QtWidgetOf(client)->geometry(), QRect(0, client->Attr.Y, client->Attr.W, client->Attr.H));
  }

  TRecordingApp app;
  TColourClient* client = nullptr;
  TDecoratedFrame* frame = nullptr;
  TControlBar* controlBar = nullptr;
  TStatusBar* statusBar = nullptr;
  TToolBox* toolBox = nullptr;
};

TEST_F(DecoratedFrameTest, DecorationsStackAlongTheEdgesAndFollowTheSize) {
  EXPECT_EQ(frame->GetTopDecorations(), std::vector<TWindow*>{controlBar});
  // The list keeps the order of insertion, which runs from the edge inwards.
  EXPECT_EQ(frame->GetBottomDecorations(), (std::vector<TWindow*>{statusBar, toolBox}));
  ExpectStacked();
  // Narrower but taller than the 532 by 410 of SetUp, so both the widths and the vertical
  // positions have to be worked out again.
  frame->MoveWindow(0, 0, 300, 600);
  ProcessPendingEvents();
  EXPECT_EQ(frame->GetClientRect().Width(), 300);
  ExpectStacked();
}

TEST_F(DecoratedFrameTest, HiddenDecorationsTakeNoRoom) {
  toolBox->Show(SW_HIDE);
  // The layout is requested explicitly after hiding, so the check does not depend on Show doing
  // it.
  frame->Layout();
  EXPECT_EQ(Bottom(*client), statusBar->Attr.Y);
}

TEST_F(DecoratedFrameTest, TheBottomMessageBarShowsEveryDecorationsHints) {
  EXPECT_EQ(frame->GetHintTarget(), statusBar);
  EXPECT_EQ(controlBar->GetHintTarget(), statusBar) << "inserted before the status bar";
  EXPECT_EQ(toolBox->GetHintTarget(), statusBar);
  controlBar->SetHintCommand(kOpen);
  EXPECT_STREQ(statusBar->GetHintText(), "Opens a file");

  TMessageBar other(nullptr, nullptr, MutableModule());
  frame->SetHintTarget(&other);
  EXPECT_EQ(controlBar->GetHintTarget(), &other);
  EXPECT_EQ(toolBox->GetHintTarget(), &other);
  // The other bar is a local that ends with this test body, before TearDown deletes the frame, so
  // the frame must not be left pointing at it.
  frame->SetHintTarget(statusBar);
}

// What a screen reader finds: the frame with its title, the bars as tool
// bars whose buttons carry the name of their menu command and their hint, and
// the status bar reading as the text it shows.
TEST_F(DecoratedFrameTest, ScreenReadersFindTheFrameTheBarsButtonsAndTheStatusText) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(QtWidgetOf(frame));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Decorated");

  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(QtWidgetOf(controlBar));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::ToolBar);
  ASSERT_EQ(bar->childCount(), 3);
  QAccessibleInterface* open = bar->child(0);
  EXPECT_EQ(open->role(), QAccessible::Button);
  EXPECT_EQ(open->text(QAccessible::Name), "Open") << "the menu item's text, without & and the shortcut";
  EXPECT_EQ(open->text(QAccessible::Description), "Opens a file");
  EXPECT_EQ(open->parent(), bar);
  EXPECT_EQ(bar->indexOfChild(open), 0);
  // Qt gives rect() in screen coordinates, so only the size is compared with the gadget's bounds.
  EXPECT_EQ(open->rect().size(), QSize(controlBar->FirstGadget()->GetBounds().Width(),
                                       controlBar->FirstGadget()->GetBounds().Height()));
  EXPECT_EQ(bar->child(1)->role(), QAccessible::Separator);
  EXPECT_TRUE(bar->child(2)->state().disabled);

  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(QtWidgetOf(toolBox));
  ASSERT_EQ(box->childCount(), 4);
  // The second gadget is child 1 for the screen reader. The cast relies on the tool box holding
  // nothing but button gadgets.
  auto* second = static_cast<TButtonGadget*>(toolBox->FirstGadget()->NextGadget());
  second->SetButtonState(TButtonGadget::TState::Down);
  EXPECT_TRUE(box->child(1)->state().checkable);
  EXPECT_TRUE(box->child(1)->state().checked);
  EXPECT_FALSE(box->child(0)->state().checked);
  EXPECT_EQ(box->child(0)->text(QAccessible::Description), "Shows the page");

  QAccessibleInterface* status = QAccessible::queryAccessibleInterface(QtWidgetOf(statusBar));
  EXPECT_EQ(status->role(), QAccessible::StatusBar);
  statusBar->SetText("Ready");
  EXPECT_EQ(status->text(QAccessible::Name), "Ready");
  controlBar->SetHintCommand(kOpen);
  EXPECT_EQ(status->text(QAccessible::Name), "Opens a file") << "a hint shows in place of the message";
}

// What a screen reader can do with the bars and what it hears of them: a
// button of the tool box pressed as a click presses it, the panes of the
// status bar named, and each change of the text or of a latch told.
TEST_F(DecoratedFrameTest, ScreenReadersPressTheButtonsAndHearTheBarsChange) {
  // Static storage lets the sink's lambda use the list without capturing it. The list then
  // outlives the test, so it is cleared in case the test runs again in the same process.
  static std::vector<std::string> heard;
  heard.clear();
  SetAccessibleEventSink([](QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    const std::string name = iface ? iface->text(QAccessible::Name).toStdString() : "";
    if (event->type() == QAccessible::TextUpdated) {
      auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
      heard.push_back(name + ": '" + updated->textRemoved().toStdString() + "' to '" +
                      updated->textInserted().toStdString() + "'");
    } else if (event->type() == QAccessible::StateChanged) {
      // Buttons are told apart by their place in the bar, with -1 when there is no interface or no
      // parent. Event types other than these two are dropped.
      const int index = iface && iface->parent() ? iface->parent()->indexOfChild(iface) : -1;
      heard.push_back("button " + std::to_string(index) + (iface && iface->state().checked ? " checked" : " up"));
    }
  });
  toolBox->SetAccessibleName("Pages");
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(QtWidgetOf(toolBox));
  EXPECT_EQ(box->text(QAccessible::Name), "Pages");
  QAccessibleActionInterface* press = box->child(1)->actionInterface();
  ASSERT_NE(press, nullptr);
  ASSERT_TRUE(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
  // Entries from setting up the frame are dropped, so a command found below comes from the press.
  app.trace.clear();
  press->doAction(QAccessibleActionInterface::pressAction());
  ProcessPendingEvents();
  EXPECT_TRUE(box->child(1)->state().checked);
  EXPECT_TRUE(std::find(app.trace.begin(), app.trace.end(), "filter:command:" + std::to_string(kPage + 1) + ":0") !=
              app.trace.end())
      << "the button's command went to the frame, as after a click";

  QAccessibleInterface* status = QAccessible::queryAccessibleInterface(QtWidgetOf(statusBar));
  std::vector<std::string> panes;
  for (int i = 0; i < status->childCount(); ++i) panes.push_back(status->child(i)->text(QAccessible::Name).toStdString());
  ASSERT_FALSE(panes.empty());
  // The status bar as a whole is named by its text, but its first pane has the fixed name
  // "Message" and carries the text as its value.
  EXPECT_EQ(panes.front(), "Message");
  statusBar->SetText("Ready");
  controlBar->SetHintCommand(kOpen);
  EXPECT_EQ(status->child(0)->text(QAccessible::Value), "Opens a file");
  // The whole list is compared, so a repeated or additional event fails too. No button was down
  // before the press, hence no "up" entry, and the hint's removed text is the "Ready" set just
  // before it.
  EXPECT_EQ(heard, (std::vector<std::string>{"button 1 checked", "Message: '' to 'Ready'",
                                             "Message: 'Ready' to 'Opens a file'"}));
  // Removed before TearDown, so that destroying the frame reports nothing to the sink.
  SetAccessibleEventSink(nullptr);
}

TEST_F(DecoratedFrameTest, Screenshot) {
  statusBar->SetText("Ready");
  ProcessPendingEvents();
  const std::string path = SaveScreenshot(*frame, "frame_decorated");
  ASSERT_FALSE(path.empty());
  const QImage image = RenderWindow(*frame);
  // Client positions count from below the menu bar, while the picture includes it, so its height
  // is added to reach the middle of the client.
  const int menuHeight = QtWidgetOf(frame)->findChild<QMenuBar*>()->height();
  const QPoint inClient(client->Attr.X + client->Attr.W / 2, menuHeight + client->Attr.Y + client->Attr.H / 2);
  EXPECT_EQ(QColor(image.pixel(inClient)), QColor(255, 255, 255));
}

}  // namespace
