// The history of the user's changes over a settings model: steps found by
// comparing the model with what the history saw last, taken back and made
// again exactly, typing joined into one step, and what a save then writes.
#include "settings/change_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_keys.h"
#include "settings/unsaved_entries.h"
#include "settings_test_support.h"

namespace {

using namespace vm_keys;
using G = vmSettingsGroup;

const vmFixedSetting& S(const char* key) { return FixedSetting(key); }

std::vector<std::string> Table(const vmSettingsModel& model) {
  std::vector<std::string> lines;
  for (const auto& entry : model.AppTable().Entries())
    lines.push_back(std::string(entry->name.Text()) + "=" + entry->StoredForm().Text());
  return lines;
}

class ChangeHistoryTest : public SettingsDirTest {
 protected:
  void SetUp() override {
    SettingsDirTest::SetUp();
    file = WriteFile("v.ini",
                     "[Integration]\nAutoLoad=yes\nOpenButtons=-1\n[PWWIN 6.0]\nCompareRite=C:\\CR.EXE\n"
                     "[AppTable]\nEDITOR=APP,%FO,PROMPT\nWORD=W,%FO,CALLER\n");
    model.Load(file.c_str(), {});
    history.Reset(model);
    history.SeeTable(model);
  }

  std::string file;
  vmSettingsModel model;
  vmChangeHistory history;
};

// Each row changes the model as a page would, notes it, and takes it back:
// what the file holds comes back exactly, so a save writes nothing; Redo
// makes the save write the change again.
TEST_F(ChangeHistoryTest, UndoPutsBackExactlyWhatWasAndRedoMakesTheChangeAgain) {
  const struct {
    const char* what;
    G group;
    void (*change)(vmSettingsModel&);
    std::vector<vmPlannedWrite> redone;
  } cases[] = {
      {"a tick cleared", G::General, [](vmSettingsModel& m) { m.Settings().general.autoLoad.Assign("NO"); },
       {{kIntegration, kAutoLoad, "NO"}}},
      {"a mask's box cleared", G::DialogBoxes, [](vmSettingsModel& m) { m.Settings().dialogBoxes.openMask = 119; },
       {{kIntegration, kOpenButtons, "119"}}},
      {"a reset", G::General, [](vmSettingsModel& m) { m.Remove(S(kAutoLoad)); },
       {{kIntegration, kAutoLoad, std::nullopt}}},
      {"a path replaced", G::Penwright6,
       [](vmSettingsModel& m) { m.Settings().penwright6.compareRite.Assign("D:\\NEW.EXE"); },
       {{kPenwright6, kCompareRite, "D:\\NEW.EXE"}}},
      {"an entry edited", G::AppTable, [](vmSettingsModel& m) { m.AppTable().Find("WORD")->appCode.Assign("wx"); },
       {{kAppTable, "WORD", "wx,%FO,CALLER"}}},
  };
  for (const auto& c : cases) {
    c.change(model);
    const vmChangeStep* step = history.Note(model, c.group, 0, false);
    ASSERT_NE(step, nullptr) << c.what;
    EXPECT_EQ(model.Writes(file.c_str()), c.redone) << c.what;
    ASSERT_EQ(history.Undo(model), step) << c.what;
    EXPECT_TRUE(model.Writes(file.c_str()).empty()) << c.what << ": undone, nothing to save";
    EXPECT_EQ(model.Value(S(kAutoLoad)), "yes") << c.what << ": the file's own word";
    ASSERT_EQ(history.Redo(model), step) << c.what;
    EXPECT_EQ(model.Writes(file.c_str()), c.redone) << c.what << ": redone";
    history.Undo(model);
  }
  EXPECT_EQ(history.Size(), 1u) << "each new step drops the one undone before it";
}

TEST_F(ChangeHistoryTest, AValueThatReadsAlikeIsNoStepAndNoteWithoutChangeGivesNone) {
  EXPECT_EQ(history.Note(model, G::General, 0, false), nullptr);
  model.Settings().general.autoLoad.Assign("YES");
  EXPECT_EQ(history.Note(model, G::General, 0, false), nullptr) << "YES reads as yes";
  model.Settings().general.autoLoad.Assign("NO");
  EXPECT_EQ(history.Note(model, G::DialogBoxes, 0, false), nullptr) << "another group's change is not its step";
  EXPECT_NE(history.Note(model, G::General, 0, false), nullptr);
}

// Typing in one control is one step until the keyboard leaves it; typing
// back to where it started leaves no step at all.
TEST_F(ChangeHistoryTest, TypingInOneControlIsOneStepUntilTheKeyboardLeaves) {
  constexpr int kEdit = 700;
  vmPenwright6Settings& page = model.Settings().penwright6;
  for (const char* typed : {"C:\\CR.EXEX", "C:\\CR.EXEXY", "C:\\CR.EXEXYZ"}) {
    page.compareRite.Assign(typed);
    history.Note(model, G::Penwright6, kEdit, true);
  }
  ASSERT_EQ(history.Size(), 1u);
  EXPECT_EQ(history.NextUndo()->settings.front().after.value, "C:\\CR.EXEXYZ");
  history.CloseOpenStep();
  page.compareRite.Assign("C:\\CR.EXEXYZ!");
  history.Note(model, G::Penwright6, kEdit, true);
  EXPECT_EQ(history.Size(), 2u) << "the keyboard left and came back";

  history.Undo(model);
  history.Undo(model);
  EXPECT_EQ(model.Value(S(kCompareRite)), "C:\\CR.EXE");

  page.compareRite.Assign("C:\\CR.EX");
  history.Note(model, G::Penwright6, kEdit, true);
  page.compareRite.Assign("C:\\CR.EXE");
  history.Note(model, G::Penwright6, kEdit, true);
  EXPECT_EQ(history.Size(), 0u) << "typed back to the start: nothing to take back, and no redo left";
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(ChangeHistoryTest, TableStepsAddRenameAndRemoveEntriesAndTakeThemBack) {
  const std::vector<std::string> loaded = Table(model);
  model.AppTable().Add(vmAppTableItem(vmString("NEW"), vmString("N")));
  history.Note(model, G::AppTable, 0, false);
  model.AppTable().Rename(model.AppTable().Find("EDITOR"), vmString("AEDIT"));
  const vmChangeStep* rename = history.Note(model, G::AppTable, 0, false);
  ASSERT_NE(rename, nullptr);
  EXPECT_EQ(rename->entries.size(), 2u) << "the old name goes, the new one comes";
  model.AppTable().Remove(model.AppTable().Find("WORD"));
  history.Note(model, G::AppTable, 0, false);
  EXPECT_EQ(Table(model), (std::vector<std::string>{"AEDIT=APP,%FO,PROMPT", "NEW=N,%FO,PROMPT"}));

  while (history.Undo(model)) {
  }
  EXPECT_EQ(Table(model), loaded);
  EXPECT_FALSE(model.AppTableChanged());
  while (history.Redo(model)) {
  }
  EXPECT_EQ(Table(model), (std::vector<std::string>{"AEDIT=APP,%FO,PROMPT", "NEW=N,%FO,PROMPT"}));
}

// Typing into an entry's details, the history told which entry: one step
// of that entry, found without walking the table, and what it found changed
// keeps the unsaved entries as a whole walk finds them. Told an entry while
// the table's names changed, the history looks at every entry.
TEST_F(ChangeHistoryTest, AnEntryTypedIntoIsOneStepAndTheUnsavedEntriesFollowIt) {
  constexpr int kCode = 701;
  vmUnsavedEntries unsaved;
  unsaved.Recount(model);
  const auto note = [&](const char* entry) {
    const vmChangeStep* step = history.Note(model, G::AppTable, kCode, true, entry);
    for (const std::string& name : history.TouchedEntries()) unsaved.Update(model, name);
    EXPECT_EQ(unsaved.Any(), model.AppTableChanged());
    return step;
  };
  vmAppTableItem& word = *model.AppTable().Find("WORD");
  for (const char* typed : {"WX", "WXY"}) {
    word.appCode.Assign(typed);
    note("WORD");
  }
  ASSERT_EQ(history.Size(), 1u);
  const vmEntryChange& change = history.NextUndo()->entries.at(0);
  EXPECT_EQ(change.name, "WORD");
  EXPECT_STREQ(change.before->appCode.Text(), "W");
  EXPECT_STREQ(change.after->appCode.Text(), "WXY");
  EXPECT_TRUE(unsaved.Any());

  word.appCode.Assign("W");
  note("WORD");
  EXPECT_EQ(history.Size(), 0u) << "typed back to the start";
  EXPECT_EQ(history.TouchedEntries(), std::vector<std::string>{"WORD"});
  EXPECT_FALSE(unsaved.Any());

  model.AppTable().Rename(model.AppTable().Find("EDITOR"), vmString("AEDIT"));
  const vmChangeStep* renamed = note("EDITOR");
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(renamed->entries.size(), 2u) << "the old name gone, the new one come";
  EXPECT_TRUE(unsaved.Any());
  history.Undo(model);
  for (const vmEntryChange& c : renamed->entries) unsaved.Update(model, c.name);
  EXPECT_FALSE(unsaved.Any());
  EXPECT_FALSE(model.AppTableChanged());
}

// A long table is copied only once its page may change it: what changed
// before that is no step, what changes after it is.
TEST_F(ChangeHistoryTest, TheTableCountsFromWhenItIsSeen) {
  vmChangeHistory fresh;
  fresh.Reset(model);
  model.AppTable().Add(vmAppTableItem(vmString("EARLY"), vmString("E")));
  EXPECT_EQ(fresh.Note(model, G::AppTable, 0, false), nullptr);
  fresh.SeeTable(model);
  model.AppTable().Add(vmAppTableItem(vmString("LATE"), vmString("L")));
  const vmChangeStep* step = fresh.Note(model, G::AppTable, 0, false);
  ASSERT_NE(step, nullptr);
  ASSERT_EQ(step->entries.size(), 1u);
  EXPECT_EQ(step->entries.front().name, "LATE");
  fresh.SeeTable(model);
  fresh.Undo(model);
  EXPECT_EQ(model.AppTable().Find("LATE"), nullptr);
  EXPECT_NE(model.AppTable().Find("EARLY"), nullptr) << "seen again, the table keeps its start";
}

// After a save the history goes on: what is undone then differs from the
// file as saved, so a save writes it back.
TEST_F(ChangeHistoryTest, UndoneAfterASaveTheFileIsChangedAgain) {
  model.Settings().general.autoLoad.Assign("NO");
  history.Note(model, G::General, 0, false);
  ASSERT_TRUE(model.Save(file.c_str()).ok);
  EXPECT_FALSE(model.AnyChanged());
  history.Undo(model);
  EXPECT_TRUE(model.Changed(S(kAutoLoad)));
  EXPECT_EQ(model.Writes(file.c_str()), (std::vector<vmPlannedWrite>{{kIntegration, kAutoLoad, "yes"}}));
}

// A save leaves a reset or an undone setting as loaded; the next change on
// its page is a step of that change alone, and Undo takes back what the
// user did before the save.
TEST_F(ChangeHistoryTest, AfterASaveTheNextStepHoldsOnlyWhatChanged) {
  for (const bool undone : {false, true}) {
    SCOPED_TRACE(undone ? "an undone tick" : "a reset");
    model.Load(WriteFile("s.ini", "[Integration]\nAutoLoad=NO\nOnOffMessage=YES\n").c_str(), {});
    history.Reset(model);
    if (undone) {
      model.Settings().general.autoLoad.Assign("YES");
      history.Note(model, G::General, 0, false);
      history.Undo(model);
    } else {
      model.Remove(S(kAutoLoad));
      history.Note(model, G::General, 0, false);
    }
    ASSERT_TRUE(model.Save(model.FileName().c_str()).ok);
    history.Saved(model);
    EXPECT_EQ(history.Note(model, G::General, 0, false), nullptr) << "nothing changed since the save";
    model.Settings().general.onOffMessage.Assign("NO");
    const vmChangeStep* step = history.Note(model, G::General, 0, false);
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->settings.size(), 1u);
    EXPECT_EQ(step->settings.front().setting, &S(kOnOffMessage));
  }
}

TEST_F(ChangeHistoryTest, TheApplyHookSeesTheStepAndMakesTheChange) {
  model.Settings().general.autoLoad.Assign("NO");
  history.Note(model, G::General, 301, false);
  int seen = 0;
  history.Undo(model, [&](const vmChangeStep& step, const std::function<void()>& apply) {
    EXPECT_EQ(step.control, 301);
    EXPECT_EQ(model.Value(S(kAutoLoad)), "NO") << "not yet";
    apply();
    ++seen;
  });
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(model.Value(S(kAutoLoad)), "yes");
}

TEST_F(ChangeHistoryTest, WhatARemovalCanChange) {
  EXPECT_TRUE(model.CanRemove(S(kAutoLoad))) << "at its default, but the file holds the key";
  EXPECT_FALSE(model.CanRemove(S(kOnOffMessage))) << "absent and at its default";
  EXPECT_TRUE(model.CanRemove(S(kCompareRite)));
  model.Remove(S(kAutoLoad));
  EXPECT_FALSE(model.CanRemove(S(kAutoLoad))) << "removed already";
}

}  // namespace
