#include "title/vm_static.h"

#include "title/editor_colors.h"

vmStatic::vmStatic(TWindow* parent, int resourceId, int textLimit) : TStatic(parent, resourceId, textLimit) {
  SetBkgndColor(kEditorGrey);
}

vmStatic::vmStatic(TWindow* parent, int id, const char* text, const TRect& place, int textLimit)
    : TStatic(parent, id, text, place.left, place.top, place.Width(), place.Height(), textLimit) {
  SetBkgndColor(kEditorGrey);
}
