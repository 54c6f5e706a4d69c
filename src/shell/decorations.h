#pragma once
// The main frame's button bars: the control bar of icon buttons along the top
// and the page tool box along the bottom. Make* builds a bar with the frame
// as parent; Build* also inserts it at its edge of the frame.
class TControlBar;
class TDecoratedFrame;
class TToolBox;
class TWindow;

// Open, Save | Copy, Cut, Paste | Exit | Help contents: icon-only buttons
// whose glyphs carry their command numbers, initially disabled.
TControlBar* MakeControlBar(TWindow* frame);
void BuildControlBar(TDecoratedFrame& frame);

// One exclusive button per row of the page table, all in one row, captioned
// with the host's page names; all start up and disabled.
TToolBox* MakeToolBox(TWindow* frame);
void BuildToolBox(TDecoratedFrame& frame);

// The tool box shows the page in front: command's button pressed in, the
// other page buttons up. For the ways a page comes to the front besides a
// click on its button: a load, Ctrl+PgDn and Ctrl+PgUp. (A page chosen from
// the menu leaves the buttons as they are.)
void PressPageButton(TDecoratedFrame& frame, int command);

// The tool box's button of command carries the mark of a page with changes
// that are not saved; a screen reader reads "changed" in its description.
void MarkPageButton(TDecoratedFrame& frame, int command, bool marked);
