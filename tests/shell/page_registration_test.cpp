// What a page needs besides its row of the page table, told page by page:
// the help topic of its command, the host's text for its caption, its
// dialog template with every text key translated by the stand-in host and
// one default button, its item on the main menu, its hint and its
// tool box glyph. A page added without one of them is named with what it
// lacks.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_binding.h"
#include "host/text_key_table.h"
#include "pages/cfg_window.h"
#include "platform/base/menu.h"
#include "platform/base/module.h"
#include "platform/base/window_constants.h"
#include "platform/modal/help_file.h"
#include "resources/ids.h"
#include "resources/program_resources.h"
#include "settings/settings_groups.h"
#include "shell/page_table.h"
#include "shell_fixture.h"
#include "support/host_fixture.h"

namespace {

const TModule& Program() {
  static const TModule module("quorvane", ProgramResources());
  return module;
}

bool OnMenu(std::span<const TMenuItemTemplate> items, int command) {
  for (const TMenuItemTemplate& item : items)
    if (item.command == command || OnMenu(item.children, command)) return true;
  return false;
}

bool HasHint(int command) {
  for (const TStringResource& string : Program().Resources().strings)
    if (string.id == command && string.text && *string.text) return true;
  return false;
}

class PageRegistrationTest : public testing::Test {
 protected:
  bool Delivered(std::uint16_t number) const {
    std::array<char, vmHostBinding::kHostBufferSize> out{};
    return host_.binding.GetString(number, out.data(), out.size() - 1) == kHostTextDelivered && out[0] != '\0';
  }
  // What a text of a template lacks: a text key the program knows, and the
  // host's text of it.
  void CheckText(std::string_view text, std::vector<std::string>& lacks) const {
    if (!text.starts_with("##")) return;
    const std::uint16_t number = FindTextKey(text.substr(2));
    if (number == 0) lacks.push_back("the text key " + std::string(text) + " in the text key tables");
    else if (!Delivered(number)) lacks.push_back("the host's text " + std::to_string(number) + " for " + std::string(text));
  }

  TStandInHost host_;
};

TEST_F(PageRegistrationTest, EveryPageOfThePageTableHasWhatAPageNeeds) {
  std::string error;
  const std::optional<THelpFile> help = THelpFile::Load(std::string(QV_BIN_DIR) + "/vmintmgr.hlp", &error);
  ASSERT_TRUE(help) << error;
  const TMenuTemplate* menu = Program().FindMenu(ids::IDM_MAIN);
  ASSERT_NE(menu, nullptr);
  TWindow parent(nullptr, "parent", &shell_test::Module());
  ASSERT_TRUE(parent.Create());
  vmSettings settings;

  for (const vmPageRow& row : PageRows()) {
    std::vector<std::string> lacks;
    if (!help->Find(std::uintptr_t(row.command)))
      lacks.push_back("a help topic of context " + std::to_string(row.command) + " (its command)");
    if (!Delivered(row.captionText)) lacks.push_back("the host's text " + std::to_string(row.captionText) + " (its caption)");
    if (!Program().FindBitmap(row.glyph)) lacks.push_back("its tool box glyph, bitmap " + std::to_string(row.glyph));
    if (!OnMenu(menu->items, row.command)) lacks.push_back("an item of the main menu");
    if (!HasHint(row.command)) lacks.push_back("a hint in the string table");

    const std::unique_ptr<vmCfgWindow> page(row.make(&parent, settings, &shell_test::Module()));
    const TDialogTemplate* dialog = Program().FindDialog(page->GetResourceId());
    if (!dialog) {
      lacks.push_back("its dialog template, " + std::to_string(page->GetResourceId()));
    } else {
      CheckText(dialog->caption, lacks);
      constexpr std::uint32_t kPageStyle = WS_CHILD | WS_CAPTION | WS_CLIPSIBLINGS;
      if ((dialog->style & kPageStyle) != kPageStyle)
        lacks.push_back("a template of a child window with a caption that clips its siblings");
      int defaults = 0;
      for (const TDialogItemTemplate& item : dialog->items) {
        CheckText(item.text, lacks);
        if (std::string_view(item.className) == "button" && (item.style & 0xF) == BS_DEFPUSHBUTTON) ++defaults;
      }
      if (defaults != 1) lacks.push_back("one default button (it has " + std::to_string(defaults) + ")");
    }
    std::string said;
    for (const std::string& lack : lacks) said += "\n  " + lack;
    EXPECT_TRUE(lacks.empty()) << "the " << PageName(row.group) << " page lacks:" << said;
  }
  parent.Destroy();
}

}  // namespace
