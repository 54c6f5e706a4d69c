/*
 * Builds a dialog's window and controls from a template and plays the dialog manager for it: modal
 * loop, default commands, keyboard focus and mnemonics. Create loads the template, binds controls
 * to its items, creates the windows, sends the initial messages and names the fields for screen
 * readers; Execute wraps Create in a nested event loop that EndDialog stops. The order of
 * children_, set by BindControls, is what Tab, mnemonics, radio groups' neighbours and label
 * naming go by. Keys end either in a focus change or in a WM_COMMAND, which passes DialogFunction
 * before the default closes the dialog.
 */
#include "platform/controls/dialog.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "platform/window/application.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/edit.h"
#include "platform/window/window_bridge.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/controls/group_box.h"
#include "platform/controls/list_box.h"
#include "platform/base/module.h"
#include "platform/controls/radio_button.h"
#include "platform/controls/static.h"
#include "platform/gdi/system_metrics.h"

namespace {

// A plain control object of the kind a template control names.
TControl* MakeControlFor(TWindow* parent, const TDialogItemTemplate& item) {
  // An item without a class name becomes a static, as does any class not tested here. Among
  // buttons, the kinds left over, owner-drawn ones included, become a TButton.
  const std::string_view cls = item.className ? item.className : "";
  const std::uint32_t kind = item.style & BS_TYPEMASK;
  if (cls == "button") {
    if (kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX) return new TCheckBox(parent, item.id);
    if (kind == BS_AUTORADIOBUTTON || kind == BS_RADIOBUTTON) return new TRadioButton(parent, item.id);
    if (kind == BS_GROUPBOX) return new TGroupBox(parent, item.id);
    return new TButton(parent, item.id);
  }
  if (cls == "edit") return new TEdit(parent, item.id);
  if (cls == "listbox") return new TListBox(parent, item.id);
  return new TStatic(parent, item.id);
}

bool CanTakeFocus(const TWindow* w) { return w->IsWindowVisible() && w->IsWindowEnabled(); }

// A control placed wholly outside its dialog (a default button above a
// page's top edge, there only to take Enter) cannot be seen, so Tab passes
// it by.
bool LiesOutside(const TWindow* control, const TRect& client) {
  const TWindowAttr& a = control->Attr;
  // Touching edges count as outside: a control with Y -14 and H 14 ends at 0, the client's top,
  // and is passed by.
  return a.X + a.W <= client.left || a.X >= client.right || a.Y + a.H <= client.top || a.Y >= client.bottom;
}

// The radio group a Tab leaves as a whole, or none when from is no radio
// button.
std::vector<TWindow*> RadioGroupOf(TWindow* from) {
  auto* radio = dynamic_cast<TRadioButton*>(from);
  return radio ? radio->GetGroup() : std::vector<TWindow*>{};
}

// Tab enters a radio group at its ticked button, wherever the tab stop lies.
TWindow* TabEntryOf(TWindow* stop) {
  auto* radio = dynamic_cast<TRadioButton*>(stop);
  TRadioButton* ticked = radio ? radio->TickedInGroup() : nullptr;
  return ticked ? ticked : stop;
}

// As the classic dialog manager does, an edit the keyboard enters (by Tab or
// a mnemonic) has its whole text selected, so that typing replaces it.
void FocusByKeyboard(TWindow* w) {
  if (!w || !w->Peer()) return;
  FocusWidgetByKeyboard(w->Peer()->Client());
  // The focus may not have arrived, so the text is selected only when the edit really has it. The
  // range 0 to -1 is the whole text.
  if (auto* edit = dynamic_cast<TEdit*>(w); edit && edit->GetFocus() == edit) edit->SetSelection(0, -1);
}

// What a control's mnemonic does: a button is clicked, a label (a static or a
// group box) passes the focus on; edits and lists show their content, not a
// mnemonic.
enum class TMnemonicAction { None, Click, FocusNext };

TMnemonicAction MnemonicActionOf(const TWindow& w) {
  const std::string& cls = w.GetClassName();
  if (cls == "button")
    return (w.GetStyle() & BS_TYPEMASK) == BS_GROUPBOX ? TMnemonicAction::FocusNext : TMnemonicAction::Click;
  if (cls == "static" && !(w.GetStyle() & SS_NOPREFIX)) return TMnemonicAction::FocusNext;
  return TMnemonicAction::None;
}

// The class is checked first because the bits under BS_TYPEMASK mean other things in the styles of
// other classes.
bool IsPushButton(const TWindow* w) {
  if (w->GetClassName() != "button" && !dynamic_cast<const TButton*>(w)) return false;
  const std::uint32_t kind = w->GetStyle() & BS_TYPEMASK;
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

}  // namespace

TSize TDialog::GetBaseUnits(int pointSize) {
  static std::map<int, TSize> cache;
  auto it = cache.find(pointSize);
  if (it != cache.end()) return it->second;
  const QFontMetrics fm(QtFontOf(TFont(pointSize)));
  // The classic average: the 52 letters' width over 26, halved and rounded.
  const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // With letters 300 wide, 300 / 26 gives 11, and (11 + 1) / 2 gives 6: adding one before halving
  // rounds up.
  const TSize units{(letters / 26 + 1) / 2, fm.height()};
  cache[pointSize] = units;
  return units;
}

TRect TDialog::MapDialogRect(const TRect& units, int pointSize) {
  const TSize base = GetBaseUnits(pointSize);
  // The edges are converted, not the width, so the same width can differ by a pixel with its
  // position. At a base width of 6, units 0 to 1 become 0 to 2, but units 1 to 2 become 2 to 3.
  // Neighbours that share an edge in units thus still share it in pixels.
  return {MulDiv(units.left, base.cx, 4), MulDiv(units.top, base.cy, 8), MulDiv(units.right, base.cx, 4),
          MulDiv(units.bottom, base.cy, 8)};
}

long GetDialogBaseUnits() {
  const TSize base = TDialog::GetBaseUnits(8);
  return long(MAKELONG(std::uint16_t(base.cx), std::uint16_t(base.cy)));
}

TDialog::TDialog(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module), resourceId_(resourceId) {
  SetBkgndSysColor(COLOR_BTNFACE);
  LoadTemplate();
}

TDialog::~TDialog() = default;

int TDialog::PointSize() const { return template_ && template_->pointSize > 0 ? template_->pointSize : 8; }

bool TDialog::LoadTemplate() {
  // A second call leaves Attr and the caption alone, so what the program changed after
  // construction survives until Create.
  if (template_) return true;
  TModule* module = GetModule();
  template_ = module ? module->FindDialog(resourceId_) : nullptr;
  if (!template_) return false;
  const TRect r = MapDialogRect(TRect::FromSize(template_->x, template_->y, template_->cx, template_->cy),
                                PointSize());
  Attr.Style = template_->style;
  Attr.X = r.left;
  Attr.Y = r.top;
  // The template gives the client size; a child's non-client area lies around it.
  int w = r.Width();
  int h = r.Height();
  if (Attr.Style & WS_CHILD) {
    // WS_CAPTION is two bits, one of them WS_BORDER, so it needs the full comparison and must be
    // tested before the plain border.
    if ((Attr.Style & WS_CAPTION) == WS_CAPTION) {
      w += 2 * GetSystemMetrics(SM_CXBORDER);
      h += GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER);
    } else if (Attr.Style & WS_BORDER) {
      w += 2 * GetSystemMetrics(SM_CXBORDER);
      h += 2 * GetSystemMetrics(SM_CYBORDER);
    }
  }
  Attr.W = w;
  Attr.H = h;
  SetWindowText(template_->caption ? template_->caption : "");
  return true;
}

void TDialog::BindControls() {
  std::vector<TWindow*> ordered;
  std::vector<TWindow*> used;
  for (const TDialogItemTemplate& item : template_->items) {
    TControl* control = nullptr;
    // Items with id -1 share that id and cannot be told apart, so each gets a control object of
    // its own.
    if (item.id != -1) {
      for (TWindow* c : children_) {
        auto* candidate = dynamic_cast<TControl*>(c);
        // The used list lets two items with the same id take two different bound objects, in the
        // order of children_, instead of both taking the first.
        if (candidate && candidate->IsResourceBound() && candidate->Attr.Id == item.id &&
            std::find(used.begin(), used.end(), c) == used.end()) {
          control = candidate;
          break;
        }
      }
    }
    if (!control) control = MakeControlFor(this, item);
    used.push_back(control);
    control->ApplyTemplate(item, MapDialogRect(TRect::FromSize(item.x, item.y, item.cx, item.cy), PointSize()));
    ordered.push_back(control);
  }
  // Children that no template item claimed, such as those made by code with a placement, follow
  // the template's controls and so come last in the Tab order.
  for (TWindow* c : children_)
    if (std::find(ordered.begin(), ordered.end(), c) == ordered.end()) ordered.push_back(c);
  children_ = ordered;
}

TWidgetPeer* TDialog::MakePeer() {
  TWidgetPeer* peer = TWindow::MakePeer();
  QWidget* outer = peer->Outer();
  outer->setFont(QtFontOf(TFont(PointSize())));
  // The toolkit applies modality when a window is shown, so it has to be set here, before Create
  // calls show().
  if (modal_) outer->setWindowModality(Qt::ApplicationModal);
  return peer;
}

bool TDialog::Create() {
  if (IsCreated()) return true;
  if (!LoadTemplate()) return false;
  if (!(Attr.Style & WS_CHILD) && GetParent() && GetParent()->IsCreated()) {
    // A popup's template position is relative to its owner's client area.
    TPoint origin{0, 0};
    GetParent()->ClientToScreen(origin);
    Attr.X += origin.x;
    Attr.Y += origin.y;
  }
  // Must come before the windows are created, because it completes children_ and gives each
  // control its style, text and placement.
  BindControls();
  if (!TWindow::CreateWindowOnly()) return false;
  TWindow::CreateChildren();
  // The handlers of WM_CREATE and WM_INITDIALOG run program code that may destroy the window,
  // hence the check of IsCreated after each step.
  SendMessage(WM_CREATE);
  if (!IsCreated()) return false;
  SendMessage(WM_INITDIALOG);
  if (!IsCreated()) return false;
  SetupWindow();
  if (IsCreated()) NameByLabels();
  if (IsCreated() && (modal_ || (Attr.Style & WS_VISIBLE))) Peer()->Outer()->show();
  // With no starting control this picks the first tab stop. It follows show() because CanTakeFocus
  // asks for visible controls.
  if (IsCreated() && modal_) MoveFocus(nullptr, false);
  return IsCreated();
}

int TDialog::Execute() {
  if (IsCreated() || !LoadTemplate()) return -1;
  const std::uint32_t savedStyle = Attr.Style;
  // A template meant for a child page can also run modally: for this run it becomes a popup. Style
  // and position are saved because Create adds the owner's screen origin to Attr.X and Attr.Y,
  // which would add up from one run to the next.
  Attr.Style = (Attr.Style & ~WS_CHILD) | WS_POPUP;
  modal_ = true;
  ended_ = false;
  result_ = IDCANCEL;
  const int savedX = Attr.X;
  const int savedY = Attr.Y;
  const TFocusKeeper focusKeeper;
  // EndDialog may already have been called during Create, for example from WM_INITDIALOG. No loop
  // exists then to be stopped, so ended_ keeps one from starting and the result given there is
  // returned.
  if (Create() && !ended_) {
    QEventLoop loop;
    loop_ = &loop;
    TApplication::EnterModal();
    loop.exec();
    TApplication::LeaveModal();
    loop_ = nullptr;
  } else if (!IsCreated() && !ended_) {
    // Creation failed without anyone ending the dialog; this tells a failure from the preset
    // IDCANCEL.
    result_ = -1;
  }
  Destroy(result_);
  modal_ = false;
  Attr.Style = savedStyle;
  Attr.X = savedX;
  Attr.Y = savedY;
  return result_;
}

// Records the result and asks the loop to stop, but destroys nothing: the window lives until
// Execute goes on after the loop, so the handler that called this can still use it.
void TDialog::EndDialog(int retVal) {
  result_ = retVal;
  ended_ = true;
  if (loop_) static_cast<QEventLoop*>(loop_)->exit(0);
}

void TDialog::CloseWindow(int retVal) {
  if (modal_) {
    if (CanClose()) EndDialog(retVal);
    return;
  }
  result_ = retVal;
  if (!IsChildWindow()) TWindow::CloseWindow(retVal);
}

bool TDialog::DialogFunction(UINT, WPARAM, LPARAM) { return false; }

LRESULT TDialog::DefWindowProc(UINT msg, WPARAM w, LPARAM l) {
  // DialogFunction sees a message before the dialog's defaults, so returning true for IDOK or
  // IDCANCEL keeps the dialog open.
  if (DialogFunction(msg, w, l)) {
    // The colour answer is a brush, and a dialog procedure's true carries
    // none: the static then paints its own background.
    if (msg == WM_CTLCOLORSTATIC) return 0;
    return 1;
  }
  return DialogDefault(msg, w, l);
}

LRESULT TDialog::DialogDefault(UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(w) == IDOK && HIWORD(w) == BN_CLICKED) {
        CloseWindow(IDOK);
        return 0;
      }
      if (LOWORD(w) == IDCANCEL && HIWORD(w) == BN_CLICKED) {
        // Cancelling a modal dialog ends it without asking CanClose, whereas IDOK goes through
        // CloseWindow, where CanClose can refuse.
        if (modal_)
          EndDialog(IDCANCEL);
        else
          CloseWindow(IDCANCEL);
        return 0;
      }
      return 0;
    case WM_INITDIALOG: return 1;
    // Sent as a command rather than closing directly, so a dialog that handles IDCANCEL itself
    // handles Close as well.
    case WM_CLOSE:
      // The system menu's Close is Cancel.
      SendMessage(WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(this));
      return 0;
    default: return TWindow::DefWindowProc(msg, w, l);
  }
}

namespace {

bool IsNamedByLabel(const TWindow& control) {
  const std::string& cls = control.GetClassName();
  return cls == "edit" || cls == "listbox";
}

bool IsLabel(const TWindow& window) { return window.GetClassName() == "static" && window.Peer(); }

// A hint: a label below an edit, with no control after it that it names.
bool Describes(const TWindow& hint, const TWindow& edit) {
  // The hint must start at or below the edit's bottom and overlap it horizontally. For an edit
  // spanning 50 to 150, a label from 140 to 200 counts, one from 150 to 200 does not.
  const TRect below = hint.GetWindowRect();
  const TRect above = edit.GetWindowRect();
  return edit.GetClassName() == "edit" && below.top >= above.bottom && below.left < above.right &&
         above.left < below.right;
}

}  // namespace

void TDialog::NameByLabels() {
  const TWindow* lastEdit = nullptr;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    TWindow* window = children_[i];
    const TWindow* next = i + 1 < children_.size() ? children_[i + 1] : nullptr;
    if (IsNamedByLabel(*window)) {
      if (!window->Peer()) continue;
      // Only the direct neighbour in children_ counts as the label; anything between the two
      // leaves the field unnamed here.
      const TWindow* label = i > 0 ? children_[i - 1] : nullptr;
      if (label && IsLabel(*label)) SetAccessibleLabel(window->Peer()->Outer(), label->Peer()->Outer(), label->GetText());
      if (window->GetClassName() == "edit") lastEdit = window;
    } else if (IsLabel(*window) && !(next && IsNamedByLabel(*next)) && lastEdit && lastEdit->Peer() &&
               Describes(*window, *lastEdit)) {
      SetAccessibleDescription(lastEdit->Peer()->Outer(), window->GetText());
    }
  }
}

int TDialog::GetDefaultId() const {
  for (TWindow* c : children_)
    if (IsPushButton(c) && (c->GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return c->GetId();
  return IDOK;
}

void TDialog::SetDefaultId(int id) {
  // One pass sets the chosen button and clears the other push buttons, so no second default
  // remains. If no push button has this id, none is default and GetDefaultId answers IDOK.
  for (TWindow* c : children_)
    if (auto* button = dynamic_cast<TButton*>(c); button && IsPushButton(c)) button->SetDefaultStyle(c->GetId() == id);
}

bool TDialog::PreProcessDialogKey(TWindow* from, int vk, bool shift) {
  switch (vk) {
    case VK_RETURN: {
      // A focused push button takes Enter itself; from a check box, an edit or the dialog, Enter
      // goes to the default button. If that button is disabled, the key is used up without effect.
      // If no such child exists, IDOK is sent in the dialog's own name.
      TWindow* button = from && from != this && IsPushButton(from) ? from : ChildWithId(GetDefaultId());
      if (button && !button->IsWindowEnabled()) return true;
      const int id = button ? button->GetId() : IDOK;
      SendMessage(WM_COMMAND, MAKELONG(std::uint16_t(id), BN_CLICKED),
                  reinterpret_cast<LPARAM>(button ? button : static_cast<TWindow*>(this)));
      return true;
    }
    case VK_ESCAPE: {
      TWindow* cancel = ChildWithId(IDCANCEL);
      SendMessage(WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(cancel ? cancel : static_cast<TWindow*>(this)));
      return true;
    }
    case VK_TAB: MoveFocus(from, shift); return true;
    case VK_LEFT:
    case VK_UP: return MoveInGroup(from, true);
    case VK_RIGHT:
    case VK_DOWN: return MoveInGroup(from, false);
    default: return false;
  }
}

// Returns true when the key is used up, and false to let the control from have it.
bool TDialog::MoveInGroup(TWindow* from, bool backward) {
  auto* radio = dynamic_cast<TRadioButton*>(from);
  // Check boxes and push buttons keep the focus; other controls use the
  // arrows themselves.
  if (!radio) return dynamic_cast<TButton*>(from) != nullptr;
  const std::vector<TWindow*> group = radio->GetGroup();
  const int n = int(group.size());
  const int at = int(std::find(group.begin(), group.end(), from) - group.begin());
  for (int k = 1; k < n; ++k) {
    // Adding n keeps the index from going negative: in a group of 3, going back from 0 gives (0 -
    // 1 + 3) % 3 = 2. Since k stays below n, the search never returns to the starting button.
    auto* next = dynamic_cast<TRadioButton*>(group[std::size_t((at + (backward ? -k : k) + n) % n)]);
    if (next && CanTakeFocus(next)) {
      FocusByKeyboard(next);
      // Automatic buttons follow the focus, and the parent hears it as a click.
      next->ClickedByUser();
      return true;
    }
  }
  return true;
}

int TDialog::ChildIndexOf(TWindow* from) const {
  while (from && from->GetParent() != this) from = from->GetParent();
  // The climb stops at a direct child, so a window nested inside a control counts as that control.
  // A null from is not found and gives -1.
  const auto it = std::find(children_.begin(), children_.end(), from);
  return it == children_.end() ? -1 : int(it - children_.begin());
}

TWindow* TDialog::FocusTargetAfter(int index) const {
  // The search does not wrap: after the last child it gives null, which FocusByKeyboard ignores.
  for (std::size_t i = std::size_t(index) + 1; i < children_.size(); ++i) {
    TWindow* c = children_[i];
    if (MnemonicActionOf(*c) != TMnemonicAction::FocusNext && CanTakeFocus(c)) return TabEntryOf(c);
  }
  return nullptr;
}

bool TDialog::PreProcessMnemonic(TWindow* from, char ch, bool alt) {
  // A letter typed alone belongs to the control, unless that control takes
  // no characters (a button).
  if (!alt && !dynamic_cast<TButton*>(from)) return false;
  const QString typed = QStringFromCp1252(std::string_view(&ch, 1));
  if (typed.isEmpty() || typed.front().isSpace()) return TWindow::PreProcessMnemonic(from, ch, alt);
  const QChar letter = typed.front().toUpper();
  const int n = int(children_.size());
  const int start = ChildIndexOf(from);
  std::vector<int> matches;
  for (int k = 1; k <= n; ++k) {
    // Starts after the focus and reaches the focused control last. With 5 children and the focus
    // at 3, the order is 4, 0, 1, 2, 3; with no focus among them it is 0 to 4.
    const int i = ((start < 0 ? -1 : start) + k) % n;
    const TWindow& c = *children_[std::size_t(i)];
    if (MnemonicActionOf(c) == TMnemonicAction::None || !CanTakeFocus(&c)) continue;
    if (MnemonicLetter(QStringFromCp1252(c.GetText())) == letter) matches.push_back(i);
  }
  if (matches.empty()) return TWindow::PreProcessMnemonic(from, ch, alt);
  TWindow* control = children_[std::size_t(matches.front())];
  if (MnemonicActionOf(*control) == TMnemonicAction::FocusNext) {
    FocusByKeyboard(FocusTargetAfter(matches.front()));
    return true;
  }
  FocusByKeyboard(control);
  auto* button = dynamic_cast<TButton*>(control);
  // A letter shared by several controls just moves the focus, since clicking could trigger a
  // button the user did not mean.
  if (button && matches.size() == 1) button->ClickedByUser();
  return true;
}

bool TDialog::CarriesMnemonic(char ch) const {
  const QString typed = QStringFromCp1252(std::string_view(&ch, 1));
  if (typed.isEmpty() || typed.front().isSpace()) return false;
  const QChar letter = typed.front().toUpper();
  // Applies the same tests as the matching loop in PreProcessMnemonic; the two must change
  // together, or this would promise a letter that the loop does not act on.
  return std::any_of(children_.begin(), children_.end(), [&](const TWindow* c) {
    return MnemonicActionOf(*c) != TMnemonicAction::None && CanTakeFocus(c) &&
           MnemonicLetter(QStringFromCp1252(c->GetText())) == letter;
  });
}

void TDialog::MoveFocus(TWindow* from, bool backward) {
  const int n = int(children_.size());
  if (n == 0) return;
  const int start = ChildIndexOf(from);
  // The other stops of the group being left would only lead back to its
  // ticked button.
  const std::vector<TWindow*> leaving = RadioGroupOf(from);
  const TRect client = GetClientRect();
  for (int k = 1; k <= n; ++k) {
    // Without a start, forward begins at the first child and backward at the last. Otherwise n is
    // added because a remainder can be negative: from 1 of 4, two steps back give -1, then 3. The
    // last step returns to the start, so a lone tab stop gets the focus again.
    int i = start < 0 ? (backward ? n - k : k - 1) : (start + (backward ? -k : k) % n + n) % n;
    TWindow* c = children_[std::size_t(i)];
    if (!(c->GetStyle() & WS_TABSTOP) || !CanTakeFocus(c) || LiesOutside(c, client)) continue;
    if (std::find(leaving.begin(), leaving.end(), c) != leaving.end()) continue;
    FocusByKeyboard(TabEntryOf(c));
    return;
  }
}
