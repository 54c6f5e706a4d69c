/*
 * Shows the items of a menu handle as a temporary Qt menu at a screen point, blocks until it
 * closes, and returns the chosen id or 0. Meanwhile the owner's top-level window is told of each
 * hovered item through WM_MENUSELECT.
 */
#include "platform/modal/popup_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPoint>

#include "platform/base/base_bridge.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/window/window_bridge.h"

namespace {

TWindow* TopLevelOf(TWindow* window) {
  while (window && window->GetParent()) window = window->GetParent();
  return window;
}

void Fill(QMenu& shown, HMENU popup) {
  const TMenu items(popup);
  for (int pos = 0; pos < items.GetMenuItemCount(); ++pos) {
    const UINT state = items.GetMenuState(UINT(pos), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      shown.addSeparator();
      continue;
    }
    if (state & MF_POPUP) continue;  // a context menu of this program has no submenus
    QAction* action = shown.addAction(QStringFromCp1252(MenuItemText(popup, pos)));
    action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
    // Must precede setChecked, which has no effect on an action that is not checkable.
    action->setCheckable(state & MF_CHECKED);
    action->setChecked(state & MF_CHECKED);
    // The hover handler and the return value both read the id back from here.
    action->setData(items.GetMenuItemID(pos));
  }
}

}  // namespace

int TrackPopupMenu(HMENU popup, int x, int y, TWindow* owner) {
  if (!IsMenu(popup) || !qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
  QMenu shown(QtWidgetOf(owner));
  Fill(shown, popup);
  TWindow* top = TopLevelOf(owner);
  QObject::connect(&shown, &QMenu::hovered, &shown, [top, popup](QAction* action) {
    const int id = action->data().toInt();
    if (top) top->SendMessage(WM_MENUSELECT, MAKELONG(std::uint16_t(id), 0), LPARAM(popup));
  });
  const TFocusKeeper focusKeeper;
  QAction* chosen = shown.exec(QPoint(x, y));
  // Sent after a choice and after a dismissal alike, before the caller gets the id.
  if (top) top->SendMessage(WM_MENUSELECT, MAKELONG(0, std::uint16_t(MF_MENU_CLOSED)), 0);
  return chosen && chosen->isEnabled() ? chosen->data().toInt() : 0;
}
