#pragma once
// Record-and-answer stand-in for every modal service, for tests. While a
// TModalScript lives it answers each message box, file dialog and help
// request from its queues, in order, and logs every call; at destruction the
// handlers that were installed before come back. Standard library only.
//
// A call that finds its queue empty still gets an answer, and is counted in
// UnansweredCalls(): a message box gets the answer Escape would give (Cancel
// when it has one, else OK when it has only OK, else No), a file dialog is
// cancelled, a help request succeeds.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/modal/modal_services.h"

class TModalScript {
 public:
  TModalScript();

  void AnswerMessageBox(int answer);
  void AnswerFileDialog(std::string path);
  void CancelFileDialog();
  void AnswerHelp(bool succeeded);

  const std::vector<TMessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<TFileDialogCall>& FileDialogs() const { return fileDialogs_; }
  const std::vector<THelpCall>& HelpCalls() const { return helpCalls_; }

  int UnansweredCalls() const { return unanswered_; }
  // Answers queued but not asked for yet.
  int PendingAnswers() const;

 private:
  int OnMessageBox(const TMessageBoxCall& call);
  std::optional<std::string> OnFileDialog(const TFileDialogCall& call);
  bool OnHelp(const THelpCall& call);

  TModalServicesGuard guard_;
  std::deque<int> messageBoxAnswers_;
  std::deque<std::optional<std::string>> fileDialogAnswers_;
  std::deque<bool> helpAnswers_;
  std::vector<TMessageBoxCall> messageBoxes_;
  std::vector<TFileDialogCall> fileDialogs_;
  std::vector<THelpCall> helpCalls_;
  int unanswered_ = 0;
};
