#pragma once
// A dialog built from a dialog template of its module. Positions and sizes
// in the template are dialog units, converted with the dialog font's base
// units (x * baseX / 4, y * baseY / 8, rounded as MulDiv rounds). Every
// template names its font; the layer draws all of them in one font,
// Liberation Sans at the template's point size (8 by default), whose base
// units (6 x 12 at 8 points) are closest to the classic ones.
//
// Control objects made before creation with the dialog as parent and a
// template id (new TEdit(this, 700, 7)) take over that template control;
// every other template control gets a plain control object of its kind, so
// the children are complete and in template order.
//
// Messages: WindowProc -> response table -> DefWindowProc -> DialogFunction
// -> the dialog manager's default (IDOK, IDCANCEL). Enter runs the default
// push button (or the push button with the focus), Escape sends IDCANCEL,
// Tab moves the focus between WS_TABSTOP controls and enters a radio group
// at its ticked button. On a radio button the arrows move the focus to the
// previous (Up, Left) or next (Down, Right) enabled, visible radio button of
// its group, round the group's ends; that button is clicked as by the user
// (ticked, the others cleared, BN_CLICKED). Arrows leave check boxes and
// push buttons as they are.
//
// Mnemonics: Alt+letter, or the letter alone while a button has the focus,
// is matched against the "&" letters of this dialog's own controls, from the
// one after the focus round to it; a hidden or disabled control has none.
// A button (push, check, radio) takes the focus and is clicked; a label or a
// group box gives the focus to the next control after it that can take it
// (a radio group at its ticked button). When several controls carry the
// letter, each press moves the focus to the next of them and clicks none.
// A letter that no control carries goes on: with Alt to the menu (WM_SYSCHAR),
// alone to the focus control. Every focus the keyboard moves shows its focus
// frame.
#include "platform/window/window.h"

struct TDialogTemplate;
struct TDialogItemTemplate;

class TDialog : public TWindow {
 public:
  TDialog(TWindow* parent, int resourceId, TModule* module = nullptr);
  ~TDialog() override;

  // Modeless: a child dialog (WS_CHILD) of its parent, or a popup.
  bool Create() override;
  // Modal: runs a nested loop until EndDialog or CloseWindow and returns
  // their value (-1 when the template is missing); the window is destroyed
  // before Execute returns.
  int Execute();

  // Modal: ends the loop with retVal. Modeless top-level: destroys the
  // window. Modeless child (a page): nothing; a page is never closed.
  void CloseWindow(int retVal = IDCANCEL) override;
  void EndDialog(int retVal);

  // The dialog procedure: true when it handled the message. The default
  // handles nothing; derived classes end by calling it. True for
  // WM_CTLCOLORSTATIC answers no brush (it may still set the context's
  // colours); a brush is answered by overriding WindowProc or DefWindowProc.
  virtual bool DialogFunction(UINT msg, WPARAM w, LPARAM l);
  LRESULT DefWindowProc(UINT msg, WPARAM w, LPARAM l) override;
  bool PreProcessDialogKey(TWindow* from, int vk, bool shift) override;
  bool PreProcessMnemonic(TWindow* from, char ch, bool alt) override;
  bool CarriesMnemonic(char ch) const override;

  // Layer-private: gives each edit and list the text of the label right
  // before it in the template as its name for screen readers, and that
  // label as the one it is labelled by; a label below an edit that names no
  // control after it is a hint, the edit's description. Labels call it when
  // their text changes.
  void NameByLabels();

  int GetResourceId() const { return resourceId_; }
  const TDialogTemplate* GetTemplate() const { return template_; }
  // The id of the default push button, IDOK when there is none.
  int GetDefaultId() const;
  // Makes the push button of id the default one, which Enter presses and
  // which is drawn so; the one before becomes a plain push button.
  void SetDefaultId(int id);

  // Base units of the dialog font at pointSize: average character width and
  // character height in pixels.
  static TSize GetBaseUnits(int pointSize = 8);
  // Dialog units to pixels with the base units of pointSize.
  static TRect MapDialogRect(const TRect& units, int pointSize = 8);

 protected:
  TWidgetPeer* MakePeer() override;

 private:
  bool LoadTemplate();
  void BindControls();
  LRESULT DialogDefault(UINT msg, WPARAM w, LPARAM l);
  void MoveFocus(TWindow* from, bool backward);
  bool MoveInGroup(TWindow* from, bool backward);
  // The index of the child that holds from, -1 when none does.
  int ChildIndexOf(TWindow* from) const;
  // The first child after index that can take the focus and is no label.
  TWindow* FocusTargetAfter(int index) const;
  int PointSize() const;

  int resourceId_;
  const TDialogTemplate* template_ = nullptr;
  bool modal_ = false;
  bool ended_ = false;
  int result_ = 0;
  void* loop_ = nullptr;  // the modal loop while it runs
};

// MAKELONG(baseX, baseY) of the 8-point dialog font, as the classic call.
long GetDialogBaseUnits();
