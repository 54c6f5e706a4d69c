#pragma once
// A push button in a gadget window, showing a glyph from a bitmap resource of
// the window's module. Pressing it with the mouse and letting go over it
// activates it: it latches as its type says and posts its command to the
// frame (the gadget window's parent).
#include <memory>
#include <string>

#include "platform/gadgets/gadget.h"
#include "platform/gadgets/glyph_images.h"

class TBitmap;

class TButtonGadget : public TGadget {
 public:
  enum class TType { Command, Exclusive, NonExclusive };
  enum class TState { Up, Down, Indeterminate };
  enum class TShadowStyle { SingleShadow = 1, DoubleShadow = 2 };

  TButtonGadget(int glyphResId, int id, TType type = TType::Command, bool enabled = false,
                TState state = TState::Up, bool repeat = false);
  ~TButtonGadget() override;

  TType GetButtonType() const { return type_; }
  TState GetButtonState() const { return state_; }
  // Latching an exclusive button down pops up the exclusive buttons next to
  // it in the row (the unbroken run of exclusive buttons it belongs to). A
  // screen reader hears the button checked or not.
  void SetButtonState(TState newState);
  // A screen reader's press: as the user's click, when enabled.
  void PressByUser();
  // The caption a button shows, "&" before its mnemonic; none by default.
  virtual std::string GetCaption() const { return {}; }
  // True while the mouse button that went down on the gadget is held and the
  // mouse is over it.
  bool IsPressed() const { return pressed_; }

  void SetNotchCorners(bool notch = true) { notchCorners_ = notch; }
  bool GetNotchCorners() const { return notchCorners_; }
  void SetShadowStyle(TShadowStyle style);
  TShadowStyle GetShadowStyle() const { return shadowStyle_; }
  void SetAntialiasEdges(bool antialias = true) { antialiasEdges_ = antialias; }
  bool GetAntialiasEdges() const { return antialiasEdges_; }

  // The glyph and its derived images, made on first use from the window's
  // module in the current system colours. A missing bitmap gives a glyph of
  // size 0 and no images.
  int GetGlyphResId() const { return glyphResId_; }
  TSize GetGlyphSize();
  // Top left of the glyph that centres it in the inner rectangle, in the
  // gadget's own coordinates.
  TPoint GetGlyphOrigin();
  // The image the button shows now: disabled when disabled, else
  // indeterminate when latched so, else latched down when down and not
  // pressed, else normal. Null without a glyph.
  TBitmap* GetGlyphImage();

  // The glyph plus borders and margins.
  TSize GetDesiredSize() override;
  void SetEnabled(bool enabled) override;
  void Paint(TDC& dc) override;

  void MouseMove(unsigned modKeys, const TPoint& point) override;
  void MouseLeave(unsigned modKeys, const TPoint& point) override;
  void LButtonDown(unsigned modKeys, const TPoint& point) override;
  void LButtonUp(unsigned modKeys, const TPoint& point) override;

  // Routes an enabler for the button's command: its Enable sets the enabled
  // flag, its SetCheck (unchecked, checked, indeterminate) the latched state.
  // A command nobody handles leaves the button disabled.
  void CommandEnable() override;
  void SysColorChange() override;

 protected:
  // Latches as the type says (exclusive: down; non-exclusive: toggles) and
  // posts the command to the frame.
  virtual void Activate();
  // Copies the image GetGlyphImage chooses to at (its top left).
  void PaintGlyphImage(TDC& dc, const TPoint& at);

 private:
  void SetPressed(bool newPressed);
  void PopUpExclusiveNeighbours();
  TGlyphImages* Images();

  int glyphResId_ = 0;
  TType type_ = TType::Command;
  TState state_ = TState::Up;
  bool pressed_ = false;
  bool notchCorners_ = true;
  TShadowStyle shadowStyle_ = TShadowStyle::DoubleShadow;
  bool antialiasEdges_ = true;
  bool glyphLoaded_ = false;
  std::unique_ptr<TGlyphImages> images_;
};
