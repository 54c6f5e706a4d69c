#include "platform/gadgets/message_bar.h"

#include "platform/gadgets/text_gadget.h"

TMessageBar::TMessageBar(TWindow* parent, const TFont* font, TModule* module)
    : TMessageBar(parent, TGadget::TBorderStyle::None, font, module) {}

TMessageBar::TMessageBar(TWindow* parent, TGadget::TBorderStyle messageBorder, const TFont* font,
                         TModule* module)
    : TGadgetWindow(parent, TDirection::Horizontal, font, module),
      messageGadget(new TTextGadget(IDG_MESSAGE, messageBorder, TTextGadget::TAlign::Left, 0)) {
  messageGadget->SetWideAsPossible(true);
  messageGadget->SetMargins(TGadget::TMargins{2, 0, 2, 0});
  SetMargins(TGadget::TMargins{2, 2, 2, 2});
  Insert(*messageGadget);
}

void TMessageBar::SetText(const char* text) {
  message = text ? text : "";
  ShowMessageArea();
}

void TMessageBar::SetHintText(const char* text) {
  if (text) hint = std::string(text);
  else hint.reset();
  ShowMessageArea();
}

void TMessageBar::ShowMessageArea() { messageGadget->SetText(hint ? hint->c_str() : message.c_str()); }
