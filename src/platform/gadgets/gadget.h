#pragma once
// One item of a gadget window's row: a rectangle that paints itself inside
// the window and reacts to the mouse. The window owns its gadgets; deleting a
// gadget takes it out of its window's row first.
#include <string>
#include <utility>

#include "platform/base/geometry.h"

class TDC;
class TGadgetWindow;

class TGadget {
 public:
  enum class TBorderStyle { None, Plain, Raised, Recessed, Embossed };
  struct TBorders {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  struct TMargins {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
  };

  explicit TGadget(int id = 0, TBorderStyle borderStyle = TBorderStyle::None);
  virtual ~TGadget();
  TGadget(const TGadget&) = delete;
  TGadget& operator=(const TGadget&) = delete;

  int GetId() const { return id_; }
  TGadgetWindow* GetGadgetWindow() const { return window_; }
  TGadget* NextGadget() const { return next_; }

  // Bounds are in the window's client coordinates; the inner rectangle is in
  // the gadget's own (0, 0 at its top left): bounds less borders and margins.
  const TRect& GetBounds() const { return Bounds; }
  TRect GetInnerRect() const;
  virtual void SetBounds(const TRect& bounds);

  // The size the layout gives the gadget. A shrink-wrapped dimension follows
  // the content; the other keeps the size last set with SetSize.
  virtual TSize GetDesiredSize();
  void SetSize(const TSize& size);
  void SetShrinkWrap(bool width, bool height);
  // A horizontal row gives a wide-as-possible gadget the width left over.
  void SetWideAsPossible(bool wide) { wideAsPossible_ = wide; }
  bool GetWideAsPossible() const { return wideAsPossible_; }

  // Border widths follow the style: one system border for plain, raised and
  // recessed, 3 pixels for embossed, none for none.
  void SetBorderStyle(TBorderStyle style);
  TBorderStyle GetBorderStyle() const { return borderStyle_; }
  void SetBorders(const TBorders& borders);
  const TBorders& GetBorders() const { return borders_; }
  void SetMargins(const TMargins& margins);
  const TMargins& GetMargins() const { return margins_; }

  // What a screen reader reads of the gadget after its hint ("changed");
  // empty: nothing more.
  void SetAccessibleNote(std::string note) { accessibleNote_ = std::move(note); }
  const std::string& GetAccessibleNote() const { return accessibleNote_; }

  bool GetEnabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  // point in the gadget's own coordinates
  virtual bool PtIn(const TPoint& point) const;
  void Invalidate();

  // Drawing, in the gadget's own coordinates.
  virtual void Paint(TDC& dc);
  virtual void PaintBorder(TDC& dc);

  // Mouse, points in the gadget's own coordinates. The window sends
  // LButtonDown only to an enabled gadget.
  virtual void MouseEnter(unsigned modKeys, const TPoint& point);
  virtual void MouseMove(unsigned modKeys, const TPoint& point);
  virtual void MouseLeave(unsigned modKeys, const TPoint& point);
  virtual void LButtonDown(unsigned modKeys, const TPoint& point);
  virtual void LButtonUp(unsigned modKeys, const TPoint& point);

  // Asked at idle to bring the enabled state up to date with the command
  // routing; the base gadget has no command.
  virtual void CommandEnable();
  virtual void SysColorChange();

 protected:
  // Called after the gadget joins a window's row and before it leaves it.
  virtual void Inserted();
  virtual void Removed();

  TRect Bounds{};

 private:
  friend class TGadgetWindow;

  int id_ = 0;
  TBorderStyle borderStyle_ = TBorderStyle::None;
  TBorders borders_{};
  TMargins margins_{};
  bool enabled_ = true;
  bool shrinkWrapWidth_ = true;
  bool shrinkWrapHeight_ = true;
  bool wideAsPossible_ = false;
  std::string accessibleNote_;
  TGadgetWindow* window_ = nullptr;
  TGadget* next_ = nullptr;
};
