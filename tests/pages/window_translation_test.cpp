// A dialog's set-up translates the texts of all its descendants, however
// deeply they are nested, each once, through the virtual TranslateWindow.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "pages/vm_dialog.h"
#include "resources/ids.h"
#include "support/gui_environment.h"
#include "support/host_fixture.h"

namespace {

// Notes each call to TranslateWindow and passes it on, so the real translation still takes place
// and both the calls and the resulting texts can be checked.
class RecordingDialog : public vmDialog {
 public:
  explicit RecordingDialog(TWindow* parent) : vmDialog(parent, ids::IDD_CALLINGAPP, &ProgramModule()) {}
  void TranslateWindow(TWindow* window) override {
    visits.push_back(window);
    vmDialog::TranslateWindow(window);
  }

  std::vector<TWindow*> visits;
};

TEST(WindowTranslationTest, EveryDescendantIsTranslatedOnceThroughTheOverride) {
  TStandInHost host;
  TWindow parent(nullptr, "parent", &ProgramModule());
  parent.Attr.W = 600;
  parent.Attr.H = 400;
  ASSERT_TRUE(parent.Create());
  auto dialog = std::make_unique<RecordingDialog>(&parent);
  // Each window is the child of the one before it, four levels below the dialog. They are made
  // before Create, so that they exist when the dialog's set-up runs.
  auto* panel = new TWindow(dialog.get(), "##DP_HELP", &ProgramModule());
  auto* inner = new TWindow(panel, "##DP_CANCEL", &ProgramModule());
  auto* innermost = new TWindow(inner, "Plain ##DP_OK", &ProgramModule());
  auto* deepest = new TWindow(innermost, "##DP_OK", &ProgramModule());
  ASSERT_TRUE(dialog->Create());

  EXPECT_EQ(panel->GetText(), host.KeyText("##DP_HELP"));
  EXPECT_EQ(inner->GetText(), host.KeyText("##DP_CANCEL"));
  // A key is replaced only where the text begins with it; here it stands after "Plain " and stays.
  EXPECT_EQ(innermost->GetText(), "Plain ##DP_OK");
  EXPECT_EQ(deepest->GetText(), host.KeyText("##DP_OK"));
  // The dialog itself counts too, and a second visit fails as much as a missing one.
  for (TWindow* w : {static_cast<TWindow*>(dialog.get()), panel, inner, innermost, deepest})
    EXPECT_EQ(std::count(dialog->visits.begin(), dialog->visits.end(), w), 1);
  // Destroyed by hand so that the events still waiting are handled after the dialog is gone but
  // while its parent and the host exist.
  dialog.reset();
  ProcessPendingEvents();
}

}  // namespace
