#pragma once
// The host's dialog of one kind (1 Open, 2 Save As, 3 New), offering the
// operations of a button mask, for the program's Test Dialog. It lives in a
// library of its own, vmtestdlg.so, which vmappint loads only when the process
// already runs Qt: so binding the host never drags Qt into a process.
#include <cstdint>

#include "host_export.h"

// Shows the dialog modally and returns the mask value of the operation chosen,
// 0 when it was closed. Returns 0 at once, showing nothing, for an unknown
// kind or when the process has no QApplication.
VM_EXPORT std::uint16_t ShowTestDialog(std::uint16_t kind, std::uint16_t mask);
