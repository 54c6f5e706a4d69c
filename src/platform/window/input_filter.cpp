#include "platform/window/input_filter_impl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>

#include "platform/window/application.h"
#include "platform/window/event_messages_impl.h"
#include "platform/window/key_map_impl.h"
#include "platform/window/message_queue_impl.h"
#include "platform/window/program_call_impl.h"
#include "platform/window/widget_peer_impl.h"

namespace {

bool IsKey(QEvent::Type t) { return t == QEvent::KeyPress || t == QEvent::KeyRelease; }

bool IsMouse(QEvent::Type t) {
  return t == QEvent::MouseMove || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
         t == QEvent::MouseButtonDblClick;
}

TMsg KeyMessage(const QKeyEvent& e, QObject* watched) {
  const TEventMessage key = KeyMessageOf(e);
  TMsg msg;
  msg.hwnd = TWindow::GetFocus();
  if (!msg.hwnd) msg.hwnd = TWidgetPeer::WindowOf(watched);
  msg.message = key.message;
  msg.wParam = key.wParam;
  msg.lParam = key.lParam;
  return msg;
}

bool MouseMessage(const QMouseEvent& e, QObject* watched, TMsg& msg) {
  TWidgetPeer* peer = TWidgetPeer::Of(watched);
  if (!peer || !peer->Window()) return false;
  const QPoint global = e.globalPosition().toPoint();
  const bool nonClient = watched == peer->Outer() && peer->Outer() != peer->Client();
  const TEventMessage mouse =
      MouseMessageOf(e, nonClient ? global : peer->Client()->mapFromGlobal(global), nonClient);
  if (mouse.message == 0) return false;
  msg.hwnd = peer->Window();
  msg.message = mouse.message;
  msg.wParam = mouse.wParam;
  msg.lParam = mouse.lParam;
  return true;
}

bool IsModifierKey(int key) {
  return key == Qt::Key_Alt || key == Qt::Key_Meta || key == Qt::Key_Shift || key == Qt::Key_Control ||
         key == Qt::Key_AltGr;
}

// The layer's windows have no toolkit shortcuts: the toolkit would match the
// mnemonic of every control of every window in the program, the covered pages'
// too, and the menu bar's only when nothing else had that letter. Their keys
// go to the focus window instead, whose dialog takes the mnemonics of its own
// controls, and what no dialog takes opens the menu (WM_SYSCHAR). Alt alone
// stays the toolkit's, which hands the keyboard to the menu bar with it.
bool TakeFromShortcuts(QObject* watched, QKeyEvent& event) {
  if (IsModifierKey(event.key()) || !TWidgetPeer::Of(watched)) return false;
  event.accept();
  return true;
}

// While a screen reader listens, the toolkit's accessibility bridge takes
// each key the window system delivers, offers it to the screen reader and,
// when the screen reader lets it pass, posts a copy to the same window. The
// copy is the user's key all the same: nothing else posts keys to a window.
bool IsResentKey(const QEvent& event, const QObject& watched) {
  return IsKey(event.type()) && !event.spontaneous() && watched.isWindowType();
}

// The menu bar holds the keyboard (after Alt, or after Escape out of one of
// its menus): like an open menu it runs its own loop.
bool MenuBarHasKeyboard() { return qobject_cast<QMenuBar*>(QApplication::focusWidget()) != nullptr; }

}  // namespace

TInputFilter& TInputFilter::Instance() {
  static TInputFilter* filter = new TInputFilter;  // lives as long as the program
  return *filter;
}

void TInputFilter::Install() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app == installedOn_) return;
  app->installEventFilter(this);
  installedOn_ = app;
  connect(app, &QObject::destroyed, this, [this] { installedOn_ = nullptr; });
  if (auto* widgets = qobject_cast<QApplication*>(app))
    connect(widgets, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
      if (qobject_cast<QMenuBar*>(now)) focusBeforeMenuBar_ = old;
    });
}

QWidget* TInputFilter::ProgramFocusWidget() const {
  QWidget* focus = QApplication::focusWidget();
  // The classic menu runs its loop without taking the focus from the window
  // that has it, so the commands' enablers still see that window.
  if (qobject_cast<QMenuBar*>(focus)) return focusBeforeMenuBar_;
  return focus;
}

bool TInputFilter::IsDown(int virtualKey) const {
  switch (virtualKey) {
    case VK_SHIFT: return (modifiers_ & Qt::ShiftModifier) || keysDown_.contains(VK_SHIFT);
    case VK_CONTROL: return (modifiers_ & Qt::ControlModifier) || keysDown_.contains(VK_CONTROL);
    case VK_MENU: return (modifiers_ & Qt::AltModifier) || keysDown_.contains(VK_MENU);
    default: return keysDown_.contains(virtualKey);
  }
}

void TInputFilter::ForgetKeysAfterModal() {
  const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  modifiers_ = int(held);
  keysDown_.clear();
  if (held & Qt::ShiftModifier) keysDown_.insert(VK_SHIFT);
  if (held & Qt::ControlModifier) keysDown_.insert(VK_CONTROL);
  if (held & Qt::AltModifier) keysDown_.insert(VK_MENU);
}

bool TInputFilter::FirstDelivery(const QEvent* event, const QInputEvent& input, const QObject& watched) {
  // A resent key reaches its window once, then its widgets as the toolkit's
  // own sending, which is not the user's.
  if (!event->spontaneous()) return IsResentKey(*event, watched);
  if (IsMouse(event->type()) && watched.isWindowType()) return false;  // acted on at the widget
  // Two keys within the same millisecond may come in the same place in
  // memory: the key itself tells them apart (Ctrl, then O).
  const int key = IsKey(event->type()) ? static_cast<const QKeyEvent&>(input).key() : 0;
  if (event == lastEvent_ && int(event->type()) == lastType_ && input.timestamp() == lastTimestamp_ &&
      key == lastKey_)
    return false;
  lastEvent_ = event;
  lastType_ = int(event->type());
  lastTimestamp_ = input.timestamp();
  lastKey_ = key;
  return true;
}

void TInputFilter::TrackKey(const QEvent* event) {
  const auto* input = static_cast<const QInputEvent*>(event);
  modifiers_ = int(input->modifiers());
  if (!IsKey(event->type())) return;
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (key->isAutoRepeat()) return;
  const int vk = VirtualKeyOf(key->key());
  if (vk == 0) return;
  if (event->type() == QEvent::KeyPress)
    keysDown_.insert(vk);
  else
    keysDown_.remove(vk);
}

bool TInputFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ShortcutOverride) return TakeFromShortcuts(watched, *static_cast<QKeyEvent*>(event));
  if (!IsKey(type) && !IsMouse(type)) return false;
  const auto& input = *static_cast<const QInputEvent*>(event);
  if (!FirstDelivery(event, input, *watched)) return false;
  TrackKey(event);
  TMessageQueue::Instance().ScheduleIdle();

  TApplication* app = TApplication::Current();
  // An open menu (or other popup) runs its own loop, as a modal dialog does:
  // its input is its own, so Escape closes it even when the filter would
  // take Escape.
  if (!app || TApplication::IsModalActive() || QApplication::activePopupWidget() || MenuBarHasKeyboard())
    return false;
  TMsg msg;
  if (IsKey(type)) {
    msg = KeyMessage(static_cast<const QKeyEvent&>(*event), watched);
  } else if (!MouseMessage(static_cast<const QMouseEvent&>(*event), watched, msg)) {
    return false;
  }
  bool taken = false;
  // An input whose handling failed is taken: it must not go on half handled.
  if (!TProgramCall::Run([&] {
        const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        taken = app->ProcessAppMsg(msg) || (keyDown && keyTranslator_ && keyTranslator_(msg));
      }))
    return true;
  return taken;
}


