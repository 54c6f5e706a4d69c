/*
 * Supplies the frame tests with a module built from constant tables and with an application that
 * records what reaches it. Menus, strings, keys and glyphs refer to each other by the ids in the
 * header, and the module is assembled from them on first use. Messages meet the application's
 * filter, which may consume them; commands routed to the application are looked up in its response
 * table. Both write to the same trace, so a test can tell a filtered command from a handled one.
 */
#include "frame_fixture.h"

#include <array>

#include "platform/window/keyboard.h"
#include "platform/base/response_table.h"

namespace frame_test {
namespace {

using Kind = TMenuItemTemplate::Kind;

// The order is fixed by the position constants in the header: kOpenPos is 0, kSavePos 2 and
// kExitPos 5, separators included. The flag after the id grays an item at first.
constexpr TMenuItemTemplate kFileItems[] = {
    {Kind::Command, "&Open\tCtrl+O", kOpen, false, {}},
    {Kind::Separator, "", 0, false, {}},
    {Kind::Command, "&Save\tCtrl+S", kSave, true, {}},
    {Kind::Command, "Save &As...", kSaveAs, true, {}},
    {Kind::Separator, "", 0, false, {}},
    {Kind::Command, "E&xit", CM_EXIT, false, {}},
};
constexpr TMenuItemTemplate kEditItems[] = {
    {Kind::Command, "Cu&t\tShift+Del", 24320, true, {}},
};
constexpr TMenuItemTemplate kMoreItems[] = {
    {Kind::Command, "&About", kAbout, false, {}},
};
// Nested popups refer to the array of their items, so the innermost array has to be defined first.
constexpr TMenuItemTemplate kHelpItems[] = {
    {Kind::Popup, "&More", 0, false, kMoreItems},
};
constexpr TMenuItemTemplate kBar[] = {
    {Kind::Popup, "&File", 0, false, kFileItems},
    {Kind::Popup, "&Edit", 0, false, kEditItems},
    {Kind::Popup, "&Help", 0, false, kHelpItems},
};
constexpr TMenuTemplate kMenus[] = {{kMenu, kBar}};

constexpr TStringResource kStrings[] = {
    {kOpen, "Opens a file"},
    {kSave, "Saves the file"},
    {kAbout, "About"},
    {kPage, "Shows the page"},
    {32530, "EXT|CAPS|NUM|SCRL|OVR|REC"},
};

using A = TAcceleratorEntry;
// Without the Virtual flag the key is a character code: Ctrl+O produces 15 and Ctrl+S 19, the
// places of the letters in the alphabet. Delete has no such character and is given as a virtual
// key together with Shift.
constexpr TAcceleratorEntry kKeys[] = {
    {0, 15, kOpen},
    {0, 19, kSave},
    {A::Virtual | A::Shift, VK_DELETE, kCut},
};
constexpr TAcceleratorTable kAcceleratorTables[] = {{kAccelerators, "MDI_MENU", kKeys}};

// 0 face, 1 black, 2 white, 3 blue, 4 red.
constexpr std::uint32_t kPalette[] = {0xC0C0C0, 0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF};

// Sixteen rows of sixteen digits, one digit per pixel, each an index into kPalette; rows and
// digits must agree with the 16 by 16 given in kBitmaps.
constexpr const char* kOpenGlyph[] = {
    "0000000000000000", "0000000000000000", "0011111111111100", "0012222222222100",
    "0012222222222100", "0012233333322100", "0012233333322100", "0012233333322100",
    "0012233333322100", "0012233333322100", "0012233333322100", "0012222222222100",
    "0012222222222100", "0011111111111100", "0000000000000000", "0000000000000000",
};
constexpr const char* kPageGlyph[] = {
    "0000000000000000", "0111111111111110", "0122222222222210", "0124444444444210",
    "0124444444444210", "0124422222244210", "0124422222244210", "0124422222244210",
    "0124422222244210", "0124422222244210", "0124422222244210", "0124444444444210",
    "0124444444444210", "0122222222222210", "0111111111111110", "0000000000000000",
};
constexpr TBitmapResource kBitmaps[] = {
    {kOpen, 16, 16, kPalette, kOpenGlyph},
    {kPage, 16, 16, kPalette, kPageGlyph},
};
constexpr TIconResource kIcons[] = {{kIcon, kOpen, 0}};

using R = TResponseRow<TRecordingApp>;
// Save alone has an enabler, so saveEnabled decides its state, while open and cut are available
// because a handler exists.
constexpr R kAppRows[] = {
    R::Command(kOpen, &TRecordingApp::CmOpen),
    R::Command(kCut, &TRecordingApp::CmCut),
    R::Command(kSave, &TRecordingApp::CmSave),
    R::Enabler(kSave, &TRecordingApp::CeSave),
};

}  // namespace

const TModule& Module() {
  // A local static is built on the first call and then shared, so it is also ready for code that
  // runs before main.
  static const TModule module("frame_test", TResourceSet{.dialogs = {},
                                                         .menus = kMenus,
                                                         .strings = kStrings,
                                                         .accelerators = kAcceleratorTables,
                                                         .bitmaps = kBitmaps,
                                                         .cursors = {},
                                                         .icons = kIcons});
  return module;
}

TModule* MutableModule() { return const_cast<TModule*>(&Module()); }

bool TRecordingApp::Find(TEventInfo& info) { return FindResponse(kAppRows, info) || TApplication::Find(info); }

// Returning true consumes the message. The command branch comes first and clears help mode at
// once, so only one command is taken as a help request: "help:24332" for kOpen, then
// "filter:command:24332:0" the next time.
bool TRecordingApp::ProcessAppMsg(TMsg& msg) {
  if (msg.message == WM_COMMAND) {
    const int id = LOWORD(msg.wParam);
    if (helpMode) {
      helpMode = false;
      trace.push_back("help:" + std::to_string(id));
      return true;
    }
    trace.push_back("filter:command:" + std::to_string(id) + ":" + std::to_string(HIWORD(msg.wParam)));
    return consumeCommands;
  }
  if (msg.message == WM_ENTERIDLE && msg.wParam == MSGF_MENU) {
    trace.push_back("filter:idle");
    if (IsKeyDown(VK_F1)) {
      helpMode = true;
      // Posted and not sent, so the Enter key is handled after this idle message is finished; it
      // then picks the highlighted item, whose command arrives in help mode.
      GetMainWindow()->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
    }
    return true;
  }
  if (msg.message == WM_KEYDOWN) {
    trace.push_back("filter:key:" + std::to_string(msg.wParam));
    // Keys are recorded by virtual key code, Escape as "filter:key:27", and the others go on to
    // their window.
    return msg.wParam == VK_ESCAPE;
  }
  return false;
}

// Compares whole entries, so "filter:command:24332" does not find "filter:command:24332:0".
bool Contains(const std::vector<std::string>& trace, const std::string& entry) {
  for (const std::string& e : trace)
    if (e == entry) return true;
  return false;
}

}  // namespace frame_test
