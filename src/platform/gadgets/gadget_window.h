#pragma once
// A window that lays out a row of gadgets and shares its mouse and painting
// with them. The window owns the gadgets in its row and deletes those still
// in it when it is destroyed.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gadgets/gadget.h"
#include "platform/base/geometry.h"
#include "platform/window/window.h"

class TMessageBar;
class TModule;

class TGadgetWindow : public TWindow {
 public:
  enum class TDirection { Horizontal, Vertical };
  // Insertion with a sibling: after it for After, before it otherwise.
  // Without one: at the end for After, at the front otherwise.
  enum class TPlacement { Before = 0, After = 1 };
  // EnterHints: the hint of a gadget shows as soon as the mouse enters it;
  // PressHints: while the mouse button is held on it.
  enum class THintMode { NoHints, PressHints, EnterHints };

  // font: the gadgets' text font, a 10-point TGadgetWindowFont when null.
  TGadgetWindow(TWindow* parent = nullptr, TDirection direction = TDirection::Horizontal,
                const TFont* font = nullptr, TModule* module = nullptr);
  ~TGadgetWindow() override;

  // The row. Insert takes ownership of gadget (which must be in no row) and
  // lays the row out again; it refuses (false, ownership stays with the
  // caller) a gadget already in a row and a sibling that is not in this row.
  // Remove hands the gadget back to the caller without deleting it; null
  // when it is not in this row.
  bool Insert(TGadget& gadget, TPlacement placement = TPlacement::After, TGadget* sibling = nullptr);
  TGadget* Remove(TGadget& gadget);
  TGadget* FirstGadget() const { return gadgets_; }
  TGadget* NextGadget(const TGadget& gadget) const { return gadget.NextGadget(); }
  TGadget* LastGadget() const;
  int GadgetCount() const;
  // The gadget whose bounds hold point (client coordinates), or null.
  TGadget* GadgetFromPoint(const TPoint& point) const;
  TGadget* GadgetWithId(int id) const;

  // Places every gadget again and repaints what moved.
  virtual void LayoutSession();
  // A gadget's wanted size changed; the row is laid out again.
  virtual void GadgetChangedSize(TGadget& gadget);

  TDirection GetDirection() const { return direction_; }
  void SetMargins(const TGadget::TMargins& newMargins);
  const TGadget::TMargins& GetMargins() const { return margins_; }
  // Client area less the margins.
  TRect GetInnerRect() const;
  // The size that holds every gadget with the margins.
  virtual TSize GetDesiredSize();
  // What a frame gives the window when it lies along an edge as wide as
  // width: that width and the desired height.
  TSize GetPreferredSize(int width);

  const TFont& GetFont() const { return font_; }
  // Metrics of the font; tmMaxCharWidth is the widest of its 8-bit
  // characters.
  TTextMetric GetFontMetrics() const;
  TSize GetTextExtent(std::string_view text) const;

  // Hints. A frame sets the message bar that shows them; without one
  // SetHintCommand does nothing.
  void SetHintMode(THintMode mode) { hintMode_ = mode; }
  THintMode GetHintMode() const { return hintMode_; }
  void SetHintTarget(TMessageBar* bar) { hintTarget_ = bar; }
  TMessageBar* GetHintTarget() const { return hintTarget_; }
  // Shows the hint of command id: the module's string resource id, at most
  // 127 characters (empty when there is none), given to the hint target's
  // SetHintText. An id of 0 or less clears the hint.
  virtual void SetHintCommand(int id);
  // The hint of command id as SetHintCommand shows it; empty when none.
  std::string GetHintText(int id) const;
  // Tool tips: with the mouse at rest on a gadget, a tip shows its tool tip
  // text. Off until enabled.
  void EnableTooltip(bool enable);
  bool HasTooltips() const { return tooltips_; }
  // The tip of the gadget of command id: what the hint target shows as its
  // hint (the status bar's text for it), empty for none, then no tip shows.
  // Windows-1252.
  virtual std::string GetTooltipText(int id);

  // The name of command id for screen readers: what the namer says (the
  // frame part's namer reads the menu item of that command), empty without
  // one. Windows-1252, no "&".
  using TCommandNamer = std::string (*)(const TWindow& from, int id);
  static void SetCommandNamer(TCommandNamer namer);
  std::string GetCommandName(int id) const;
  // What a screen reader calls the bar ("Pages"); empty for none.
  void SetAccessibleName(std::string name) { accessibleName_ = std::move(name); }
  const std::string& GetAccessibleName() const { return accessibleName_; }

  // Mouse capture on behalf of a gadget: while set, every mouse message goes
  // to that gadget.
  void GadgetSetCapture(TGadget& gadget);
  void GadgetReleaseCapture(TGadget& gadget);
  TGadget* GadgetGetCapture() const { return captureGadget_; }

  // Command enabling of the gadgets, also run at idle.
  void EnableGadgets();
  // Posts WM_COMMAND for id to the frame (the parent), or to this window
  // when it has none.
  void PostCommand(int id);

  void InvalidateGadget(const TGadget& gadget);
  // Paints the background (the window's background colour, the button face
  // unless set) and every gadget in update into dc (client coordinates).
  // WM_PAINT comes here; tests render through it.
  void PaintGadgets(TDC& dc, const TRect& update);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  void SetupWindow() override;
  bool IdleAction(long idleCount) override;

  // Gives every gadget its bounds; the tool box lays out a grid instead.
  virtual void LayoutGadgets();

  int spacing = 0;  // pixels between neighbours in the row

 private:
  void LayoutRow();
  void MouseMoved(unsigned modKeys, const TPoint& point);
  void ButtonDown(unsigned modKeys, const TPoint& point);
  void ButtonUp(unsigned modKeys, const TPoint& point);
  void ChangeGadgetAtMouse(TGadget* gadget, unsigned modKeys, const TPoint& point);
  void CancelMouse();
  void SysColorChanged();
  TRect LayoutArea() const;
  TTextMetric MeasureFont() const;

  TGadget* gadgets_ = nullptr;
  TDirection direction_ = TDirection::Horizontal;
  TGadget::TMargins margins_{};
  TFont font_;
  mutable std::optional<TTextMetric> fontMetrics_;  // measured on first use
  THintMode hintMode_ = THintMode::NoHints;
  bool tooltips_ = false;
  TMessageBar* hintTarget_ = nullptr;
  TGadget* captureGadget_ = nullptr;
  TGadget* atMouse_ = nullptr;
  bool trackingMouse_ = false;
  std::string accessibleName_;
};
