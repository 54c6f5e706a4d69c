/*
 * Ends a failed lookup with false; runs a found row, else gives 0.
 */
#include "platform/base/event_handler.h"

bool TEventHandler::Find(TEventInfo&) { return false; }

LRESULT TEventHandler::Dispatch(const TEventInfo& info, WPARAM w, LPARAM l) {
  return info.invoke ? info.invoke(*this, info.row, w, l) : 0;
}
