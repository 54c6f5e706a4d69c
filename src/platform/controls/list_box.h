#pragma once
// A single-selection list box. With LBS_SORT new strings are placed in
// order: letter case ignored, or the order the program gives
// (SetSortOrder). LBN_SELCHANGE (LBS_NOTIFY) goes to the parent
// only when the user changes the selection, by click or key, never when the
// program does; LBN_DBLCLK on a double click. Strings are Windows-1252.
// Operations on a list box whose window does not exist answer LB_ERR.
//
// LBS_OWNERDRAWFIXED: the parent draws each line (WM_DRAWITEM, ODT_LISTBOX,
// platform/controls/owner_draw.h) and says once, when the list is created,
// how high every line is (WM_MEASUREITEM). The strings stay the lines'
// texts, as a screen reader reads them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/control.h"

class TListBox : public TControl {
 public:
  // Negative when a comes before b, 0 when they sort alike; strings as their
  // Windows-1252 bytes.
  using TSortOrder = int (*)(std::string_view a, std::string_view b);

  TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
  TListBox(TWindow* parent, int resourceId, TModule* module = nullptr);

  // The order in which AddString places strings under LBS_SORT; null: the
  // toolkit's, letter case ignored. Strings added before keep their places.
  void SetSortOrder(TSortOrder order) { sortOrder_ = order; }
  // The index given to the string.
  int AddString(const char* text);
  // index -1 appends; no sorting.
  int InsertString(const char* text, int index);
  // Appends the strings in their order, no sorting, as one change of the
  // list however many there are (a list of many thousand lines fills at
  // once), with data the lines' item data where given (one per string). The
  // index given to the first.
  int AddStrings(std::vector<std::string> texts, const std::vector<std::intptr_t>& data = {});
  // The number of strings left.
  int DeleteString(int index);
  void ClearList();
  int GetCount() const;
  // Copies at most size - 1 characters and a NUL; the length copied, LB_ERR
  // for a bad index.
  int GetString(char* buffer, int index, int size) const;
  std::string GetString(int index) const;
  int SetItemData(int index, std::intptr_t data);
  // LB_ERR for a bad index.
  std::intptr_t GetItemData(int index) const;
  // The next string after startIndex (-1: from the first) equal to text,
  // letter case ignored, wrapping around; LB_ERR when none.
  int FindExactString(const char* text, int startIndex) const;
  int GetSelIndex() const;
  // -1 clears the selection. Sends no notification.
  int SetSelIndex(int index);
  // How wide the lines are, in pixels: with WS_HSCROLL a scroll bar shows
  // when the list is narrower. 0 (the start) lets it show none.
  void SetHorizontalExtent(int width);
  int GetHorizontalExtent() const { return horizontalExtent_; }
  // The height of a line; LB_ERR before the window exists.
  int GetItemHeight() const;

 protected:
  TWidgetPeer* MakePeer() override;

 private:
  TSortOrder sortOrder_ = nullptr;
  int horizontalExtent_ = 0;
};
