#pragma once
// A message bar with keyboard mode indicators at its right end. Each
// indicator is a text gadget as wide as its label that shows the label while
// the mode is on. The labels are the parts of string resource 32530 of the
// module, "EXT|CAPS|NUM|SCRL|OVR|REC" in the order of TModeIndicator.
//
// Caps Lock, Num Lock, Scroll Lock and Overtype follow the keyboard's
// toggles (GetKeyToggle) at idle time; one whose state this display cannot
// tell gets no gadget, so the message area has the room. The program sets
// Extend Selection and Recording Macro itself.
#include "platform/gadgets/message_bar.h"

class TTextGadget;

class TStatusBar : public TMessageBar {
 public:
  enum TModeIndicator : unsigned {
    ExtendSelection = 1,
    CapsLock = 2,
    NumLock = 4,
    ScrollLock = 8,
    Overtype = 16,
    RecordingMacro = 32,
  };
  static constexpr int IDS_MODES = 32530;
  // Gadget ids of the indicators: IDG_STATUS_EXT + the indicator's index.
  static constexpr int IDG_STATUS_EXT = 1;

  // borderStyle: the border of the message area and of every indicator.
  // modeIndicators: the indicators to show, a set of TModeIndicator bits.
  explicit TStatusBar(TWindow* parent = nullptr, TGadget::TBorderStyle borderStyle = TGadget::TBorderStyle::Recessed,
                      unsigned modeIndicators = 0, const TFont* font = nullptr, TModule* module = nullptr);

  // False for an indicator the bar does not show.
  bool GetModeIndicator(TModeIndicator indicator) const;
  void SetModeIndicator(TModeIndicator indicator, bool on);
  void ToggleModeIndicator(TModeIndicator indicator);
  // The label of an indicator, whether shown or not.
  const char* GetModeLabel(TModeIndicator indicator) const;
  // Null for an indicator the bar does not show.
  TTextGadget* GetModeGadget(TModeIndicator indicator) const;

 protected:
  bool IdleAction(long idleCount) override;

 private:
  static constexpr int kModeCount = 6;
  static int IndexOf(TModeIndicator indicator);
  void LoadModeLabels();
  void AddModeGadgets(TGadget::TBorderStyle borderStyle);

  unsigned modeIndicators_ = 0;
  unsigned modesOn_ = 0;
  std::string labels_[kModeCount];
};
