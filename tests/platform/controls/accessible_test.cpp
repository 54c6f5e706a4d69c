// What a screen reader learns of the controls of a dialog, through the
// toolkit's accessibility interface: roles, names from the texts and the
// labels before edits and lists, and pages out of sight not showing.
#include <QAccessible>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/core_fixture.h"
#include "platform/controls/list_box.h"
#include "platform/controls/radio_button.h"
#include "platform/controls/static.h"
#include "platform/window/window_bridge.h"
#include "support/gui_environment.h"

namespace {

using namespace core_test;

// Gives null for a null window, so a control that was not found fails the caller's check for null
// instead of crashing here.
QAccessibleInterface* Accessible(TWindow* window) {
  return window ? QAccessible::queryAccessibleInterface(QtWidgetOf(window)) : nullptr;
}

class AccessibleTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.Attr.Style = WS_POPUP | WS_VISIBLE;
    host_.Attr.W = 600;
    host_.Attr.H = 400;
    ASSERT_TRUE(host_.Create());
  }
  void TearDown() override {
    // trace_ is declared after host_ and so is destroyed before it. Taking the windows down here
    // means that the dialogs can still write to trace_ while they close.
    host_.Destroy();
    ProcessPendingEvents();
  }

  // Every page gets the same place and size in the host, so a page made later covers the earlier
  // ones completely.
  TDialog* Page(int resourceId) {
    auto* page = new TRecordingDialog(&host_, resourceId, trace_);
    // The style has to be set before Create, which uses it to make the window.
    page->Attr.Style = kPageStyle;
    EXPECT_TRUE(page->Create());
    page->MoveWindow(0, 0, 500, 300);
    return page;
  }

  TWindow host_{nullptr, "host"};
  std::vector<std::string> trace_;
};

TEST_F(AccessibleTest, EachControlHasTheRoleOfItsKindAndAPlainName) {
  TDialog* dialog = Page(kSampleDialog);
  host_.Show(SW_SHOW);
  struct TCase {
    int id;
    QAccessible::Role role;
    const char* name;
  };
  // The edit, 700, has no caption of its own: "Name:" is the text of the label before it.
  const TCase cases[] = {
      {205, QAccessible::RadioButton, "Open"},   {204, QAccessible::RadioButton, "Save As"},
      {300, QAccessible::CheckBox, "Work list"}, {106, QAccessible::Button, "Test"},
      {605, QAccessible::Grouping, "Kind"},      {700, QAccessible::EditableText, "Name:"},
      {805, QAccessible::StaticText, "Right"},   {801, QAccessible::StaticText, "A & B"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.id);
    QAccessibleInterface* control = Accessible(dialog->ChildWithId(c.id));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->role(), c.role);
    EXPECT_EQ(control->text(QAccessible::Name).toStdString(), c.name);
  }
  EXPECT_EQ(Accessible(dialog)->role(), QAccessible::PropertyPage);
  EXPECT_EQ(Accessible(dialog)->text(QAccessible::Name), "Sample");
  // The list follows a check box, not a label: it takes no name of another control.
  EXPECT_EQ(Accessible(dialog->ChildWithId(500))->text(QAccessible::Name), "");

  auto* radio = static_cast<TRadioButton*>(dialog->ChildWithId(203));
  QAccessibleInterface* tick = Accessible(radio);
  EXPECT_TRUE(tick->state().checkable);
  EXPECT_FALSE(tick->state().checked);
  // Goes through the accessibility action and not through a mouse click; the dialog must be told
  // of it all the same, which the trace shows.
  tick->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(tick->state().checked);
  EXPECT_TRUE(Contains(trace_, "command:203:0")) << "pressed as the user clicks it";
}

TEST_F(AccessibleTest, AnEditTakesTheNameOfItsLabelWhenTheLabelChanges) {
  TDialog* dialog = Page(kSampleDialog);
  TWindow* label = dialog->GetFirstChild();
  // A single & marks the access key and is left out of the name, while && stands for one real &:
  // "&Path && file:" is read as "Path & file:".
  label->SetWindowText("&Path && file:");
  EXPECT_EQ(Accessible(dialog->ChildWithId(700))->text(QAccessible::Name), "Path & file:");
}

TEST_F(AccessibleTest, OnlyThePageInFrontAndWhatItHoldsAreShowing) {
  TDialog* lower = Page(kSampleDialog);
  // Made second, so it lies in front and hides lower completely.
  TDialog* upper = Page(kSampleDialog);
  host_.Show(SW_SHOW);
  // Asks for the interface's state anew on each call, so the same check can be repeated after the
  // pages change places.
  const auto showing = [](TWindow* w) { return !Accessible(w)->state().invisible; };
  EXPECT_TRUE(showing(upper));
  EXPECT_TRUE(showing(upper->ChildWithId(205)));
  EXPECT_FALSE(showing(lower));
  // Controls are asked as well as the page, since each has an interface of its own that must know
  // its page is covered.
  EXPECT_FALSE(showing(lower->ChildWithId(205))) << "a radio button of the covered page";
  EXPECT_FALSE(showing(lower->ChildWithId(605)));

  lower->BringWindowToTop();
  EXPECT_TRUE(showing(lower));
  EXPECT_FALSE(showing(upper));

  // Parked outside the client, as pages wait before they are first shown.
  lower->MoveWindow(-2000, -2000, 500, 300);
  EXPECT_FALSE(showing(lower));
  // Lower was the last one brought to the top, but it no longer overlaps upper, so upper shows
  // again without being raised.
  EXPECT_TRUE(showing(upper));
}

// Edits and lists keep the toolkit's own interface for their text and items;
// they still must not be heard while their page is covered or parked.
TEST_F(AccessibleTest, EditsAndListsOfACoveredPageAreNotShowingYetKeepTheirText) {
  TDialog* lower = Page(kSampleDialog);
  TDialog* upper = Page(kSampleDialog);
  // Both pages get the same contents, so the loop below can expect the same text from the covered
  // page as from the one in front.
  for (TDialog* page : {lower, upper}) {
    page->ChildWithId(700)->SetWindowText("C:\\notes.txt");
    static_cast<TListBox*>(page->ChildWithId(500))->AddString("First line");
  }
  host_.Show(SW_SHOW);
  const auto showing = [](TWindow* w) { return !Accessible(w)->state().invisible; };
  struct TCase {
    const char* what;
    TDialog* page;
    bool shown;
  };
  const TCase cases[] = {{"in front", upper, true}, {"covered", lower, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The edit and the list: their state must follow the page while the text and items read below
    // stay available in both cases.
    for (int id : {700, 500}) {
      SCOPED_TRACE(id);
      EXPECT_EQ(showing(c.page->ChildWithId(id)), c.shown);
    }
    QAccessibleInterface* edit = Accessible(c.page->ChildWithId(700));
    EXPECT_EQ(edit->role(), QAccessible::EditableText);
    EXPECT_TRUE(edit->state().editable);
    ASSERT_NE(edit->textInterface(), nullptr);
    EXPECT_EQ(edit->textInterface()->text(0, edit->textInterface()->characterCount()).toStdString(),
              "C:\\notes.txt");
    ASSERT_NE(edit->editableTextInterface(), nullptr);
    QAccessibleInterface* list = Accessible(c.page->ChildWithId(500));
    ASSERT_NE(list->tableInterface(), nullptr);
    // Stops before child(0) is used on an empty list.
    ASSERT_GE(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "First line");
    // Compares the interfaces themselves: an item that led up to another one could give a reader a
    // different answer on whether the list is showing.
    EXPECT_EQ(list->child(0)->parent(), list) << "an item's list is the one the layer hands out";
  }

  lower->BringWindowToTop();
  EXPECT_TRUE(showing(lower->ChildWithId(700)));
  // The edit of one page and the list of the other are asked, so both kinds are seen to change
  // when the pages swap.
  EXPECT_FALSE(showing(upper->ChildWithId(500)));
  // Parked outside the client, as pages wait before they are first shown.
  lower->MoveWindow(-2000, -2000, 500, 300);
  EXPECT_FALSE(showing(lower->ChildWithId(700)));
  EXPECT_TRUE(showing(upper->ChildWithId(500)));
}

// A screen reader keeps the lines it read while the toolkit lets them go as
// the list changes (an entry removed); reading the list again then reads its
// lines as they are.
TEST_F(AccessibleTest, AListReadAgainAfterItsLinesChangedReadsTheLinesItHoldsNow) {
  TDialog* dialog = Page(kSampleDialog);
  auto* list = static_cast<TListBox*>(dialog->ChildWithId(500));
  for (const char* line : {"CALC", "EXCEL", "NOTEPAD"}) list->AddString(line);
  host_.Show(SW_SHOW);
  QAccessibleInterface* read = Accessible(list);
  ASSERT_NE(read->tableInterface(), nullptr);
  for (int i = 0; i < read->childCount(); ++i) ASSERT_NE(read->child(i), nullptr);

  list->DeleteString(1);
  // What the toolkit does for a listening screen reader once the lines change.
  QAccessibleTableModelChangeEvent change(QtWidgetOf(list), QAccessibleTableModelChangeEvent::ModelReset);
  read->tableInterface()->modelChange(&change);
  ASSERT_EQ(read->childCount(), 2);
  EXPECT_EQ(read->child(1)->text(QAccessible::Name), "NOTEPAD");
  EXPECT_EQ(read->child(1)->parent(), read);
}

}  // namespace
