#pragma once
// What a screen reader is told of the layer's buttons: the role of their
// kind, their text without its mnemonic as the name, whether a check box or
// radio button is ticked, and a press that is the user's click.
#include <QAbstractButton>

#include <utility>

#include "platform/controls/button.h"
#include "platform/window/window_bridge.h"

inline QAccessibleInterface* MakeButtonAccessible(QAbstractButton* widget, QAccessible::Role role) {
  TAccessibleTraits traits;
  traits.name = [widget] { return WithoutMnemonic(widget->text()); };
  if (role != QAccessible::Button) traits.checked = [widget] { return widget->isChecked(); };
  traits.press = [widget] {
    if (auto* button = dynamic_cast<TButton*>(TWidgetPeer::WindowOf(widget))) button->ClickedByUser();
  };
  return new TAccessibleWindow(widget, role, std::move(traits));
}
