#pragma once
// What a page tells of the user's work on it, and asks of whoever keeps the
// history of the changes (the shell's change tracker): the page base calls
// it, so no page does so by hand.
class vmCfgWindow;

class vmPageChanges {
 public:
  virtual ~vmPageChanges() = default;

  // The user acted on control of page (typing: typed into it); the
  // controls stand as the user left them.
  virtual void ControlChanged(vmCfgWindow& page, int control, bool typing) = 0;
  // The page's controls show its settings now (filled from them): before
  // this, the user cannot change them.
  virtual void PageFilled(vmCfgWindow& page) = 0;
  // The keyboard left control: typing there again starts a step of its own.
  virtual void ControlLeft(vmCfgWindow& page, int control) = 0;
  // Reset to Default of the setting control shows, and whether it would
  // change anything.
  virtual bool CanReset(const vmCfgWindow& page, int control) const = 0;
  virtual void Reset(vmCfgWindow& page, int control) = 0;
  // Reset Page to Defaults, and whether it would change anything.
  virtual bool CanResetPage(const vmCfgWindow& page) const = 0;
  virtual void ResetPage(vmCfgWindow& page) = 0;
};
