/*
 * Keeps the window responsive while the profile engine waits: the first wait sets up the busy
 * display, later ones only pump, and the destructor undoes it. Nested objects must end in reverse
 * order, as each restores the hook it found.
 */
#include "shell/save_wait.h"

#include "platform/frame/decorated_frame.h"
#include "platform/gadgets/message_bar.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/global_cursor.h"
#include "platform/window/busy_wait.h"
#include "common/cp1252_text.h"

vmSaveWait::vmSaveWait(TWindow* mainWindow) : main_(mainWindow) {
  previous_ = SetPrivateProfileWaitHook([this](const char* path) { return Waiting(path); });
}

vmSaveWait::~vmSaveWait() {
  SetPrivateProfileWaitHook(std::move(previous_));
  // Without a wait, neither cursor nor hint was touched.
  if (!busy_) return;
  // The bar's own hint, unchanged by the translation of the status bar's.
  if (bar_) bar_->TMessageBar::SetHintText(hintBefore_ ? hintBefore_->c_str() : nullptr);
  ::SetCursor(cursorBefore_);
}

std::string vmSaveWait::WaitingText(const char* path) {
  return "Waiting for another program to finish writing " + Cp1252ShownFromUtf8(path ? path : "");
}

bool vmSaveWait::Waiting(const char* path) {
  // Runs once, so the hint keeps naming the first path waited for.
  if (!busy_) {
    busy_ = std::make_unique<TBusyWait>();
    cursor_ = std::make_unique<TCursor>(TCursor::Stock::Wait);
    cursorBefore_ = ::SetCursor(cursor_.get());
    if (auto* frame = dynamic_cast<TDecoratedFrame*>(main_)) bar_ = frame->GetHintTarget();
    // Shown as a hint, over whatever hint the pointer left there.
    if (bar_) {
      // Stays empty when there was no hint, so the destructor passes null.
      if (const char* hint = bar_->GetHintText()) hintBefore_ = hint;
      bar_->TMessageBar::SetHintText(WaitingText(path).c_str());
    }
  }
  // Once given up, later waits are refused without pumping.
  gaveUp_ = gaveUp_ || busy_->Pump();
  return !gaveUp_;
}
