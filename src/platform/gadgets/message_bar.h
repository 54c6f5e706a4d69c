#pragma once
// A bar along the bottom of a frame whose first gadget is a text gadget
// that takes the width the other gadgets leave: the message area. A hint,
// while one is held, shows there in place of the message.
#include <optional>
#include <string>

#include "platform/gadgets/gadget_window.h"

class TTextGadget;

class TMessageBar : public TGadgetWindow {
 public:
  static constexpr int IDG_MESSAGE = 0;

  explicit TMessageBar(TWindow* parent = nullptr, const TFont* font = nullptr, TModule* module = nullptr);

  // The text of the message area when no hint is held.
  void SetText(const char* text);
  const char* GetText() const { return message_.c_str(); }

  // Holds a copy of text as the hint and repaints; null lets the hint go
  // and shows the message again. The frame and the gadget windows show
  // hints through here; an override decides what a hint shows.
  virtual void SetHintText(const char* text);
  // What SetHintText would show for text, without showing it: what a screen
  // reader reads as a button's description. The default shows text as it is;
  // a bar that shows something else for a hint answers that.
  virtual std::string HintShownFor(const char* text) const { return text ? text : ""; }
  // The held hint: the very copy shown, null when none is held.
  const char* GetHintText() const { return hint_ ? hint_->c_str() : nullptr; }

  TTextGadget& GetMessageGadget() const { return *messageGadget_; }

 protected:
  // The border style the message area is made with.
  TMessageBar(TWindow* parent, TGadget::TBorderStyle messageBorder, const TFont* font, TModule* module);

 private:
  void ShowMessageArea();

  std::string message_;
  std::optional<std::string> hint_;
  TTextGadget* messageGadget_ = nullptr;
};
