/*
 * Implements windows as objects that exist with or without a toolkit widget. Until Create makes a
 * peer, and again after Destroy, Attr and title_ answer for geometry, style and text; while peer_
 * is set, its widgets do. Messages enter through SendMessage, which guards WindowProc against
 * exceptions; WindowProc dispatches to a handler if one is found and otherwise falls to
 * DefWindowProc, which may pass input back to the peer's toolkit handling. Menu commands and their
 * enablers take a route of their own, from the focus up through parents to the application. Any
 * message may run program code that destroys the window, so peer_ is tested again after many
 * sends.
 */
#include "platform/window/window.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstring>

#include "platform/window/accessible_impl.h"
#include "platform/window/application.h"
#include "platform/base/command_enabler.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/dc.h"
#include "platform/window/frame_widget_impl.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/window/input_filter_impl.h"
#include "platform/window/keyboard.h"
#include "platform/window/live_windows_impl.h"
#include "platform/window/system_colors_impl.h"
#include "platform/window/message_queue_impl.h"
#include "platform/window/program_call_impl.h"
#include "platform/gdi/system_metrics.h"
#include "platform/window/drop_files.h"
#include "platform/window/window_impl.h"

namespace {

// Follows owners as well as parents, so a dialog owned by a frame has that frame as its root,
// while TopLevelOf stops at the dialog.
TWindow* RootOf(TWindow* w) {
  while (w && w->GetParent()) w = w->GetParent();
  return w;
}

// The window a child lies in on the screen: the nearest one at or above w
// that is no child window (an owned popup is a top-level window of its own).
TWindow* TopLevelOf(TWindow* w) {
  while (w && w->IsChildWindow() && w->GetParent()) w = w->GetParent();
  return w;
}

// Whether the window system holds a top-level window to the size the
// program gives it: a captioned window without a sizing frame (a dialog).
bool KeepsItsSize(std::uint32_t style) { return (style & WS_CAPTION) == WS_CAPTION && !(style & WS_THICKFRAME); }

}  // namespace

QWidget* QtWidgetOf(const TWindow* window) {
  return window && window->Peer() ? window->Peer()->Outer() : nullptr;
}

// A window given a parent starts as a visible child. One meant as an owned popup must have
// Attr.Style changed before Create, because MakePeer chooses the kind of widget from it.
TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : parent_(parent), module_(module), title_(title ? title : "") {
  Attr.Style = parent ? (WS_CHILD | WS_VISIBLE) : WS_OVERLAPPEDWINDOW;
  TLiveWindows::Add(this);
  if (parent_) parent_->AddChild(this);
}

// Takes the widgets away without sending WM_DESTROY. Each child's destructor removes the child
// from children_ through RemoveChild, and that is what brings the loop to its end.
TWindow::~TWindow() {
  deleting_ = true;
  DestroyPeer();
  while (!children_.empty()) delete children_.back();
  if (parent_) parent_->RemoveChild(this);
  TLiveWindows::Remove(this);
}

void TWindow::AddChild(TWindow* child) { children_.push_back(child); }

// Works only while the window has no peer. The walk up from newParent refuses a cycle: if A is the
// parent of B, A.SetParent(B) visits B, then A, and returns false. A new parent gets the window as
// its last child; naming the present parent keeps the sibling order.
bool TWindow::SetParent(TWindow* newParent) {
  if (peer_) return false;
  for (TWindow* w = newParent; w; w = w->parent_)
    if (w == this) return false;
  if (newParent == parent_) return true;
  if (parent_) parent_->RemoveChild(this);
  parent_ = newParent;
  if (parent_) parent_->AddChild(this);
  return true;
}

void TWindow::RemoveChild(TWindow* child) { std::erase(children_, child); }

TWindow* TWindow::GetFirstChild() const { return children_.empty() ? nullptr : children_.front(); }

// Siblings follow one another in the order they were added to the parent; the last one and a
// window without a parent give null.
TWindow* TWindow::Next() const {
  if (!parent_) return nullptr;
  const auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end() || ++it == siblings.end()) return nullptr;
  return *it;
}

TWindow* TWindow::ChildWithId(int id) const {
  for (TWindow* c : children_)
    if (c->Attr.Id == id) return c;
  return nullptr;
}

TApplication* TWindow::GetApplication() const { return TApplication::Current(); }

TModule* TWindow::GetModule() const {
  if (module_) return module_;
  if (parent_) return parent_->GetModule();
  TApplication* app = GetApplication();
  return app ? app->GetModule() : nullptr;
}

// Creation.

TWidgetPeer* TWindow::MakePeer() {
  QWidget* parentWidget = nullptr;
  Qt::WindowFlags flags;
  if (IsChildWindow()) {
    parentWidget = parent_ ? parent_->Peer()->Client() : nullptr;
  } else {
    // An owned window hangs on the whole toolkit window around its parent, not on the parent's
    // client, so it is not confined to the client area.
    parentWidget = parent_ && parent_->Peer() ? parent_->Peer()->Outer()->window() : nullptr;
    if (Attr.Style & WS_CAPTION)
      flags = parentWidget ? Qt::Dialog : Qt::Window;
    else
      flags = (parentWidget ? Qt::Tool : Qt::Window) | Qt::FramelessWindowHint;
  }
  auto* frame = new TFrameWidget(*this, parentWidget, flags);
  // Neither a click nor Tab gives the focus to a plain window, but FocusWidget still can, since
  // setFocus works whatever the policy is.
  frame->Client()->setFocusPolicy(Qt::NoFocus);
  return frame;
}

bool TWindow::CreateWindowOnly() {
  // A child's widget lives inside its parent's client widget, so the parent must have been created
  // first.
  if (IsChildWindow() && (!parent_ || !parent_->Peer())) return false;
  EnsureLayerReady();
  peer_ = MakePeer();
  QWidget* outer = peer_->Outer();
  // The default size applies only when both measures are missing. A window of 0 by 100 keeps its
  // 0, while one of 0 by 0 becomes 320 by 240.
  if (!IsChildWindow() && Attr.W <= 0 && Attr.H <= 0) {
    Attr.W = 320;
    Attr.H = 240;
  }
  // Set only around geometry that the program itself asks for, here and in SetWindowPos.
  placing_ = true;
  outer->setGeometry(Attr.X, Attr.Y, std::max(0, Attr.W), std::max(0, Attr.H));
  placing_ = false;
  // A peer with a non-client area places its client now; a plain window
  // hears of no size at creation.
  if (peer_->Client() != outer) peer_->LayoutClient();
  // Records the starting size as already known, so a later report of the same size sends no
  // WM_SIZE.
  peer_->SetKnownClientSize(peer_->Client()->size());
  if (peer_->Text() != title_) peer_->SetText(title_);
  outer->setEnabled(!(Attr.Style & WS_DISABLED));
  if (Attr.ExStyle & WS_EX_ACCEPTFILES) outer->setAcceptDrops(true);
  if (!accessibleNote_.empty()) ShowAccessibleDescription(outer);
  return true;
}

// Before creation the note is only stored, and CreateWindowOnly hands it to the widget.
void TWindow::SetAccessibleNote(std::string note) {
  if (note == accessibleNote_) return;
  accessibleNote_ = std::move(note);
  if (peer_) ShowAccessibleDescription(peer_->Outer());
}

void TWindow::CreateChildren() {
  // Works on a copy because creating a child runs program code that may add or delete windows.
  // SerialOf gives 0 for one deleted meanwhile, which must not be touched.
  const std::vector<TWindow*> children = children_;
  for (TWindow* c : children)
    if (SerialOf(c) && !c->IsCreated()) c->Create();
}

// The children are created before WM_CREATE is sent, so its handler and SetupWindow find their
// widgets in place. Either may destroy the window, and ApplyTrackSizes may send a message too,
// hence the repeated tests of peer_; the result is false when the window did not survive. Calling
// it on a created window changes nothing and returns true.
bool TWindow::Create() {
  if (peer_) return true;
  if (!CreateWindowOnly()) return false;
  CreateChildren();
  SendMessage(WM_CREATE);
  if (!peer_) return false;
  SetupWindow();
  if (!peer_) return false;
  ApplyTrackSizes();
  // A child left without WS_VISIBLE must be hidden explicitly: the toolkit
  // would otherwise show it together with its parent.
  if (peer_) peer_->Outer()->setVisible((Attr.Style & WS_VISIBLE) != 0);
  return peer_ != nullptr;
}

TMinMaxInfo TWindow::QueryMinMaxInfo() {
  TMinMaxInfo info;
  // The defaults are filled in before the message goes out, so a handler need only change the
  // fields it cares about. The structure is on the stack, and its address is good only during the
  // call.
  info.ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  info.ptMinTrackSize = {0, 0};
  info.ptMaxTrackSize = {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

// Turns the program's answer into limits that hold together. With a minimum of 200 by 100, a
// non-client width of 260 and an extra height of 6, the minimum becomes 260 by 106; a maximum
// width of 250 is then raised to 260. The maximum must not fall below the minimum, because
// std::clamp in BoundTrackSize needs its bounds in order.
TMinMaxInfo TWindow::TrackLimits() {
  TMinMaxInfo info = QueryMinMaxInfo();
  info.ptMinTrackSize.x = std::max(0, info.ptMinTrackSize.x);
  info.ptMinTrackSize.y = std::max(0, info.ptMinTrackSize.y);
  if (peer_) {
    info.ptMinTrackSize.x = std::max(info.ptMinTrackSize.x, peer_->NonClientMinimumWidth());
    info.ptMinTrackSize.y += peer_->NonClientExtraHeight();
  }
  info.ptMaxTrackSize.x = std::clamp(info.ptMaxTrackSize.x, info.ptMinTrackSize.x, QWIDGETSIZE_MAX);
  info.ptMaxTrackSize.y = std::clamp(info.ptMaxTrackSize.y, info.ptMinTrackSize.y, QWIDGETSIZE_MAX);
  return info;
}

TSize TWindow::BoundTrackSize(TSize wanted) {
  if ((IsChildWindow() && !HasCaption()) || !peer_) return wanted;
  // Asked at every resize, as the classic system asked while tracking, so a
  // window may change its limits as it goes.
  const TMinMaxInfo info = TrackLimits();
  return {std::clamp(wanted.cx, info.ptMinTrackSize.x, info.ptMaxTrackSize.x),
          std::clamp(wanted.cy, info.ptMinTrackSize.y, info.ptMaxTrackSize.y)};
}

// Gives a top-level window's limits to the toolkit. A window with a sizing frame gets the range
// from TrackLimits; a captioned one without it gets Attr.W by Attr.H as both minimum and maximum,
// which fixes its size. Other styles are left alone.
void TWindow::ApplyTrackSizes() {
  if (IsChildWindow() || !peer_ || applyingTrackSizes_) return;
  const bool sized = (Attr.Style & WS_THICKFRAME) != 0;
  if (!sized && !KeepsItsSize(Attr.Style)) return;
  // Asking for the limits and setting them can lead back here, through a handler that resizes the
  // window for example; the flag makes that inner call return at once.
  applyingTrackSizes_ = true;
  QWidget* outer = peer_->Outer();
  QSize least(Attr.W, Attr.H), most(Attr.W, Attr.H);
  if (sized) {
    const TMinMaxInfo info = TrackLimits();
    least = QSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y);
    most = QSize(info.ptMaxTrackSize.x, info.ptMaxTrackSize.y);
  }
  const QSize before = outer->size();
  // The toolkit grows a window smaller than its new minimum at once.
  if (outer->minimumSize() != least) outer->setMinimumSize(least);
  if (outer->maximumSize() != most) outer->setMaximumSize(most);
  // New limits may have resized the widget, so Attr takes over the real size and the client is
  // laid out again, which may send WM_SIZE.
  if (outer->size() != before) {
    Attr.W = outer->width();
    Attr.H = outer->height();
    peer_->LayoutClient();
  }
  applyingTrackSizes_ = false;
}

// WM_DESTROY reaches the parent while its children still have their widgets; then the children are
// destroyed, and the window's own widgets go last. The objects themselves remain, so the window
// can be created again. The copy and SerialOf cover children that a handler deletes on the way.
void TWindow::Destroy(int) {
  if (!peer_) return;
  if (!deleting_) SendMessage(WM_DESTROY);
  for (TWindow* c : std::vector<TWindow*>(children_))
    if (SerialOf(c)) c->Destroy();
  DestroyPeer();
}

void TWindow::DestroyPeer() {
  if (!peer_) return;
  // The capture must be given up first: GetCapture finds its window through the peer's tag, which
  // Dispose removes.
  if (GetCapture() == this) ReleaseCapture();
  TWidgetPeer* peer = peer_;
  // Cleared before Dispose, so whatever hiding the widget sets off already finds the window
  // without a peer.
  peer_ = nullptr;
  peer->Dispose();
}

// Messages.

LRESULT TWindow::SendMessage(UINT msg, WPARAM w, LPARAM l) {
  // Stays 0 when the handler threw and the call was abandoned. Inside another program call at the
  // same loop level the exception passes on to that caller instead.
  LRESULT result = 0;
  TProgramCall::Run([&] { result = WindowProc(msg, w, l); });
  return result;
}

bool TWindow::PostMessage(UINT msg, WPARAM w, LPARAM l) {
  TMessageQueue::Instance().Post(this, msg, w, l);
  return true;
}

LRESULT TWindow::WindowProc(UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_COMMAND) {
    // The low word is the id and the high word the notification code. With l at 0 the command
    // comes from no control and is routed by id alone. From a control, id 101 with BN_CLICKED
    // first looks for a command handler for 101 and then for a notification handler; any other
    // code looks only for the notification.
    const int id = LOWORD(w);
    const unsigned code = HIWORD(w);
    if (l == 0) return RouteCommand(id) ? 0 : DefWindowProc(msg, w, l);
    TEventInfo info = code == BN_CLICKED ? TEventInfo::ForCommand(id) : TEventInfo::ForNotify(id, code);
    if (Find(info)) return Dispatch(info, w, l);
    if (code == BN_CLICKED) {
      info = TEventInfo::ForNotify(id, code);
      if (Find(info)) return Dispatch(info, w, l);
    }
    return DefWindowProc(msg, w, l);
  }
  TEventInfo info = TEventInfo::ForMessage(msg);
  if (Find(info)) return Dispatch(info, w, l);
  return DefWindowProc(msg, w, l);
}

namespace {

bool IsContextMenuKey(int vk) {
  return vk == VK_APPS || (vk == VK_F10 && IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU));
}

}  // namespace

LRESULT TWindow::DefWindowProc(UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_ERASEBKGND: return w ? EraseBackground(*reinterpret_cast<TDC*>(w)) : 0;
    case WM_PAINT:
      if (w) {
        // The rectangle passed to Paint is the client area cut to the update rectangle. QRect's
        // right() is the last pixel inside, so the outer edges are computed as x plus width and y
        // plus height. In a client 200 wide, an update at x 150 with width 80 gives left 150 and
        // right 200, the smaller of 200 and 230.
        TRect rect = GetClientRect();
        if (const QRect update = peer_ ? peer_->UpdateRect() : QRect(); !update.isEmpty())
          rect = {std::max(rect.left, update.left()), std::max(rect.top, update.top()),
                  std::min(rect.right, update.x() + update.width()), std::min(rect.bottom, update.y() + update.height())};
        Paint(*reinterpret_cast<TDC*>(w), true, rect);
      }
      return 0;
    case WM_CLOSE: CloseWindow(0); return 0;
    case WM_DROPFILES: DragFinish(reinterpret_cast<HDROP>(w)); return 0;
    case WM_SYSCOLORCHANGE:
      if (peer_) peer_->BackgroundChanged();
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == this) ReleaseCapture();
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 is the system menu's Close of the window it lies in, with a
      // window manager or without one.
      if (w == WPARAM(VK_F4)) {
        if (TWindow* top = TopLevelOf(this)) top->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
        return 0;
      }
      return peer_ ? peer_->RunDefault(msg, w, l) : 0;
    case WM_SYSCOMMAND:
      // Alt+F4 arrives here from WM_SYSKEYDOWN and goes on as WM_CLOSE to CloseWindow. Since each
      // stage is a message of its own, a handler can step in at any of them.
      if (w == SC_CLOSE) {
        SendMessage(WM_CLOSE);
        return 0;
      }
      return peer_ ? peer_->RunDefault(msg, w, l) : 0;
    case WM_SYSCHAR:
      // The toolkit would type the character; the classic system offers it
      // to the menu of the window it lies in.
      if (TWindow* top = TopLevelOf(this)) top->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, LPARAM(w & 0xFF));
      return 0;
    case WM_KEYDOWN:
      // The menu key and Shift+F10 ask for the context menu of the window
      // with the keyboard.
      if (IsContextMenuKey(int(w))) {
        // The -1 stands where a mouse position would be and tells the handler that the keyboard
        // asked.
        SendMessage(WM_CONTEXTMENU, WPARAM(this), LPARAM(-1));
        return 0;
      }
      return peer_ ? peer_->RunDefault(msg, w, l) : 0;
    case WM_RBUTTONUP: {
      const LRESULT result = peer_ ? peer_->RunDefault(msg, w, l) : 0;
      // The words are read as signed, because a button held by a capture can be released left of
      // or above the client: a low word of 0xFFF6 means -10, not 65526. The point is then packed
      // the same way in screen coordinates for WM_CONTEXTMENU.
      TPoint at{std::int16_t(LOWORD(std::uintptr_t(l))), std::int16_t(HIWORD(std::uintptr_t(l)))};
      ClientToScreen(at);
      SendMessage(WM_CONTEXTMENU, WPARAM(this),
                  LPARAM(MAKELONG(std::uint16_t(std::int16_t(at.x)), std::uint16_t(std::int16_t(at.y)))));
      return result;
    }
    case WM_CONTEXTMENU:
      // Asked of a control, the window it lies in answers.
      if (IsChildWindow() && parent_) return parent_->SendMessage(msg, w, l);
      return 0;
    default: return peer_ ? peer_->RunDefault(msg, w, l) : 0;
  }
}

LRESULT TWindow::EraseBackground(TDC& dc) {
  dc.FillSolidRect(GetClientRect(), GetBkgndColor());
  return 1;
}

void TWindow::Paint(TDC&, bool, TRect&) {}

// Passes the key up from child to parent, where an override may take it. The climb ends with false
// at the first window that is no child, so a popup's owner is not asked; from remains the window
// that had the key.
bool TWindow::PreProcessDialogKey(TWindow* from, int vk, bool shift) {
  return IsChildWindow() && parent_ ? parent_->PreProcessDialogKey(from, vk, shift) : false;
}

bool TWindow::PreProcessMnemonic(TWindow* from, char ch, bool alt) {
  return IsChildWindow() && parent_ ? parent_->PreProcessMnemonic(from, ch, alt) : false;
}

// Command routing.

TWindow* TWindow::FocusInside() {
  TWindow* focus = GetFocus();
  // The root having the focus itself counts as no focus inside, so DefaultCommandTarget answers
  // then too.
  TWindow* root = RootOf(this);
  // The focus in an owned popup (a dialog, a message box) is outside the
  // owner's children: the owner's default target answers, as when the focus
  // is nowhere.
  if (focus && focus != root && RootOf(focus) == root && TopLevelOf(focus) == TopLevelOf(this)) return focus;
  return DefaultCommandTarget();
}

// The first target with a handler for id takes the command: the window from FocusInside, then its
// parents and owners, then the application. Returning right after Dispatch matters, because the
// handler may have deleted windows that are still in chain.
bool TWindow::RouteCommand(int id) {
  std::vector<TEventHandler*> chain;
  for (TWindow* w = FocusInside(); w; w = w->parent_) chain.push_back(w);
  if (TApplication* app = GetApplication()) chain.push_back(app);
  for (TEventHandler* target : chain) {
    TEventInfo info = TEventInfo::ForCommand(id);
    if (target->Find(info)) {
      target->Dispatch(info, WPARAM(id), 0);
      return true;
    }
  }
  return false;
}

// Takes the same path as RouteCommand, so an item's state comes from the target that would receive
// its command. At each target an enabler handler goes before a plain command handler, whose mere
// presence enables the item. If the focused window has only the command handler, the item is
// enabled and an enabler handler in the frame is not asked. With no target at all the item is
// disabled.
void TWindow::RouteCommandEnable(TCommandEnabler& enabler) {
  std::vector<TEventHandler*> chain;
  for (TWindow* w = FocusInside(); w; w = w->parent_) chain.push_back(w);
  if (TApplication* app = GetApplication()) chain.push_back(app);
  for (TEventHandler* target : chain) {
    TEventInfo info = TEventInfo::ForEnabler(enabler.GetId());
    if (target->Find(info)) {
      enabler.MarkHandled();
      target->Dispatch(info, 0, reinterpret_cast<LPARAM>(&enabler));
      return;
    }
    info = TEventInfo::ForCommand(enabler.GetId());
    if (target->Find(info)) {
      enabler.MarkHandled();
      enabler.Enable(true);
      return;
    }
  }
  enabler.Enable(false);
}

// Closing and idle time.

bool TWindow::CanClose() {
  // Children that were not created have no say, and the first refusal ends the asking.
  for (TWindow* c : children_)
    if (c->IsCreated() && !c->CanClose()) return false;
  return true;
}

void TWindow::CloseWindow(int retVal) {
  TApplication* app = GetApplication();
  // For the main window the application decides, and closing it also posts the quit, with code 0
  // whatever retVal is. A refusal leaves the window as it was.
  if (app && app->GetMainWindow() == this) {
    if (!app->CanClose()) return;
    Destroy(retVal);
    app->PostQuitMessage(0);
    return;
  }
  if (CanClose()) Destroy(retVal);
}

bool TWindow::IdleAction(long idleCount) {
  bool more = false;
  // The child's call stands before the || so that it is made even when an earlier child has
  // already asked for more; the other way round, more being true would skip it.
  for (TWindow* c : std::vector<TWindow*>(children_))
    if (SerialOf(c) && c->IsCreated()) more = c->IdleAction(idleCount) || more;
  return more;
}

// Text.

void TWindow::SetWindowText(const char* text) {
  title_ = text ? text : "";
  if (peer_) peer_->SetText(title_);
}

// While there is a peer its text counts, since a control's text can change without title_ being
// set; without one, the last text set by the program is returned.
std::string TWindow::GetText() const { return peer_ ? peer_->Text() : title_; }

// The size includes the terminating zero. For the text Notes and a size of 4, it copies Not, ends
// it with the zero and returns 3. A null buffer or a size of 0 or less writes nothing and returns
// 0.
int TWindow::GetWindowText(char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  const std::string text = GetText();
  const int n = int(std::min<std::size_t>(text.size(), std::size_t(size - 1)));
  std::memcpy(buffer, text.data(), std::size_t(n));
  buffer[n] = '\0';
  return n;
}

int TWindow::GetWindowTextLength() const { return int(GetText().size()); }

// State.

bool TWindow::Show(int cmdShow) {
  // The result is the visibility before the call. The style bit is kept even without a peer, and
  // Create later shows or hides the window by it.
  const bool wasVisible = IsWindowVisible();
  if (cmdShow == SW_HIDE)
    Attr.Style &= ~WS_VISIBLE;
  else
    Attr.Style |= WS_VISIBLE;
  if (!peer_) return wasVisible;
  QWidget* outer = peer_->Outer();
  if (cmdShow == SW_HIDE) {
    outer->hide();
  } else {
    if (!outer->isWindow())
      outer->show();
    else if (cmdShow == SW_SHOWMAXIMIZED)
      outer->showMaximized();
    else if (cmdShow == SW_SHOWMINIMIZED || cmdShow == SW_MINIMIZE)
      outer->showMinimized();
    else if ((cmdShow == SW_SHOWNORMAL || cmdShow == SW_RESTORE) && (outer->isMaximized() || outer->isMinimized()))
      outer->showNormal();
    else
      outer->show();
    // Only top-level windows are raised and activated, and not for the commands that minimize or
    // that ask to leave the activation where it is.
    if (outer->isWindow() && cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE && cmdShow != SW_MINIMIZE &&
        cmdShow != SW_SHOWMINIMIZED) {
      outer->raise();
      outer->activateWindow();
    }
  }
  return wasVisible;
}

// False also for a shown child whose parent is hidden, because the toolkit counts the ancestors
// in.
bool TWindow::IsWindowVisible() const { return peer_ && peer_->Outer()->isVisible(); }

void TWindow::DragAcceptFiles(bool accept) {
  if (accept)
    Attr.ExStyle |= WS_EX_ACCEPTFILES;
  else
    Attr.ExStyle &= ~WS_EX_ACCEPTFILES;
  if (peer_) peer_->Outer()->setAcceptDrops(accept);
}

bool TWindow::IsZoomed() const { return peer_ && peer_->Outer()->isWindow() && peer_->Outer()->isMaximized(); }

bool TWindow::IsIconic() const { return peer_ && peer_->Outer()->isWindow() && peer_->Outer()->isMinimized(); }

bool TWindow::GetWindowPlacement(TWindowPlacement& placement) const {
  if (!peer_) return false;
  const QWidget* outer = peer_->Outer();
  // Minimized is tested first because the toolkit can report a window as both minimized and
  // maximized.
  placement.showCmd = IsIconic() ? SW_SHOWMINIMIZED : IsZoomed() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  QRect normal = outer->isWindow() ? outer->normalGeometry() : outer->geometry();
  // The toolkit may have no normal geometry for a window yet, in which case the present one is
  // used.
  if (!normal.isValid()) normal = outer->geometry();
  placement.rcNormalPosition = TRect::FromSize(normal.x(), normal.y(), normal.width(), normal.height());
  return true;
}

bool TWindow::EnableWindow(bool enable) {
  const bool wasDisabled = !IsWindowEnabled();
  if (enable)
    Attr.Style &= ~WS_DISABLED;
  else
    Attr.Style |= WS_DISABLED;
  if (peer_) peer_->Outer()->setEnabled(enable);
  return wasDisabled;
}

bool TWindow::IsWindowEnabled() const {
  if (!peer_) return !(Attr.Style & WS_DISABLED);
  // This attribute marks a widget that was disabled itself, so a child of a disabled parent still
  // counts as enabled, as its own WS_DISABLED bit says.
  return !peer_->Outer()->testAttribute(Qt::WA_ForceDisabled);
}

TWindow* TWindow::SetFocus() {
  TWindow* previous = GetFocus();
  if (!peer_) return previous;
  FocusWidget(peer_->Client());
  return previous;
}

void FocusWidget(QWidget* widget) {
  if (!widget) return;
  // The toolkit gives the focus at once only inside the active window and otherwise just remembers
  // the widget, so a visible window is made active first.
  QWidget* top = widget->window();
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  if (top->isVisible() && QApplication::activeWindow() != top) QApplication::setActiveWindow(top);
  QT_WARNING_POP
  widget->setFocus(Qt::OtherFocusReason);
}

void FocusWidgetByKeyboard(QWidget* widget) {
  if (!widget) return;
  // The toolkit draws focus frames only in windows whose focus the keyboard
  // has moved; it learns that only from its own Tab handling.
  widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  FocusWidget(widget);
  widget->update();
}

// The search for a tagged widget goes upward, so an inner part such as a list's viewport counts as
// the window it belongs to.
TWindow* TWindow::GetFocus() { return TWidgetPeer::WindowOf(TInputFilter::Instance().ProgramFocusWidget()); }

TWindow* TWindow::SetCapture() {
  TWindow* previous = GetCapture();
  if (peer_) peer_->Client()->grabMouse();
  return previous;
}

// Frees the mouse from whichever widget holds it, not just this window's. That is why DestroyPeer
// and WM_CANCELMODE compare GetCapture with this first.
void TWindow::ReleaseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

TWindow* TWindow::GetCapture() { return TWidgetPeer::WindowOf(QWidget::mouseGrabber()); }

void TWindow::SetCursor(const TCursor* cursor) {
  if (!peer_) return;
  if (cursor)
    peer_->Client()->setCursor(QtCursorOf(*cursor));
  else
    peer_->Client()->unsetCursor();
}

// Geometry.

bool TWindow::MoveWindow(int x, int y, int w, int h, bool repaint) {
  return SetWindowPos(nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

bool TWindow::SetWindowPos(TWindow* insertAfter, int x, int y, int w, int h, unsigned flags) {
  if (!(flags & SWP_NOMOVE)) {
    Attr.X = x;
    Attr.Y = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    // A child with a caption (a page) is sized by the program alone, and
    // keeps to its tracking sizes as a top-level window does for the user.
    if (IsChildWindow() && HasCaption()) {
      const TSize bounded = BoundTrackSize({w, h});
      w = bounded.cx;
      h = bounded.cy;
    }
    Attr.W = std::max(0, w);
    Attr.H = std::max(0, h);
  }
  // Without a peer the call only stores the position and size, which CreateWindowOnly applies
  // later.
  if (!peer_) return true;
  QWidget* outer = peer_->Outer();
  if (!(flags & SWP_NOMOVE)) outer->move(x, y);
  if (!(flags & SWP_NOSIZE)) {
    // A window that keeps its size keeps the one the program gives it.
    if (!IsChildWindow() && KeepsItsSize(Attr.Style)) {
      // ApplyTrackSizes has pinned minimum and maximum to the old size, which would stop the
      // resize. For a dialog going from 300 by 200 to 400 by 250 the limits are lifted, the widget
      // is resized, and the ApplyTrackSizes call below pins it at the new size.
      outer->setMinimumSize(0, 0);
      outer->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    placing_ = true;
    outer->resize(std::max(0, w), std::max(0, h));
    placing_ = false;
    if (!IsChildWindow()) {
      // The window system's hints hold the program's placement too.
      Attr.W = outer->width();
      Attr.H = outer->height();
    }
    peer_->LayoutClient();
    // LayoutClient may send WM_SIZE, and its handler may have destroyed the window.
    if (!peer_) return true;
    ApplyTrackSizes();
  }
  if (!peer_) return true;
  if (!(flags & SWP_NOZORDER)) {
    // A null insertAfter puts the window on top; otherwise it goes directly beneath the one named.
    if (!insertAfter)
      outer->raise();
    else if (QWidget* above = QtWidgetOf(insertAfter))
      outer->stackUnder(above);
  }
  if (flags & SWP_SHOWWINDOW) Show(SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) Show(SW_HIDE);
  if (!(flags & SWP_NOREDRAW)) outer->update();
  return true;
}

void TWindow::BringWindowToTop() {
  if (!peer_) return;
  peer_->Outer()->raise();
  if (peer_->Outer()->isWindow()) peer_->Outer()->activateWindow();
}

TRect TWindow::GetClientRect() const {
  if (!peer_) return TRect::FromSize(0, 0, Attr.W, Attr.H);
  const QSize s = peer_->Client()->size();
  return TRect::FromSize(0, 0, s.width(), s.height());
}

TRect TWindow::GetWindowRect() const {
  if (!peer_) return TRect::FromSize(Attr.X, Attr.Y, Attr.W, Attr.H);
  QWidget* outer = peer_->Outer();
  if (outer->isWindow()) {
    // Exactly what SetWindowPos placed: the position of the window and the
    // size of its area. A window manager's decoration lies outside it.
    const QPoint p = outer->pos();
    return TRect::FromSize(p.x(), p.y(), outer->width(), outer->height());
  }
  // A child's toolkit position is relative to its parent, so its corner is mapped to the screen.
  const QPoint origin = outer->mapToGlobal(QPoint(0, 0));
  return TRect::FromSize(origin.x(), origin.y(), outer->width(), outer->height());
}

void TWindow::ClientToScreen(TPoint& point) const {
  if (!peer_) return;
  const QPoint p = peer_->Client()->mapToGlobal(QPoint(point.x, point.y));
  point = {p.x(), p.y()};
}

void TWindow::ScreenToClient(TPoint& point) const {
  if (!peer_) return;
  const QPoint p = peer_->Client()->mapFromGlobal(QPoint(point.x, point.y));
  point = {p.x(), p.y()};
}

void TWindow::Invalidate(bool) {
  if (peer_) peer_->Client()->update();
}

void TWindow::InvalidateRect(const TRect& rect, bool) {
  if (peer_) peer_->Client()->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

// Paints before returning, whereas Invalidate only asks for a paint that the event loop delivers
// later.
void TWindow::UpdateWindow() {
  if (peer_ && peer_->Client()->isVisible()) peer_->Client()->repaint();
}

void TWindow::SetBkgndColor(TColorRef color) {
  bkgndSysColor_ = -1;
  bkgndColor_ = color;
  bkgndSet_ = true;
  if (peer_) peer_->BackgroundChanged();
}

TColorRef TWindow::GetBkgndColor() const {
  // A system colour is looked up by index at each call, so it follows changes made meanwhile.
  // After it come the window's own colour, then the parent's, and COLOR_WINDOW for a root with
  // neither.
  if (bkgndSysColor_ >= 0) return GetSysColor(bkgndSysColor_);
  if (bkgndSet_) return bkgndColor_;
  return parent_ ? parent_->GetBkgndColor() : GetSysColor(COLOR_WINDOW);
}

void EnsureLayerReady() {
  static QCoreApplication* readyFor = nullptr;
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object nothing is set up and the next call tries again. The work is
  // done once per application object, so a new one at another address gets its own filter and
  // palette.
  if (!app || app == readyFor) return;
  readyFor = app;
  TInputFilter::Instance().Install();
  ApplySystemPalette();
}
