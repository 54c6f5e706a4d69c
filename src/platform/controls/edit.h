#pragma once
// A single-line edit. EN_CHANGE goes to the parent on every change of the
// text, the program's own SetText included; EN_SETFOCUS and EN_KILLFOCUS
// when it gains and loses the focus. Typing, pasting or Insert beyond the
// text limit is refused, as is a character that Windows-1252 cannot hold; the
// program's SetText is never cut to the limit. Insert turns overtype on and
// off (GetKeyToggle(VK_INSERT)), for every edit: while it is on, a typed
// character replaces the one after the caret.
#include "platform/controls/static.h"

class TEdit : public TStatic {
 public:
  // textLimit: the longest text the user may type; 0 for no limit.
  TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int textLimit = 0,
        TModule* module = nullptr);
  TEdit(TWindow* parent, int resourceId, int textLimit = 0, TModule* module = nullptr);

  void SetTextLimit(int textLimit);
  // The selection as character positions; both the caret when none.
  void GetSelection(int& start, int& end) const;
  // end -1: to the end of the text; start == end puts the caret there.
  void SetSelection(int start, int end);
  // Replaces the selection with text (Windows-1252).
  void Insert(const char* text);

 protected:
  TWidgetPeer* MakePeer() override;
};
