#include "platform/window/accessible_events_impl.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

#include "platform/window/accessible_text.h"
#include "platform/window/widget_peer_impl.h"

namespace {

struct TFocusTold {
  QPointer<QObject> object;
  int child = -1;
};

TFocusTold& LastTold() {
  static TFocusTold told;
  return told;
}

TAccessibleEventSink& Sink() {
  static TAccessibleEventSink sink = nullptr;
  return sink;
}

bool& FocusPending() {
  static bool pending = false;
  return pending;
}

// An item of a window that took the focus (a list's current line), told
// when that window still has the keyboard once the message is done.
TFocusTold& ItemPending() {
  static TFocusTold item;
  return item;
}

void Handle(QAccessibleEvent* event);

void Forward(QAccessibleEvent* event) {
  if (TAccessibleEventSink sink = Sink()) {
    sink(event);
    return;
  }
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&Handle);
}

const TAccessibleText* HoldingText(const QWidget* widget) {
  TWidgetPeer* peer = TWidgetPeer::Of(widget);
  if (!peer || peer->Outer() != widget) return nullptr;
  const auto* text = dynamic_cast<const TAccessibleText*>(peer->Window());
  return text && text->AccessibleHoldsParts() ? text : nullptr;
}

// A widget that stands for one of the layer's windows, or a part of one; the
// toolkit's menus speak for themselves.
bool IsLayerWidget(QObject* object) {
  if (!object || !object->isWidgetType()) return false;
  if (qobject_cast<QMenuBar*>(object) || qobject_cast<QMenu*>(object)) return false;
  return TWidgetPeer::Of(object) != nullptr;
}

bool IsPartOfHolder(QObject* object) {
  if (!object || !object->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(object);
  return AccessibleHolderOf(widget) != widget;
}

void TellFocus() {
  FocusPending() = false;
  if (!AccessibleEventsHeard()) return;
  QWidget* focus = QApplication::focusWidget();
  const bool bar = qobject_cast<QMenuBar*>(focus) != nullptr;
  if ((!bar && !IsLayerWidget(focus)) || !focus->isVisible()) return;
  QWidget* holder = bar ? focus : AccessibleHolderOf(focus);
  // The menu bar that holds the keyboard is heard by its highlighted title.
  if (bar && ItemPending().object != holder) return;
  const TFocusTold item = std::exchange(ItemPending(), {});
  const int child = item.object == holder ? item.child : -1;
  TFocusTold& told = LastTold();
  if (told.object == holder && told.child == child) return;
  told = {holder, child};
  QAccessibleEvent event(holder, QAccessible::Focus);
  event.setChild(child);
  Forward(&event);
}

void ScheduleFocus() {
  if (FocusPending()) return;
  FocusPending() = true;
  QTimer::singleShot(0, qApp, [] {
    if (FocusPending()) TellFocus();
  });
}

void Handle(QAccessibleEvent* event) {
  if (!AccessibleEventsHeard()) return;
  const QAccessible::Event type = event->type();
  QObject* object = event->object();
  // The toolkit's own tables have taken in the change before this filter:
  // the bridge does nothing with it, and a second turn would take it twice.
  if (type == QAccessible::TableModelChanged) return;
  if (type == QAccessible::Focus) {
    // The menu bar's titles too: Escape out of a menu passes the keyboard
    // through the bar on its way back.
    if (IsLayerWidget(object) || qobject_cast<QMenuBar*>(object)) {
      if (event->child() >= 0) ItemPending() = {object, event->child()};
      ScheduleFocus();
      return;
    }
    // A menu or its item: told at once, after any window focus still
    // waiting, which came first.
    if (FocusPending()) TellFocus();
    LastTold() = {object, event->child()};
    Forward(event);
    return;
  }
  // The parts of a text window are not met: what they tell, it tells.
  if (IsPartOfHolder(object)) return;
  // A window that is being set up, its texts translated, tells nobody yet.
  if ((type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged) && IsLayerWidget(object) &&
      !static_cast<QWidget*>(object)->isVisible())
    return;
  Forward(event);
  // The menu's item was told last: the window with the keyboard is told
  // again once the menu has let it go.
  if (type == QAccessible::PopupMenuEnd || type == QAccessible::MenuEnd) ScheduleFocus();
}

}  // namespace

void InstallAccessibleEvents() {
  static const bool installed = [] {
    QAccessible::installUpdateHandler(&Handle);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
      QObject::connect(app, &QApplication::focusChanged, app, [](QWidget*, QWidget* now) {
        if (IsLayerWidget(now)) ScheduleFocus();
      });
    return true;
  }();
  (void)installed;
}

void TellAccessible(QAccessibleEvent* event) { Handle(event); }

QWidget* AccessibleHolderOf(QWidget* widget) {
  for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
    if (w != widget && HoldingText(w)) return w;
  return widget;
}

void SetAccessibleEventSink(TAccessibleEventSink sink) { Sink() = sink; }

bool AccessibleEventsHeard() { return QAccessible::isActive() || Sink(); }
