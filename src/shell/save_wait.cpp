#include "shell/save_wait.h"

#include "platform/frame/decorated_frame.h"
#include "platform/gadgets/message_bar.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/global_cursor.h"
#include "platform/window/busy_wait.h"
#include "settings/cp1252_text.h"

vmSaveWait::vmSaveWait(TWindow* mainWindow) : main_(mainWindow) {
  previous_ = SetPrivateProfileWaitHook([this](const char* path) { return Waiting(path); });
}

vmSaveWait::~vmSaveWait() {
  SetPrivateProfileWaitHook(std::move(previous_));
  if (!busy_) return;
  if (bar_) bar_->SetText(textBefore_.c_str());
  ::SetCursor(cursorBefore_);
}

std::string vmSaveWait::WaitingText(const char* path) {
  return "Waiting for another program to finish writing " + Cp1252ShownFromUtf8(path ? path : "");
}

bool vmSaveWait::Waiting(const char* path) {
  if (!busy_) {
    busy_ = std::make_unique<TBusyWait>();
    cursor_ = std::make_unique<TCursor>(TCursor::Stock::Wait);
    cursorBefore_ = ::SetCursor(cursor_.get());
    if (auto* frame = dynamic_cast<TDecoratedFrame*>(main_)) bar_ = frame->GetHintTarget();
    if (bar_) {
      textBefore_ = bar_->GetText();
      bar_->SetText(WaitingText(path).c_str());
    }
  }
  gaveUp_ = gaveUp_ || busy_->Pump();
  return !gaveUp_;
}
