#pragma once
// Files dropped on a window. A window given WS_EX_ACCEPTFILES (DragAcceptFiles)
// takes a drag of local files from any program, over itself or any child
// that does not take the drag itself, and is posted WM_DROPFILES with an
// HDROP once they are dropped; its handler reads the files' names and lets
// the handle go with DragFinish. A window's default handling of
// WM_DROPFILES lets it go. Names are the system's (UTF-8) bytes.
#include <cstdint>
#include <string>

struct TDropData;
using HDROP = TDropData*;

// The number of files with index 0xFFFFFFFF; else the length of the name of
// file index (without a NUL), copying at most size - 1 of its characters and
// a NUL into buffer (nothing for a null buffer); 0 for a bad handle or index.
unsigned DragQueryFile(HDROP drop, unsigned index, char* buffer, unsigned size);
// The whole name of file index; empty for a bad handle or index.
std::string DragQueryFile(HDROP drop, unsigned index);
// Lets the handle go; a handle let go already, or null, does nothing.
void DragFinish(HDROP drop);
