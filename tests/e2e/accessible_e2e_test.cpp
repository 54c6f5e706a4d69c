// The editor as a screen reader finds it: its accessible tree, read from the
// desktop's accessibility bus after the start and after each page switch.
// The names it reads beside each page go to build/screenshots/accessible_tree.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e_fixture.h"

namespace {

using namespace std::chrono_literals;
using TNode = TE2ESession::TAccessibleNode;
using TTree = std::vector<TNode>;

const char* const kPages[] = {"Dialog Boxes", "Title Bars",    "General",      "Application Table",
                              "MS Word",      "Penwright 6.0", "Penwright 5.x"};

// The nodes below tree[at], in order.
TTree Below(const TTree& tree, std::size_t at) {
  TTree below;
  for (std::size_t i = at + 1; i < tree.size() && tree[i].depth > tree[at].depth; ++i) below.push_back(tree[i]);
  return below;
}

// Where the page of that name lies in the tree; tree.size() when it is not there.
std::size_t PageIn(const TTree& tree, const std::string& page) {
  for (std::size_t i = 0; i < tree.size(); ++i)
    if (tree[i].role == "page tab" && tree[i].name == page) return i;
  return tree.size();
}

std::vector<const TNode*> WithRole(const TTree& tree, const std::string& role) {
  std::vector<const TNode*> found;
  for (const TNode& node : tree)
    if (node.role == role) found.push_back(&node);
  return found;
}

class AccessibleE2ETest : public TE2EFixture {
 protected:
  void SetUp() override {
    const std::string original =
        TE2ESession::ReadFile(std::filesystem::path(QV_TEST_DATA_DIR) / "pages" / "VELMORAW.INI");
    ASSERT_FALSE(original.empty());
    session.ListenAsAScreenReader();
    StartEditor(original);
  }

  // The tree once the page of that name shows in it, read again while the
  // editor is still getting there; the last reading when it never does.
  TTree TreeShowing(const std::string& page) const {
    TTree tree;
    for (int attempt = 0; attempt < 20; ++attempt) {
      tree = session.AccessibleTree();
      const std::size_t at = PageIn(tree, page);
      if (at < tree.size() && tree[at].showing) break;
      std::this_thread::sleep_for(250ms);
    }
    return tree;
  }
};

TEST_F(AccessibleE2ETest, EveryPageReadsWithItsEditsAndListsNamedAndTheSevenPageButtons) {
  std::ofstream names(QV_SCREENSHOT_DIR "/accessible_tree.txt");
  names << "What a screen reader finds in the editor, page by page (role: name - description).\n";
  bool first = true;
  int heardInFront = 0;
  for (const std::string page : kPages) {
    SCOPED_TRACE(page);
    TTree tree = session.AccessibleTree();
    if (!first) {
      const auto button = std::find_if(tree.begin(), tree.end(), [&](const TNode& n) {
        return n.role == "push button" && n.name == page && n.place.width() > 0;
      });
      ASSERT_NE(button, tree.end()) << "no button of the page in the tree";
      session.Click(button->place.center());
    }
    first = false;
    tree = TreeShowing(page);
    ASSERT_FALSE(tree.empty()) << "the editor is not on the accessibility bus";

    const auto frames = WithRole(tree, "frame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NE(frames.front()->name.find("VELMORAW.INI"), std::string::npos) << frames.front()->name;
    for (const std::string other : kPages) {
      const auto button = std::find_if(tree.begin(), tree.end(), [&](const TNode& n) {
        return n.role == "push button" && n.name == other && !n.description.empty();
      });
      EXPECT_NE(button, tree.end()) << "the tool box's button " << other;
      const std::size_t at = PageIn(tree, other);
      ASSERT_LT(at, tree.size()) << "the page " << other;
      EXPECT_EQ(tree[at].showing, other == page) << other << ": only the page in front is showing";
      if (other == page) continue;
      for (const TNode& node : Below(tree, at)) {
        if (node.role == "text" || node.role == "list") {
          EXPECT_FALSE(node.showing) << other << ": the " << node.role << " " << node.name << " of a covered page";
        }
      }
    }
    EXPECT_EQ(WithRole(tree, "status bar").size(), 1u);

    if (page == kPages[0]) {
      names << "\n== The main window ==\n" << "frame: " << frames.front()->name << "\n";
      for (std::size_t i = 0; i < tree.size(); ++i) {
        if (tree[i].role != "status bar" && (tree[i].role != "tool bar" || tree[i].depth > frames.front()->depth + 2))
          continue;
        names << tree[i].role << ": " << tree[i].name << "\n";
        for (const TNode& part : Below(tree, i)) names << "  " << part.role << ": " << part.name << " - " << part.description << "\n";
      }
    }

    names << "\n== " << page << " ==\n";
    for (const TNode& node : Below(tree, PageIn(tree, page))) {
      if (!node.showing || node.role == "filler") continue;
      names << node.role << ": " << node.name;
      if (!node.description.empty()) names << " - " << node.description;
      names << "\n";
      if (node.role == "text" || node.role == "list") {
        EXPECT_FALSE(node.name.empty()) << "an unnamed " << node.role;
        ++heardInFront;
      }
    }
  }
  EXPECT_GT(heardInFront, 0) << "the edits and lists of the page in front are showing";
}

// The page in front at the start: its three dialogs read as radio buttons,
// its two frames as groupings with their captions.
TEST_F(AccessibleE2ETest, TheDialogBoxesPageReadsItsRadioButtonsAndGroupings) {
  const TTree tree = TreeShowing("Dialog Boxes");
  const std::size_t at = PageIn(tree, "Dialog Boxes");
  ASSERT_LT(at, tree.size());
  std::vector<std::string> radios;
  std::vector<std::string> groups;
  for (const TNode& node : Below(tree, at)) {
    if (node.role == "radio button") radios.push_back(node.name);
    if (node.role == "panel") groups.push_back(node.name);
  }
  EXPECT_EQ(radios, (std::vector<std::string>{"Open", "New", "Save As"}));
  EXPECT_EQ(groups, (std::vector<std::string>{"Available Operations", "Dialogs"}));
}

}  // namespace
