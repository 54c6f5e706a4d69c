#pragma once
// Base of every object that has a response table: windows and the
// application. A response table is looked up through the virtual Find, which
// checks the class's own rows and then its base's, so a derived class's row
// wins over its base's for the same event.
#include <cstdint>

#include "platform/base/window_constants.h"

class TCommandEnabler;
class TEventHandler;

// What is being looked up, and, once Find has answered true, how to run the
// row that answered.
struct TEventInfo {
  enum class Kind {
    Message,   // any message by number (WM_SIZE, WM_PAINT, ...)
    Command,   // WM_COMMAND from a menu, accelerator, gadget or a button click
    Notify,    // WM_COMMAND with a control's notification code
    Enabler,   // command enabling: is the command id enabled?
  };

  static TEventInfo ForMessage(UINT msg) { return {Kind::Message, msg, 0, 0}; }
  static TEventInfo ForCommand(int id) { return {Kind::Command, WM_COMMAND, id, 0}; }
  static TEventInfo ForNotify(int id, unsigned code) { return {Kind::Notify, WM_COMMAND, id, code}; }
  static TEventInfo ForEnabler(int id) { return {Kind::Enabler, WM_COMMAND, id, 0}; }

  Kind kind = Kind::Message;
  UINT msg = 0;
  int id = 0;
  unsigned code = 0;

  // Filled by a successful Find.
  const void* row = nullptr;
  LRESULT (*invoke)(TEventHandler& target, const void* row, WPARAM w, LPARAM l) = nullptr;
};

class TEventHandler {
 public:
  virtual ~TEventHandler() = default;

  // Looks the event up in the class's response table, then in its base's.
  // The base answers false: it has no rows.
  virtual bool Find(TEventInfo& info);

  // Runs the row that Find found. For enablers, l carries the
  // TCommandEnabler*.
  LRESULT Dispatch(const TEventInfo& info, WPARAM w, LPARAM l);
};
