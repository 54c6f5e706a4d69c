#pragma once
// The forms in which the program's resources are written as data (dialog
// templates, menus, string table, accelerators, bitmaps, cursors, icons).
// The program's resource folder fills a TResourceSet; TModule serves it.
#include <cstdint>
#include <span>
#include <string_view>

// One control of a dialog template. Positions and sizes are in dialog units.
// className is one of "button", "edit", "static", "listbox", "BorShade",
// "BorStatic"; the style carries the kind (BS_..., ES_..., SS_..., LBS_...)
// together with WS_... bits.
struct TDialogItemTemplate {
  int id;
  const char* className;
  const char* text;
  int x, y, cx, cy;
  std::uint32_t style;
};

struct TDialogTemplate {
  int id;
  const char* caption;
  int x, y, cx, cy;        // dialog units
  std::uint32_t style;     // WS_..., DS_...
  const char* fontName;    // as the template names it
  int pointSize;
  std::span<const TDialogItemTemplate> items;
};

// A menu is a tree of items; a popup has children and no command.
struct TMenuItemTemplate {
  enum class Kind { Command, Popup, Separator };
  Kind kind;
  const char* text;   // empty for a separator
  int command;        // 0 for popups and separators
  bool grayed;
  std::span<const TMenuItemTemplate> children;  // the popup's items
};

struct TMenuTemplate {
  int id;
  std::span<const TMenuItemTemplate> items;  // the menu bar
};

struct TStringResource {
  int id;
  const char* text;
};

// Accelerator: a virtual key with modifiers, or a character (ASCII control
// character such as 15 for Ctrl+O), and the command it sends.
struct TAcceleratorEntry {
  enum : unsigned { Virtual = 1, Shift = 4, Control = 8, Alt = 16 };
  unsigned flags;   // Virtual set: key is a virtual key; else a character code
  int key;
  int command;
};

struct TAcceleratorTable {
  int id;
  const char* name;  // may be null
  std::span<const TAcceleratorEntry> entries;
};

// A bitmap of up to 16 colours: each row is a string of width hexadecimal
// digits '0'..'F', each an index into the palette (0x00BBGGRR values).
// rows2x, when there are any, is the same picture drawn for screens of twice
// the pixel density: 2 x height rows of 2 x width digits.
struct TBitmapResource {
  int id;
  int width, height;
  std::span<const std::uint32_t> palette;
  std::span<const char* const> rows;
  std::span<const char* const> rows2x = {};
};

// A monochrome cursor: each row a string of width characters,
// '#' black, '.' white, ' ' transparent. The hot spot is in pixels.
struct TCursorResource {
  int id;            // 0 when the cursor is known by name only
  const char* name;  // may be null
  int width, height;
  int hotX, hotY;
  std::span<const char* const> rows;
  std::span<const char* const> rows2x = {};  // twice the size, as for bitmaps
};

// One picture of an icon in true colour with transparency: a PNG file,
// base64-encoded, size pixels square.
struct TIconImage {
  int size;
  std::string_view pngBase64;
};

// An icon: its classic picture, a bitmap resource with one palette index
// shown as transparent, and the same icon drawn smooth at the sizes a
// desktop shows (none: the classic picture serves at every size).
struct TIconResource {
  int id;
  int bitmapId;      // a bitmap resource that holds the icon's picture
  int transparentIndex = -1;  // palette index shown as transparent; -1: none
  std::span<const TIconImage> images = {};
};

struct TResourceSet {
  std::span<const TDialogTemplate> dialogs;
  std::span<const TMenuTemplate> menus;
  std::span<const TStringResource> strings;
  std::span<const TAcceleratorTable> accelerators;
  std::span<const TBitmapResource> bitmaps;
  std::span<const TCursorResource> cursors;
  std::span<const TIconResource> icons;
};
