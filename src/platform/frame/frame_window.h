#pragma once
// A top-level window with a menu bar, an icon, an accelerator table and a
// client window that fills its client area (the area below the menu bar).
//
// Commands: a chosen menu item posts WM_COMMAND MAKELONG(id, 0) to the frame,
// an accelerator MAKELONG(id, 1), both with lParam 0; so the application's
// filter (ProcessAppMsg) sees them first, then they are routed like every
// command without a control: the focus window, up its parents, the frame,
// the application (TWindow::RouteCommand).
//
// Enabling: before a popup opens the frame gets WM_INITMENUPOPUP (wParam the
// popup's HMENU, lParam MAKELONG(its position, 0)), whose handling routes an
// enabler for every command item of the popup (TWindow::RouteCommandEnable):
// the first enabler in the chain answers, a command that some window or the
// application handles is enabled, any other is grey. An accelerator whose
// command is an item of the menu is asked the same way and sends nothing
// while that command is disabled.
//
// Menu tracking: highlighting an item sends WM_MENUSELECT (window_constants.h);
// closing the menu sends it with MF_MENU_CLOSED. While a menu is open the
// frame posts WM_ENTERIDLE (wParam MSGF_MENU, lParam the open popup's HMENU)
// each time the menu has handled the user's input, so the application's
// filter sees that a menu is open; keys and mouse input go to the open menu,
// not to the filter. A WM_KEYDOWN sent or posted to the frame while its menu
// is open goes to that menu: VK_RETURN chooses the highlighted item,
// VK_ESCAPE closes the popup, the arrows move the highlight.
//
// Keyboard: an Alt+letter that no dialog control takes (WM_SYSCHAR, then
// WM_SYSCOMMAND SC_KEYMENU) opens the popup of the bar whose mnemonic it is,
// its first item highlighted. Alt pressed and released alone gives the bar the
// keyboard: its first title is highlighted, Left and Right move along it,
// Down, Enter or a letter opens a popup, Escape or Alt gives the keyboard
// back. Escape in a popup of the bar closes the whole menu: the next Escape
// is the program's again. While the bar or a popup has the keyboard, the
// application's filter sees none of its keys.
//
// Closing: CM_EXIT (24310, answered by the frame itself, so always enabled)
// and the window's close button both end in CloseWindow: the main window asks
// TApplication::CanClose (which asks the main window's CanClose), and when
// allowed is destroyed and ends the message loop.
//
// Minimum size: the frame's WindowProc gets WM_GETMINMAXINFO when it is
// created; the ptMinTrackSize and ptMaxTrackSize it leaves in the TMinMaxInfo
// bound the window's size from then on.
#include "platform/base/menu.h"
#include "platform/base/resource_types.h"
#include "platform/window/window.h"

class TModule;
struct TMsg;

class TFrameWindow : public TWindow {
 public:
  // clientWnd: null, or a window not yet created whose parent is null or this
  // frame. The frame takes it as its child (a window made without a parent
  // becomes WS_CHILD | WS_VISIBLE) and deletes it with itself.
  // shrinkToClient is accepted for the classic signature and has no effect.
  TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
               bool shrinkToClient = false, TModule* module = nullptr);
  ~TFrameWindow() override;

  TWindow* GetClientWindow() const { return clientWnd; }
  // With the focus outside the frame's children (on the frame itself, or in
  // no window of the program), commands go to the client window first.
  TWindow* DefaultCommandTarget() override;

  // The menu bar. AssignMenu loads menu resource menuResId of the frame's
  // module (false when there is none, the menu stays as it was). SetMenu
  // takes a handle; null removes the menu bar. The frame owns its menu and
  // destroys it when it gets another one or is deleted; wrappers such as
  // TMenu(GetMenu()) must not outlive that. Both may be called before or
  // after the window is created; the menu bar shows every change of the
  // menu at once.
  bool AssignMenu(int menuResId);
  bool SetMenu(HMENU menu);
  HMENU GetMenu() const { return menu_; }

  // Icon resource resId of module (the frame's module when null): its bitmap,
  // with the palette index transparentIndex shown transparent. False when
  // there is no such icon or bitmap.
  bool SetIcon(TModule* module, int resId);
  int GetIconId() const { return iconId_; }

  // Accelerator table resId of the frame's module; false (and no table) when
  // the module has none. SetAccelerators takes a table that must outlive the
  // frame (resource tables do); null removes it.
  bool SetAcceleratorTable(int resId);
  void SetAccelerators(const TAcceleratorTable* table) { accelerators_ = table; }
  const TAcceleratorTable* GetAccelerators() const { return accelerators_; }
  // Matches a WM_KEYDOWN or WM_SYSKEYDOWN against the table, with the
  // present state of Shift, Ctrl and Alt. Virtual entries match the key
  // and exactly their modifiers; character entries match the character the
  // key makes (Ctrl+letter gives the control characters 1 to 26: 15 is
  // Ctrl+O). On a match it posts the command (code 1) unless the command is
  // a disabled item of the menu, and answers true: the key is taken.
  bool TranslateAccelerator(const TMsg& msg);
  // The menu bar takes the keyboard as after Alt alone, its first title
  // highlighted; false for a frame without a menu.
  bool GiveMenuBarTheKeyboard();
  // Whether a title of the menu bar carries the mnemonic ch.
  bool MenuBarCarriesMnemonic(char ch) const;

  // True while a popup of the frame's menu is open.
  bool IsMenuOpen() const;

  // Lays the client window over the client area; decorated frames lay out
  // their decorations too. Runs on every size change.
  virtual void Layout();

  bool Find(TEventInfo& info) override;
  LRESULT DefWindowProc(UINT msg, WPARAM w, LPARAM l) override;

  // Response handlers.
  void CmExit();
  LRESULT EvSize(WPARAM w, LPARAM l);
  LRESULT EvInitMenuPopupMsg(WPARAM w, LPARAM l);
  LRESULT EvMenuSelectMsg(WPARAM w, LPARAM l);

 protected:
  // Runs the enabler of every command item of popup through the routing
  // chain and greys or enables the item accordingly.
  virtual void EvInitMenuPopup(HMENU popup, int index);
  // Highlighting: item is the command (or a popup's position), flags its
  // MF_ state with MF_POPUP or MF_SEPARATOR; MF_MENU_CLOSED with a null menu
  // when the menu closed. The frame itself does nothing with it.
  virtual void EvMenuSelect(int item, unsigned flags, HMENU menuHandle);

  TWidgetPeer* MakePeer() override;
  // Shows the icon and lays the window out; a derived class that sets up
  // its own window calls this first.
  void SetupWindow() override;
  // Takes window (not yet created) as a child, as the client is taken.
  bool AdoptChild(TWindow& window);

  TWindow* clientWnd = nullptr;

 private:
  bool CommandIsDisabledItem(int id);
  void ApplyIcon();

  HMENU menu_ = nullptr;
  const TAcceleratorTable* accelerators_ = nullptr;
  TModule* iconModule_ = nullptr;
  int iconId_ = 0;
};
