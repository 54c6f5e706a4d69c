/*
 * Keeps a tick in state_ until there is a widget, then leaves it to a QCheckBox. MakePeer hands
 * the stored tick to the new widget; from then on GetCheck reads the widget, because a user's
 * click changes it there without touching state_. SetCheck writes both, and the clicked signal is
 * turned into BN_CLICKED for the parent.
 */
#include "platform/controls/check_box.h"

#include <QCheckBox>

#include "platform/controls/accessible_button_impl.h"
#include "platform/window/window_bridge.h"

namespace {

class TCheckBoxWidget : public TTextPeerWidget<QCheckBox> {
 public:
  using TTextPeerWidget<QCheckBox>::TTextPeerWidget;
  QAccessibleInterface* MakeAccessible() override { return MakeButtonAccessible(this, QAccessible::CheckBox); }
};

}  // namespace

TCheckBox::TCheckBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h, TModule* module)
    : TButton(parent, id, text, x, y, w, h, false, module) {
  // The button kind is one number inside BS_TYPEMASK, not a set of flags, so the push button's
  // kind must be cleared before this one is put in.
  Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTOCHECKBOX;
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TModule* module) : TButton(parent, resourceId, module) {}

int TCheckBox::GetCheck() const {
  if (const TWidgetPeer* peer = Peer())
    return static_cast<const QAbstractButton*>(peer->Outer())->isChecked() ? BF_CHECKED : BF_UNCHECKED;
  return state_;
}

void TCheckBox::SetCheck(int state) {
  state_ = state == BF_CHECKED ? BF_CHECKED : BF_UNCHECKED;
  if (TWidgetPeer* peer = Peer()) static_cast<QAbstractButton*>(peer->Outer())->setChecked(state_ == BF_CHECKED);
}

TWidgetPeer* TCheckBox::MakePeer() {
  auto* widget = new TCheckBoxWidget(*this, ParentWidgetOf(*this));
  widget->setChecked(state_ == BF_CHECKED);
  widget->setFocusPolicy((Attr.Style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  // Qt emits clicked for a click but not for setChecked, which is why SetCheck stays silent.
  QObject::connect(widget, &QCheckBox::clicked, widget, [widget] {
    if (auto* control = static_cast<TControl*>(widget->Window())) control->NotifyParent(BN_CLICKED);
  });
  return widget;
}
