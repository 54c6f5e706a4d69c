/*
 * Checks the dialog templates compiled into the program without creating a window. Some tests pin
 * single dialogs control by control, in template order, through ExpectControls; others walk over
 * all dialogs and hold them to rules on style, size and grouping. All read the same module through
 * Program(), and nothing changes it, so the tests may run in any order. A control added, moved or
 * reordered in a pinned dialog needs its table changed here too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "platform/base/module.h"
#include "platform/base/window_constants.h"
#include "resources/ids.h"
#include "resources/program_resources.h"

namespace {

// Built on first use and kept until the program ends, so pointers and references to its templates
// stay good across the tests.
const TModule& Program() {
  static const TModule module("quorvane", ProgramResources());
  return module;
}

// Bits that must all be set; others may be added. WS_CAPTION is itself two bits, WS_BORDER and
// WS_DLGFRAME, so a style is compared with the whole mask and not merely tested for being nonzero.
constexpr std::uint32_t kPage = WS_CHILD | WS_CAPTION | WS_CLIPSIBLINGS;
constexpr std::uint32_t kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// What the windows made from the templates rely on: a page is a child window
// whose caption bar the client lays above its area and that clips its
// siblings; any other dialog is a modal popup with a caption and a system
// menu, as large as its template, so every control it shows lies inside it
// (a page takes the client's size instead, and keeps a default button and a
// field for its text above its top). Dialog units are measured in the font
// the templates were drawn for.
TEST(DialogTemplates, EveryDialogIsAPageOrAModalDialogAndHoldsItsShownControls) {
  // Without this an empty resource set would pass, as the loop would have nothing to check.
  ASSERT_FALSE(Program().Resources().dialogs.empty());
  for (const TDialogTemplate& dialog : Program().Resources().dialogs) {
    SCOPED_TRACE(dialog.id);
    // WS_CHILD alone decides the kind: a dialog without it is measured against the modal mask.
    const std::uint32_t kind = (dialog.style & WS_CHILD) ? kPage : kModal;
    EXPECT_EQ(dialog.style & kind, kind);
    EXPECT_GT(dialog.cx, 0);
    EXPECT_GT(dialog.cy, 0);
    EXPECT_STREQ(dialog.fontName, "MS Sans Serif");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_TRUE(dialog.caption && *dialog.caption);
    for (const TDialogItemTemplate& item : dialog.items) {
      if (kind == kPage || !(item.style & WS_VISIBLE)) continue;
      // An edge may touch the dialog's edge: a control at x 74 and 50 wide fits a dialog 124 wide,
      // but not one of 123.
      EXPECT_TRUE(item.x >= 0 && item.y >= 0 && item.x + item.cx <= dialog.cx && item.y + item.cy <= dialog.cy)
          << "control " << item.id << " at " << item.x << "," << item.y << " size " << item.cx << "x" << item.cy;
    }
  }
  // The modal run shows About; its template does not.
  EXPECT_EQ(Program().FindDialog(ids::IDD_ABOUT)->style & WS_VISIBLE, 0u);
}

// One expected row. The class name is a string_view so that it is compared by its characters and
// not by its address.
struct Control {
  int id;
  std::string_view className;
  int x, y, cx, cy;
};

// Compares by position, so the order counts as much as the values; in a dialog it is also the
// order of the Tab key. The size is asserted first, which keeps the index inside the template's
// items. A failed assertion leaves only this function, and the calling test goes on.
void ExpectControls(int dialogId, std::initializer_list<Control> want) {
  SCOPED_TRACE(dialogId);
  const TDialogTemplate* dialog = Program().FindDialog(dialogId);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->items.size(), want.size());
  std::size_t i = 0;
  for (const Control& c : want) {
    const TDialogItemTemplate& item = dialog->items[i++];
    SCOPED_TRACE(c.id);
    EXPECT_EQ(item.id, c.id);
    EXPECT_EQ(item.className, c.className);
    EXPECT_EQ(item.x, c.x);
    EXPECT_EQ(item.y, c.y);
    EXPECT_EQ(item.cx, c.cx);
    EXPECT_EQ(item.cy, c.cy);
  }
}

TEST(DialogTemplates, DialogBoxesPageControlsInTemplateOrder) {
  // Three sets of boxes share the place from (118, 29) downwards: six starting with 318, four with
  // 313 and five with 311. They overlap, so no more than one set can be shown at a time.
  ExpectControls(ids::IDD_DIALOGBOXES, {
      {205, "button", 16, 27, 65, 12},   {203, "button", 16, 40, 65, 12},
      {204, "button", 16, 53, 65, 12},   {106, "button", 9, 98, 78, 14},
      {318, "button", 118, 29, 150, 12}, {317, "button", 118, 41, 150, 12},
      {316, "button", 118, 53, 150, 12}, {315, "button", 118, 65, 150, 12},
      {306, "button", 118, 77, 150, 12}, {314, "button", 118, 89, 150, 12},
      {313, "button", 118, 29, 150, 12}, {312, "button", 118, 41, 150, 12},
      {304, "button", 118, 53, 150, 12}, {305, "button", 118, 65, 150, 12},
      {311, "button", 118, 29, 150, 12}, {310, "button", 118, 41, 150, 12},
      {309, "button", 118, 53, 150, 12}, {307, "button", 118, 65, 150, 12},
      {308, "button", 118, 77, 150, 12}, {604, "button", 108, 13, 168, 99},
      {605, "button", 9, 13, 78, 60},
  });
  // Only the Open set is shown at creation.
  for (const auto& item : Program().FindDialog(ids::IDD_DIALOGBOXES)->items) {
    // The nine ids of the second and third set. 306 and 314 lie close to them in number but belong
    // to the first set, and so must be visible.
    const bool hiddenSet = (item.id >= 307 && item.id <= 313) || item.id == 304 || item.id == 305;
    EXPECT_EQ((item.style & WS_VISIBLE) == 0, hiddenSet) << item.id;
  }
}

TEST(DialogTemplates, TitleBarsPageControlsInTemplateOrder) {
  // Control 702 stands at y -35, above the page's top edge, so it is out of sight on the page.
  ExpectControls(ids::IDD_TITLE, {
      {703, "BorShade", 10, 17, 243, 19}, {704, "BorShade", 10, 57, 243, 19},
      {800, "static", 9, 88, 145, 8},     {501, "listbox", 9, 98, 148, 78},
      {103, "button", 203, 145, 50, 14},  {108, "button", 203, 161, 50, 14},
      {802, "static", 9, 7, 220, 8},      {801, "static", 9, 47, 220, 8},
      {700, "BorShade", 13, 19, 238, 15}, {701, "BorShade", 13, 59, 238, 15},
      {403, "button", 12, 19, 7, 15},     {400, "button", 244, 19, 7, 15},
      {401, "button", 12, 59, 7, 15},     {402, "button", 244, 59, 7, 15},
      {702, "BorShade", 0, -35, 52, 15},  {806, "static", 13, 37, 238, 9},
      {807, "static", 13, 77, 238, 9},
  });
  const TDialogTemplate* page = Program().FindDialog(ids::IDD_TITLE);
  // Items are taken by their place in the table above: 3 is the list box 501, and 10 to 13 are the
  // four arrow buttons 403, 400, 401 and 402.
  EXPECT_EQ(page->items[3].style & LBS_HASSTRINGS, LBS_HASSTRINGS);
  for (std::size_t i = 10; i < 14; ++i) {
    EXPECT_EQ(page->items[i].style & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(page->items[i].style & WS_VISIBLE, 0u) << "arrow buttons start hidden";
  }
}

TEST(DialogTemplates, AboutControlsInTemplateOrder) {
  // The id -1 may occur twice, as it marks controls that are not looked up by id.
  ExpectControls(ids::IDD_ABOUT, {
      {-1, "BorShade", 48, 6, 144, 51},      {-1, "BorStatic", 51, 9, 138, 9},
      {22002, "BorStatic", 51, 27, 138, 27}, {22003, "BorStatic", 131, 87, 66, 8},
      {1, "button", 74, 74, 50, 14},
  });
  const TDialogTemplate* about = Program().FindDialog(ids::IDD_ABOUT);
  EXPECT_EQ(about->items[3].style & SS_RIGHT, SS_RIGHT);
  // The two literals are joined when compiling, so the version must be a string literal, and the
  // template has to follow when it changes.
  EXPECT_STREQ(about->items[3].text, "Quorvane " QV_VERSION) << "the program's name and version";
}

// The button type is a number in the low bits, not a flag, so it is masked out and compared whole:
// BS_AUTORADIOBUTTON is 9 and would pass a plain bit test for BS_DEFPUSHBUTTON, which is 1.
bool IsButtonKind(const TDialogItemTemplate& item, std::uint32_t kind) {
  return std::string_view(item.className) == "button" && (item.style & BS_TYPEMASK) == kind;
}

// Static texts, shades and group boxes take no focus. The rule below compares this with WS_TABSTOP
// both ways: a missing tab stop fails, and so does one too many.
bool IsFocusable(const TDialogItemTemplate& item) {
  const std::string_view cls = item.className;
  if (cls == "edit" || cls == "listbox") return true;
  return cls == "button" && (item.style & BS_TYPEMASK) != BS_GROUPBOX;
}

TEST(DialogTemplates, EveryControlFollowsTheStyleRules) {
  for (const TDialogTemplate& dialog : Program().Resources().dialogs) {
    SCOPED_TRACE(dialog.id);
    // Starts anew for each dialog: an id has to be unique within its dialog, not across them.
    std::set<int> seen;
    int defaults = 0;
    for (std::size_t i = 0; i < dialog.items.size(); ++i) {
      const TDialogItemTemplate& item = dialog.items[i];
      SCOPED_TRACE(item.id);
      const std::string_view cls = item.className;
      if (item.id != -1) {
        EXPECT_TRUE(seen.insert(item.id).second) << "duplicate id";
      }
      EXPECT_NE(item.text, nullptr);
      // Masking with both bits checks two things at once: WS_CHILD is set and WS_POPUP is not.
      EXPECT_EQ(item.style & (WS_CHILD | WS_POPUP), WS_CHILD);
      EXPECT_EQ((item.style & WS_TABSTOP) != 0, IsFocusable(item));
      EXPECT_GT(item.cx, 0);
      EXPECT_GT(item.cy, 0);
      if (IsButtonKind(item, BS_DEFPUSHBUTTON)) ++defaults;
      if (cls == "edit") {
        EXPECT_EQ(item.style & WS_BORDER, WS_BORDER);
      }
      if (cls == "listbox") {
        // Review Changes lists the file's lines in their order, and draws
        // them; Find Setting lists its matches best first.
        const std::uint32_t wanted = dialog.id == ids::IDD_REVIEW
                                         ? WS_VSCROLL | WS_HSCROLL | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                               LBS_NOTIFY
                                     : dialog.id == ids::IDD_FINDSETTING ? LBS_NOTIFY | WS_VSCROLL | WS_BORDER
                                                                         : LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER;
        // LBS_SORT is added to the mask so that a list whose wanted style lacks it fails when it
        // sorts; the other bits must simply be set.
        EXPECT_EQ(item.style & (wanted | LBS_SORT), wanted);
      }
      if (cls == "BorShade") {
        // The low 16 bits belong to the control's class and must match exactly; the general window
        // styles above them are left out.
        EXPECT_EQ(item.style & 0xFFFF, 0x8001u);
      }
      if (cls == "BorStatic") {
        // Without it an ampersand in the text would be taken as a mark for underlining the next
        // letter.
        EXPECT_EQ(item.style & SS_NOPREFIX, SS_NOPREFIX);
      }
      // A radio group starts with WS_GROUP and the control after it starts
      // the next group, so arrow keys stay within the group.
      const bool radio = IsButtonKind(item, BS_AUTORADIOBUTTON);
      // Looks only at the control just before. For radio, radio, edit the WS_GROUP bits must be
      // set, clear, set. Two radio groups therefore need some other control between them, or the
      // second would count as part of the first.
      const bool afterRadio = i > 0 && IsButtonKind(dialog.items[i - 1], BS_AUTORADIOBUTTON);
      if (radio && !afterRadio) {
        EXPECT_NE(item.style & WS_GROUP, 0u) << "first of its group";
      }
      if (radio && afterRadio) {
        EXPECT_EQ(item.style & WS_GROUP, 0u) << "inside its group";
      }
      if (!radio && afterRadio) {
        EXPECT_NE(item.style & WS_GROUP, 0u) << "ends the radio group";
      }
    }
    EXPECT_EQ(defaults, 1) << "one default push button per dialog";
  }
}

TEST(DialogTemplates, StylesThatTheTablesSingleOut) {
  // Returns a reference into the template. An id that is not there throws, which fails the test
  // instead of handing back a wrong control.
  const auto item = [](int dialog, int id) -> const TDialogItemTemplate& {
    for (const auto& it : Program().FindDialog(dialog)->items)
      if (it.id == id) return it;
    throw std::out_of_range("no such control");
  };
  struct Case {
    int dialog, id;
    std::uint32_t bits;
    // False means that the bits must not all be set, so a row can also pin a style that a control
    // goes without.
    bool set;
  };
  const Case cases[] = {
      {ids::IDD_MSWORD, ids::IDC_LBL_WORDFILE, SS_RIGHT, true},
      {ids::IDD_MSWORD, ids::IDC_EDIT_WORDFILE, ES_AUTOHSCROLL, true},
      {ids::IDD_PW60, ids::IDC_EDIT_PW6COMPARERITE, ES_AUTOHSCROLL, true},
      {ids::IDD_PW5X, ids::IDC_EDIT_PW5COMPARERITE, ES_AUTOHSCROLL, true},
      {ids::IDD_PW5X, ids::IDC_EDIT_MACROFILE, ES_AUTOHSCROLL, true},
      {ids::IDD_APPTABLE, ids::IDC_EDIT_APPCODE, ES_AUTOHSCROLL, false},
      {ids::IDD_APPTABLE, ids::IDC_LIST_APPS, LBS_HASSTRINGS, false},
      {ids::IDD_PW5X, ids::IDC_LIST_EVENTS, LBS_HASSTRINGS, false},
      {ids::IDD_GENERAL, ids::IDC_GENERAL_DEFAULT, BS_DEFPUSHBUTTON, true},
      {ids::IDD_APPTABLE, ids::IDC_EDITAPP, BS_DEFPUSHBUTTON, true},
      {ids::IDD_CALLINGAPP, IDOK, BS_DEFPUSHBUTTON, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((item(c.dialog, c.id).style & c.bits) == c.bits, c.set) << c.dialog << "/" << c.id;
  }
  EXPECT_EQ(item(ids::IDD_GENERAL, ids::IDC_GENERAL_DEFAULT).y, -30) << "above the page";
}

}  // namespace
