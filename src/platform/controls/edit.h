#pragma once
// A single-line edit. EN_CHANGE goes to the parent on every change of the
// text, the program's own SetText included; EN_SETFOCUS and EN_KILLFOCUS
// when it gains and loses the focus. Typing, pasting or Insert beyond the
// text limit is refused, as is a character that Windows-1252 cannot hold or
// that the edit was told to refuse; the program's SetText is never cut to the
// limit nor stripped of refused characters. An edit without WS_BORDER draws
// its text from its left edge. Insert turns overtype on and off
// (GetKeyToggle(VK_INSERT)), for every edit: while it is on, a typed
// character replaces the one after the caret.
#include <string>
#include <string_view>

#include "platform/controls/static.h"

class TEdit : public TStatic {
 public:
  // textLimit: the longest text the user may type; 0 for no limit.
  TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int textLimit = 0,
        TModule* module = nullptr);
  TEdit(TWindow* parent, int resourceId, int textLimit = 0, TModule* module = nullptr);

  void SetTextLimit(int textLimit);
  // Characters (Windows-1252) that the user may not type, paste or Insert;
  // a change that would add one is refused whole. Empty refuses none.
  void SetRefusedCharacters(std::string_view characters);
  // The selection as character positions; both the caret when none.
  void GetSelection(int& start, int& end) const;
  // end -1: to the end of the text; start == end puts the caret there.
  void SetSelection(int start, int end);
  // Replaces the selection with text (Windows-1252).
  void Insert(const char* text);
  // The size of text in the edit's own font, as the edit lays it out: its
  // width and the font's cell height. 0 x 0 while the edit has no window.
  TSize GetTextExtent(std::string_view text) const;

 protected:
  TWidgetPeer* MakePeer() override;

 private:
  std::string refused_;
};
