#include "platform/frame/menu_view_impl.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <vector>

#include "platform/gdi/gdi_bridge.h"
#include "platform/window/window_bridge.h"

namespace {

// The constructor and destructor of TMenuView keep this list, through which the static Observe
// finds the views a change may concern.
std::vector<TMenuView*>& Views() {
  static std::vector<TMenuView*> views;
  return views;
}

bool IsMenuInput(QEvent::Type t) {
  return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::MouseMove ||
         t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease;
}

// Classic menus highlight grey items too, so their hints show; Alt alone
// gives the bar the keyboard.
class TMenuStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled || hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
  // The bar holding the keyboard shows its chosen title as an open one,
  // which is all the toolkit's style highlights.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected)) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        // The option comes in as const, so a copy carries the added state.
        QStyleOptionMenuItem shown = *item;
        shown.state |= State_Sunken;
        QProxyStyle::drawControl(element, &shown, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

QStyle& MenuStyle() {
  // A widget does not take ownership of a style set on it, so this one object serves every bar and
  // popup.
  static TMenuStyle* style = new TMenuStyle;  // lives as long as the program
  return *style;
}

// A widget counts as inside itself, so Clear drops the entry of the popup along with those nested
// in it.
bool IsOrInside(const QWidget* widget, const QWidget* ancestor) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (w == ancestor) return true;
  return false;
}

}  // namespace

TMenuView::TMenuView(TWidgetPeer& peer, QMenuBar& bar) : peer_(peer), bar_(bar) {
  Views().push_back(this);
  bar_.setStyle(&MenuStyle());
  SetMenuObserver(&TMenuView::Observe);
  connect(&bar_, &QMenuBar::hovered, this, [this](QAction* action) { Highlighted(bar_, action); });
  bar_.installEventFilter(this);
}

TMenuView::~TMenuView() { std::erase(Views(), this); }

void TMenuView::Observe(HMENU menu, TMenuEvent event) {
  // The loop walks a copy, so a change to the list during an update does not upset the iteration.
  // Views that do not know the handle ignore the event.
  for (TMenuView* view : std::vector<TMenuView*>(Views())) {
    if (event == TMenuEvent::Destroyed)
      view->Forget(menu);
    else
      view->Changed(menu);
  }
}

void TMenuView::SetMenu(HMENU menu) {
  Clear(bar_);
  widgets_.clear();
  // A handle that is no menu is treated like null: the bar is left empty and hidden.
  root_ = IsMenu(menu) ? menu : nullptr;
  if (root_) {
    widgets_[root_] = &bar_;
    Fill(bar_, root_);
  }
  bar_.setVisible(root_ != nullptr);
}

// Filling.

void TMenuView::Fill(QWidget& widget, HMENU menu) {
  // One action is added for each item, separators included, so an action's index equals its item's
  // position. Highlighted, PopupShowing and Changed all rely on that. Submenus are filled on the
  // way, as MakePopup calls back into Fill.
  const TMenu items(menu);
  const int count = items.GetMenuItemCount();
  for (int pos = 0; pos < count; ++pos) {
    const UINT state = items.GetMenuState(UINT(pos), MF_BYPOSITION);
    QAction* action = nullptr;
    if (state & MF_POPUP) {
      action = MakePopup(widget, items.GetSubMenu(pos))->menuAction();
    } else {
      action = new QAction(&widget);
      action->setSeparator(state & MF_SEPARATOR);
      connect(action, &QAction::triggered, this, [this, action] { Chosen(*action); });
    }
    widget.addAction(action);
    Update(*action, menu, pos);
  }
}

QMenu* TMenuView::MakePopup(QWidget& parent, HMENU popup) {
  auto* menu = new QMenu(&parent);
  // The popup's parent is the widget it opens from; Clear follows that chain to find the entries
  // of nested popups.
  widgets_[popup] = menu;
  menu->setStyle(&MenuStyle());
  menu->installEventFilter(this);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { PopupShowing(*menu); });
  connect(menu, &QMenu::aboutToHide, this, [this] { PopupHiding(); });
  connect(menu, &QMenu::hovered, this, [this, menu](QAction* action) { Highlighted(*menu, action); });
  Fill(*menu, popup);
  return menu;
}

void TMenuView::Update(QAction& action, HMENU menu, int pos) {
  const UINT state = TMenu(menu).GetMenuState(UINT(pos), MF_BYPOSITION);
  if (state & MF_SEPARATOR) return;
  action.setText(QStringFromCp1252(MenuItemText(menu, pos)));
  // Either of the two bits is enough to disable the action.
  action.setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
  action.setCheckable(state & MF_CHECKED);
  action.setChecked(state & MF_CHECKED);
  // Chosen reads the command back from here. A popup has none to store.
  if (!(state & MF_POPUP)) action.setData(TMenu(menu).GetMenuItemID(pos));
}

void TMenuView::Clear(QWidget& widget) {
  // actions() returns a list of its own, so removing from the widget inside the loop is fine.
  for (QAction* action : widget.actions()) {
    widget.removeAction(action);
    if (QMenu* popup = action->menu()) {
      // The entries go at once, though the widgets live on until the event loop deletes them; a
      // lookup in between must not find a dropped popup.
      std::erase_if(widgets_, [popup](const auto& entry) { return IsOrInside(entry.second, popup); });
      popup->hide();
      // Deletion is put off because the change may come from a handler that runs inside a signal
      // of this very popup or action.
      popup->deleteLater();
    } else {
      action->deleteLater();
    }
  }
}

// Shape means the number of items, the kind of each, and each submenu still having its own popup.
// Texts, grey states and check marks do not count.
bool TMenuView::SameShape(const QWidget& widget, HMENU menu) const {
  const TMenu items(menu);
  const QList<QAction*> actions = widget.actions();
  if (actions.size() != items.GetMenuItemCount()) return false;
  for (int pos = 0; pos < actions.size(); ++pos) {
    const UINT state = items.GetMenuState(UINT(pos), MF_BYPOSITION);
    const QAction* action = actions[pos];
    if (state & MF_POPUP) {
      auto it = widgets_.find(items.GetSubMenu(pos));
      if (it == widgets_.end() || it->second != action->menu()) return false;
    } else if (action->menu() || action->isSeparator() != bool(state & MF_SEPARATOR)) {
      return false;
    }
  }
  return true;
}

// Changes of the menu.

void TMenuView::Changed(HMENU menu) {
  auto it = widgets_.find(menu);
  if (it == widgets_.end() || !it->second) return;
  QWidget& widget = *it->second;
  // Greying one of five items updates the five actions in place, so a popup being shown keeps its
  // widgets. Adding a sixth changes the count and rebuilds that level with everything below it.
  if (SameShape(widget, menu)) {
    const QList<QAction*> actions = widget.actions();
    for (int pos = 0; pos < actions.size(); ++pos) Update(*actions[pos], menu, pos);
  } else {
    Clear(widget);
    Fill(widget, menu);
  }
  // Texts of the bar decide its height, and so where the client starts.
  if (menu == root_)
    peer_.LayoutClient();
}

void TMenuView::Forget(HMENU menu) {
  if (menu == root_) {
    SetMenu(nullptr);
    peer_.LayoutClient();
    return;
  }
  // Just the link goes for a submenu; MenuOf then gives null for its popup, and Highlighted sends
  // nothing for it.
  widgets_.erase(menu);
}

// The toolkit's menu signals as messages.

void TMenuView::PopupShowing(QMenu& popup) {
  open_ = true;
  QWidget* parent = popup.parentWidget();
  const HMENU parentMenu = MenuOf(parent);
  const int index = parent ? int(parent->actions().indexOf(popup.menuAction())) : -1;
  const UINT state = TMenu(parentMenu).GetMenuState(UINT(index), MF_BYPOSITION);
  // The toolkit signals before it shows the popup, and the message is sent rather than posted, so
  // its handler can still grey items in time. For the third title of the bar, index is 2 in both
  // messages.
  Send(WM_INITMENUPOPUP, WPARAM(MenuOf(&popup)), LPARAM(MAKELONG(std::uint16_t(index), 0)));
  Send(WM_MENUSELECT, MAKELONG(std::uint16_t(index), std::uint16_t(state | MF_POPUP)), LPARAM(parentMenu));
  PostEnterIdle();
}

void TMenuView::PopupHiding() {
  // Moving from one popup of the bar to the next hides one and shows the
  // other: only when none is left open has the menu closed.
  QMetaObject::invokeMethod(this, [this] { CheckClosed(); }, Qt::QueuedConnection);
}

void TMenuView::CheckClosed() {
  // Closing a submenu together with its parent queues two of these calls: the first clears open_
  // and reports the close, the second ends here.
  if (!open_ || IsOpen()) return;
  open_ = false;
  Send(WM_MENUSELECT, MAKELONG(0, std::uint16_t(MF_MENU_CLOSED)), 0);
}

void TMenuView::Highlighted(QWidget& widget, QAction* action) {
  if (&widget == &bar_ && !IsOpen()) return;  // the bar is only hovered over
  const HMENU menu = MenuOf(&widget);
  const int pos = int(widget.actions().indexOf(action));
  if (!menu || pos < 0) return;
  const TMenu items(menu);
  const UINT state = items.GetMenuState(UINT(pos), MF_BYPOSITION);
  std::uint16_t item = 0;
  // A popup is reported by its position and a command by its number; a separator leaves 0.
  if (state & MF_POPUP)
    item = std::uint16_t(pos);
  else if (!(state & MF_SEPARATOR))
    item = std::uint16_t(items.GetMenuItemID(pos));
  lastHighlight_ = action;
  Send(WM_MENUSELECT, MAKELONG(item, std::uint16_t(state)), LPARAM(menu));
}

void TMenuView::HighlightMaybeGone(QMenu& popup) {
  // The toolkit reports no highlight when the mouse moves onto a separator
  // or off the items; the classic menu reports the separator.
  if (!popup.isVisible() || popup.activeAction() || !lastHighlight_) return;
  // A highlight remembered from another popup is left alone.
  if (!popup.actions().contains(lastHighlight_.data())) return;
  // Forgetting the highlight first means further moves across the same separator send nothing
  // more.
  lastHighlight_ = nullptr;
  Send(WM_MENUSELECT, MAKELONG(0, std::uint16_t(MF_SEPARATOR)), LPARAM(MenuOf(&popup)));
}

void TMenuView::Chosen(QAction& action) {
  // Grey items are highlighted like the others but never chosen.
  if (!action.isEnabled()) return;
  if (TWindow* window = peer_.Window())
    window->PostMessage(WM_COMMAND, MAKELONG(std::uint16_t(action.data().toInt()), 0), 0);
}

void TMenuView::PostEnterIdle() {
  TWindow* window = peer_.Window();
  // A burst of input gives one message at a time: idlePosted_ holds back the rest until the queued
  // call below resets it.
  if (!open_ || idlePosted_ || !window) return;
  idlePosted_ = true;
  QMenu* popup = OpenPopup();
  // When no popup of this view is the active one, the message carries the root menu.
  window->PostMessage(WM_ENTERIDLE, MSGF_MENU, LPARAM(popup ? MenuOf(popup) : root_));
  // Posted after the message, so it runs once the queue has dispatched it.
  QMetaObject::invokeMethod(this, [this] { idlePosted_ = false; }, Qt::QueuedConnection);
}

void TMenuView::LeaveBar() {
  // The toolkit leaves the bar holding the keyboard, its title highlighted;
  // the bar's own Escape lets it go and gives the focus back.
  if (IsOpen() || !bar_.hasFocus()) return;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The bar's own event() is protected, but it can be called through QObject, where it is public.
  static_cast<QObject&>(bar_).event(&escape);
}

bool TMenuView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &bar_) {
    // A desktop theme may give the bar another font or style once the
    // window shows: the bar's height and width follow, and so do where the
    // client starts and how narrow the window may be.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
      QMetaObject::invokeMethod(this, [this] { peer_.LayoutClient(); }, Qt::QueuedConnection);
    // F10 gives the keyboard back as it took it.
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    if (!key || key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier || IsOpen()) return false;
    LeaveBar();
    return true;
  }
  auto* popup = qobject_cast<QMenu*>(watched);
  if (!popup || !IsMenuInput(event->type())) return false;
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      popup->parentWidget() == &bar_)
    QMetaObject::invokeMethod(this, [this] { LeaveBar(); }, Qt::QueuedConnection);
  if (event->type() == QEvent::MouseMove) {
    QPointer<QMenu> guarded(popup);
    QMetaObject::invokeMethod(
        this, [this, guarded] { if (guarded) HighlightMaybeGone(*guarded); }, Qt::QueuedConnection);
  }
  PostEnterIdle();
  return false;
}

// State.

bool TMenuView::IsOpen() const {
  return std::any_of(widgets_.begin(), widgets_.end(), [this](const auto& entry) {
    // The bar is in the map too, but it is visible with no menu open and so does not count.
    return entry.second && entry.second != &bar_ && entry.second->isVisible();
  });
}

bool TMenuView::TakeKeyboard() {
  if (!bar_.isVisible() || bar_.actions().isEmpty()) return false;
  // The toolkit's bar takes the keyboard when it sees Alt go down alone in
  // its window and come up again; it learns of nothing else. (A key event of
  // a modifier key reads its own modifier as changed: down is held.)
  QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(bar_.window(), &altDown);
  QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
  QCoreApplication::sendEvent(&bar_, &altUp);
  return true;
}

QMenu* TMenuView::OpenPopup() const {
  auto* active = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  // The active popup may belong to another widget, such as a combo box, so it counts only when the
  // map knows it.
  return active && MenuOf(active) ? active : nullptr;
}

bool TMenuView::SendKey(int virtualKey) {
  QMenu* popup = OpenPopup();
  const int key = QtKeyOf(virtualKey);
  if (!popup || key == 0) return false;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  // Sent this way, the key passes through eventFilter as a typed one does, so it also leads to
  // WM_ENTERIDLE.
  QCoreApplication::sendEvent(popup, &press);
  return true;
}

bool TMenuView::OpenByMnemonic(char ch) {
  if (!root_ || !bar_.isVisible() || IsOpen()) return false;
  const QString text = QStringFromCp1252(std::string_view(&ch, 1));
  if (text.isEmpty() || text.front().isSpace()) return false;
  // Compared in upper case, so 'f' finds a title whose mnemonic is F.
  const QChar letter = text.front().toUpper();
  const QList<QAction*> titles = bar_.actions();
  // Titles are searched beforehand, so a letter that none of them has never reaches the bar.
  const bool known = std::any_of(titles.begin(), titles.end(), [&](const QAction* title) {
    return title->isVisible() && MnemonicLetter(title->text()) == letter;
  });
  if (!known) return false;
  // The bar's own mnemonic handling opens the popup with its first item
  // highlighted, as a key typed while it holds the keyboard would. Handed
  // to the bar alone: a key it ignored would go on to its window.
  QKeyEvent press(QEvent::KeyPress, int(letter.unicode()), Qt::AltModifier, text);
  static_cast<QObject&>(bar_).event(&press);
  // A matching title is no proof that a popup opened, so the answer comes from the popups
  // themselves.
  return IsOpen();
}

HMENU TMenuView::MenuOf(const QWidget* widget) const {
  if (!widget) return nullptr;
  // The map is keyed by handle, so finding a widget means going through it; a widget without an
  // entry gives null.
  for (const auto& [menu, w] : widgets_)
    if (w == widget) return menu;
  return nullptr;
}

void TMenuView::Send(unsigned msg, std::uintptr_t w, std::intptr_t l) {
  // The handler has finished when this returns, so it may already have changed the menu. A peer
  // without a window gets nothing.
  if (TWindow* window = peer_.Window()) window->SendMessage(msg, w, l);
}
