/*
 * Ties a window's menu, accelerators, icon and client window to the message routing. Key messages
 * come in through the translator that the constructor registers, which finds the frame around the
 * target window and lets it post a command; an opening popup has its items enabled or greyed
 * through the same routing. The frame owns the menu handle and the widget only displays it, so the
 * two must change together. Menu and icon may be set before the widget exists: MakePeer and
 * SetupWindow apply them later.
 */
#include "platform/frame/frame_window.h"

#include <QBuffer>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <string_view>

#include "platform/window/application.h"
#include "platform/base/command_enabler.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/window/window_bridge.h"
#include "platform/window/keyboard.h"
#include "platform/frame/menu_frame_widget_impl.h"
#include "platform/frame/menu_view_impl.h"
#include "platform/base/module.h"
#include "platform/base/response_table.h"
#include "platform/gadgets/gadget_window.h"
#include "platform/gdi/gdi_bridge.h"

namespace {

using R = TResponseRow<TFrameWindow>;
constexpr R kResponses[] = {
    R::Command(CM_EXIT, &TFrameWindow::CmExit),
    R::Message(WM_SIZE, &TFrameWindow::EvSize),
    R::Message(WM_INITMENUPOPUP, &TFrameWindow::EvInitMenuPopupMsg),
    R::Message(WM_MENUSELECT, &TFrameWindow::EvMenuSelectMsg),
};

// What a screen reader calls a command: the text of its item in the menu of
// the frame around from, without the mnemonic, the shortcut or the ellipsis.
std::string MenuNameOfCommand(const TWindow& from, int id) {
  // The nearest frame with a menu decides, even when the text found there is empty; frames without
  // a menu are passed over.
  for (const TWindow* w = &from; w; w = w->GetParent()) {
    const auto* frame = dynamic_cast<const TFrameWindow*>(w);
    if (!frame || !frame->GetMenu()) continue;
    char text[256] = "";
    TMenu(frame->GetMenu()).GetMenuString(UINT(id), text, int(sizeof text), MF_BYCOMMAND);
    // For example "&Open...\tCtrl+O" becomes "Open": the mnemonic mark goes first, then the part
    // from the tab on, then the three dots.
    QString name = WithoutMnemonic(QStringFromCp1252(text)).section(u'\t', 0, 0).trimmed();
    if (name.endsWith(QStringLiteral("..."))) name.chop(3);
    std::string plain;
    Cp1252FromQString(name, plain);
    return plain;
  }
  return {};
}

constexpr int kItemTextSize = 256;

// The enabler of one menu item: its answer greys or enables the item, and
// may give it another text.
class TMenuItemEnabler : public TCommandEnabler {
 public:
  // The item is addressed by position, so two items with the same command are each updated on
  // their own.
  TMenuItemEnabler(HMENU menu, int pos, int id) : TCommandEnabler(id), menu_(menu), pos_(UINT(pos)) {}

  void Enable(bool enable) override {
    TCommandEnabler::Enable(enable);
    menu_.EnableMenuItem(pos_, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
  }
  void SetCheck(int state) override {
    TCommandEnabler::SetCheck(state);
    // A state other than BF_CHECKED removes the check mark.
    menu_.CheckMenuItem(pos_, MF_BYPOSITION | (state == BF_CHECKED ? MF_CHECKED : MF_UNCHECKED));
  }
  void SetText(const char* text) override {
    char now[kItemTextSize] = "";
    menu_.GetMenuString(pos_, now, int(sizeof now), MF_BYPOSITION);
    if (!text || std::string_view(now) == text) return;
    // ModifyMenu sets the item's flags anew, so the grey and check state is read first and passed
    // back in. Without it a new text would undo an earlier Enable(false) or SetCheck.
    const UINT state = menu_.GetMenuState(pos_, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    menu_.ModifyMenu(pos_, MF_BYPOSITION | MF_STRING | state, UINT_PTR(GetId()), text);
  }

 private:
  TMenu menu_;
  UINT pos_;
};

// The character a key makes with the modifiers held, as the classic
// accelerator tables name it; -1 for keys that make none here.
int CharacterOf(int vk, bool shift, bool ctrl) {
  const bool letter = vk >= 'A' && vk <= 'Z';
  // Ctrl+O gives 79 - 65 + 1 = 15, with or without Shift. Other keys held with Ctrl make no
  // character here.
  if (ctrl) return letter ? vk - 'A' + 1 : -1;
  if (letter) return shift ? vk : vk - 'A' + 'a';
  // A digit counts only without Shift, since the shifted sign depends on the keyboard layout.
  if (vk >= '0' && vk <= '9' && !shift) return vk;
  if (vk == VK_SPACE || vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) return vk;
  return -1;
}

bool Matches(const TAcceleratorEntry& entry, int vk, bool shift, bool ctrl, bool alt) {
  const bool wantAlt = entry.flags & TAcceleratorEntry::Alt;
  if (entry.flags & TAcceleratorEntry::Virtual) {
    const bool wantShift = entry.flags & TAcceleratorEntry::Shift;
    const bool wantCtrl = entry.flags & TAcceleratorEntry::Control;
    return entry.key == vk && wantShift == shift && wantCtrl == ctrl && wantAlt == alt;
  }
  // Shift and Ctrl are already part of the character, so only Alt is compared by itself. An entry
  // for 'a' therefore does not match Shift+A, which makes 'A'.
  return wantAlt == alt && entry.key == CharacterOf(vk, shift, ctrl);
}

constexpr int kMenuTitleSize = 128;

// F10 alone, as the classic system has it: the menu bar's key.
bool IsMenuBarKey(const TMsg& msg) {
  return (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_F10 &&
         !IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU);
}

// The frame whose window holds the key's target answers with its table;
// F10 gives its menu bar the keyboard.
bool TranslateFrameAccelerators(const TMsg& msg) {
  for (TWindow* w = msg.hwnd; w; w = w->GetParent()) {
    auto* frame = dynamic_cast<TFrameWindow*>(w);
    if (!frame) continue;
    if (IsMenuBarKey(msg) && frame->GiveMenuBarTheKeyboard()) return true;
    // The nearest frame with a table gives the final answer, even if nothing in it matches. A
    // frame without one is skipped, so a nested frame leaves its keys to the frame around it.
    if (frame->GetAccelerators()) return frame->TranslateAccelerator(msg);
  }
  return false;
}

}  // namespace

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* client, bool, TModule* module)
    : TWindow(parent, title, module) {
  SetBkgndSysColor(COLOR_BTNFACE);
  // Both hooks are shared by the whole program. The functions find their frame from the window
  // they are given, so setting them again for each new frame changes nothing.
  TInputFilter::Instance().SetKeyTranslator(&TranslateFrameAccelerators);
  TGadgetWindow::SetCommandNamer(&MenuNameOfCommand);
  if (client && AdoptChild(*client)) clientWnd = client;
}

TFrameWindow::~TFrameWindow() {
  HMENU owned = menu_;
  // Cleared before the handle is destroyed, so GetMenu cannot return a dead menu meanwhile.
  menu_ = nullptr;
  DestroyMenu(owned);
}

bool TFrameWindow::AdoptChild(TWindow& window) {
  if (window.GetParent() != this && !window.SetParent(this)) return false;
  // A window that is already WS_CHILD keeps its style, so one made without WS_VISIBLE stays
  // hidden. Others lose their top-level styles and become visible children.
  if (!(window.Attr.Style & WS_CHILD))
    window.Attr.Style = (window.Attr.Style & ~(WS_OVERLAPPEDWINDOW | WS_POPUP)) | WS_CHILD | WS_VISIBLE;
  return true;
}

// The frame's own responses are looked up before those of TWindow.
bool TFrameWindow::Find(TEventInfo& info) { return FindResponse(kResponses, info) || TWindow::Find(info); }

// Menu.

bool TFrameWindow::AssignMenu(int menuResId) {
  const TModule* module = GetModule();
  HMENU loaded = module ? LoadMenu(*module, menuResId) : nullptr;
  return loaded && SetMenu(loaded);
}

bool TFrameWindow::SetMenu(HMENU newMenu) {
  if (newMenu && !IsMenu(newMenu)) return false;
  // Must come before the DestroyMenu below, which would otherwise destroy the very menu that stays
  // in use.
  if (newMenu == menu_) return true;
  HMENU old = menu_;
  menu_ = newMenu;
  // The widget gets the new menu before the old one is destroyed, so it is not left showing a dead
  // handle.
  if (auto* widget = dynamic_cast<TMenuFrameWidget*>(Peer())) widget->SetMenu(menu_);
  DestroyMenu(old);
  return true;
}

bool TFrameWindow::IsMenuOpen() const {
  auto* widget = dynamic_cast<TMenuFrameWidget*>(Peer());
  return widget && widget->MenuView().IsOpen();
}

LRESULT TFrameWindow::EvInitMenuPopupMsg(WPARAM w, LPARAM l) {
  EvInitMenuPopup(reinterpret_cast<HMENU>(w), LOWORD(std::uintptr_t(l)));
  return 0;
}

void TFrameWindow::EvInitMenuPopup(HMENU popup, int) {
  const TMenu items(popup);
  const int count = items.GetMenuItemCount();
  for (int pos = 0; pos < count; ++pos) {
    const int id = items.GetMenuItemID(pos);
    // Only a positive id is a command that can be routed; other items keep their state.
    if (id <= 0) continue;
    TMenuItemEnabler enabler(popup, pos, id);
    // Whoever answers the enabler changes the menu item directly, so there is no result to collect
    // here.
    RouteCommandEnable(enabler);
  }
}

LRESULT TFrameWindow::EvMenuSelectMsg(WPARAM w, LPARAM l) {
  EvMenuSelect(LOWORD(w), HIWORD(w), reinterpret_cast<HMENU>(l));
  return 0;
}

void TFrameWindow::EvMenuSelect(int, unsigned, HMENU) {}

// Icon.

bool TFrameWindow::SetIcon(TModule* module, int resId) {
  const TModule* from = module ? module : GetModule();
  const TIconResource* icon = from ? from->FindIcon(resId) : nullptr;
  // Both resources are checked before anything is stored, so a failed call leaves the earlier icon
  // in place.
  if (!icon || !from->FindBitmap(icon->bitmapId)) return false;
  iconModule_ = const_cast<TModule*>(from);
  iconId_ = resId;
  ApplyIcon();
  return true;
}

void TFrameWindow::ApplyIcon() {
  QWidget* widget = Peer() ? Peer()->Outer() : nullptr;
  const TIconResource* icon = iconModule_ ? iconModule_->FindIcon(iconId_) : nullptr;
  const TBitmapResource* bitmap = icon ? iconModule_->FindBitmap(icon->bitmapId) : nullptr;
  // Before the window is created there is no widget and the call does nothing; SetupWindow calls
  // it again.
  if (!widget || !bitmap) return;
  // Every picture the icon has, so that the window manager, the task bar
  // and a dense screen each take the one that fits: the smooth ones at the
  // desktop's sizes, else the classic drawing at 1x and 2x.
  QIcon picture;
  for (const TIconImage& image : icon->images) {
    // fromRawData does not copy, so the resource text must stay alive while it is decoded; the
    // decoded bytes are a separate array.
    QByteArray png = QByteArray::fromBase64(QByteArray::fromRawData(image.pngBase64.data(), qsizetype(image.pngBase64.size())));
    QBuffer bytes(&png);
    // Read as the PNG they are: guessing the format would load a reader of
    // every image format the toolkit has.
    QImageReader reader(&bytes, "PNG");
    reader.setAutoDetectImageFormat(false);
    // A picture that cannot be read is skipped. The classic bitmap is used only when none could be
    // read.
    if (const QImage read = reader.read(); !read.isNull()) picture.addPixmap(QPixmap::fromImage(read));
  }
  if (picture.isNull())
    for (const qreal ratio : {1.0, 2.0})
      picture.addPixmap(QPixmap::fromImage(QtImageOfResource(*bitmap, ratio, icon->transparentIndex)));
  widget->setWindowIcon(picture);
}

// Accelerators.

bool TFrameWindow::SetAcceleratorTable(int resId) {
  const TModule* module = GetModule();
  accelerators_ = module ? module->FindAccelerators(resId) : nullptr;
  return accelerators_ != nullptr;
}

bool TFrameWindow::GiveMenuBarTheKeyboard() {
  auto* widget = dynamic_cast<TMenuFrameWidget*>(Peer());
  return widget && widget->MenuView().TakeKeyboard();
}

bool TFrameWindow::MenuBarCarriesMnemonic(char ch) const {
  const QChar letter = QStringFromCp1252(std::string_view(&ch, 1)).front().toUpper();
  const TMenu bar(menu_);
  // Testing menu_ in the loop condition makes a frame without a menu answer false.
  for (int i = 0; menu_ && i < bar.GetMenuItemCount(); ++i) {
    char title[kMenuTitleSize] = "";
    bar.GetMenuString(UINT(i), title, int(sizeof title), MF_BYPOSITION);
    if (MnemonicLetter(QStringFromCp1252(title)) == letter) return true;
  }
  return false;
}

bool TFrameWindow::TranslateAccelerator(const TMsg& msg) {
  if (!accelerators_ || (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)) return false;
  const int vk = int(msg.wParam);
  const bool shift = IsKeyDown(VK_SHIFT);
  const bool ctrl = IsKeyDown(VK_CONTROL);
  // WM_SYSKEYDOWN counts as Alt held even when the key state does not show it.
  const bool alt = IsKeyDown(VK_MENU) || msg.message == WM_SYSKEYDOWN;
  for (const TAcceleratorEntry& entry : accelerators_->entries) {
    if (!Matches(entry, vk, shift, ctrl, alt)) continue;
    if (!CommandIsDisabledItem(entry.command))
      PostMessage(WM_COMMAND, MAKELONG(std::uint16_t(entry.command), 1), 0);
    // The first matching entry ends the search. A disabled command still takes the key, so it does
    // not go on to the focused control as ordinary input.
    return true;
  }
  return false;
}

// A menu item's command asks its enabler first, as choosing the item would
// find it grey; commands that are no menu item always go.
bool TFrameWindow::CommandIsDisabledItem(int id) {
  // 0xFFFFFFFF is GetMenuState's answer for a command that the menu does not contain.
  if (TMenu(menu_).GetMenuState(UINT(id), MF_BYCOMMAND) == 0xFFFFFFFFu) return false;
  // A plain enabler only records the answer; a TMenuItemEnabler would also alter the item.
  TCommandEnabler enabler(id);
  RouteCommandEnable(enabler);
  return !enabler.IsEnabled();
}

// Window.

TWidgetPeer* TFrameWindow::MakePeer() {
  QWidget* parentWidget = nullptr;
  Qt::WindowFlags flags;
  if (IsChildWindow()) {
    // A child frame lies inside its parent's client widget, while a top-level one (below) takes
    // the parent's whole window as its owner.
    parentWidget = GetParent() && GetParent()->Peer() ? GetParent()->Peer()->Client() : nullptr;
  } else {
    parentWidget = GetParent() && GetParent()->Peer() ? GetParent()->Peer()->Outer()->window() : nullptr;
    // With a caption, an owned frame becomes a dialog window and an unowned one a normal window.
    // Without a caption it is frameless, and a tool window if owned.
    if (Attr.Style & WS_CAPTION)
      flags = parentWidget ? Qt::Dialog : Qt::Window;
    else
      flags = (parentWidget ? Qt::Tool : Qt::Window) | Qt::FramelessWindowHint;
  }
  auto* widget = new TMenuFrameWidget(*this, parentWidget, flags);
  widget->Client()->setFocusPolicy(Qt::NoFocus);
  // A menu set before creation reaches the widget only here.
  widget->SetMenu(menu_);
  return widget;
}

void TFrameWindow::SetupWindow() {
  TWindow::SetupWindow();
  ApplyIcon();
  Layout();
}

void TFrameWindow::Layout() {
  if (!clientWnd) return;
  const TRect area = GetClientRect();
  clientWnd->MoveWindow(0, 0, area.Width(), area.Height(), true);
}

LRESULT TFrameWindow::EvSize(WPARAM, LPARAM) {
  Layout();
  return 0;
}

LRESULT TFrameWindow::DefWindowProc(UINT msg, WPARAM w, LPARAM l) {
  auto* widget = dynamic_cast<TMenuFrameWidget*>(Peer());
  if ((msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) && IsMenuOpen()) {
    // IsMenuOpen is true only when the peer is a TMenuFrameWidget, so widget is not null here.
    widget->MenuView().SendKey(int(w));
    return 0;
  }
  if (msg == WM_SYSCOMMAND && w == SC_KEYMENU) {
    // The low byte of l is the mnemonic character. The message ends here even when there is no
    // widget to open a popup.
    if (widget) widget->MenuView().OpenByMnemonic(char(l & 0xFF));
    return 0;
  }
  return TWindow::DefWindowProc(msg, w, l);
}

void TFrameWindow::CmExit() { SendMessage(WM_CLOSE); }

TWindow* TFrameWindow::DefaultCommandTarget() {
  // A client that is not created yet cannot take commands, so the frame stands in for it.
  return clientWnd && clientWnd->IsCreated() ? clientWnd : this;
}
