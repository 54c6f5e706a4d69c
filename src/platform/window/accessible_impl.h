#pragma once
// What a screen reader learns of the layer's windows, through the toolkit's
// accessibility interface. One factory serves every widget that stands for
// a window: its peer makes the interface (TWidgetPeer::MakeAccessible), or
// leaves the toolkit's own to read where that already reads right (edits,
// lists), and the layer only names them and tells when they are covered.
#include <QAccessibleWidget>

#include <functional>
#include <string>
#include <vector>

class TWindow;

// What an interface asks of its window when a screen reader asks it; each
// part is optional. Names and descriptions are plain text (no "&").
struct TAccessibleTraits {
  std::function<QString()> name;
  std::function<QString()> description;
  // Set for buttons that latch: whether it is on now.
  std::function<bool()> checked;
  // Set for buttons: what pressing it does.
  std::function<void()> press;
};

// The interface of a window's widget, with a fixed role and the traits
// given. A widget that is out of sight although visible (see IsCoveredWidget)
// is not showing.
class TAccessibleWindow : public QAccessibleWidget {
 public:
  TAccessibleWindow(QWidget* widget, QAccessible::Role role, TAccessibleTraits traits = {});

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  // The children a screen reader meets (AccessibleChildrenOf), and a group
  // box as the parent of what lies inside it.
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* parent() const override;
  // Labels: a control is labelled by its label, which is the label for it.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;

 private:
  TAccessibleTraits traits_;
};

// Whether widget, though visible, cannot be seen: it, or a parent of it,
// lies wholly outside its own parent (a page parked off-screen, a button
// placed above the page's top edge), or under a later sibling window with a
// caption that covers it (a page under the page in front).
bool IsCoveredWidget(const QWidget* widget);

// Whether a screen reader meets widget in the tree: a child that is hidden,
// or placed wholly outside its parent and not a page parked there to be
// shown, is never seen and is left out.
bool IsInAccessibleTree(const QWidget* widget);
// The group box that holds widget in the tree: the smallest sibling with the
// Grouping role whose rectangle holds widget's, or null. The classic group
// box is drawn around controls that are its siblings; a screen reader meets
// them inside it, so that entering the group reads its caption.
QWidget* AccessibleGroupOf(const QWidget* widget);
// The children of widget a screen reader meets, in the toolkit's order: its
// child widgets in the tree that no group box holds, then, for a group box,
// the siblings it holds.
std::vector<QWidget*> AccessibleChildrenOf(const QWidget* widget);

// Makes the interface for windows of one kind, or null for other windows.
// The parts above this one register theirs (gadget windows); the factory
// asks them before the window part's own.
using TAccessibleMaker = QAccessibleInterface* (*)(TWindow& window, QWidget* outer);
void RegisterAccessibleMaker(TAccessibleMaker maker);
// The registered makers' interface for the window, or null.
QAccessibleInterface* MakeRegisteredAccessible(TWindow& window, QWidget* outer);

// The interface of a window of the layer's own kind (TFrameWidget): the main
// window as a frame with its title, a modal dialog as a dialog, a child with
// a caption (a page) as a property page named by its caption, a program window that
// is a TAccessibleText as editable text, any other as a plain container.
QAccessibleInterface* MakeWindowAccessible(TWindow& window, QWidget* outer);
// The interface of a client area: a container that is not showing while
// its window is covered.
QAccessibleInterface* MakeClientAccessible(QWidget* client);

// Installs the layer's factory once, before the first widget is tagged.
void InstallAccessibleFactory();

// The accessible name the toolkit's own interface of widget reads (edits and
// lists, named by their labels), and the label it is labelled by; text is
// Windows-1252 with its mnemonic.
void SetAccessibleLabel(QWidget* widget, QWidget* label, const std::string& text);
// Only the label widget is labelled by (a window that names itself).
void SetAccessibleLabelLink(QWidget* widget, QWidget* label);
// The description widget reads: a hint written beside it, then the note of
// its window (TWindow::SetAccessibleNote).
void SetAccessibleDescription(QWidget* widget, const std::string& text);
// The description again, after the window's note changed.
void ShowAccessibleDescription(QWidget* widget);
// A description's hint and note as one: "48 matches, Worklist", and after a
// hint that ends its sentence, the note as a sentence of its own
// ("Sets the options. Changed.").
QString DescriptionWithNote(const QString& hint, const QString& note);
