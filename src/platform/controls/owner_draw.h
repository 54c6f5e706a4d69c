#pragma once
// Controls their parent draws: an owner-drawn button (BS_OWNERDRAW) and an
// owner-drawn list box (LBS_OWNERDRAWFIXED). The parent gets WM_DRAWITEM
// with lParam pointing to a TDrawItemStruct for each item to paint, and for
// the list box, once when it is created, WM_MEASUREITEM with lParam
// pointing to a TMeasureItemStruct, whose itemHeight it may change (every
// line of a fixed list is as high). Both are valid during the message.
#include <cstdint>

#include "platform/base/geometry.h"

class TDC;
class TWindow;

struct TDrawItemStruct {
  unsigned CtlType = 0;     // ODT_BUTTON, ODT_LISTBOX
  unsigned CtlID = 0;
  unsigned itemID = 0;      // a list box's line
  unsigned itemAction = 0;  // ODA_DRAWENTIRE
  unsigned itemState = 0;   // ODS_SELECTED, ODS_DISABLED, ODS_FOCUS
  TWindow* hwndItem = nullptr;
  TDC* hDC = nullptr;
  TRect rcItem;
  std::intptr_t itemData = 0;  // a list box line's item data
};

struct TMeasureItemStruct {
  unsigned CtlType = 0;  // ODT_LISTBOX
  unsigned CtlID = 0;
  unsigned itemID = 0;
  unsigned itemWidth = 0;
  unsigned itemHeight = 0;  // the height of a line of the list's font until changed
  std::intptr_t itemData = 0;
};
