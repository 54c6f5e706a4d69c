#include "platform/window/widget_peer_impl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariant>

#include "platform/gdi/gdi_bridge.h"
#include "platform/window/accessible_impl.h"
#include "platform/window/accessible_text.h"
#include "platform/window/event_messages_impl.h"
#include "platform/window/key_map_impl.h"

namespace {

constexpr const char* kPeerProperty = "qvPeer";

// The last widget asked for, its parent then, and its peer (null: none up
// to its window). The focus is asked for by every command enabler at idle,
// after each key, and a property is found by comparing its name with those
// of every class the widget derives from. A tag or a peer gone forgets it.
struct TLastAsked {
  QPointer<QObject> widget;
  QPointer<QObject> parent;
  TWidgetPeer* peer = nullptr;
};
TLastAsked& LastAsked() {
  static TLastAsked last;
  return last;
}

TWidgetPeer* TaggedPeerAbove(const QObject* object) {
  for (; object; object = object->parent()) {
    const QVariant v = object->property(kPeerProperty);
    if (v.isValid()) return static_cast<TWidgetPeer*>(v.value<void*>());
    if (object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow()) break;
  }
  return nullptr;
}

// The keys a dialog may take before the focused control sees them.
bool IsDialogKey(int vk) {
  switch (vk) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_TAB:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: return true;
    default: return false;
  }
}

}  // namespace

std::string TWidgetPeer::Text() const {
  std::string text;
  Cp1252FromQString(Outer()->windowTitle(), text);
  return text;
}

void TWidgetPeer::SetText(const std::string& text) {
  Outer()->setWindowTitle(QStringFromCp1252(text));
  Outer()->update();
}

void TWidgetPeer::Tag(QWidget* widget) {
  InstallAccessibleFactory();
  widget->setProperty(kPeerProperty, QVariant::fromValue<void*>(this));
  LastAsked() = {};
  // Classic windows hear every move of the mouse over them, pressed button
  // or not (hints, hover feedback).
  widget->setMouseTracking(true);
}

TWidgetPeer::~TWidgetPeer() {
  if (LastAsked().peer == this) LastAsked() = {};
}

TWidgetPeer* TWidgetPeer::Of(const QObject* object) {
  if (!object) return nullptr;
  TLastAsked& last = LastAsked();
  if (last.widget == object && last.parent == object->parent()) return last.peer;
  last = {const_cast<QObject*>(object), object->parent(), TaggedPeerAbove(object)};
  return last.peer;
}

TWindow* TWidgetPeer::WindowOf(const QObject* object) {
  TWidgetPeer* peer = Of(object);
  return peer ? peer->Window() : nullptr;
}

void TWidgetPeer::Dispose() {
  window_ = nullptr;
  QWidget* outer = Outer();
  outer->setProperty(kPeerProperty, QVariant());
  if (LastAsked().peer == this) LastAsked() = {};
  outer->hide();
  outer->deleteLater();
}

void TWidgetPeer::NoteClientSize(QSize size) {
  if (size == knownSize_) return;
  knownSize_ = size;
  if (window_)
    window_->SendMessage(WM_SIZE, SIZE_RESTORED,
                         LPARAM(MAKELONG(std::uint16_t(size.width()), std::uint16_t(size.height()))));
}

bool TWidgetPeer::Translate(QWidget* source, QEvent* event, const BaseEvent& base) {
  if (!window_ || passThrough_) return base(event);
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return TranslateKey(static_cast<QKeyEvent*>(event), base);
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return TranslateMouse(source, static_cast<QMouseEvent*>(event), base);
    case QEvent::FocusIn:
    case QEvent::FocusOut: return TranslateFocus(event, base);
    case QEvent::ContextMenu:
      // The layer asks for context menus itself, from the right button's
      // release and the keys (WM_CONTEXTMENU); the toolkit's own would come
      // a second time.
      event->accept();
      return true;
    default: return base(event);
  }
}

bool TWidgetPeer::SendWithDefault(UINT msg, WPARAM w, LPARAM l, QEvent* event, const BaseEvent& base) {
  const Pending saved = pending_;
  pending_ = {event, msg, &base, false, false};
  TWindow* window = window_;
  window->SendMessage(msg, w, l);
  const bool ran = pending_.ran;
  pending_ = saved;
  return ran;
}

bool TWidgetPeer::TranslateKey(QKeyEvent* event, const BaseEvent& base) {
  const bool down = event->type() == QEvent::KeyPress;
  const bool alt = event->modifiers() & Qt::AltModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const TEventMessage key = KeyMessageOf(*event);
  const int vk = int(key.wParam);

  if (down && IsDialogKey(vk) && !alt && !ctrl) {
    if (window_->PreProcessDialogKey(window_, vk, event->modifiers() & Qt::ShiftModifier)) {
      event->accept();
      return true;
    }
  }

  // The character a key press types, if any; one that Windows-1252 cannot
  // hold is refused with its key.
  std::string bytes;
  const QString text = event->text();
  const bool hasChar = down && !text.isEmpty();
  if (hasChar && (!Cp1252FromQString(text.left(1), bytes) || bytes.size() != 1)) {
    event->accept();
    return true;
  }

  bool ran = false;
  if (hasChar) {
    // The toolkit's handling belongs to the character, as the classic edit
    // acts on WM_CHAR; the key message comes first. Before the character
    // reaches the window, the dialogs around it may take it as a mnemonic.
    SendWithDefault(key.message, key.wParam, key.lParam, nullptr, base);
    if (!window_) return true;
    if (!ctrl && window_->PreProcessMnemonic(window_, bytes[0], alt)) {
      event->accept();
      return true;
    }
    if (!window_) return true;
    ran = SendWithDefault(alt ? WM_SYSCHAR : WM_CHAR, WPARAM(static_cast<unsigned char>(bytes[0])), kKeyDownParam,
                          event, base);
  } else {
    ran = SendWithDefault(key.message, key.wParam, key.lParam, event, base);
  }
  if (!ran) event->accept();
  return true;
}

bool TWidgetPeer::TranslateMouse(QWidget* source, QMouseEvent* event, const BaseEvent& base) {
  QPoint p = event->position().toPoint();
  if (source != Client()) p = source->mapTo(Client(), p);
  const TEventMessage mouse = MouseMessageOf(*event, p);
  if (mouse.message == 0) return base(event);
  const bool ran = SendWithDefault(mouse.message, mouse.wParam, mouse.lParam, event, base);
  // A move belongs to the window under the mouse alone: one that the toolkit
  // ignored must not reach the windows around it as well. So does the right
  // button, whose release asks this window's context menu.
  const bool right = mouse.message == WM_RBUTTONDOWN || mouse.message == WM_RBUTTONUP;
  if (!ran || mouse.message == WM_MOUSEMOVE || right) event->accept();
  return true;
}

bool TWidgetPeer::TranslateFocus(QEvent* event, const BaseEvent& base) {
  // The toolkit keeps its own focus state, so its handling always runs.
  const bool result = base(event);
  const bool gained = event->type() == QEvent::FocusIn;
  window_->SendMessage(gained ? WM_SETFOCUS : WM_KILLFOCUS);
  if (window_) FocusChanged(gained);
  return result;
}

LRESULT TWidgetPeer::RunDefault(UINT msg, WPARAM w, LPARAM) {
  if (pending_.event && pending_.msg == msg && !pending_.ran) {
    pending_.ran = true;
    pending_.result = (*pending_.base)(pending_.event);
    return 0;
  }
  if (pending_.msg == msg) return 0;  // this event's default already ran or belongs elsewhere
  const bool key = msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
  if (!key && msg != WM_CHAR) return 0;
  QString text;
  int qtKey = 0;
  if (msg == WM_CHAR) {
    const char c = char(w & 0xFF);
    text = QStringFromCp1252(std::string_view(&c, 1));
  } else {
    qtKey = QtKeyOf(int(w));
  }
  const bool press = msg != WM_KEYUP && msg != WM_SYSKEYUP;
  QKeyEvent synthetic(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
  passThrough_ = true;
  QApplication::sendEvent(Client(), &synthetic);
  passThrough_ = false;
  return 0;
}

QAccessibleInterface* TWidgetPeer::MakeAccessible() {
  TWindow* window = Window();
  if (!window || !dynamic_cast<TAccessibleText*>(window)) return nullptr;
  return MakeWindowAccessible(*window, Outer());
}
