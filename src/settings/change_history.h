#pragma once
// The user's changes to the settings of one file, as steps that can be taken
// back and made again (Undo, Redo). A step is what one action of the user
// changed: one setting's value (typing in one edit is one step until the
// keyboard leaves it), several at once (a page reset, a button that sets two
// templates), or entries of the application table (one added, renamed,
// removed or edited). Standard library and the profile part.
//
// The history keeps its own copy of what the model held when it last looked
// (a setting's value and how a save treats it, the table's entries), and
// Note finds a step by comparing the model with it: whatever way a change
// reached the model, the step holds exactly what changed. A value that reads
// alike with the one before (SameSettingValue: "YES" for "yes") is no change.
//
// Undo puts back what the step's settings and entries were before it, Redo
// what they were after, each setting as the file held it then (a key and
// its line, or none), so that a save in between changes nothing of what
// they bring back; the step stays in the history for the other way.
// A new step drops the steps that were undone.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_model.h"

// One setting's change in a step.
struct vmSettingChange {
  const vmFixedSetting* setting = nullptr;
  vmSettingState before;
  vmSettingState after;
};

// One entry's change in a step, by its name: none before is an entry added,
// none after one removed; a rename is its old name removed and its new one
// added.
struct vmEntryChange {
  std::string name;
  std::optional<vmAppTableItem> before;
  std::optional<vmAppTableItem> after;
};

struct vmChangeStep {
  vmSettingsGroup group = vmSettingsGroup::DialogBoxes;
  int control = 0;   // the control the user acted on, on the group's page; 0: none
  std::string name;  // what the Edit menu calls the step: "Worklist"
  std::vector<vmSettingChange> settings;
  std::vector<vmEntryChange> entries;
  // Typing that goes on in the same control joins this step.
  bool open = false;

  bool Empty() const { return settings.empty() && entries.empty(); }
};

class vmChangeHistory {
 public:
  // Puts the step's values, before (undo) or after it, into the model.
  enum class vmWay { Before, After };
  // Runs apply, which makes the step's change in the model; the caller
  // shows the change around it (a page refilled).
  using vmApplyHook = std::function<void(const vmChangeStep& step, const std::function<void()>& apply)>;

  // No steps; the model as it is now is where the history starts (a load,
  // a revert). The application table is looked at only from SeeTable on.
  void Reset(const vmSettingsModel& model);
  // The table as it is now is where its changes start, unless it was seen
  // already: the caller calls it before anything can change the table (its
  // page shown), so a long table is copied only when it may be edited.
  void SeeTable(const vmSettingsModel& model);

  // What changed in the model's group since the history last looked, as a
  // new step (null when nothing did). typing: the change came from typing
  // in control, and joins the open step when that is the last one, of the
  // same group and control and of the same settings or entries; a joined
  // step that comes back to where it started is dropped. The caller names
  // a new step. entry, when given, is the one entry of the table the change
  // can have touched (typing in its details): only it is compared, and a
  // table of thousands is not walked for each key.
  vmChangeStep* Note(const vmSettingsModel& model, vmSettingsGroup group, int control, bool typing,
                     std::string_view entry = {});
  // The names of the entries the last Note found changed, whether it made a
  // step of them, joined them to the open one or dropped it.
  const std::vector<std::string>& TouchedEntries() const { return touched_; }
  // Whether the history looks at the table (SeeTable): before, Note finds
  // no entry changed.
  bool SeesTable() const { return tableSeen_; }
  // What the history knows of group becomes what the model holds now,
  // without a step (a save took another program's changes into it).
  void Resync(const vmSettingsModel& model, vmSettingsGroup group);
  // A save makes every setting's rule the one of a value as loaded: the
  // history takes the settings as the save left them, without a step, so
  // that the next change noted holds that change alone. Typing after it
  // starts a step of its own.
  void Saved(const vmSettingsModel& model);
  // The next typing starts a step of its own.
  void CloseOpenStep();
  // The last step done while typing may still join it; null when none may.
  const vmChangeStep* OpenStep() const;

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The step Undo (Redo) would take; null when there is none.
  const vmChangeStep* NextUndo() const { return CanUndo() ? &steps_[done_ - 1] : nullptr; }
  const vmChangeStep* NextRedo() const { return CanRedo() ? &steps_[done_] : nullptr; }
  // Takes back the last step done (makes the next one undone again) in
  // model, through around; the step, or null when there was none.
  const vmChangeStep* Undo(vmSettingsModel& model, const vmApplyHook& around = {});
  const vmChangeStep* Redo(vmSettingsModel& model, const vmApplyHook& around = {});

  std::size_t Size() const { return steps_.size(); }

 private:
  const vmChangeStep* Apply(vmSettingsModel& model, const vmChangeStep& step, vmWay way, const vmApplyHook& around);
  std::vector<vmSettingChange> SettingChanges(const vmSettingsModel& model, vmSettingsGroup group) const;
  std::vector<vmEntryChange> EntryChanges(const vmSettingsModel& model) const;
  // The same, of the entry of name alone; all of them when the table's names
  // may have changed.
  std::vector<vmEntryChange> EntryChanges(const vmSettingsModel& model, std::string_view name) const;
  // Takes what changed into the open step; false when it is not that step's.
  bool Join(const vmSettingsModel& model, vmChangeStep& changes);
  void Look(const vmSettingsModel& model, vmSettingsGroup group);
  void LookAtSettings(const vmSettingsModel& model, vmSettingsGroup group);
  void TakeEntries(const std::vector<vmEntryChange>& changes);

  std::vector<vmChangeStep> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
  // What the model held when the history last looked.
  std::vector<vmSettingState> settings_ = std::vector<vmSettingState>(kFixedSettings.size());
  // An entry of the table as the history keeps it, small enough for tables
  // of thousands: its name, code and keystrokes, each ended by a NUL (texts
  // that hold none), in one string, and its open action.
  struct vmKeptEntry {
    explicit vmKeptEntry(const vmAppTableItem& entry);
    std::string_view Name() const;
    vmAppTableItem Entry() const;
    bool Holds(const vmAppTableItem& entry) const;

    std::string parts;
    std::int16_t openAction = 0;
  };
  std::vector<vmKeptEntry> entries_;
  bool tableSeen_ = false;
  std::vector<std::string> touched_;
};

// Whether two states of a setting make no difference: alike values
// (SameSettingValue against fields) and the same rule.
bool SameSettingState(const vmFixedSetting& setting, const vmSettingState& a, const vmSettingState& b,
                      std::span<const vmTemplateField> fields);
