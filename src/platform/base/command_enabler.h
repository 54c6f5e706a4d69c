#pragma once
// Asks whether a command is enabled (and checked) right now. The menu and the
// gadgets make one per command and route it like the command itself; the
// first enabler in the chain answers. A command that nobody enables and
// nobody handles stays disabled.
class TCommandEnabler {
 public:
  explicit TCommandEnabler(int id) : id_(id) {}
  virtual ~TCommandEnabler() = default;

  int GetId() const { return id_; }

  virtual void Enable(bool enable = true) { enabled_ = enable; }
  // 0 unchecked, 1 checked, 2 indeterminate (as button states).
  virtual void SetCheck(int state) { check_ = state; }
  // The text a menu item shows for the command now ("&Undo Worklist\tCtrl+Z");
  // what else asks for the command (a gadget) has no text and ignores it.
  virtual void SetText(const char* /*text*/) {}

  bool IsEnabled() const { return enabled_; }
  int GetCheck() const { return check_; }
  // True once the routing found an enabler or a handler of the command.
  bool WasHandled() const { return handled_; }
  void MarkHandled() { handled_ = true; }

 private:
  int id_;
  bool enabled_ = false;
  bool handled_ = false;
  int check_ = 0;
};
