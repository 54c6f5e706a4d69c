/*
 * Answers a screen reader's questions about a gadget window and reports changes in it. A maker
 * chooses the role and the source of the name, and the window's interface creates child interfaces
 * on demand, each bound to a position in the row. Answers are read live through the outer widget,
 * its window object and the linked row of gadgets, so no gadget pointer is held between calls. The
 * two Tell functions go the other way: they turn a gadget into its window's interface plus an
 * index, fetch the child there and send an event about it.
 */
#include "platform/gadgets/gadget_accessible_impl.h"

#include <QAccessible>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "platform/gadgets/button_gadget.h"
#include "platform/gadgets/gadget_window.h"
#include "platform/gadgets/message_bar.h"
#include "platform/gadgets/separator_gadget.h"
#include "platform/gadgets/text_gadget.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/window/window_bridge.h"

namespace {

// Null when the widget's window is not a gadget window, so callers test the result before using
// it.
TGadgetWindow* GadgetWindowOf(const QWidget* outer) {
  return dynamic_cast<TGadgetWindow*>(TWidgetPeer::WindowOf(outer));
}

TGadget* GadgetAt(const QWidget* outer, int index) {
  TGadgetWindow* window = GadgetWindowOf(outer);
  TGadget* gadget = window ? window->FirstGadget() : nullptr;
  // Stops early at the end of the row: index 5 in a row of 3 gives null. A negative index never
  // enters the loop and would yield the first gadget, hence the test in the return.
  for (int i = 0; gadget && i < index; ++i) gadget = gadget->NextGadget();
  return index >= 0 ? gadget : nullptr;
}

QString Plain(const std::string& text) { return QStringFromCp1252(text); }

// One gadget, found again by its place in the row on every question: the
// row may change under a screen reader's feet. A text gadget reads as text,
// a button can be pressed.
class TAccessibleGadget : public QAccessibleInterface, public QAccessibleTextInterface,
                          public QAccessibleActionInterface {
 public:
  TAccessibleGadget(QWidget* outer, int index) : outer_(outer), index_(index) {}

  // Turns false when the widget is deleted, which clears the QPointer, or when the row has become
  // too short to reach index_. The interface itself stays registered and is valid again if the row
  // grows back.
  bool isValid() const override { return outer_ && Gadget(); }
  // A gadget has no QObject behind it, so the toolkit can know this interface only by the id it
  // gets when child() registers it.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return outer_ ? outer_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(outer_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  QAccessible::Role role() const override {
    // A dynamic_cast of null gives null, so a place with no gadget falls through to Client.
    TGadget* gadget = Gadget();
    if (dynamic_cast<TButtonGadget*>(gadget)) return QAccessible::Button;
    if (dynamic_cast<TTextGadget*>(gadget)) return QAccessible::StaticText;
    if (dynamic_cast<TSeparatorGadget*>(gadget)) return QAccessible::Separator;
    return QAccessible::Client;
  }

  QString text(QAccessible::Text t) const override {
    TGadget* gadget = Gadget();
    TGadgetWindow* window = GadgetWindowOf(outer_);
    if (!gadget || !window) return {};
    if (auto* text = dynamic_cast<TTextGadget*>(gadget)) {
      // A named pane says its name, and its text as its value.
      const std::string& name = text->GetAccessibleName();
      if (t == QAccessible::Name) return Plain(name.empty() ? text->GetText() : name);
      if (t == QAccessible::Value && !name.empty()) return Plain(text->GetText());
      return {};
    }
    if (!dynamic_cast<TButtonGadget*>(gadget)) return {};
    if (t == QAccessible::Name) return Plain(window->GetCommandName(gadget->GetId()));
    if (t == QAccessible::Description) {
      const std::string hint = window->GetHintText(gadget->GetId());
      const TMessageBar* bar = window->GetHintTarget();
      // With a message bar the description is the text the bar would show for the hint; without
      // one it is the raw hint. The gadget's own note is added in both cases.
      return DescriptionWithNote(Plain(bar ? bar->HintShownFor(hint.c_str()) : hint), Plain(gadget->GetAccessibleNote()));
    }
    return {};
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    TGadget* gadget = Gadget();
    if (!gadget) return s;
    if (!gadget->GetEnabled()) s.disabled = true;
    // Only buttons of a type other than Command can stay down, so only they report a checked
    // state; a Command button held down is not shown as checked.
    if (auto* button = dynamic_cast<TButtonGadget*>(gadget); button && button->GetButtonType() != TButtonGadget::TType::Command) {
      s.checkable = true;
      s.checked = button->GetButtonState() == TButtonGadget::TState::Down;
    }
    // The gadget is painted into the window and has no visibility of its own, so it takes over the
    // window's.
    if (const QAccessibleInterface* bar = parent(); bar && bar->state().invisible) s.invisible = true;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The result is a void pointer that the toolkit reads as the requested interface. With several
    // base classes each base has its own address, so the static_cast must pick the right one
    // before the type is lost.
    if (type == QAccessible::TextInterface && dynamic_cast<TTextGadget*>(Gadget()))
      return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::ActionInterface && dynamic_cast<TButtonGadget*>(Gadget()))
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // The text gadget's text, read only; the caret stays at its start.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString whole = Shown();
    // The start is clamped first because it is the lower bound for the end. With "Ready", (2, -1)
    // gives "ady" because a negative end means the end of the text, and (4, 2) becomes (4, 4) and
    // gives an empty string.
    startOffset = std::clamp(startOffset, 0, int(whole.size()));
    endOffset = endOffset < 0 ? int(whole.size()) : std::clamp(endOffset, startOffset, int(whole.size()));
    return whole.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(Shown().size()); }
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // The whole text is reported as one run without attributes, whatever offset is asked for.
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  QStringList actionNames() const override {
    TGadget* gadget = Gadget();
    return gadget && gadget->GetEnabled() ? QStringList{pressAction()} : QStringList();
  }
  void doAction(const QString& name) override {
    if (auto* button = dynamic_cast<TButtonGadget*>(Gadget()); button && name == pressAction()) button->PressByUser();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  QRect rect() const override {
    TGadget* gadget = Gadget();
    TWidgetPeer* peer = TWidgetPeer::Of(outer_);
    if (!gadget || !peer) return {};
    const TRect& b = gadget->GetBounds();
    // Bounds are in client coordinates, so the mapping goes through the client widget and not the
    // outer one. The empty rectangle returned above contains no point, so childAt() passes over
    // such a place.
    return QRect(peer->Client()->mapToGlobal(QPoint(b.left, b.top)), QSize(b.Width(), b.Height()));
  }

 private:
  TGadget* Gadget() const { return GadgetAt(outer_, index_); }
  QString Shown() const {
    auto* text = dynamic_cast<TTextGadget*>(Gadget());
    return text ? Plain(text->GetText()) : QString();
  }

  QPointer<QWidget> outer_;
  int index_;
};

// The gadget window itself, with the gadgets as its children. The children's
// interfaces live as long as this one (the toolkit deletes it with the
// widget), one per place in the row.
class TAccessibleGadgetWindow : public TAccessibleWindow {
 public:
  TAccessibleGadgetWindow(QWidget* outer, QAccessible::Role role, TAccessibleTraits traits)
      : TAccessibleWindow(outer, role, std::move(traits)) {}
  ~TAccessibleGadgetWindow() override {
    // The children were registered by id with the toolkit, which holds them until told to delete
    // them.
    for (QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override {
    TGadgetWindow* window = GadgetWindowOf(widget());
    return window ? window->GadgetCount() : 0;
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Fills every place up to index, so an entry's position in children_ equals its index_. Asking
    // for child 3 first registers places 0 to 3. Entries are kept when the row shrinks; the range
    // check above hides them.
    while (int(children_.size()) <= index)
      children_.push_back(QAccessible::registerAccessibleInterface(
          new TAccessibleGadget(const_cast<QWidget*>(widget()), int(children_.size()))));
    return QAccessible::accessibleInterface(children_[std::size_t(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < children_.size(); ++i)
      if (QAccessible::accessibleInterface(children_[i]) == child) return int(i);
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
  }

 private:
  mutable std::vector<QAccessible::Id> children_;
};

}  // namespace

QAccessibleInterface* MakeGadgetWindowAccessible(TWindow& window, QWidget* outer) {
  if (!dynamic_cast<TGadgetWindow*>(&window)) return nullptr;
  if (dynamic_cast<TMessageBar*>(&window)) {
    // The status bar reads as what its message area shows.
    return new TAccessibleGadgetWindow(outer, QAccessible::StatusBar, {[outer] {
                                         auto* bar = dynamic_cast<TMessageBar*>(TWidgetPeer::WindowOf(outer));
                                         return bar ? Plain(bar->GetMessageGadget().GetText()) : QString();
                                       }, {}, {}, {}});
  }
  return new TAccessibleGadgetWindow(outer, QAccessible::ToolBar, {[outer] {
                                       TGadgetWindow* window = GadgetWindowOf(outer);
                                       return window ? Plain(window->GetAccessibleName()) : QString();
                                     }, {}, {}, {}});
}

namespace {

int IndexInRow(const TGadget& gadget) {
  int index = 0;
  // The gadget must be in a window, which callers ensure by calling WindowInterfaceOf() first. If
  // it is not found the result is the row's length, for which child() returns null.
  for (TGadget* g = gadget.GetGadgetWindow()->FirstGadget(); g && g != &gadget; g = g->NextGadget()) ++index;
  return index;
}

// The interface of the gadget's window, and of the gadget in it; null while
// the window has none or nobody listens.
QAccessibleInterface* WindowInterfaceOf(const TGadget& gadget) {
  TGadgetWindow* window = gadget.GetGadgetWindow();
  // Listeners are checked before the query, because the query would create the interface if there
  // was none yet.
  if (!window || !window->Peer() || !AccessibleEventsHeard()) return nullptr;
  return QAccessible::queryAccessibleInterface(window->Peer()->Outer());
}

}  // namespace

void TellGadgetTextChanged(const TTextGadget& gadget, const std::string& before) {
  QAccessibleInterface* window = WindowInterfaceOf(gadget);
  QAccessibleInterface* pane = window ? window->child(IndexInRow(gadget)) : nullptr;
  if (!pane) return;
  // Call this after the gadget holds its new text, since that is read here while the old one is
  // passed in. Offset 0 with both full texts reports a complete replacement.
  QAccessibleTextUpdateEvent changed(pane, 0, Plain(before), Plain(gadget.GetText()));
  TellAccessible(&changed);
  // The status bar takes its name from this one gadget, so a change in its other gadgets does not
  // rename the bar.
  if (auto* bar = dynamic_cast<TMessageBar*>(gadget.GetGadgetWindow()); bar && &bar->GetMessageGadget() == &gadget) {
    QAccessibleEvent renamed(window, QAccessible::NameChanged);
    TellAccessible(&renamed);
  }
}

void TellGadgetCheckedChanged(const TButtonGadget& gadget) {
  QAccessibleInterface* window = WindowInterfaceOf(gadget);
  QAccessibleInterface* button = window ? window->child(IndexInRow(gadget)) : nullptr;
  if (!button) return;
  QAccessible::State checked;
  // This marks which state changed, not its new value, so it is set for a release as well; the
  // listener reads the current value from state().
  checked.checked = true;
  QAccessibleStateChangeEvent changed(button, checked);
  TellAccessible(&changed);
}
