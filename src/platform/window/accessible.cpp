#include "platform/window/accessible_impl.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_bridge.h"
#include "platform/window/accessible_events_impl.h"
#include "platform/window/accessible_text.h"
#include "platform/window/client_widget_impl.h"
#include "platform/window/key_map_impl.h"
#include "platform/window/widget_peer_impl.h"

namespace {

// The hint a dialog gave a widget, kept apart from the note of its window.
constexpr const char* kHintProperty = "qvAccessibleHint";

// Built at the first call, so a maker can be registered even during the static initialisation of
// another source file.
std::vector<TAccessibleMaker>& Makers() {
  static std::vector<TAccessibleMaker> makers;
  return makers;
}

// Which label names which control (TDialog::NameByLabels), and which text
// describes which control.
struct TLabelLink {
  QPointer<QWidget> control;
  QPointer<QWidget> label;
};

std::vector<TLabelLink>& LabelLinks() {
  static std::vector<TLabelLink> links;
  return links;
}

void ForgetGoneLinks() {
  std::erase_if(LabelLinks(), [](const TLabelLink& link) { return !link.control || !link.label; });
}

QAccessibleInterface* InterfaceOf(QWidget* widget) { return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr; }

using TRelations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// The label of widget (Label: it is labelled by), and the controls widget
// labels (Labelled: it is the label for).
TRelations LabelRelations(const QWidget* widget, QAccessible::Relation match) {
  TRelations found;
  ForgetGoneLinks();
  for (const TLabelLink& link : LabelLinks()) {
    if ((match & QAccessible::Label) && link.control == widget)
      if (QAccessibleInterface* label = InterfaceOf(link.label)) found.append({label, QAccessible::Label});
    if ((match & QAccessible::Labelled) && link.label == widget)
      if (QAccessibleInterface* control = InterfaceOf(link.control)) found.append({control, QAccessible::Labelled});
  }
  return found;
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

// One of the toolkit's own interfaces seen through one of the layer's, which
// passes everything through but what it overrides.
class TAccessibleDelegate : public QAccessibleInterface {
 public:
  explicit TAccessibleDelegate(QAccessibleInterface* own)
      : own_(own), ownId_(QAccessible::uniqueId(own)), object_(own->object()) {}
  // The toolkit's interface lives in its cache, which may have let it go
  // already (as it empties itself at the end, or a list its old items).
  ~TAccessibleDelegate() override {
    if (OwnAlive()) QAccessible::deleteAccessibleInterface(ownId_);
  }

  QAccessibleInterface* Own() const { return own_; }
  bool OwnAlive() const { return QAccessible::accessibleInterface(ownId_) == own_; }

  bool isValid() const override { return OwnAlive() && own_->isValid(); }
  // The cache asks the object of an interface it deletes, which for an item
  // whose own the toolkit let go (its list emptied) is the one it stood for.
  QObject* object() const override { return OwnAlive() ? own_->object() : object_.data(); }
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
  QAccessible::State state() const override { return own_->state(); }
  QColor foregroundColor() const override { return own_->foregroundColor(); }
  QColor backgroundColor() const override { return own_->backgroundColor(); }
  // Text, editable text, value, table and actions are the toolkit's, as far
  // as its interface has them.
  void* interface_cast(QAccessible::InterfaceType type) override { return own_->interface_cast(type); }
  void virtual_hook(int id, void* data) override { own_->virtual_hook(id, data); }

 private:
  QAccessibleInterface* own_;
  QAccessible::Id ownId_;
  QPointer<QObject> object_;
};

// The state of what lies in a window as a screen reader should read it:
// not showing while the window is covered; focused only while the window has
// the keyboard (the toolkit marks a list's current line focused whether the
// list has the keyboard or not).
QAccessible::State StateWithin(QAccessible::State s, const QWidget* window, bool isWindow) {
  if (IsCoveredWidget(window)) {
    s.invisible = true;
    s.offscreen = true;
  }
  if (!isWindow && s.focused && QApplication::focusWidget() != window) s.focused = false;
  return s;
}

// An item of a window read through the toolkit's interface (a list's line).
class TAccessibleItem : public TAccessibleDelegate {
 public:
  TAccessibleItem(QAccessibleInterface* own, QWidget* window) : TAccessibleDelegate(own), window_(window) {}
  QAccessible::State state() const override { return StateWithin(Own()->state(), window_, false); }
  QAccessibleInterface* parent() const override { return window_ ? QAccessible::queryAccessibleInterface(window_) : nullptr; }

 private:
  QPointer<QWidget> window_;
};

// The toolkit's own interface of a window whose peer makes none (edits,
// lists: their text, caret, selection and items), seen through one that
// also knows when the window is covered, and its items through one each.
// The toolkit judges showing by visibility alone, and pages under the page
// in front stay visible.
class TAccessibleCoverable : public TAccessibleDelegate {
 public:
  using TAccessibleDelegate::TAccessibleDelegate;
  ~TAccessibleCoverable() override {
    for (const auto& [own, item] : items_)
      if (QAccessible::accessibleInterface(item)) QAccessible::deleteAccessibleInterface(item);
  }

  QAccessible::State state() const override { return StateWithin(Own()->state(), Widget(), true); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    // The toolkit finds labels only among its own label widgets.
    TRelations found = LabelRelations(Widget(), match);
    if (found.isEmpty()) found = Own()->relations(match);
    return found;
  }
  QAccessibleInterface* parent() const override {
    if (QWidget* group = AccessibleGroupOf(Widget())) return InterfaceOf(group);
    return Own()->parent();
  }
  QAccessibleInterface* child(int index) const override { return Item(Own()->child(index)); }
  QAccessibleInterface* childAt(int x, int y) const override { return Item(Own()->childAt(x, y)); }
  QAccessibleInterface* focusChild() const override { return Item(Own()->focusChild()); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [own, item] : items_)
      if (QAccessible::accessibleInterface(item) == child) return Own()->indexOfChild(QAccessible::accessibleInterface(own));
    return Own()->indexOfChild(child);
  }

 private:
  QWidget* Widget() const { return static_cast<QWidget*>(Own()->object()); }

  // The layer's interface of one of the toolkit's items, one per item for as
  // long as the toolkit keeps that item.
  QAccessibleInterface* Item(QAccessibleInterface* own) const {
    if (!own || own == Own()) return own;
    const QAccessible::Id ownId = QAccessible::uniqueId(own);
    std::erase_if(items_, [](const auto& entry) {
      auto* item = static_cast<TAccessibleItem*>(QAccessible::accessibleInterface(entry.second));
      if (item && item->OwnAlive()) return false;
      if (item) QAccessible::deleteAccessibleInterface(entry.second);
      return true;
    });
    for (const auto& [known, item] : items_)
      if (known == ownId) return QAccessible::accessibleInterface(item);
    auto* item = new TAccessibleItem(own, Widget());
    items_.emplace_back(ownId, QAccessible::registerAccessibleInterface(item));
    return item;
  }

  mutable std::vector<std::pair<QAccessible::Id, QAccessible::Id>> items_;
};

// A dialog of the toolkit's own (a message box, a file dialog) that reports
// itself modal while it is.
class TAccessibleToolkitDialog : public TAccessibleDelegate {
 public:
  using TAccessibleDelegate::TAccessibleDelegate;
  QAccessible::State state() const override {
    QAccessible::State s = Own()->state();
    if (const auto* dialog = qobject_cast<const QWidget*>(object())) s.modal = dialog->windowModality() != Qt::NonModal;
    return s;
  }
};

// A menu item whose text holds its shortcut after a tab, as the classic
// menus write it ("Open...\tCtrl+O"): named by the text before the tab,
// the shortcut its accelerator and the last of its key bindings.
class TAccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit TAccessibleMenuItem(QAction* action) : action_(action) {}

  bool isValid() const override { return action_ && Menu(); }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    QMenu* menu = Menu();
    return menu ? menu->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override { return InterfaceOf(Menu()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override { return QAccessible::MenuItem; }

  QString text(QAccessible::Text t) const override {
    if (!action_) return {};
    const QString whole = action_->text();
    const qsizetype tab = whole.indexOf(u'\t');
    if (t == QAccessible::Name) return WithoutMnemonic(tab < 0 ? whole : whole.left(tab));
    if (t == QAccessible::Accelerator) return tab < 0 ? QString() : whole.mid(tab + 1);
    return {};
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    QMenu* menu = Menu();
    if (!action_ || !menu) return s;
    s.focusable = true;
    s.disabled = !action_->isEnabled();
    if (action_->isCheckable()) {
      s.checkable = true;
      s.checked = action_->isChecked();
    }
    if (menu->activeAction() == action_) s.focused = s.selected = true;
    if (!menu->isVisible()) s.invisible = s.offscreen = true;
    return s;
  }
  QRect rect() const override {
    QMenu* menu = Menu();
    if (!action_ || !menu) return {};
    const QRect place = menu->actionGeometry(action_);
    return QRect(menu->mapToGlobal(place.topLeft()), place.size());
  }

  QStringList actionNames() const override {
    return action_ && action_->isEnabled() ? QStringList{pressAction()} : QStringList();
  }
  void doAction(const QString& name) override {
    if (action_ && action_->isEnabled() && name == pressAction()) action_->trigger();
  }
  // A screen reader reads the bindings as the item's mnemonic, the keys that
  // reach it from the menu bar, and its shortcut.
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != pressAction() || !action_) return {};
    const QString name0 = action_->text();
    const qsizetype amp = name0.indexOf(u'&');
    const QString mnemonic = amp >= 0 && amp + 1 < name0.size() ? QString(name0.at(amp + 1)).toLower() : QString();
    return {mnemonic, QString(), text(QAccessible::Accelerator)};
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

 private:
  QMenu* Menu() const {
    if (!action_) return nullptr;
    for (QObject* owner : action_->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(owner)) return menu;
    return nullptr;
  }

  QPointer<QAction> action_;
};

// While the toolkit's own interface of this object is being made, the
// layer's factory stands aside for it.
QObject*& ObjectLeftToToolkit() {
  static QObject* object = nullptr;
  return object;
}

QAccessibleInterface* ToolkitAccessible(QObject* object) {
  ObjectLeftToToolkit() = object;
  QAccessibleInterface* own = QAccessible::queryAccessibleInterface(object);
  ObjectLeftToToolkit() = nullptr;
  return own;
}

QAccessibleInterface* CoverableToolkitAccessible(QWidget* widget) {
  QAccessibleInterface* own = ToolkitAccessible(widget);
  return own ? new TAccessibleCoverable(own) : nullptr;
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (object == ObjectLeftToToolkit()) return nullptr;
  if (auto* action = qobject_cast<QAction*>(object); action && action->text().contains(u'\t'))
    return new TAccessibleMenuItem(action);
  if (qobject_cast<QDialog*>(object) && !TWidgetPeer::Of(object)) {
    QAccessibleInterface* own = ToolkitAccessible(object);
    return own ? new TAccessibleToolkitDialog(own) : nullptr;
  }
  TWidgetPeer* peer = PeerOwning(object);
  if (!peer) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (widget == peer->Outer()) {
    if (QAccessibleInterface* made = peer->MakeAccessible()) return made;
    return CoverableToolkitAccessible(widget);
  }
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
    // The keyboard in one of its parts is the window's.
    if (QWidget* focus = QApplication::focusWidget(); focus && HoldsParts() && AccessibleHolderOf(focus) == widget())
      s.focused = true;
    return s;
  }
  int childCount() const override { return HoldsParts() ? 0 : TAccessibleWindow::childCount(); }
  QAccessibleInterface* child(int index) const override {
    return HoldsParts() ? nullptr : TAccessibleWindow::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return HoldsParts() ? -1 : TAccessibleWindow::indexOfChild(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return HoldsParts() ? nullptr : TAccessibleWindow::childAt(x, y);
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
    return dynamic_cast<const TAccessibleText*>(TWidgetPeer::WindowOf(widget));
  }
  bool HoldsParts() const {
    const TAccessibleText* source = Source();
    return source && source->AccessibleHoldsParts();
  }
  const TAccessibleText* Source() const { return SourceOf(widget()); }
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
  if (widget()->isWindow() && widget()->windowModality() != Qt::NonModal) s.modal = true;
  if (IsCoveredWidget(widget())) {
    s.invisible = true;
    s.offscreen = true;
  }
  if (traits_.checked) {
    s.checkable = true;
    s.checked = traits_.checked();
  }
  return s;
}

int TAccessibleWindow::childCount() const { return int(AccessibleChildrenOf(widget()).size()); }

QAccessibleInterface* TAccessibleWindow::child(int index) const {
  const std::vector<QWidget*> children = AccessibleChildrenOf(widget());
  return index >= 0 && std::size_t(index) < children.size() ? InterfaceOf(children[std::size_t(index)]) : nullptr;
}

int TAccessibleWindow::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  const std::vector<QWidget*> children = AccessibleChildrenOf(widget());
  const auto at = std::find(children.begin(), children.end(), child->object());
  return at == children.end() ? -1 : int(at - children.begin());
}

QAccessibleInterface* TAccessibleWindow::parent() const {
  if (QWidget* group = AccessibleGroupOf(widget())) return InterfaceOf(group);
  return QAccessibleWidget::parent();
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> TAccessibleWindow::relations(
    QAccessible::Relation match) const {
  TRelations found = LabelRelations(widget(), match);
  if (found.isEmpty()) found = QAccessibleWidget::relations(match);
  return found;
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

namespace {

bool IsGrouping(QWidget* widget) {
  const QAccessibleInterface* iface = InterfaceOf(widget);
  return iface && iface->role() == QAccessible::Grouping;
}

std::int64_t Area(const QRect& r) { return std::int64_t(r.width()) * r.height(); }

}  // namespace

namespace {

// A plain container that names nothing and holds nothing (a frame drawn
// around a box): nothing to read.
bool IsEmptyFiller(QWidget* widget) {
  const QAccessibleInterface* iface = InterfaceOf(widget);
  return iface && iface->role() == QAccessible::Client && iface->text(QAccessible::Name).isEmpty() &&
         iface->childCount() == 0;
}

}  // namespace

bool IsInAccessibleTree(const QWidget* widget) {
  if (!widget || widget->isWindow()) return false;
  const QWidget* parent = widget->parentWidget();
  if (!parent || !widget->isVisibleTo(parent)) return false;
  // A page parked outside its parent is there to be shown; anything else
  // placed outside (above the top edge, taking a key) is never seen.
  if (!widget->geometry().intersects(parent->rect()) && !HasCaptionedWindow(widget)) return false;
  return !IsEmptyFiller(const_cast<QWidget*>(widget));
}

QWidget* AccessibleGroupOf(const QWidget* widget) {
  if (!IsInAccessibleTree(widget)) return nullptr;
  const QRect place = widget->geometry();
  QWidget* best = nullptr;
  for (QObject* sibling : widget->parentWidget()->children()) {
    if (sibling == widget || !sibling->isWidgetType()) continue;
    auto* group = static_cast<QWidget*>(sibling);
    const QRect area = group->geometry();
    // A group holds what lies inside it; of two alike, neither holds the other.
    if (!area.contains(place) || area == place || (best && Area(area) >= Area(best->geometry()))) continue;
    if (IsInAccessibleTree(group) && IsGrouping(group)) best = group;
  }
  return best;
}

std::vector<QWidget*> AccessibleChildrenOf(const QWidget* widget) {
  std::vector<QWidget*> children;
  if (!widget) return children;
  for (QObject* object : widget->children()) {
    if (!object->isWidgetType()) continue;
    auto* child = static_cast<QWidget*>(object);
    if (IsInAccessibleTree(child) && !AccessibleGroupOf(child)) children.push_back(child);
  }
  if (!widget->isWindow() && widget->parentWidget() && IsGrouping(const_cast<QWidget*>(widget))) {
    for (QObject* object : widget->parentWidget()->children()) {
      if (!object->isWidgetType()) continue;
      auto* member = static_cast<QWidget*>(object);
      if (AccessibleGroupOf(member) == widget) children.push_back(member);
    }
  }
  return children;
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
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    InstallAccessibleEvents();
    return true;
  }();
  (void)installed;
}

void SetAccessibleLabel(QWidget* widget, QWidget* label, const std::string& text) {
  if (!widget) return;
  // The toolkit tells a screen reader of every name it is given, the same too.
  const QString name = WithoutMnemonic(QStringFromCp1252(text));
  if (widget->accessibleName() != name) widget->setAccessibleName(name);
  SetAccessibleLabelLink(widget, label);
}

void SetAccessibleLabelLink(QWidget* widget, QWidget* label) {
  if (!widget) return;
  ForgetGoneLinks();
  std::erase_if(LabelLinks(), [widget](const TLabelLink& link) { return link.control == widget; });
  if (label) LabelLinks().push_back({widget, label});
}

void SetAccessibleDescription(QWidget* widget, const std::string& text) {
  if (!widget) return;
  widget->setProperty(kHintProperty, WithoutMnemonic(QStringFromCp1252(text)));
  ShowAccessibleDescription(widget);
}

QString DescriptionWithNote(const QString& hint, const QString& note) {
  if (note.isEmpty()) return hint;
  if (hint.isEmpty()) return note;
  if (!hint.endsWith(QLatin1Char('.'))) return hint + QStringLiteral(", ") + note;
  return hint + QLatin1Char(' ') + note.left(1).toUpper() + note.mid(1) + QLatin1Char('.');
}

void ShowAccessibleDescription(QWidget* widget) {
  if (!widget) return;
  const TWindow* window = TWidgetPeer::WindowOf(widget);
  const QString description = DescriptionWithNote(widget->property(kHintProperty).toString(),
                                                  window ? QStringFromCp1252(window->GetAccessibleNote()) : QString());
  // The toolkit tells a screen reader of every description it is given.
  if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
}
