#pragma once
// A toolkit widget of kind Base that stands for a TWindow: its input and focus
// events go through the peer's translation, everything else to Base.
#include <utility>

#include "platform/widget_peer_impl.h"

template <class Base>
class TPeerWidget : public Base, public TWidgetPeer {
 public:
  template <class... Args>
  explicit TPeerWidget(TWindow& window, Args&&... args)
      : Base(std::forward<Args>(args)...), TWidgetPeer(window) {
    Tag(this);
  }

  QWidget* Outer() const override { return const_cast<TPeerWidget*>(this); }

 protected:
  bool event(QEvent* e) override {
    return Translate(this, e, [this](QEvent* ev) { return Base::event(ev); });
  }
};
