/*
 * Swaps the child style for popup and sets the editor's grey background.
 */
#include "title/popup_static.h"

#include "title/editor_colors.h"

vmPopupStatic::vmPopupStatic(TWindow* parent, int resourceId, int textLimit)
    : TStatic(parent, resourceId, textLimit) {
  Attr.Style = (Attr.Style & ~WS_CHILD) | WS_POPUP;
  SetBkgndColor(kEditorGrey);
}
