/*
 * Sends commands and enabler queries through a chain of windows and compares who was asked with
 * the expected order. The links write their names into one shared string before their response
 * tables are searched, so windows that decline show up too. In the routing tests a frame, client,
 * page and edit hang below one another with an application at the end, and the focus decides where
 * the walk begins. The later test sends WM_COMMAND messages to a window whose rows match by
 * predicate or notification code, and reads from its trace which handler ran and with which id.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/window/application.h"
#include "platform/base/command_enabler.h"
#include "platform/controls/edit.h"
#include "platform/base/response_table.h"
#include "platform/window/window.h"
#include "support/gui_environment.h"

namespace {

// Each link of the chain notes that the routing asked it, then answers from
// its table: window "a" handles command 1, "c" handles 2 and enables 3, the
// application handles 4.
class TTraceWindow : public TWindow {
 public:
  // The trace is kept by reference, so the string must outlive the window.
  TTraceWindow(TWindow* parent, std::string name, std::string& trace)
      : TWindow(parent), name_(std::move(name)), trace_(trace) {
    Attr.W = 100;
    Attr.H = 100;
  }
  bool Find(TEventInfo& info) override;
  void Cm() { trace_ += "ran:" + name_ + " "; }
  void Ce(TCommandEnabler& ce) { ce.Enable(false); }

 private:
  std::string name_;
  std::string& trace_;
};

using R = TResponseRow<TTraceWindow>;
constexpr R kARows[] = {R::Command(1, &TTraceWindow::Cm)};
// Command 2 has no enabler while 3 has both rows, so a query for 3 shows that the enabler's answer
// counts for more than the mere presence of a handler.
constexpr R kCRows[] = {R::Command(2, &TTraceWindow::Cm), R::Enabler(3, &TTraceWindow::Ce),
                        R::Command(3, &TTraceWindow::Cm)};

// Other kinds of event also pass through Find; leaving them out keeps the expected strings down to
// the routing itself.
bool IsRouted(const TEventInfo& info) {
  return info.kind == TEventInfo::Kind::Command || info.kind == TEventInfo::Kind::Enabler;
}

// The name picks the table, so windows called "frame", "client" or "other" record the question and
// pass it straight to the base class.
bool TTraceWindow::Find(TEventInfo& info) {
  if (IsRouted(info)) trace_ += name_ + " ";
  if (name_ == "a" && FindResponse(kARows, info)) return true;
  if (name_ == "c" && FindResponse(kCRows, info)) return true;
  return TWindow::Find(info);
}

class TTraceEdit : public TEdit {
 public:
  TTraceEdit(TWindow* parent, std::string& trace) : TEdit(parent, 700, "", 0, 0, 50, 20), trace_(trace) {}
  bool Find(TEventInfo& info) override {
    // Enabler queries leave no mark here, unlike in the windows and the application, so only
    // command traces begin with "edit".
    if (info.kind == TEventInfo::Kind::Command) trace_ += "edit ";
    return TEdit::Find(info);
  }

 private:
  std::string& trace_;
};

class TTraceApp : public TApplication {
 public:
  explicit TTraceApp(std::string& trace) : TApplication("trace"), trace_(trace) {}
  bool Find(TEventInfo& info) override;
  void Cm() { trace_ += "ran:app "; }

 private:
  std::string& trace_;
};

using AR = TResponseRow<TTraceApp>;
constexpr AR kAppRows[] = {AR::Command(4, &TTraceApp::Cm)};

bool TTraceApp::Find(TEventInfo& info) {
  if (IsRouted(info)) trace_ += "app ";
  // The base class is asked only when no row matches.
  return FindResponse(kAppRows, info) || TApplication::Find(info);
}

class RoutingTest : public testing::Test {
 protected:
  // The parents passed here form the path that a command climbs from the edit to the frame. The
  // focus is asserted because the expected traces depend on it, and the string is emptied last so
  // that nothing recorded during creation or focusing gets into a test.
  void SetUp() override {
    frame_ = new TTraceWindow(nullptr, "frame", trace_);
    client_ = new TTraceWindow(frame_, "client", trace_);
    page_ = new TTraceWindow(client_, "c", trace_);
    edit_ = new TTraceEdit(page_, trace_);
    app_.SetMainWindow(frame_);
    ASSERT_TRUE(frame_->Create());
    frame_->Show(SW_SHOW);
    edit_->SetFocus();
    ASSERT_EQ(TWindow::GetFocus(), edit_);
    trace_.clear();
  }
  void TearDown() override {
    // The frame is detached from the application before it is deleted, and the events left over
    // are processed while the application still exists.
    delete app_.SetMainWindow(nullptr);
    ProcessPendingEvents();
  }

  std::string trace_;
  // Declared after trace_, so it is built after the string it refers to and destroyed before it.
  TTraceApp app_{trace_};
  TTraceWindow* frame_ = nullptr;
  TTraceWindow* client_ = nullptr;
  TTraceWindow* page_ = nullptr;
  TTraceEdit* edit_ = nullptr;
};

TEST_F(RoutingTest, CommandsGoFromTheFocusUpToTheFrameThenTheApplication) {
  // The frame is the one asked, yet the trace starts at the edit, because the focus lies inside
  // the frame. Nobody before the application has a row for 4, so the whole chain appears.
  EXPECT_TRUE(frame_->RouteCommand(4));
  EXPECT_EQ(trace_, "edit c client frame app ran:app ");
}

TEST_F(RoutingTest, TheFirstTableWithTheCommandHandlesIt) {
  // The walk ends at "c": client, frame and application leave no entry.
  EXPECT_TRUE(frame_->RouteCommand(2));
  EXPECT_EQ(trace_, "edit c ran:c ");
}

TEST_F(RoutingTest, APostedMenuCommandIsRoutedToo) {
  // Posting only queues the message, so the trace stays empty until the events are processed. The
  // low word of wParam carries the id 2.
  frame_->PostMessage(WM_COMMAND, 2, 0);
  ProcessPendingEvents();
  EXPECT_EQ(trace_, "edit c ran:c ");
}

TEST_F(RoutingTest, EnablingAsksTheSameChain) {
  struct Case {
    int id;
    bool enabled;
    bool handled;
  };
  // 2: handled without an enabler; 3: its enabler disables it although a
  // handler exists; 4: the application handles it; 9: nobody.
  for (const Case c : {Case{2, true, true}, Case{3, false, true}, Case{4, true, true}, Case{9, false, false}}) {
    TCommandEnabler ce(c.id);
    // Starting from enabled gives the case of 9 its meaning: with no handler, the routing itself
    // has to turn the command off.
    ce.Enable(true);
    frame_->RouteCommandEnable(ce);
    EXPECT_EQ(ce.IsEnabled(), c.enabled) << c.id;
    EXPECT_EQ(ce.WasHandled(), c.handled) << c.id;
  }
}

TEST_F(RoutingTest, WithoutAFocusInsideRoutingStartsAtTheWindowAsked) {
  // A second top-level window takes the focus away from the frame's tree. The walk then starts at
  // the client and goes upwards, so neither the page nor the edit below it is asked, and command 1
  // finds no row on the way.
  TTraceWindow other(nullptr, "other", trace_);
  ASSERT_TRUE(other.Create());
  other.Show(SW_SHOW);
  other.SetFocus();
  trace_.clear();
  EXPECT_FALSE(client_->RouteCommand(1));
  EXPECT_EQ(trace_, "client frame app ");
}

}  // namespace

namespace {

// A window whose rows each stand for many ids: commands 10 to 19, the
// enablers of the same, and EN_CHANGE from any child; the handlers note the
// id that came.
class TManyIdsWindow : public TWindow {
 public:
  TManyIdsWindow() : TWindow(nullptr, "many") {}
  bool Find(TEventInfo& info) override;
  void CmRange(int id) { trace += "command " + std::to_string(id) + " "; }
  void TextChanged(int id) { trace += "changed " + std::to_string(id) + " "; }
  void CmExact() { trace += "exact "; }
  // Answers by parity, so the result shows that the enabler received the real id: 10 is enabled,
  // 19 is not.
  void CeRange(TCommandEnabler& ce) { ce.Enable(ce.GetId() % 2 == 0); }

  std::string trace;
};

bool InRange(int id) { return id >= 10 && id < 20; }

using MR = TResponseRow<TManyIdsWindow>;
// Rows are tried in order. Id 12 also satisfies InRange, so moving the exact row below the range
// row would record "command 12" instead of "exact".
constexpr MR kManyRows[] = {
    MR::Command(12, &TManyIdsWindow::CmExact),  // an earlier row wins
    MR::CommandIn(&InRange, &TManyIdsWindow::CmRange),
    MR::EnablerIn(&InRange, &TManyIdsWindow::CeRange),
    MR::NotifyAny(EN_CHANGE, &TManyIdsWindow::TextChanged),
};

bool TManyIdsWindow::Find(TEventInfo& info) { return FindResponse(kManyRows, info) || TWindow::Find(info); }

TEST(ManyIdsRowsTest, ARowOfManyIdsRoutesEachIdToItsHandlerWithTheId) {
  TManyIdsWindow window;
  TEdit edit(&window, 701, "", 0, 0, 50, 20);
  ASSERT_TRUE(window.Create());
  // A WM_COMMAND with a control in lParam is a notification from that control, its id in the low
  // word of wParam and its code in the high word.
  const LPARAM from = reinterpret_cast<LPARAM>(&edit);
  window.SendMessage(WM_COMMAND, MAKELONG(15, BN_CLICKED), from);  // a button's click
  window.SendMessage(WM_COMMAND, MAKELONG(12, BN_CLICKED), from);
  window.SendMessage(WM_COMMAND, MAKELONG(20, BN_CLICKED), from);   // outside the set: nobody
  window.SendMessage(WM_COMMAND, MAKELONG(701, EN_CHANGE), from);
  // The row matches on the code alone, so an id that belongs to no child still arrives at the
  // handler, as 42.
  window.SendMessage(WM_COMMAND, MAKELONG(42, EN_CHANGE), from);
  window.SendMessage(WM_COMMAND, MAKELONG(701, EN_SETFOCUS), from);  // another code: nobody
  EXPECT_EQ(window.trace, "command 15 exact changed 701 changed 42 ");

  // The enabler row answers before the command row would enable the id.
  const std::pair<int, bool> enabled[] = {{10, true}, {19, false}, {20, false}};
  for (const auto& [id, expected] : enabled) {
    TCommandEnabler enabler(id);
    window.RouteCommandEnable(enabler);
    EXPECT_EQ(enabler.IsEnabled(), expected) << id;
  }
  // The window is taken down while the edit, which is destroyed before its parent, still exists.
  window.Destroy();
}

}  // namespace
