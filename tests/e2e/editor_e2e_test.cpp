// The built editor under a virtual X server, worked as a user works it: once
// with the mouse picking pages and controls, the keyboard moving with Tab and
// typing, once with the keyboard alone; Ctrl+S saves. The file must then hold
// the changed values and every other line byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture.h"

namespace {

class EditorE2ETest : public TE2EFixture {
 protected:
  void SetUp() override {
    const std::string original = RealisticSettings();
    ASSERT_FALSE(original.empty());
    StartEditor(original);
  }

  // A click on a control of the page in front, given in dialog units of the
  // page's template: the layer's dialog font has base units 6 x 12, and the
  // pages' client area starts kClientTop pixels below the main window's top.
  void ClickDialogUnits(int x, int y) { session.Click(At(QPoint((x * 6 + 2) / 4, kClientTop + (y * 12 + 4) / 8))); }
  void ChoosePage(int toolIndex) { session.Click(At(QPoint(kToolFirstX + kToolStep * toolIndex, kToolY))); }

  // The main window's layout at its start size: the page tool box's buttons
  // along the bottom, and the client area below the menu and control bar.
  static constexpr int kToolFirstX = 36;
  static constexpr int kToolStep = 74;
  static constexpr int kToolY = 366;
  static constexpr int kClientTop = 48;
  enum Tool { kDialogBoxes, kTitleBars, kGeneral, kAppTable, kMsWord, kPenwright6, kPenwright5 };
};

// The text with the first occurrence of from replaced by to.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return text;
  std::string replaced = text.substr(0, at);
  replaced.append(to).append(text.substr(at + from.size()));
  return replaced;
}

// The file as both sessions below leave it: one setting changed on each page
// but Title Bars, the same way each time.
std::string WithOneChangePerPage(std::string expected) {
  expected = Replaced(expected, "OpenButtons=127", "OpenButtons=119");
  expected = Replaced(expected, "ODMNonProfiled=NO", "ODMNonProfiled=YES");
  expected = Replaced(expected, "NOTEPAD=NP,%FO,CALLER", "NOTEPAD=NP,%FN,CALLER");
  expected = Replaced(expected, "SaveNormal=NO", "SaveNormal=YES");
  expected = Replaced(expected, "CompareRite=C:\\CMPRITE\\CMPRITE.EXE", "CompareRite=D:\\CR\\CR6.EXE");
  expected = Replaced(expected, "FileClose=C:\\PW5\\MACROS\\VMCLOSE.PWM", "FileClose=C:\\PW5\\MACROS\\VMCLOSE2.PWM");
  return expected;
}

TEST_F(EditorE2ETest, ASettingChangedOnEachPageIsSavedWithCtrlSAndEveryOtherLineKept) {
  // Dialog Boxes, shown at start: clear Worklist.
  ClickDialogUnits(124, 35);
  Picture("dialog_boxes");

  ChoosePage(kGeneral);
  ClickDialogUnits(44, 54);  // Allow non-profiled documents
  Picture("general");

  ChoosePage(kAppTable);
  ClickDialogUnits(22, 22);                                // the first line, CALC
  session.Keys({"Down", "Down"});                          // NOTEPAD
  session.Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});  // Edit, Add, Remove, the open action, code, keystrokes
  session.Keys({"ctrl+a"});
  session.Type("%FN");
  Picture("app_table");

  ChoosePage(kMsWord);
  ClickDialogUnits(18, 32);  // Save changes to the Normal template
  Picture("ms_word");

  ChoosePage(kPenwright6);
  ClickDialogUnits(40, 47);
  session.Keys({"ctrl+a"});
  session.Type("D:\\CR\\CR6.EXE");
  Picture("penwright6");

  ChoosePage(kPenwright5);
  ClickDialogUnits(30, 38);  // the first event, File Close
  session.Keys({"Tab", "ctrl+a"});
  session.Type("C:\\PW5\\MACROS\\VMCLOSE2.PWM");
  Picture("penwright5");

  session.Keys({"ctrl+s"});
  const std::string saved = SavedFile();
  ASSERT_TRUE(session.Running()) << "the editor ended";
  const std::string expected = WithOneChangePerPage(Settings());
  EXPECT_EQ(saved, expected);
}

TEST_F(EditorE2ETest, EveryPageIsWorkedAndSavedWithTheKeyboardAlone) {
  // Dialog Boxes, shown at start: Alt+W clears Worklist.
  session.Keys({"alt+w"});
  Picture("keys_dialog_boxes");

  // Title Bars: Alt+P to the end of the profiled template, Alt+F to the
  // field list, its first line (Application), Enter for Insert; the caret
  // then stands after the new code, and Ctrl+Left twice moves it before
  // Document Name and the space.
  session.Keys({"ctrl+Next", "alt+p", "alt+f", "Down", "Home", "Return", "ctrl+Left", "ctrl+Left"});
  Picture("keys_title_bars");

  session.Keys({"ctrl+Next", "alt+n"});  // General: Allow non-profiled documents
  Picture("keys_general");

  // Application Table: the list has the keyboard; NOTEPAD is the third line.
  session.Keys({"ctrl+Next", "Down", "Home", "Down", "Down", "alt+k", "ctrl+a"});
  session.Type("%FN");
  Picture("keys_app_table");

  session.Keys({"ctrl+Next", "alt+s"});  // MS Word: Save changes to the Normal template
  Picture("keys_ms_word");

  session.Keys({"ctrl+Next", "ctrl+a"});  // Penwright 6.0: the path has the keyboard
  session.Type("D:\\CR\\CR6.EXE");
  Picture("keys_penwright6");

  // Penwright 5.x: Alt+E to the events, the first (File Close), Alt+M to
  // its macro file.
  session.Keys({"ctrl+Next", "alt+e", "Down", "Home", "alt+m", "ctrl+a"});
  session.Type("C:\\PW5\\MACROS\\VMCLOSE2.PWM");
  Picture("keys_penwright5");

  session.Keys({"ctrl+s"});
  const std::string saved = SavedFile();
  ASSERT_TRUE(session.Running()) << "the editor ended";
  const std::string expected = WithOneChangePerPage(
      Replaced(Settings(), "TitleProfiled=%D\\%N-%V %M", "TitleProfiled=%D@\\%N@-%V@%L@ %M@"));
  EXPECT_EQ(saved, expected);
}

}  // namespace
