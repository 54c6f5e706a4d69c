/*
 * Gives screen readers an interface for each widget that stands for a window. The toolkit calls
 * Factory with an object; the peer that owns it makes the interface, and where it makes none the
 * toolkit's own is wrapped so that a covered window reads as hidden. MakeWindowAccessible tries
 * text first, then the registered makers, then the plain frame kinds. Two statics are shared: the
 * list of makers and the object for which Factory stands aside. Names, text and state are asked of
 * the window at each query, not stored.
 */
#include "platform/window/accessible_impl.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/gdi/gdi_bridge.h"
#include "platform/window/accessible_text.h"
#include "platform/window/client_widget_impl.h"
#include "platform/window/key_map_impl.h"
#include "platform/window/widget_peer_impl.h"

namespace {

// Built at the first call, so a maker can be registered even during the static initialisation of
// another source file.
std::vector<TAccessibleMaker>& Makers() {
  static std::vector<TAccessibleMaker> makers;
  return makers;
}

// The peer whose own widget (not a part of it) object is.
TWidgetPeer* PeerOwning(QObject* object) {
  // The static_cast below is valid only for widgets, and a factory can be handed other objects.
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  TWidgetPeer* peer = TWidgetPeer::Of(widget);
  if (!peer || !peer->Window()) return nullptr;
  return peer->Outer() == widget || peer->Client() == widget ? peer : nullptr;
}

// The toolkit's own interface of a window whose peer makes none (edits,
// lists: their text, caret, selection and items), seen through one that
// also knows when the window is covered. The toolkit judges showing by
// visibility alone, and pages under the page in front stay visible.
class TAccessibleCoverable : public QAccessibleInterface {
 public:
  // uniqueId enters own in the toolkit's cache if it is not there yet. The id is kept so that the
  // destructor can look it up without touching a pointer that may be dead by then.
  explicit TAccessibleCoverable(QAccessibleInterface* own) : own_(own), ownId_(QAccessible::uniqueId(own)) {}
  // The toolkit's interface lives in its cache, which may have let it go
  // already (as it empties itself at the end).
  ~TAccessibleCoverable() override {
    // own_ is only compared here, not dereferenced. It is deleted just when the cache still maps
    // the id to it, which rules out a second deletion.
    if (QAccessible::accessibleInterface(ownId_) == own_) QAccessible::deleteAccessibleInterface(ownId_);
  }

  QAccessible::State state() const override {
    QAccessible::State s = own_->state();
    // The flags are added to the toolkit's state and not cleared otherwise, so a window it already
    // calls invisible stays so.
    if (IsCoveredWidget(static_cast<const QWidget*>(own_->object()))) {
      s.invisible = true;
      s.offscreen = true;
    }
    return s;
  }

  bool isValid() const override { return own_->isValid(); }
  QObject* object() const override { return own_->object(); }
  QWindow* window() const override { return own_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return own_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return own_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return own_->childAt(x, y); }
  QAccessibleInterface* parent() const override { return own_->parent(); }
  QAccessibleInterface* child(int index) const override { return own_->child(index); }
  int childCount() const override { return own_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override { return own_->indexOfChild(child); }
  QString text(QAccessible::Text t) const override { return own_->text(t); }
  void setText(QAccessible::Text t, const QString& text) override { own_->setText(t, text); }
  QRect rect() const override { return own_->rect(); }
  QAccessible::Role role() const override { return own_->role(); }
  QColor foregroundColor() const override { return own_->foregroundColor(); }
  QColor backgroundColor() const override { return own_->backgroundColor(); }
  // Text, editable text, value, table and actions are the toolkit's, as far
  // as its interface has them.
  void* interface_cast(QAccessible::InterfaceType type) override { return own_->interface_cast(type); }
  void virtual_hook(int id, void* data) override { own_->virtual_hook(id, data); }

 private:
  QAccessibleInterface* own_;
  QAccessible::Id ownId_;
};

// While the toolkit's own interface of this object is being made, the
// layer's factory stands aside for it.
QObject*& ObjectLeftToToolkit() {
  static QObject* object = nullptr;
  return object;
}

QAccessibleInterface* CoverableToolkitAccessible(QWidget* widget) {
  // The query below asks the installed factories again, this layer's among them. Without the mark
  // Factory would come back here for the same widget and recurse without end; with it Factory
  // answers null and the toolkit makes its own interface.
  ObjectLeftToToolkit() = widget;
  QAccessibleInterface* own = QAccessible::queryAccessibleInterface(widget);
  // Cleared at once, so that the next query for this widget reaches the layer again.
  ObjectLeftToToolkit() = nullptr;
  return own ? new TAccessibleCoverable(own) : nullptr;
}

// The class name is ignored, since the peer tells what an object stands for. Null leaves the
// object to the toolkit's other factories.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  // Outside CoverableToolkitAccessible the mark is null and matches only a null object, which gets
  // no interface either.
  if (object == ObjectLeftToToolkit()) return nullptr;
  TWidgetPeer* peer = PeerOwning(object);
  if (!peer) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // A widget that is both outer and client is treated as the outer one.
  if (widget == peer->Outer()) {
    if (QAccessibleInterface* made = peer->MakeAccessible()) return made;
    return CoverableToolkitAccessible(widget);
  }
  // A client area of another class gets null here and keeps the toolkit's interface, without the
  // covered check.
  return dynamic_cast<TClientWidget*>(widget) ? MakeClientAccessible(widget) : nullptr;
}

// The window is looked up at each call, so a changed caption is read at once and a widget without
// a window gives an empty name.
QString WindowTitle(const QWidget* widget) {
  TWindow* window = TWidgetPeer::WindowOf(widget);
  return window ? WithoutMnemonic(QStringFromCp1252(window->GetText())) : QString();
}

bool HasCaptionedWindow(const QWidget* widget) {
  TWidgetPeer* peer = TWidgetPeer::Of(widget);
  return peer && peer->Outer() == widget && peer->Window() && peer->Window()->HasCaption();
}

// A program window read as editable text: what it answers as TAccessibleText.
class TAccessibleTextWindow : public TAccessibleWindow, public QAccessibleTextInterface {
 public:
  // Only the name trait is given. The lambda captures the widget and finds the text source anew
  // each time, so it has to allow for null.
  explicit TAccessibleTextWindow(QWidget* widget)
      : TAccessibleWindow(widget, QAccessible::EditableText,
                          {[widget] {
                             const TAccessibleText* source = SourceOf(widget);
                             return source ? QStringFromCp1252(source->AccessibleName()) : QString();
                           },
                           {}, {}, {}}) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // With two base classes the text interface lies at another address than this. The cast must
    // come before the conversion to void*, because the toolkit casts the result straight back to
    // QAccessibleTextInterface.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return TAccessibleWindow::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Value ? Whole() : TAccessibleWindow::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = TAccessibleWindow::state();
    s.editable = true;
    s.focusable = true;
    // A second reason to be hidden, on top of the covered check already made by the base class.
    if (const TAccessibleText* source = Source(); source && !source->AccessibleShown()) {
      s.invisible = true;
      s.offscreen = true;
    }
    return s;
  }

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    const TAccessibleText* source = Source();
    // Index 0 is the only selection there can be; for another index, or without a source, the
    // offsets stay at 0, 0.
    if (selectionIndex != 0 || !source) return;
    source->AccessibleSelection(*startOffset, *endOffset);
    // The default AccessibleSelection answers the caret twice, say 7, 7; this turns it into 0, 0.
    if (*startOffset == *endOffset) *startOffset = *endOffset = 0;
  }
  int selectionCount() const override {
    int start = 0;
    int end = 0;
    // Counting through selection keeps the two in agreement: 3 to 8 counts as one, 7 to 7 as none.
    selection(0, &start, &end);
    return start != end ? 1 : 0;
  }
  // Selections and the caret are the window's own to change, by its keys.
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override {
    const TAccessibleText* source = Source();
    // A caret reported beyond the text is pulled back: 12 in a text of 10 characters gives 10.
    return source ? std::clamp(source->AccessibleCaret(), 0, int(Whole().size())) : 0;
  }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString whole = Whole();
    // The start is limited first because it is the lower bound of the next clamp, which is
    // undefined if its lower bound exceeds its upper one.
    startOffset = std::clamp(startOffset, 0, int(whole.size()));
    // A negative end means the end of the text. With 10 characters, 4 to -1 gives the last six, 8
    // to 20 the last two, and 8 to 3 nothing, as the end is raised to the start.
    endOffset = endOffset < 0 ? int(whole.size()) : std::clamp(endOffset, startOffset, int(whole.size()));
    return whole.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(Whole().size()); }
  // The text as read aloud has no place of its own on the screen: every
  // character lies in the window.
  QRect characterRect(int) const override { return rect(); }
  // No offset is found at any point, since the text read aloud is not tied to places on the
  // screen.
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // Whatever offset is asked about, the whole text is one run without attributes.
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  static const TAccessibleText* SourceOf(const QWidget* widget) {
    // TWindow and TAccessibleText are separate bases of the same object, so the cast goes across
    // and needs dynamic_cast. It gives null for a missing window and for one that does not read as
    // text.
    return dynamic_cast<const TAccessibleText*>(TWidgetPeer::WindowOf(widget));
  }
  const TAccessibleText* Source() const { return SourceOf(widget()); }
  // Windows-1252 has one byte to a character, so the positions the window gives can index this
  // string as they are.
  QString Whole() const {
    const TAccessibleText* source = Source();
    return source ? QStringFromCp1252(source->AccessibleText()) : QString();
  }
};

}  // namespace

TAccessibleWindow::TAccessibleWindow(QWidget* widget, QAccessible::Role role, TAccessibleTraits traits)
    : QAccessibleWidget(widget, role), traits_(std::move(traits)) {}

QString TAccessibleWindow::text(QAccessible::Text t) const {
  // A trait left unset falls through to the toolkit, as calling an empty std::function would
  // throw. An empty string from a trait that is set still counts as the answer.
  if (t == QAccessible::Name && traits_.name) return traits_.name();
  if (t == QAccessible::Description && traits_.description) return traits_.description();
  return QAccessibleWidget::text(t);
}

QAccessible::State TAccessibleWindow::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  if (IsCoveredWidget(widget())) {
    s.invisible = true;
    s.offscreen = true;
  }
  // Having the function makes the button checkable; its result only says whether it is on now.
  if (traits_.checked) {
    s.checkable = true;
    s.checked = traits_.checked();
  }
  return s;
}

QStringList TAccessibleWindow::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  // The press goes ahead of the toolkit's own actions, is named toggle for a button that latches,
  // and is not offered while the widget is disabled.
  if (traits_.press && widget()->isEnabled()) names.prepend(traits_.checked ? toggleAction() : pressAction());
  return names;
}

void TAccessibleWindow::doAction(const QString& action) {
  // Either name is accepted, whichever actionNames offered. Being enabled is tested again because
  // it may have changed since the names were read.
  if (traits_.press && widget()->isEnabled() && (action == pressAction() || action == toggleAction())) {
    traits_.press();
    return;
  }
  QAccessibleWidget::doAction(action);
}

bool IsCoveredWidget(const QWidget* widget) {
  // Both tests are repeated for each parent up to the top-level window, so a button on a covered
  // page counts as covered too. A null widget gives false.
  for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
    const QWidget* parent = widget->parentWidget();
    if (!parent) break;
    const QRect place = widget->geometry();
    // geometry is in the parent's coordinates, as is the parent's rect. Only the part inside the
    // parent matters: a child 300 wide at x 700 in a parent 800 wide shows 100, and covering those
    // is enough. At x -2000 nothing is left.
    const QRect shown = place.intersected(parent->rect());
    if (shown.isEmpty()) return true;
    // Siblings later in the list lie above.
    const QObjectList& siblings = parent->children();
    const auto self = std::find(siblings.begin(), siblings.end(), widget);
    // Starts just after the widget itself; if it was not found the iterator stays at the end, as
    // stepping beyond is undefined.
    for (auto it = self == siblings.end() ? self : self + 1; it != siblings.end(); ++it) {
      // The children also include layouts and other objects that are not widgets, so this must
      // precede the cast.
      if (!(*it)->isWidgetType()) continue;
      const auto* above = static_cast<const QWidget*>(*it);
      // One sibling must cover the whole visible part; two that cover half each do not count, nor
      // does a sibling without a caption.
      if (above->isVisible() && !above->isWindow() && HasCaptionedWindow(above) && above->geometry().contains(shown))
        return true;
    }
  }
  return false;
}

void RegisterAccessibleMaker(TAccessibleMaker maker) {
  // A maker registered again keeps its first place and is not asked twice.
  if (std::find(Makers().begin(), Makers().end(), maker) == Makers().end()) Makers().push_back(maker);
}

QAccessibleInterface* MakeRegisteredAccessible(TWindow& window, QWidget* outer) {
  // Makers are asked in order of registration and the first interface made wins.
  for (TAccessibleMaker maker : Makers())
    if (QAccessibleInterface* made = maker(window, outer)) return made;
  return nullptr;
}

QAccessibleInterface* MakeWindowAccessible(TWindow& window, QWidget* outer) {
  // The program's word comes first: a window that reads as text does so
  // whatever kind of window of the layer it is built on.
  if (dynamic_cast<TAccessibleText*>(&window)) return new TAccessibleTextWindow(outer);
  if (QAccessibleInterface* made = MakeRegisteredAccessible(window, outer)) return made;
  // The lambda holds the widget, not the caption, so the title is read when asked for.
  const TAccessibleTraits titled{[outer] { return WindowTitle(outer); }, {}, {}, {}};
  if (outer->isWindow()) {
    // A window shown modally counts as a dialog even if its type is not Qt::Dialog.
    const bool dialog = outer->windowType() == Qt::Dialog || outer->windowModality() != Qt::NonModal;
    return new TAccessibleWindow(outer, dialog ? QAccessible::Dialog : QAccessible::Window, titled);
  }
  // Top-level windows have returned above, so a caption here belongs to a child window.
  if (window.HasCaption()) return new TAccessibleWindow(outer, QAccessible::PropertyPage, titled);
  return new TAccessibleWindow(outer, QAccessible::Client);
}

QAccessibleInterface* MakeClientAccessible(QWidget* client) { return new TAccessibleWindow(client, QAccessible::Client); }

void InstallAccessibleFactory() {
  // The initialiser of a function static runs at the first call only, so callers need not track
  // whether the factory is installed.
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

void SetAccessibleLabel(QWidget* widget, const std::string& label) {
  // The name is stored on the widget, where the toolkit's interface finds it; TAccessibleCoverable
  // passes that text through unchanged.
  if (widget) widget->setAccessibleName(WithoutMnemonic(QStringFromCp1252(label)));
}
