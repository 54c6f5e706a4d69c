/*
 * Replaces the three modal services with handlers that log the call, then take the oldest queued
 * answer or fall back to a default. Tests queue answers before the action that opens a box and
 * inspect the logs afterwards.
 */
#include "support/modal_script.h"

#include "platform/modal/message_box.h"
#include "platform/base/window_constants.h"

TModalScript::TModalScript() {
  auto& services = TModalServices::Get();
  // The handlers capture this, so they are valid only while the script lives.
  services.messageBox = [this](const TMessageBoxCall& call) { return OnMessageBox(call); };
  services.fileDialog = [this](const TFileDialogCall& call) { return OnFileDialog(call); };
  services.help = [this](const THelpCall& call) { return OnHelp(call); };
}

void TModalScript::AnswerMessageBox(int answer) { messageBoxAnswers_.push_back(answer); }

void TModalScript::AnswerFileDialog(std::string path) {
  fileDialogAnswers_.push_back(std::move(path));
}

// A queued nullopt is a planned cancel and, unlike an empty queue, does not raise unanswered_.
void TModalScript::CancelFileDialog() { fileDialogAnswers_.push_back(std::nullopt); }

void TModalScript::AnswerHelp(bool succeeded) { helpAnswers_.push_back(succeeded); }

int TModalScript::PendingAnswers() const {
  return int(messageBoxAnswers_.size() + fileDialogAnswers_.size() + helpAnswers_.size());
}

int TModalScript::OnMessageBox(const TMessageBoxCall& call) {
  messageBoxes_.push_back(call);
  if (messageBoxAnswers_.empty()) {
    ++unanswered_;
    const int escape = MessageBoxEscapeAnswer(call.flags);
    // A result of 0 means the box has no answer for Escape, as with Yes and No alone.
    return escape != 0 ? escape : IDNO;
  }
  const int answer = messageBoxAnswers_.front();
  messageBoxAnswers_.pop_front();
  return answer;
}

std::optional<std::string> TModalScript::OnFileDialog(const TFileDialogCall& call) {
  fileDialogs_.push_back(call);
  if (fileDialogAnswers_.empty()) {
    ++unanswered_;
    return std::nullopt;
  }
  // Moved out first, since pop_front destroys the element.
  auto answer = std::move(fileDialogAnswers_.front());
  fileDialogAnswers_.pop_front();
  return answer;
}

bool TModalScript::OnHelp(const THelpCall& call) {
  helpCalls_.push_back(call);
  if (helpAnswers_.empty()) {
    ++unanswered_;
    return true;
  }
  const bool answer = helpAnswers_.front();
  helpAnswers_.pop_front();
  return answer;
}
