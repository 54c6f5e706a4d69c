#pragma once
// A single-selection list box. With LBS_SORT new strings are placed in
// order: letter case ignored, or the order the program gives
// (SetSortOrder). LBN_SELCHANGE (LBS_NOTIFY) goes to the parent
// only when the user changes the selection, by click or key, never when the
// program does; LBN_DBLCLK on a double click. Strings are Windows-1252.
// Operations on a list box whose window does not exist answer LB_ERR.
#include <cstdint>
#include <string>
#include <string_view>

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

 protected:
  TWidgetPeer* MakePeer() override;

 private:
  TSortOrder sortOrder_ = nullptr;
};
