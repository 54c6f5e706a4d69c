#pragma once
// The toolkit side of a created window. Every kind of widget that stands for
// a TWindow derives from it and hands its events to Translate, the one place
// where input and focus events become messages. A message reaches the
// toolkit's own handling only through RunDefault, which the window's
// DefWindowProc calls.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

#include "platform/window/window.h"

class QAccessibleInterface;
class QKeyEvent;
class QMouseEvent;

class TWidgetPeer {
 public:
  using BaseEvent = std::function<bool(QEvent*)>;

  explicit TWidgetPeer(TWindow& window) : window_(&window) {}
  virtual ~TWidgetPeer();

  // Null once the window object let go of its widgets.
  TWindow* Window() const { return window_; }

  virtual QWidget* Outer() const = 0;
  // Where children live and client coordinates start.
  virtual QWidget* Client() const { return Outer(); }
  // The client area's origin inside the outer widget.
  virtual QPoint ClientOrigin() const { return {0, 0}; }
  // Outer size for a client of the given size.
  virtual QSize OuterSizeFor(QSize client) const { return client; }
  // What the non-client area adds to a top-level window's minimum tracking
  // size: the width below which it would not show whole (a frame's menu bar
  // on one line), and the height it takes beyond the classic one (a menu bar
  // in a larger font), so that the client area keeps the room the program
  // counted on.
  virtual int NonClientMinimumWidth() const { return 0; }
  virtual int NonClientExtraHeight() const { return 0; }

  // The window's text, Windows-1252.
  virtual std::string Text() const;
  virtual void SetText(const std::string& text);
  // What a screen reader is told of the window (accessible_impl.h): null
  // keeps the toolkit's own interface of the widget. A window that answers
  // as text (TAccessibleText) reads so, whatever control it is built on.
  virtual QAccessibleInterface* MakeAccessible();

  // The window's background colour or the system colours changed.
  virtual void BackgroundChanged() { Client()->update(); }

  // Translates an input or focus event that `source` (the client widget or
  // a part of it, such as a list's viewport) received.
  bool Translate(QWidget* source, QEvent* event, const BaseEvent& base);
  // The toolkit's handling of the event that msg came from, at most once per
  // event. Keys and characters that the program sent itself are handed to
  // the toolkit as new events.
  LRESULT RunDefault(UINT msg, WPARAM w, LPARAM l);

  // The window object lets go: no more messages; the widgets go away at the
  // next turn of the event loop (they may be in the middle of an event).
  void Dispose();

  // Marks widget as standing for this peer's window; it hears every mouse
  // move over it.
  void Tag(QWidget* widget);
  // The peer of the nearest tagged widget at or above object.
  static TWidgetPeer* Of(const QObject* object);
  // The window of the nearest tagged widget; null when detached.
  static TWindow* WindowOf(const QObject* object);

  // The outer widget has its new size: places the client inside it (frames
  // have a non-client area) and reports the client's size.
  virtual void LayoutClient() { NoteClientSize(Outer()->size()); }
  // Sends WM_SIZE when the client size differs from the last one known.
  void NoteClientSize(QSize size);
  void SetKnownClientSize(QSize size) { knownSize_ = size; }
  // The part of the client the window system asks to be painted again,
  // while the window's WM_PAINT runs (the update rectangle of a classic
  // paint); empty at any other time.
  QRect UpdateRect() const { return updateRect_; }
  void SetUpdateRect(QRect rect) { updateRect_ = rect; }

 protected:
  // Focus changed; edits tell their parent.
  virtual void FocusChanged(bool /*gained*/) {}

 private:
  struct Pending {
    QEvent* event = nullptr;
    UINT msg = 0;
    const BaseEvent* base = nullptr;
    bool ran = false;
    bool result = false;
  };

  bool TranslateKey(QKeyEvent* event, const BaseEvent& base);
  bool TranslateMouse(QWidget* source, QMouseEvent* event, const BaseEvent& base);
  bool TranslateFocus(QEvent* event, const BaseEvent& base);
  // Sends msg with event pending as its toolkit default; returns whether the
  // default ran.
  bool SendWithDefault(UINT msg, WPARAM w, LPARAM l, QEvent* event, const BaseEvent& base);

  TWindow* window_;
  Pending pending_;
  bool passThrough_ = false;
  QSize knownSize_;
  QRect updateRect_;
};

// The widget that a child of window's parent lives in: the parent's client
// widget, or null for a window without a created parent.
inline QWidget* ParentWidgetOf(const TWindow& window) {
  TWindow* parent = window.GetParent();
  return parent && parent->Peer() ? parent->Peer()->Client() : nullptr;
}
