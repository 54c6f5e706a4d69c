#pragma once
// Private to the platform layer: the keyboard's toggles. Caps Lock, Num Lock
// and Scroll Lock are read from the display (its keyboard extension) when
// asked; overtype is kept here, turned by the Insert key in the edits.
#include <functional>
#include <optional>

class TKeyLocks {
 public:
  static TKeyLocks& Instance();

  // VK_CAPITAL, VK_NUMLOCK, VK_SCROLL: the lock as the keyboard shows it;
  // VK_INSERT: overtype. nullopt for a state this display cannot tell, and
  // for every other key.
  std::optional<bool> State(int virtualKey) const;
  void ToggleOvertype() { overtype_ = !overtype_; }

  // Where the three locks are read from instead of the display (tests);
  // an empty reader reads the display again.
  using TReader = std::function<std::optional<bool>(int virtualKey)>;
  void SetReader(TReader reader) { reader_ = std::move(reader); }

 private:
  std::optional<bool> FromDisplay(int virtualKey) const;

  bool overtype_ = false;
  TReader reader_;
};
