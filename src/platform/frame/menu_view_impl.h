#pragma once
// Private to the platform layer: a frame's menu (an HMENU tree) shown as a
// QMenuBar with a QMenu per popup, one action per item in the menu's order,
// so an item's position is its action's index. Changes of the menu reach the
// view through the menu observer and show at once. The view turns the
// toolkit's menu signals into the frame's messages (see frame_window.h).
#include <QObject>
#include <QPointer>

#include <unordered_map>

#include "platform/base/menu.h"
#include "platform/base/base_bridge.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TWidgetPeer;

class TMenuView : public QObject {
 public:
  // peer: the frame's widgets, whose window gets the messages.
  TMenuView(TWidgetPeer& peer, QMenuBar& bar);
  ~TMenuView() override;

  // Shows menu (null: an empty, hidden bar).
  void SetMenu(HMENU menu);
  HMENU GetMenu() const { return root_; }
  // A popup of this menu is open.
  bool IsOpen() const;
  // Hands a key to the open popup as if the user pressed it; false when no
  // popup is open.
  bool SendKey(int virtualKey);
  // Opens the popup of the bar whose mnemonic is ch, its first item
  // highlighted; false when no title of the bar has it.
  bool OpenByMnemonic(char ch);
  // The bar takes the keyboard as Alt pressed and let go alone gives it
  // (and gives it back when the bar has it); false for an empty or hidden bar.
  bool TakeKeyboard();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static void Observe(HMENU menu, TMenuEvent event);

  void Changed(HMENU menu);
  void Forget(HMENU menu);
  // Makes widget's actions mirror menu's items.
  void Fill(QWidget& widget, HMENU menu);
  void Clear(QWidget& widget);
  bool SameShape(const QWidget& widget, HMENU menu) const;
  void Update(QAction& action, HMENU menu, int pos);
  QMenu* MakePopup(QWidget& parent, HMENU popup);

  void PopupShowing(QMenu& popup);
  void PopupHiding();
  void Highlighted(QWidget& widget, QAction* action);
  void HighlightMaybeGone(QMenu& popup);
  void Chosen(QAction& action);
  void CheckClosed();
  void PostEnterIdle();
  // After Escape closed a popup of the bar, the bar lets the keyboard go too.
  void LeaveBar();

  HMENU MenuOf(const QWidget* widget) const;
  QMenu* OpenPopup() const;
  void Send(unsigned msg, std::uintptr_t w, std::intptr_t l);

  TWidgetPeer& peer_;
  QMenuBar& bar_;
  HMENU root_ = nullptr;
  std::unordered_map<HMENU, QPointer<QWidget>> widgets_;
  bool open_ = false;
  bool idlePosted_ = false;
  QPointer<QAction> lastHighlight_;
};
