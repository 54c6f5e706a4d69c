#pragma once
// The main frame's button bars: the control bar of icon buttons along the top
// and the page tool box along the bottom. Make* builds a bar with the frame
// as parent; Build* also inserts it at its edge of the frame.
class TControlBar;
class TDecoratedFrame;
class TWindow;
class vmFocusToolBox;

// Open, Save | Copy, Cut, Paste | Exit | Help contents: icon-only buttons
// whose glyphs carry their command numbers, initially disabled.
TControlBar* MakeControlBar(TWindow* frame);
void BuildControlBar(TDecoratedFrame& frame);

// One exclusive button per page, seven to a row, captioned with the host's
// page names; all start up and disabled.
vmFocusToolBox* MakeToolBox(TWindow* frame);
void BuildToolBox(TDecoratedFrame& frame);
