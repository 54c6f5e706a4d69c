// The editor as a screen reader finds it: its accessible tree, read from the
// desktop's accessibility bus after the start and after each page switch,
// and what a screen reader's listener hears while keys work the editor (a
// listener on the bus sees every key first, as a screen reader does). The
// names it reads beside each page go to build/screenshots/accessible_tree.txt,
// what it would say while Tab walks each page to accessible_speech.txt, the
// events heard while a template box is typed in to accessible_events.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e_fixture.h"

namespace {

using namespace std::chrono_literals;
using TNode = TE2ESession::TAccessibleNode;
using TTree = std::vector<TNode>;
using THeard = TE2ESession::THeardEvent;

// How long a step waits for what it should hear, on a busy machine under
// the sanitizers: a step that hears it goes on at once.
constexpr std::chrono::milliseconds kAwaited{15000};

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

const TNode* Find(const TTree& tree, const std::string& role, const std::string& name) {
  for (const TNode& node : tree)
    if (node.role == role && node.name == name) return &node;
  return nullptr;
}

// The objects that say they have the keyboard.
std::vector<std::string> Focused(const TTree& tree) {
  std::vector<std::string> focused;
  for (const TNode& node : tree)
    if (node.Has("focused")) focused.push_back(node.role + " " + node.name);
  return focused;
}

// The objects that took the keyboard, as a screen reader hears it.
std::vector<std::string> Focuses(const std::vector<THeard>& heard) {
  std::vector<std::string> focuses;
  for (const THeard& h : heard)
    if (h.type == "object:state-changed:focused" && h.detail1 == 1) focuses.push_back(h.role + " " + h.name);
  return focuses;
}

// The text changes heard from one object, as "insert 28 'Q'".
std::vector<std::string> TextChanges(const std::vector<THeard>& heard, const std::string& name) {
  std::vector<std::string> changes;
  for (const THeard& h : heard) {
    if (!h.type.starts_with("object:text-changed:") || h.name != name) continue;
    changes.push_back(h.type.substr(20) + " " + std::to_string(h.detail1) + " '" + h.text + "'");
  }
  return changes;
}

// Awaited in what is heard: the keyboard's arrival in that object, last of
// the objects that took it.
TE2ESession::TAwaited FocusOn(const std::string& object) {
  return [object](const std::vector<THeard>& heard) {
    const std::vector<std::string> focuses = Focuses(heard);
    return !focuses.empty() && focuses.back() == object;
  };
}

// Awaited in what is heard: the keyboard's arrival anywhere.
bool AFocus(const std::vector<THeard>& heard) { return !Focuses(heard).empty(); }

// Awaited in what is heard: a change of the text of that object.
TE2ESession::TAwaited TextChangeOf(const std::string& name) {
  return [name](const std::vector<THeard>& heard) { return !TextChanges(heard, name).empty(); };
}

// What was heard, one event a line, for a failure's message.
std::string Told(const std::vector<THeard>& heard) {
  std::string all;
  for (const THeard& h : heard) all += h.type + " " + h.role + " " + h.name + " " + std::to_string(h.detail1) + "\n";
  return all;
}

// What a screen reader's copy of a text becomes with the changes heard.
std::string Applied(std::string text, const std::vector<THeard>& heard, const std::string& name) {
  for (const THeard& h : heard) {
    if (h.name != name || std::size_t(h.detail1) > text.size()) continue;
    if (h.type == "object:text-changed:insert") text.insert(std::size_t(h.detail1), h.text);
    if (h.type == "object:text-changed:delete") text.erase(std::size_t(h.detail1), h.text.size());
  }
  return text;
}

class AccessibleE2ETest : public TE2EFixture {
 protected:
  void SetUp() override {
    const std::string original = RealisticSettings();
    ASSERT_FALSE(original.empty());
    session.ListenAsAScreenReader();
    StartEditor(original);
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(session.StartListening()) << "a screen reader's listener registers on the bus";
  }

  // The text a screen reader reads in the object of that role and name now.
  std::string TextOf(const std::string& role, const std::string& name) const {
    const TTree tree = session.AccessibleTree();
    const TNode* node = Find(tree, role, name);
    return node ? node->text : std::string("<none>");
  }

  // Every edit and list is labelled by a label that is the label for it.
  static void ExpectLabelledControls(const TTree& tree) {
    for (const TNode& node : tree) {
      if ((node.role != "text" && node.role != "list") || node.name.empty()) continue;
      const std::string labelledBy = "labelled-by:";
      const auto at = node.relations.find(labelledBy);
      ASSERT_NE(at, std::string::npos) << node.role << " " << node.name << " is labelled by nothing";
      const std::string label = node.relations.substr(at + labelledBy.size(), node.relations.find('|', at) - at - labelledBy.size());
      const bool found = std::any_of(tree.begin(), tree.end(), [&](const TNode& other) {
        return other.role == "label" && other.name == label && other.relations.find("label-for:" + node.name) != std::string::npos;
      });
      EXPECT_TRUE(found) << "the label " << label << " is the label for " << node.name;
    }
  }
  // Nothing inside a covered page is showing, down to the items of its lists.
  static void ExpectCoveredPagesHidden(const TTree& tree, const std::string& front) {
    for (std::size_t i = 0; i < tree.size(); ++i) {
      if (tree[i].role != "page tab" || tree[i].name == front) continue;
      for (const TNode& node : Below(tree, i))
        EXPECT_FALSE(node.showing) << tree[i].name << ": the " << node.role << " " << node.name << " of a covered page";
    }
  }
  // Menu items are named without their shortcut, which is their key binding.
  static void ExpectMenusNamedWithoutShortcuts(const TTree& tree) {
    for (const TNode* item : WithRole(tree, "menu item")) {
      EXPECT_EQ(item->name.find("Ctrl+"), std::string::npos) << item->name;
      EXPECT_EQ(item->name.find("Shift+"), std::string::npos) << item->name;
    }
    const TNode* open = Find(tree, "menu item", "Open...");
    ASSERT_NE(open, nullptr);
    EXPECT_NE(open->keyBinding.find("Ctrl+O"), std::string::npos) << open->keyBinding;
  }

  // The tree once the page of that name shows in it, read again while the
  // editor is still getting there; the last reading when it never does.
  TTree TreeShowing(const std::string& page) const {
    return TreeOnce([&](const TTree& tree) {
      const std::size_t at = PageIn(tree, page);
      return at < tree.size() && tree[at].showing;
    });
  }
  // The tree once it holds the object of that role and name.
  TTree TreeWith(const std::string& role, const std::string& name) const {
    return TreeOnce([&](const TTree& tree) { return Find(tree, role, name) != nullptr; });
  }
  TTree TreeOnce(const std::function<bool(const TTree&)>& holds) const {
    TTree tree;
    const auto until = std::chrono::steady_clock::now() + 10s;
    for (tree = session.AccessibleTree(); !holds(tree) && std::chrono::steady_clock::now() < until;
         tree = session.AccessibleTree())
      std::this_thread::sleep_for(250ms);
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
    ExpectLabelledControls(tree);
    ExpectCoveredPagesHidden(tree, page);
    ExpectMenusNamedWithoutShortcuts(tree);
    const TNode* pages = Find(tree, "tool bar", "Pages");
    ASSERT_NE(pages, nullptr) << "the tool box is named";
    EXPECT_NE(Find(tree, "tool bar", "Toolbar"), nullptr) << "the control bar is named";
    std::vector<std::string> checked;
    for (const TNode* button : WithRole(tree, "push button"))
      if (button->Has("checked")) checked.push_back(button->name);
    EXPECT_EQ(checked, std::vector<std::string>{page}) << "the tool box's checked button is the page in front";
    for (const TNode& node : tree)
      if (node.role == "push button" && node.showing) {
        EXPECT_FALSE(node.name.empty()) << "an unnamed button";
      }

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

// With a screen reader's listener on the bus the shortcuts act once, and
// the template box tells each change at its place in the row, once.
TEST_F(AccessibleE2ETest, WithAListenerTheShortcutsActOnceAndTheBoxTellsEachChangeAtItsPlace) {
  const std::string box = "Title of profiled documents";
  std::ofstream told(QV_SCREENSHOT_DIR "/accessible_events.txt");
  told << "What a screen reader hears while keys work the Title Bars page (event, object, offset, text).\n";
  std::string row;
  const struct {
    const char* what;
    std::vector<std::string> keys;
    // What the step waits to hear, which a busy machine may tell a while
    // after what it told first; anything, when none.
    TE2ESession::TAwaited awaited;
    std::function<void(const std::vector<THeard>&)> check;
  } steps[] = {
      {"Ctrl+PgDn shows the Title Bars page, its first box with the keyboard", {"ctrl+Next"}, FocusOn("text " + box),
       [&](const std::vector<THeard>& heard) {
         const TTree tree = TreeShowing("Title Bars");
         ASSERT_LT(PageIn(tree, "Title Bars"), tree.size());
         EXPECT_TRUE(tree[PageIn(tree, "Title Bars")].showing);
         EXPECT_EQ(Focuses(heard), std::vector<std::string>{"text " + box}) << "the named box, once; heard:\n" << Told(heard);
         row = TextOf("text", box);
       }},
      {"End and Q: the letter typed at the end of the row", {"End", "Q"}, TextChangeOf(box),
       [&](const std::vector<THeard>& heard) {
         EXPECT_EQ(TextChanges(heard, box), (std::vector<std::string>{"insert " + std::to_string(row.size()) + " 'Q'"}));
         EXPECT_TRUE(Focuses(heard).empty()) << "the caret moved on in the same box";
         row += "Q";
       }},
      {"BackSpace takes it away", {"BackSpace"}, TextChangeOf(box),
       [&](const std::vector<THeard>& heard) {
         EXPECT_EQ(TextChanges(heard, box), (std::vector<std::string>{"delete " + std::to_string(row.size() - 1) + " 'Q'"}));
         row.pop_back();
       }},
      {"Home, Delete: the first code goes", {"Home", "Delete"}, TextChangeOf(box),
       [&](const std::vector<THeard>& heard) {
         // Delete takes the code and, as the pieces around it join, the
         // character after it.
         const std::string gone = row.substr(0, row.find(']') + 2);
         EXPECT_EQ(TextChanges(heard, box), (std::vector<std::string>{"delete 0 '" + gone + "'"}));
         row = TextOf("text", box);
       }},
      {"Ctrl+Right moves the code after the caret", {"ctrl+Right"}, TextChangeOf(box),
       [&](const std::vector<THeard>& heard) {
         const std::string now = TextOf("text", box);
         EXPECT_NE(now, row) << "the code moved";
         EXPECT_EQ(Applied(row, heard, box), now) << "what was heard makes the screen reader's text the box's";
         EXPECT_LE(TextChanges(heard, box).size(), 2u) << "what went and what came, once each";
         row = now;
       }},
      {"Ctrl+Left moves it back", {"ctrl+Left"}, TextChangeOf(box),
       [&](const std::vector<THeard>& heard) {
         const std::string now = TextOf("text", box);
         EXPECT_NE(now, row) << "the code moved";
         EXPECT_EQ(Applied(row, heard, box), now);
         row = now;
       }},
      {"Ctrl+S saves", {"ctrl+s"}, nullptr,
       [&](const std::vector<THeard>&) {
         const std::string saved = SavedFile();
         EXPECT_NE(saved, Settings()) << "the file was written";
         EXPECT_NE(ValueOf(saved, "TitleProfiled"), ValueOf(Settings(), "TitleProfiled"));
       }},
      {"Ctrl+O, all saved, asks for the file to open", {"ctrl+o"}, FocusOn("text File name:"),
       [&](const std::vector<THeard>& heard) {
         EXPECT_FALSE(session.OtherWindows().empty()) << "the Open dialog shows";
         const std::vector<std::string> focuses = Focuses(heard);
         ASSERT_FALSE(focuses.empty());
         EXPECT_EQ(focuses.back(), "text File name:");
       }},
      {"Escape leaves it, the keyboard back in the box", {"Escape"}, FocusOn("text " + box),
       [&](const std::vector<THeard>& heard) {
         EXPECT_TRUE(session.OtherWindows().empty());
         EXPECT_EQ(Focuses(heard), std::vector<std::string>{"text " + box});
       }},
      {"Ctrl+PgUp goes back to the Dialog Boxes page", {"ctrl+Prior"}, nullptr,
       [&](const std::vector<THeard>&) {
         const TTree tree = TreeShowing("Dialog Boxes");
         ASSERT_LT(PageIn(tree, "Dialog Boxes"), tree.size());
         EXPECT_TRUE(tree[PageIn(tree, "Dialog Boxes")].showing);
       }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    session.ForgetHeard();
    session.Keys(step.keys);
    const std::vector<THeard> heard = step.awaited ? session.Heard(step.awaited, kAwaited) : session.Heard(kAwaited);
    told << "\n== " << step.what << " ==\n";
    for (const THeard& h : heard)
      if (h.type.starts_with("object:text-changed") || h.type == "object:state-changed:focused")
        told << h.type << "\t" << h.role << " " << h.name << "\t" << h.detail1 << "\t" << h.text << "\n";
    step.check(heard);
  }
}

// After a dialog, a box or a menu closes, the keyboard is back where it was,
// heard once, and only there.
TEST_F(AccessibleE2ETest, TheFocusComesBackOnceToWhereTheKeyboardIs) {
  session.Keys({"ctrl+Next", "ctrl+Next", "ctrl+Next"});
  const TTree table = TreeShowing("Application Table");
  ASSERT_LT(PageIn(table, "Application Table"), table.size());

  session.ForgetHeard();
  session.Keys({"alt+d"});
  const TTree withDialog = TreeWith("dialog", "Calling Application");
  const TNode* dialog = Find(withDialog, "dialog", "Calling Application");
  ASSERT_NE(dialog, nullptr) << "Add opens the Calling Application dialog";
  EXPECT_TRUE(dialog->Has("modal"));
  const TNode* name = Find(withDialog, "text", "Calling application name:");
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(name->description.empty()) << "the dialog's hint describes its edit";
  EXPECT_EQ(Focuses(session.Heard(FocusOn("text Calling application name:"), kAwaited)),
            std::vector<std::string>{"text Calling application name:"});

  const struct {
    const char* what;
    std::vector<std::string> keys;
  } closings[] = {
      {"Escape closes the Add dialog", {"Escape"}},
      {"Escape leaves the File menu, and the bar", {"alt+f", "Escape", "Escape"}},
  };
  for (const auto& closing : closings) {
    SCOPED_TRACE(closing.what);
    session.ForgetHeard();
    session.Keys(closing.keys);
    const std::vector<std::string> focuses = Focuses(session.Heard(FocusOn("push button Add..."), kAwaited));
    ASSERT_FALSE(focuses.empty()) << "the keyboard is heard back";
    EXPECT_EQ(focuses.back(), "push button Add...");
    EXPECT_EQ(std::count(focuses.begin(), focuses.end(), "push button Add..."), 1);
    EXPECT_EQ(Focused(session.AccessibleTree()), std::vector<std::string>{"push button Add..."}) << "one focus";
  }

  // A change, then Exit (F10 reaches the menu: the page has its own Alt+F):
  // the question whether to save, and Escape.
  session.Keys({"ctrl+Prior", "ctrl+Prior"});
  session.Keys({"End"});
  session.Type("Z");
  session.ForgetHeard();
  session.Keys({"F10", "f", "x"});
  const std::vector<std::string> asked = Focuses(session.Heard(AFocus, kAwaited));
  ASSERT_FALSE(asked.empty()) << "the question has the keyboard";
  EXPECT_FALSE(session.OtherWindows().empty()) << "the question shows";
  session.ForgetHeard();
  session.Keys({"Escape"});
  ASSERT_TRUE(session.Running()) << "Escape answers Cancel";
  const std::vector<std::string> back = Focuses(session.Heard(FocusOn("text Title of profiled documents"), kAwaited));
  ASSERT_FALSE(back.empty()) << "the keyboard is heard back after the question";
  EXPECT_EQ(back.back(), "text Title of profiled documents");
}

// The status bar's message area is a named pane whose changes a screen
// reader hears: a hint shown as the mouse rests on a button.
TEST_F(AccessibleE2ETest, TheStatusBarTellsTheHintItShows) {
  const TTree tree = session.AccessibleTree();
  const TNode* open = nullptr;
  for (const TNode* button : WithRole(tree, "push button"))
    if (button->name == "Open" && button->place.width() > 0) open = button;
  ASSERT_NE(open, nullptr);
  const auto bar = std::find_if(tree.begin(), tree.end(), [](const TNode& n) { return n.role == "status bar"; });
  ASSERT_NE(bar, tree.end());
  std::vector<std::string> panes;
  for (const TNode& pane : Below(tree, std::size_t(bar - tree.begin()))) panes.push_back(pane.name);
  ASSERT_FALSE(panes.empty());
  EXPECT_EQ(panes.front(), "Message");
  for (const std::string& pane : panes) EXPECT_FALSE(pane.empty()) << "every pane is named";

  session.ForgetHeard();
  session.MoveMouse(open->place.center());
  const auto hint = [&](const THeard& h) {
    return h.type == "object:text-changed:insert" && h.name == "Message" && h.text == open->description;
  };
  const std::vector<THeard> heard =
      session.Heard([&](const std::vector<THeard>& all) { return std::any_of(all.begin(), all.end(), hint); }, kAwaited);
  const auto told = std::find_if(heard.begin(), heard.end(), hint);
  EXPECT_NE(told, heard.end()) << "the hint \"" << open->description << "\" is heard from the message pane";
}

// A changed control says so in its description, and one not at its
// default while the highlight is on; so do the page's button and the
// status bar. Find Setting tells the count of its matches and the one
// chosen as the description of the box typed in.
TEST_F(AccessibleE2ETest, WhatChangedAndWhatIsNotTheDefaultIsReadInTheDescriptions) {
  session.Keys({"alt+c", "g", "Tab", "space"});
  TTree tree = TreeShowing("General");
  const TNode* changed = Find(tree, "check box", "Allow non-profiled documents");
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->description, "changed");
  const TNode* page = Find(tree, "push button", "General");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->description, "Sets the general integration options. Changed.");
  const TNode* file = Find(tree, "label", "File");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->text, "Modified");

  session.Keys({"alt+e", "h"});
  tree = TreeShowing("General");
  const struct {
    const char* box;
    const char* description;
  } read[] = {
      {"Allow non-profiled documents", "changed, not the default"},
      {"Always use the home library", "not the default"},
      {"Start Velmora with the application", ""},
  };
  for (const auto& r : read) {
    const TNode* box = Find(tree, "check box", r.box);
    ASSERT_NE(box, nullptr) << r.box;
    EXPECT_EQ(box->description, r.description) << r.box;
  }

  session.Keys({"ctrl+f"});
  ASSERT_FALSE(session.FindWindow("Find Setting", 15s).empty());
  session.ForgetHeard();
  session.Type("home lib");
  const auto toldIn = [](const std::vector<THeard>& heard, const std::string& what) {
    return std::any_of(heard.begin(), heard.end(), [&](const THeard& h) {
      return h.description.find(what) != std::string::npos || h.text.find(what) != std::string::npos;
    });
  };
  const std::string match = "Always use the home library - General - Integration/DefaultHomeDS";
  const std::vector<THeard> heard = session.Heard(
      [&](const std::vector<THeard>& all) { return toldIn(all, "1 match") && toldIn(all, match); }, kAwaited);
  const auto told = [&](const std::string& what) { return toldIn(heard, what); };
  std::string all;
  for (const THeard& h : heard) all += h.type + " " + h.role + " " + h.name + " [" + h.text + "] {" + h.description + "}\n";
  EXPECT_TRUE(told("1 match")) << all;
  EXPECT_TRUE(told(match)) << all;
  session.Keys({"Escape", "alt+e", "h"});

  // The lines of the table's list were read above; one goes, and the list
  // is read again with the lines it holds now.
  session.Keys({"alt+a", "Down", "alt+r"});
  tree = TreeShowing("Application Table");
  EXPECT_TRUE(session.Running()) << "the editor lived through a line read and gone";
  EXPECT_EQ(Find(tree, "list item", "CALC"), nullptr);
  EXPECT_NE(Find(tree, "list item", "EXCEL"), nullptr);
  const TNode* list = Find(tree, "list", "Calling applications:");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->description, "changed");
}

// What a screen reader says while Tab walks each page: one object a Tab,
// with its role, name, description and the group it lies in.
TEST_F(AccessibleE2ETest, TabWalksEachPageOneSpokenControlAtATime) {
  std::ofstream said(QV_SCREENSHOT_DIR "/accessible_speech.txt");
  said << "What a screen reader says at each Tab, page by page (role: name - description [group]).\n";
  bool first = true;
  for (const std::string page : kPages) {
    SCOPED_TRACE(page);
    if (!first) session.Keys({"ctrl+Next"});
    first = false;
    const TTree tree = TreeShowing(page);
    ASSERT_LT(PageIn(tree, page), tree.size());
    said << "\n== " << page << " ==\n";
    std::vector<std::string> walked;
    session.ForgetHeard();
    for (int tab = 0; tab < 30; ++tab) {
      session.Xdotool({"key", "Tab"});
      std::vector<THeard> focused;
      for (const THeard& h : session.HeardAndForget(AFocus, kAwaited))
        if (h.type == "object:state-changed:focused" && h.detail1 == 1) focused.push_back(h);
      ASSERT_EQ(focused.size(), 1u) << "each Tab is heard once, after " << walked.size() << " stops";
      const THeard& spoken = focused.front();
      const std::string line = spoken.role + ": " + spoken.name + (spoken.description.empty() ? "" : " - " + spoken.description) +
                               (spoken.group.empty() ? "" : " [" + spoken.group + "]");
      if (std::find(walked.begin(), walked.end(), line) != walked.end()) break;  // round the page
      walked.push_back(line);
      said << line << "\n";
      if (spoken.role == "text" || spoken.role == "list") {
        EXPECT_FALSE(spoken.name.empty()) << line;
      }
    }
    EXPECT_GE(walked.size(), 2u);
  }
}

}  // namespace
