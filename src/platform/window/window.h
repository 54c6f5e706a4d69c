#pragma once
// A window: a C++ object that exists before its window is created and after
// it is destroyed. A window made with a parent belongs to that parent: the
// parent deletes it when the parent is deleted (deleting a child first is
// safe too: it leaves its parent's list). Creating a window creates its
// children's windows; destroying it destroys theirs.
//
// Messages: the layer turns the toolkit's events into messages and hands
// them to WindowProc, which runs the response table (Find) and otherwise
// DefWindowProc. DefWindowProc is the toolkit's own behaviour: an event
// reaches the toolkit only when the program's procedure passes it on.
//
// Coordinates of a child are in its parent's client area; negative positions
// are kept. A child with WS_CAPTION or WS_BORDER gets a non-client border
// (SM_CXBORDER, SM_CYBORDER) and caption bar (SM_CYCAPTION high, its top
// border included) drawn by the layer; its client area lies inside them.
//
// Messages as delivered by the layer:
//   WM_KEYDOWN/WM_KEYUP (WM_SYSKEYDOWN/UP with Alt)  wParam virtual key
//   WM_CHAR          wParam the Windows-1252 character
//   WM_SYSCHAR       wParam the character of an Alt+key that no dialog took
//                    as a mnemonic; the default sends WM_SYSCOMMAND
//                    SC_KEYMENU with it to the top-level window (a frame
//                    opens the menu of that mnemonic)
//   WM_MOUSEMOVE, WM_LBUTTONDOWN/UP/DBLCLK  wParam MK_..., lParam client x, y
//                    as signed 16-bit values in LOWORD, HIWORD
//   WM_SIZE          wParam SIZE_RESTORED, lParam MAKELONG(client w, h);
//                    sent when the client size changes, not at creation
//   WM_ERASEBKGND    wParam TDC*; default fills with the background colour
//   WM_PAINT         wParam TDC* (valid during the message); default calls Paint
//   WM_GETMINMAXINFO lParam TMinMaxInfo* (top-level windows, and child
//                    windows with a caption when they are sized)
//   WM_DROPFILES     wParam HDROP, posted (WS_EX_ACCEPTFILES); default lets it go
//   WM_CREATE        after the window and its children exist
//   WM_SETFOCUS/WM_KILLFOCUS, WM_CLOSE, WM_DESTROY, WM_SYSCOLORCHANGE
//   WM_COMMAND       wParam MAKELONG(id, code), lParam the control's TWindow*
//                    (0 for menus, accelerators and gadgets: such commands are
//                    routed, see RouteCommand)
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event_handler.h"
#include "platform/base/geometry.h"
#include "platform/base/window_constants.h"

class TApplication;
class TCommandEnabler;
class TCursor;
class TDC;
class TModule;
class TWidgetPeer;

struct TWindowAttr {
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  int Id = 0;
};

struct TMinMaxInfo {
  TPoint ptMaxSize;
  TPoint ptMinTrackSize;
  TPoint ptMaxTrackSize;
};

// Where a top-level window lies: its state (SW_SHOWNORMAL, SW_SHOWMAXIMIZED
// or SW_SHOWMINIMIZED) and the place and size it has, or would have again,
// in its normal state (screen coordinates of its client area, without a
// window manager's frame; a child's in its parent's client area).
struct TWindowPlacement {
  int showCmd = SW_SHOWNORMAL;
  TRect rcNormalPosition;
};

class TWindow : public TEventHandler {
 public:
  // A null module means the application's module, when there is one.
  explicit TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
  ~TWindow() override;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Creates the window, then its children's windows in order, sends
  // WM_CREATE and calls SetupWindow. Returns false when the parent has no
  // window yet; true when the window already exists.
  virtual bool Create();
  // Sends WM_DESTROY, destroys the children's windows and its own. The
  // objects remain and may be created again.
  virtual void Destroy(int retVal = 0);
  bool IsCreated() const { return peer_ != nullptr; }

  TWindow* GetParent() const { return parent_; }
  // Moves a window whose window is not created yet (nor its new parent's
  // child list holding it) under newParent, which then owns it; false,
  // nothing changed, when the window exists, newParent lies inside it, or
  // newParent is itself.
  bool SetParent(TWindow* newParent);
  TWindow* GetFirstChild() const;
  TWindow* Next() const;  // the next sibling in creation order, or null
  TWindow* ChildWithId(int id) const;
  int NumChildren() const { return int(children_.size()); }
  TModule* GetModule() const;
  TApplication* GetApplication() const;
  int GetId() const { return Attr.Id; }

  LRESULT SendMessage(UINT msg, WPARAM w = 0, LPARAM l = 0);
  // Queues the message; the application's filter sees it before dispatch.
  // A message for a window deleted meanwhile is dropped.
  bool PostMessage(UINT msg, WPARAM w = 0, LPARAM l = 0);
  virtual LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l);
  virtual LRESULT DefWindowProc(UINT msg, WPARAM w, LPARAM l);

  // Routing of commands that come without a control: from the focus window
  // (when it lies in this window) up its parents to this one's top, then to
  // the application; the first response table with a row answers.
  bool RouteCommand(int id);
  // The same chain for enabling: the first enabler row answers; a window
  // whose table handles the command but has no enabler enables it; when
  // nobody answers the command is disabled.
  void RouteCommandEnable(TCommandEnabler& enabler);

  // Hook called once the window and its children exist.
  virtual void SetupWindow() {}
  // Drawing of the client area; dc is valid during the call.
  virtual void Paint(TDC& dc, bool erase, TRect& rect);
  virtual bool CanClose();
  // Asks CanClose and destroys the window; the main window also ends the
  // application's loop.
  virtual void CloseWindow(int retVal = 0);
  // Idle time: the default passes it to the children. True asks for more.
  virtual bool IdleAction(long idleCount);
  // Where commands and enablers start when the focus is not in one of this
  // window's descendants; a frame answers its client window.
  virtual TWindow* DefaultCommandTarget() { return this; }

  void SetWindowText(const char* text);
  // Copies at most size - 1 characters and a NUL; returns the number copied.
  // Writes nothing when size is 0 or less.
  int GetWindowText(char* buffer, int size) const;
  int GetWindowTextLength() const;
  std::string GetText() const;

  // SW_SHOWMAXIMIZED and SW_SHOWMINIMIZED show a top-level window so, and
  // SW_SHOWNORMAL or SW_RESTORE bring it back to its normal place and size.
  bool Show(int cmdShow);
  bool ShowWindow(int cmdShow) { return Show(cmdShow); }
  bool IsWindowVisible() const;
  bool IsZoomed() const;
  bool IsIconic() const;
  // False for a window not created.
  bool GetWindowPlacement(TWindowPlacement& placement) const;
  // Returns whether the window was disabled before.
  bool EnableWindow(bool enable);
  bool IsWindowEnabled() const;
  // Returns the window that had the focus.
  TWindow* SetFocus();
  static TWindow* GetFocus();
  TWindow* SetCapture();
  static void ReleaseCapture();
  static TWindow* GetCapture();
  // The cursor shown over the window; null for the default (arrow).
  void SetCursor(const TCursor* cursor);
  // WS_EX_ACCEPTFILES: files dropped on the window are posted to it as
  // WM_DROPFILES (platform/window/drop_files.h).
  void DragAcceptFiles(bool accept);

  bool MoveWindow(int x, int y, int w, int h, bool repaint = false);
  // insertAfter null (HWND_TOP) puts the window at the top of its siblings.
  bool SetWindowPos(TWindow* insertAfter, int x, int y, int w, int h, unsigned flags);
  void BringWindowToTop();
  TRect GetClientRect() const;
  TRect GetWindowRect() const;  // screen coordinates
  void ClientToScreen(TPoint& point) const;
  void ScreenToClient(TPoint& point) const;
  void Invalidate(bool erase = true);
  void InvalidateRect(const TRect& rect, bool erase = true);
  void UpdateWindow();

  // The background that WM_ERASEBKGND paints. A window follows the system's
  // window colour (a dialog the button face, a control its parent) until
  // given a colour of its own.
  void SetBkgndColor(TColorRef color);
  TColorRef GetBkgndColor() const;
  bool HasBkgndColor() const { return bkgndSet_; }

  // What a screen reader reads of the window after its name and state,
  // besides a hint that a dialog gives it: the window's description ends in
  // it ("changed"). Empty: nothing more.
  void SetAccessibleNote(std::string note);
  const std::string& GetAccessibleNote() const { return accessibleNote_; }

  std::uint32_t GetStyle() const { return Attr.Style; }
  bool IsChildWindow() const { return (Attr.Style & WS_CHILD) != 0; }
  bool HasCaption() const { return (Attr.Style & WS_CAPTION) == WS_CAPTION; }

  TWindowAttr Attr;

 protected:
  // The system colour index that the background follows (-1: none, then the
  // parent's background unless a colour was set).
  void SetBkgndSysColor(int index) { bkgndSysColor_ = index; }
  // The class name the window was made with ("static", "BorShade", ...).
  void SetClassName(std::string_view name) { className_ = name; }
  // Makes the toolkit widgets (which own the peer); controls make their own
  // kind.
  virtual TWidgetPeer* MakePeer();
  // Creation in steps, for classes that put their own between them.
  bool CreateWindowOnly();
  void CreateChildren();

 public:
  const std::string& GetClassName() const { return className_; }

  // Layer-private: the toolkit side of the created window.
  TWidgetPeer* Peer() const { return peer_; }
  // Layer-private: Enter, Escape, Tab and the arrow keys from a window
  // inside this one; dialogs answer true when they take the key. The default
  // asks the parent, up to the top-level window: an owned popup's keys never
  // reach its owner.
  virtual bool PreProcessDialogKey(TWindow* from, int vk, bool shift);
  // Layer-private: the character ch typed in from, with Alt (alt) or alone,
  // offered as a mnemonic before from gets it; dialogs answer true when one
  // of their controls took it. The default asks as PreProcessDialogKey does.
  virtual bool PreProcessMnemonic(TWindow* from, char ch, bool alt);
  // Layer-private: whether a control of this window carries the mnemonic
  // ch, so that Alt and ch would reach it (dialogs answer).
  virtual bool CarriesMnemonic(char /*ch*/) const { return false; }
  // Layer-private: the size a top-level window may take, bounded by its
  // tracking sizes: those WM_GETMINMAXINFO answers, the minimum width no
  // less than its non-client area needs (a frame's whole menu bar). A child
  // window with a caption is bounded however it is sized.
  TSize BoundTrackSize(TSize wanted);
  bool IsBeingPlaced() const { return placing_; }
  // Layer-private: hands a top-level window's tracking sizes to the window
  // system as its size hints, so that a window manager bounds the user's
  // resizing itself: a window with WS_THICKFRAME keeps to its minimum and
  // maximum tracking sizes, one with a caption but no sizing frame keeps the
  // size the program gave it. Since the window system holds every placement
  // to the hints, a window placed smaller than its minimum grows to it.
  // Asked again whenever the window's size or non-client area changes, so
  // that a window may change its limits as it goes.
  void ApplyTrackSizes();

 private:
  friend class TWidgetPeer;

  void AddChild(TWindow* child);
  void RemoveChild(TWindow* child);
  void DestroyPeer();
  LRESULT EraseBackground(TDC& dc);
  TMinMaxInfo QueryMinMaxInfo();
  TMinMaxInfo TrackLimits();
  TWindow* FocusInside();

 protected:
  // Children in creation order; a dialog rearranges them in template order.
  std::vector<TWindow*> children_;

 private:
  TWindow* parent_ = nullptr;
  TModule* module_ = nullptr;
  std::string title_;
  std::string className_;
  std::string accessibleNote_;
  TWidgetPeer* peer_ = nullptr;  // owned by its widgets
  int bkgndSysColor_ = COLOR_WINDOW;
  TColorRef bkgndColor_ = 0;
  bool bkgndSet_ = false;
  bool deleting_ = false;
  bool placing_ = false;  // SetWindowPos or creation is sizing the widget
  bool applyingTrackSizes_ = false;
};

inline constexpr TWindow* HWND_TOP = nullptr;
