#pragma once
// A toolkit widget of kind Base that stands for a TWindow: its input and focus
// events go through the peer's translation, everything else to Base.
#include <string>
#include <utility>

#include "platform/gdi/gdi_bridge.h"
#include "platform/window/widget_peer_impl.h"

template <class Base>
class TPeerWidget : public Base, public TWidgetPeer {
 public:
  template <class... Args>
  explicit TPeerWidget(TWindow& window, Args&&... args)
      : Base(std::forward<Args>(args)...), TWidgetPeer(window) {
    Tag(this);
    this->setMouseTracking(true);
  }

  QWidget* Outer() const override { return const_cast<TPeerWidget*>(this); }

 protected:
  bool event(QEvent* e) override {
    return Translate(this, e, [this](QEvent* ev) { return Base::event(ev); });
  }
};

// A peer whose window text is the toolkit widget's own text (buttons, check
// boxes, radio buttons), crossing as Windows-1252.
template <class Base>
class TTextPeerWidget : public TPeerWidget<Base> {
 public:
  using TPeerWidget<Base>::TPeerWidget;

  std::string Text() const override {
    std::string s;
    Cp1252FromQString(this->text(), s);
    return s;
  }
  void SetText(const std::string& s) override { this->setText(QStringFromCp1252(s)); }
};
