#include "platform/window/accessible_text.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/gdi/gdi_bridge.h"
#include "platform/window/accessible_events_impl.h"
#include "platform/window/accessible_impl.h"
#include "platform/window/widget_peer_impl.h"

namespace {

QWidget* WidgetOf(const TAccessibleText& text) {
  // Crosses from the object's text base to its TWindow base; the result is null if it is no
  // window.
  const auto* window = dynamic_cast<const TWindow*>(&text);
  return window && window->Peer() ? window->Peer()->Outer() : nullptr;
}

}  // namespace

// Tells, once the present message is done, what changed since it last told.
struct TAccessibleTextTeller {
  static void Schedule(const TAccessibleText& text) {
    QWidget* widget = WidgetOf(text);
    if (!widget) return;
    if (!AccessibleEventsHeard()) {
      text.toldKnown_ = false;
      return;
    }
    if (text.tellPending_) return;
    text.tellPending_ = true;
    QTimer::singleShot(0, widget, [widget = QPointer<QWidget>(widget)] {
      // The window object may have let go of its widget since.
      if (auto* source = dynamic_cast<const TAccessibleText*>(TWidgetPeer::WindowOf(widget.data())))
        Tell(*source, widget);
    });
  }

  static void Tell(const TAccessibleText& text, QWidget* widget) {
    text.tellPending_ = false;
    const std::string now = text.AccessibleText();
    const int caret = std::clamp(text.AccessibleCaret(), 0, int(now.size()));
    const bool known = text.toldKnown_;
    const std::string before = std::exchange(text.told_, now);
    const int caretBefore = std::exchange(text.toldCaret_, caret);
    text.toldKnown_ = true;
    if (!known || !AccessibleEventsHeard()) return;
    if (before != now) {
      TellChange(widget, before, now, caret, text.AccessibleUnitMarks());
    } else if (caret != caretBefore) {
      QAccessibleTextCursorEvent moved(widget, caret);
      TellAccessible(&moved);
    }
  }

  // Whether the place between text[at - 1] and text[at] lies inside a unit
  // (from an opening mark to its closing one); then where the unit opens.
  static std::optional<std::size_t> UnitAround(const std::string& text, std::size_t at, std::string_view marks) {
    for (std::size_t i = at; i > 0; --i) {
      if (text[i - 1] == marks[1]) return std::nullopt;
      if (text[i - 1] == marks[0]) return i - 1;
    }
    return std::nullopt;
  }

  // The differing stretch takes in every unit it cuts, in either text.
  static void WidenToUnits(const std::string& before, const std::string& now, std::string_view marks,
                           std::size_t& head, std::size_t& tail) {
    if (marks.size() != 2) return;
    for (bool widened = true; widened;) {
      widened = false;
      for (const std::string* text : {&before, &now}) {
        if (const auto open = UnitAround(*text, head, marks)) {
          head = *open;
          widened = true;
        }
        const std::size_t end = text->size() - tail;
        if (end < text->size() && UnitAround(*text, end, marks)) {
          const std::size_t close = text->find(marks[1], end);
          tail = close == std::string::npos ? 0 : text->size() - close - 1;
          widened = true;
        }
      }
    }
  }

  // The one stretch that differs between before and now: what went from it
  // and what came, each told at its place, both ending at the caret. Where
  // the stretch could stand at several places ("[V] [" or "[V] " out of
  // "[V] [D]"), it stands where the caret is, as the user made the change.
  static void TellChange(QWidget* widget, const std::string& before, const std::string& now, int caret,
                         std::string_view marks) {
    const std::size_t shorter = std::min(before.size(), now.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == now[head]) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
    std::size_t goneLength = before.size() - head - tail;
    std::size_t cameLength = now.size() - head - tail;
    // Only a stretch that went (came) alone may slide: the text around it is the same.
    const std::string& slid = goneLength ? before : now;
    const std::size_t length = goneLength + cameLength;
    const std::size_t reach = goneLength ? 0 : length;  // the caret stands after what came
    if (goneLength == 0 || cameLength == 0) {
      while (head > 0 && head + reach > std::size_t(caret) && slid[head - 1] == slid[head - 1 + length]) --head;
      tail = slid.size() - head - length;
    }
    WidenToUnits(before, now, marks, head, tail);
    goneLength = before.size() - head - tail;
    cameLength = now.size() - head - tail;
    const int at = int(head);
    const std::string gone = before.substr(head, goneLength);
    const std::string came = now.substr(head, cameLength);
    if (!gone.empty()) {
      QAccessibleTextRemoveEvent removed(widget, at, QStringFromCp1252(gone));
      removed.setCursorPosition(caret);
      TellAccessible(&removed);
    }
    if (!came.empty()) {
      QAccessibleTextInsertEvent inserted(widget, at, QStringFromCp1252(came));
      inserted.setCursorPosition(caret);
      TellAccessible(&inserted);
    }
  }
};

void TAccessibleText::AccessibleLabelledBy(const TWindow& label) const {
  SetAccessibleLabelLink(WidgetOf(*this), label.Peer() ? label.Peer()->Outer() : nullptr);
}

void TAccessibleText::AccessibleTextChanged() const { TAccessibleTextTeller::Schedule(*this); }

void TAccessibleText::AccessibleCaretMoved() const { TAccessibleTextTeller::Schedule(*this); }
