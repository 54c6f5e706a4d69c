/*
 * Keeps the message and the hint as separate strings and gives the text gadget the hint if one is
 * held, else the message. A message set during a hint is therefore stored and appears once the
 * hint goes.
 */
#include "platform/gadgets/message_bar.h"

#include "platform/gadgets/text_gadget.h"

TMessageBar::TMessageBar(TWindow* parent, const TFont* font, TModule* module)
    : TMessageBar(parent, TGadget::TBorderStyle::None, font, module) {}

TMessageBar::TMessageBar(TWindow* parent, TGadget::TBorderStyle messageBorder, const TFont* font,
                         TModule* module)
    : TGadgetWindow(parent, TDirection::Horizontal, font, module),
      messageGadget_(new TTextGadget(IDG_MESSAGE, messageBorder, TTextGadget::TAlign::Left, 0)) {
  messageGadget_->SetWideAsPossible(true);
  messageGadget_->SetMargins(TGadget::TMargins{2, 0, 2, 0});
  messageGadget_->SetAccessibleName("Message");
  SetMargins(TGadget::TMargins{2, 2, 2, 2});
  Insert(*messageGadget_);
}

void TMessageBar::SetText(const char* text) {
  message_ = text ? text : "";
  ShowMessageArea();
}

void TMessageBar::SetHintText(const char* text) {
  // An empty string still counts as a held hint and blanks the area; only null brings the message
  // back.
  if (text) hint_ = std::string(text);
  else hint_.reset();
  ShowMessageArea();
}

void TMessageBar::ShowMessageArea() { messageGadget_->SetText(hint_ ? hint_->c_str() : message_.c_str()); }
