#pragma once
// A field code of a template box: a grey, embossed, non-editable item that
// shows the field's display name, centred, in the box's font. It is as wide
// as its number of characters (the name's length, 10 for an empty name)
// times the font's widest character, plus its borders, and no higher than
// its box.
#include <memory>

#include "platform/gadgets/text_gadget.h"
#include "title/editor_item_data.h"

class vmCodeEditBox;

class vmEditorCode : public TTextGadget {
 public:
  vmEditorCode(vmCodeEditBox& box, const vmString& code, const vmString& name);

  TSize GetDesiredSize() override;
  // PaintAt(dc, 0, 0, clip on) and PaintBorderAt(dc, 0, 0): the drag image
  // is painted through Paint too.
  void Paint(TDC& dc) override;
  void PaintBorder(TDC& dc) override;
  // The item drawn with its top left corner at (x, y): light grey, the
  // border, the name on light grey in the button-text colour.
  virtual void PaintAt(TDC& dc, int x, int y, bool clip);
  virtual void PaintBorderAt(TDC& dc, int x, int y);

  const vmString& Code() const { return data->code; }
  const vmString& Name() const { return data->name; }

  std::unique_ptr<vmCodeData> data;
  vmCodeEditBox* box;
};
