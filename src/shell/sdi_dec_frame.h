#pragma once
// The main frame: a decorated frame whose menu is translated into the host's
// texts when the window is created, that can be made no smaller than
// 400 x 415, nor narrower than its page tool box's buttons need (placed
// smaller, it opens at that size), and that remembers where it lay when it
// goes.
#include <memory>

#include "platform/frame/decorated_frame.h"

class vmMenu;
class vmUserPreferences;

class SDIDecFrame : public TDecoratedFrame {
 public:
  static constexpr int kMinTrackWidth = 400;
  static constexpr int kMinTrackHeight = 415;

  SDIDecFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection = false,
              TModule* module = nullptr);
  ~SDIDecFrame() override;

  bool Find(TEventInfo& info) override;
  LRESULT DefWindowProc(UINT msg, WPARAM w, LPARAM l) override;

  LRESULT EvCreate(WPARAM w, LPARAM l);
  // Remembers where the window lies in the store set, before it goes.
  LRESULT EvDestroy(WPARAM w, LPARAM l);
  void RememberPlacementIn(vmUserPreferences* store) { placementStore = store; }
  // The narrowest the frame may be: 400 pixels, or wider where the tool
  // box's buttons would be cut off.
  int MinTrackWidth();

  // Made around the frame's own menu handle at window creation; null before.
  std::unique_ptr<vmMenu> translatedMenu;

 private:
  vmUserPreferences* placementStore = nullptr;
};
