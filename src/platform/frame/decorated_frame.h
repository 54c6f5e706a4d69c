#pragma once
// A frame with decorations (control bars, tool boxes, status bars) along the
// top and bottom edges of its client area, and its client window filling what
// they leave.
//
// Top decorations stack downward from the menu bar in the order inserted.
// Each new bottom decoration goes between the client and the bottom ones
// inserted before it: insert the status bar first and then a tool box, and
// the tool box lies directly below the client, the status bar at the edge.
// Every decoration is as wide as the frame; a gadget window is as high as it
// wants to be for that width (TGadgetWindow::GetPreferredSize), any other
// window keeps its height. Hidden decorations take no room. The layout runs
// on every size change, on Insert and when the window is set up.
//
// Hints: the frame has one hint target, the TMessageBar that shows hints (a
// TMessageBar inserted at the bottom becomes it, unless one was set with
// SetHintTarget). Every gadget window among the decorations shows its hints
// there too. With menu selection tracking on, a highlighted command item shows
// the string resource whose number is its command (at most 127 characters,
// empty when there is none); a popup or separator shows an empty hint, and
// closing the menu lets the hint go (SetHintText(nullptr)).
//
// The frame paints only the system's button-face colour where no decoration
// or client lies.
#include <vector>

#include "platform/frame/frame_window.h"

class TMessageBar;

class TDecoratedFrame : public TFrameWindow {
 public:
  enum class TLocation { Top, Bottom };
  static constexpr TLocation Top = TLocation::Top;
  static constexpr TLocation Bottom = TLocation::Bottom;

  TDecoratedFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection = false,
                  TModule* module = nullptr);

  // decoration: a window whose parent is this frame (one made without a
  // parent is taken as a child, as the client is). Inserting the same window
  // again moves it to its new place.
  void Insert(TWindow& decoration, TLocation location = Top);
  // Top decorations from the menu bar down; bottom ones from the edge up.
  const std::vector<TWindow*>& GetTopDecorations() const { return top_; }
  const std::vector<TWindow*>& GetBottomDecorations() const { return bottom_; }

  void SetHintTarget(TMessageBar* bar);
  TMessageBar* GetHintTarget() const { return hintTarget_; }

  void Layout() override;

  // The underlined letters of the decorations' buttons (the tool box's page
  // names) act with Alt where nothing else takes them: no control of the
  // window with the focus, or of the windows around it, and no title of the
  // menu bar carries the letter. True when caption's letter is so free.
  bool DecorationTakesMnemonicOf(const std::string& caption) const;
  bool PreProcessMnemonic(TWindow* from, char ch, bool alt) override;

 protected:
  void EvMenuSelect(int item, unsigned flags, HMENU menuHandle) override;

 private:
  int DecorationHeight(TWindow& decoration, int width) const;
  void Remove(TWindow& decoration);
  void ShareHintTarget(TMessageBar* previous);

  std::vector<TWindow*> top_;
  std::vector<TWindow*> bottom_;  // from the edge inward
  TMessageBar* hintTarget_ = nullptr;
  bool hintTargetSet_ = false;
  bool trackMenuSelection_ = false;
};
