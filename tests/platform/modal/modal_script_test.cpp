// The seams: every modal service asks the installed handler with all of its
// arguments, and the scripted answers come back in order.
#include "support/modal_script.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/modal/message_box.h"
#include "platform/modal/open_save_dialog.h"
#include "platform/modal/win_help.h"
#include "platform/base/window_constants.h"

namespace {

// The services only pass the owner on; they never look inside it.
TWindow* const kOwner = reinterpret_cast<TWindow*>(std::uintptr_t{0x1000});

TEST(ModalScript, MessageBoxesAreLoggedAndAnsweredInOrder) {
  TModalScript script;
  // Answers are queued before the calls and used up first in, first out: the first box gets IDNO,
  // the second IDCANCEL.
  script.AnswerMessageBox(IDNO);
  script.AnswerMessageBox(IDCANCEL);
  EXPECT_EQ(MessageBox(kOwner, "Save changes?", "Question", MB_YESNOCANCEL | MB_ICONQUESTION),
            IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Again?", nullptr, MB_OKCANCEL), IDCANCEL);

  ASSERT_EQ(script.MessageBoxes().size(), 2u);
  const auto& first = script.MessageBoxes()[0];
  EXPECT_EQ(first.owner, kOwner);
  EXPECT_EQ(first.text, "Save changes?");
  EXPECT_EQ(first.caption, "Question");
  EXPECT_EQ(first.flags, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(script.MessageBoxes()[1].caption, "Error");  // the classic caption for none
  // Both counters at zero mean that no call went without a scripted answer and no answer was left
  // over.
  EXPECT_EQ(script.UnansweredCalls(), 0);
  EXPECT_EQ(script.PendingAnswers(), 0);
}

TEST(ModalScript, UnansweredMessageBoxGetsTheEscapeAnswer) {
  TModalScript script;
  EXPECT_EQ(MessageBox(nullptr, "t", "c", MB_OK), IDOK);
  EXPECT_EQ(MessageBox(nullptr, "t", "c", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "t", "c", MB_YESNOCANCEL), IDCANCEL);
  // The real Yes/No box cannot be left with Escape, but an unanswered call still needs a result,
  // and that is IDNO.
  EXPECT_EQ(MessageBox(nullptr, "t", "c", MB_YESNO), IDNO);
  EXPECT_EQ(script.UnansweredCalls(), 4);
}

TEST(ModalScript, GuardPutsBackTheHandlersThatWereThere) {
  int outerCalls = 0;
  {
    // The guard must exist before the handler is replaced, since it puts back what it found. The
    // script inside nests in the same way: once it is gone, the outer handler answers again, so
    // outerCalls ends at 1. The empty handlers expected at the end also require that none was
    // installed when the test began.
    TModalServicesGuard outerGuard;
    TModalServices::Get().messageBox = [&](const TMessageBoxCall&) {
      ++outerCalls;
      return IDYES;
    };
    {
      TModalScript script;
      script.AnswerMessageBox(IDNO);
      EXPECT_EQ(MessageBox(nullptr, "inner", "c", MB_YESNO), IDNO);
    }
    EXPECT_EQ(MessageBox(nullptr, "outer", "c", MB_YESNO), IDYES);
  }
  EXPECT_EQ(outerCalls, 1);
  EXPECT_FALSE(TModalServices::Get().messageBox);
  EXPECT_FALSE(TModalServices::Get().fileDialog);
  EXPECT_FALSE(TModalServices::Get().help);
}

TEST(ModalScript, FileDialogSeesEveryArgumentAndFillsPathAndTitle) {
  TModalScript script;
  script.AnswerFileDialog("/data/velmoraw.ini");
  TOpenSaveDialogData data(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "INI Files (*.INI)|*.INI|",
                           "\\windows", "INI");
  // This is the heading of the dialog, not to be confused with FileTitle(), which afterwards holds
  // the last component of the chosen path.
  data.title = "Save Configuration";
  data.SetFileName("old.ini");
  ASSERT_TRUE(GetSaveFileName(kOwner, data));
  EXPECT_STREQ(data.FileName(), "/data/velmoraw.ini");
  EXPECT_STREQ(data.FileTitle(), "velmoraw.ini");

  ASSERT_EQ(script.FileDialogs().size(), 1u);
  const auto& call = script.FileDialogs()[0];
  EXPECT_EQ(call.owner, kOwner);
  EXPECT_EQ(call.kind, TFileDialogKind::SaveAs);
  EXPECT_EQ(call.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  EXPECT_EQ(call.filter, "INI Files (*.INI)|*.INI|");
  EXPECT_EQ(call.filterIndex, 1);
  // The log keeps the name as it was when the dialog was asked for, even though data already holds
  // the chosen path by now.
  EXPECT_EQ(call.fileName, "old.ini");
  EXPECT_EQ(call.title, "Save Configuration");
  EXPECT_EQ(call.initialDir, "\\windows");
  EXPECT_EQ(call.defaultExt, "INI");
  EXPECT_EQ(call.maxPath, MAX_PATH);
}

TEST(ModalScript, CancelledFileDialogLeavesTheNameAlone) {
  TModalScript script;
  script.CancelFileDialog();
  TOpenSaveDialogData data(OFN_PATHMUSTEXIST, "Macro Files (*.PWM)|*.PWM|All Files (*.*)|*.*|");
  data.SetFileName("*.PWM");
  EXPECT_FALSE(GetOpenFileName(nullptr, data));
  EXPECT_STREQ(data.FileName(), "*.PWM");
  // A cancelled dialog also returns false, but without an error; this is how a caller tells it
  // from a real failure.
  EXPECT_EQ(data.error, TFileDialogError::None);
  EXPECT_EQ(script.FileDialogs().at(0).kind, TFileDialogKind::Open);
}

TEST(ModalScript, PathLongerThanTheCallersBufferIsRefusedNotCut) {
  TModalScript script;
  const std::string longPath = "/data/" + std::string(121, 'm') + ".pwm";  // 131 characters
  const std::string fitting = "/data/" + std::string(117, 'm') + ".pwm";   // 127 characters
  script.AnswerFileDialog(longPath);
  script.AnswerFileDialog(fitting);
  // The size of 128 includes the terminating zero, so 127 characters are the longest path that
  // fits. The first answer, with 131, is refused whole and the preset name stays.
  TOpenSaveDialogData data(OFN_PATHMUSTEXIST, "Macro Files (*.PWM)|*.PWM|", nullptr, nullptr, 1,
                           128);
  data.SetFileName("*.PWM");

  EXPECT_FALSE(GetOpenFileName(nullptr, data));
  EXPECT_EQ(data.error, TFileDialogError::BufferTooSmall);
  EXPECT_STREQ(data.FileName(), "*.PWM");
  EXPECT_EQ(script.FileDialogs().at(0).maxPath, 128);

  EXPECT_TRUE(GetOpenFileName(nullptr, data));
  EXPECT_EQ(data.FileName(), fitting);
  // The second call starts afresh: the error left by the refused path is cleared on success.
  EXPECT_EQ(data.error, TFileDialogError::None);
}

TEST(ModalScript, DataRefusesAPresetNameThatDoesNotFit) {
  TOpenSaveDialogData data(0, nullptr, nullptr, nullptr, 1, 8);
  EXPECT_TRUE(data.SetFileName("1234567"));
  EXPECT_STREQ(data.FileName(), "1234567");
  // Eight bytes hold seven characters and the terminator, so an eighth character is too many. A
  // refused preset empties the name, whereas a refused dialog answer leaves the earlier one in
  // place.
  EXPECT_FALSE(data.SetFileName("12345678"));
  EXPECT_STREQ(data.FileName(), "");
}

TEST(ModalScript, HelpRequestsAreLoggedWithTheirAnswers) {
  TModalScript script;
  script.AnswerHelp(true);
  script.AnswerHelp(false);
  // WinHelp returns the scripted answer itself, so a test can also play a help call that fails.
  // With HELP_CONTEXT the last argument is the topic's context number.
  EXPECT_TRUE(WinHelp(kOwner, "vmintmgr.hlp", HELP_CONTEXT, 24332));
  EXPECT_FALSE(WinHelp(kOwner, "vmintmgr.hlp", HELP_INDEX, 0));
  ASSERT_EQ(script.HelpCalls().size(), 2u);
  EXPECT_EQ(script.HelpCalls()[0].owner, kOwner);
  EXPECT_EQ(script.HelpCalls()[0].helpFile, "vmintmgr.hlp");
  EXPECT_EQ(script.HelpCalls()[0].command, HELP_CONTEXT);
  EXPECT_EQ(script.HelpCalls()[0].data, 24332u);
  EXPECT_EQ(script.HelpCalls()[1].command, HELP_INDEX);
}

}  // namespace
