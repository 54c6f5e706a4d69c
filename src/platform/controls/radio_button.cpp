/*
 * Keeps a single tick within a run of sibling controls. A click on the Qt button reaches
 * ClickedByUser, which ticks this button, clears the others and then tells the parent. The group
 * is worked out from the parent's child list at each call and stored nowhere, so a changed sibling
 * order or WS_GROUP style counts from the next call on.
 */
#include "platform/controls/radio_button.h"

#include <QRadioButton>

#include <vector>

#include "platform/controls/accessible_button_impl.h"
#include "platform/window/window_bridge.h"

namespace {

// The toolkit reads a button that is not exclusive in its own way as a
// check box; the grouping here is the dialog's, so the role is told.
class TRadioWidget : public TTextPeerWidget<QRadioButton> {
 public:
  using TTextPeerWidget<QRadioButton>::TTextPeerWidget;
  QAccessibleInterface* MakeAccessible() override { return MakeButtonAccessible(this, QAccessible::RadioButton); }
};

}  // namespace

TRadioButton::TRadioButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                           TModule* module)
    : TCheckBox(parent, id, text, x, y, w, h, module) {
  Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON;
}

TRadioButton::TRadioButton(TWindow* parent, int resourceId, TModule* module)
    : TCheckBox(parent, resourceId, module) {}

std::vector<TWindow*> TRadioButton::GetGroup() {
  TWindow* parent = GetParent();
  if (!parent) return {this};
  std::vector<TWindow*> siblings;
  for (TWindow* c = parent->GetFirstChild(); c; c = c->Next()) siblings.push_back(c);
  // The search has no bound of its own: it relies on this button being among its parent's
  // children.
  std::size_t at = 0;
  while (siblings[at] != this) ++at;
  // With siblings A (WS_GROUP), B, C, D (WS_GROUP), a call on C walks back to A and forward until
  // D, giving A, B, C. Without a WS_GROUP before it, the group starts at the first sibling.
  std::size_t first = at;
  while (first > 0 && !(siblings[first]->GetStyle() & WS_GROUP)) --first;
  // Starts one past this button, so that its own WS_GROUP does not end the group.
  std::size_t last = at + 1;
  while (last < siblings.size() && !(siblings[last]->GetStyle() & WS_GROUP)) ++last;
  return {siblings.begin() + std::ptrdiff_t(first), siblings.begin() + std::ptrdiff_t(last)};
}

TRadioButton* TRadioButton::TickedInGroup() {
  for (TWindow* sibling : GetGroup()) {
    // A group can hold controls of other kinds; the cast skips them.
    auto* radio = dynamic_cast<TRadioButton*>(sibling);
    if (radio && radio->GetCheck() == BF_CHECKED && radio->IsWindowVisible() && radio->IsWindowEnabled())
      return radio;
  }
  return nullptr;
}

void TRadioButton::ClickedByUser() {
  // With the toolkit's exclusivity off, Qt toggles a ticked button off when it is clicked, so the
  // tick is set outright.
  SetCheck(BF_CHECKED);
  for (TWindow* sibling : GetGroup()) {
    auto* radio = dynamic_cast<TRadioButton*>(sibling);
    if (radio && radio != this && (radio->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
      radio->SetCheck(BF_UNCHECKED);
  }
  // Sent last, so that a handler in the parent finds the whole group already settled.
  NotifyParent(BN_CLICKED);
}

TWidgetPeer* TRadioButton::MakePeer() {
  auto* widget = new TRadioWidget(*this, ParentWidgetOf(*this));
  // Grouping is the dialog's (WS_GROUP), not the toolkit's.
  widget->setAutoExclusive(false);
  widget->setChecked(GetCheck() == BF_CHECKED);
  widget->setFocusPolicy((Attr.Style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  // Qt emits clicked when the button is activated but not on setChecked, so a SetCheck by the
  // program does not clear the rest of the group.
  QObject::connect(widget, &QRadioButton::clicked, widget, [widget] {
    if (auto* radio = static_cast<TRadioButton*>(widget->Window())) radio->ClickedByUser();
  });
  return widget;
}
