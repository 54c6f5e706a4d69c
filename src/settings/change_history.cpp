/*
 * Finds the user's changes by comparison: Note sets the model against a copy of what it held at
 * the last look, makes the differences a step and moves the copy on to the present. Join folds
 * typing into the last step while that step is open. done_ divides steps_ into the steps done and
 * those waiting for Redo; Undo and Redo move it, write one side of a step into the model and look
 * again, so that the next Note does not take their work for the user's. Reset comes before the
 * first Note, and SeeTable before the table is edited.
 */
#include "settings/change_history.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "settings/app_table_rules.h"

namespace {

std::string_view NameOf(const vmAppTableItem& entry) { return entry.name.Text(); }

// The same entry in every part the file holds of it, letter case included.
// Told by the parts themselves where they are alike, as they are in all but
// the few entries a step changed: the history compares tables of thousands.
bool SameEntry(const vmAppTableItem& a, const vmAppTableItem& b) {
  if (std::strcmp(a.name.Text(), b.name.Text()) != 0) return false;
  const bool sameParts = std::strcmp(a.appCode.Text(), b.appCode.Text()) == 0 &&
                         std::strcmp(a.keystrokes.Text(), b.keystrokes.Text()) == 0 &&
                         vmAppTableItem::ActionWord(a.openAction) == vmAppTableItem::ActionWord(b.openAction);
  // Parts that differ can still give one stored text; to the file that is no change, so no step
  // comes of it.
  return sameParts || a.StoredText() == b.StoredText();
}

// The three texts of parts, each ended by a NUL.
std::array<std::string_view, 3> Split(std::string_view parts) {
  // The texts are views into the caller's string and live no longer than it does. "A\0B\0\0" gives
  // "A", "B" and an empty text: an empty part still has its NUL, so the places do not shift.
  std::array<std::string_view, 3> texts;
  for (std::string_view& text : texts) {
    const std::size_t end = parts.find('\0');
    text = parts.substr(0, end);
    parts.remove_prefix(std::min(parts.size(), end + 1));
  }
  return texts;
}

// Two absent entries are the same; one absent and one present are not. Join asks this to see
// whether an entry is back where its step began.
bool SameEntry(const std::optional<vmAppTableItem>& a, const std::optional<vmAppTableItem>& b) {
  return a.has_value() == b.has_value() && (!a || SameEntry(*a, *b));
}

// Compares count and order too. That is enough because SettingChanges and EntryChanges list their
// finds in a fixed order, the group's and the table's.
template <class Change>
bool SameTouched(const std::vector<Change>& a, const std::vector<Change>& b, auto key) {
  return std::ranges::equal(a, b, [&](const Change& x, const Change& y) { return key(x) == key(y); });
}

}  // namespace

vmChangeHistory::vmKeptEntry::vmKeptEntry(const vmAppTableItem& entry) : openAction(entry.openAction) {
  // The order name, code, keystrokes is the one Split's callers rely on; Name takes the first
  // text.
  for (const char* text : {entry.name.Text(), entry.appCode.Text(), entry.keystrokes.Text()}) parts.append(text).append(1, '\0');
}

std::string_view vmChangeHistory::vmKeptEntry::Name() const { return Split(parts)[0]; }

vmAppTableItem vmChangeHistory::vmKeptEntry::Entry() const {
  const auto [name, appCode, keystrokes] = Split(parts);
  vmAppTableItem entry;
  entry.name.Assign(std::string(name).c_str());
  entry.appCode.Assign(std::string(appCode).c_str());
  entry.keystrokes.Assign(std::string(keystrokes).c_str());
  entry.openAction = openAction;
  return entry;
}

// Compares against the packed string first and builds a whole vmAppTableItem only when the name
// matches but a part differs, so a walk through an unchanged table builds none.
bool vmChangeHistory::vmKeptEntry::Holds(const vmAppTableItem& entry) const {
  const auto [name, appCode, keystrokes] = Split(parts);
  if (name != entry.name.Text()) return false;
  const bool sameParts = appCode == entry.appCode.Text() && keystrokes == entry.keystrokes.Text() &&
                         vmAppTableItem::ActionWord(openAction) == vmAppTableItem::ActionWord(entry.openAction);
  return sameParts || SameEntry(Entry(), entry);
}

// The rule counts as well as the value: a setting that reads the same but would be saved
// differently has changed.
bool SameSettingState(const vmFixedSetting& setting, const vmSettingState& a, const vmSettingState& b,
                      std::span<const vmTemplateField> fields) {
  return a.rule == b.rule && SameSettingValue(setting, a.value, b.value, fields);
}

void vmChangeHistory::Reset(const vmSettingsModel& model) {
  steps_.clear();
  done_ = 0;
  // Cleared before the loop, so that Look takes the settings of the AppTable group but leaves its
  // entries uncopied.
  tableSeen_ = false;
  entries_.clear();
  for (const vmSettingsGroup group : kSettingsGroups) Look(model, group);
}

void vmChangeHistory::SeeTable(const vmSettingsModel& model) {
  if (tableSeen_) return;
  // Set before Look, which skips the entries while the flag is false.
  tableSeen_ = true;
  Look(model, vmSettingsGroup::AppTable);
}

void vmChangeHistory::Look(const vmSettingsModel& model, vmSettingsGroup group) {
  LookAtSettings(model, group);
  if (group != vmSettingsGroup::AppTable || !tableSeen_) return;
  // The copy takes over the table's order, and the binary searches in TakeEntries and EntryChanges
  // depend on it.
  entries_.clear();
  entries_.reserve(model.AppTable().Size());
  for (const auto& entry : model.AppTable().Entries()) entries_.emplace_back(*entry);
}

void vmChangeHistory::LookAtSettings(const vmSettingsModel& model, vmSettingsGroup group) {
  for (const vmGroupSetting& member : GroupRow(group).settings) {
    const vmFixedSetting& setting = FixedSetting(member.key);
    settings_[IndexOfSetting(setting)] = model.State(setting);
  }
}

// The copy kept in the table's order takes the changes EntryChanges found,
// and so becomes the table now, without copying the entries that stayed.
void vmChangeHistory::TakeEntries(const std::vector<vmEntryChange>& changes) {
  // Each change is placed by its name. A rename from "A" to "C" comes as two changes: "A" with no
  // after is erased, "C" with no copy held is inserted where the order wants it. The list is
  // sorted again after each one, so the next search holds.
  for (const vmEntryChange& change : changes) {
    const auto at = std::ranges::lower_bound(entries_, std::string_view(change.name), AppNameBefore, &vmKeptEntry::Name);
    const bool held = at != entries_.end() && at->Name() == change.name;
    if (change.after && held)
      *at = vmKeptEntry(*change.after);
    else if (change.after)
      entries_.insert(at, vmKeptEntry(*change.after));
    else if (held)
      entries_.erase(at);
  }
}

// The steps stay as they are; what is replaced is the copy that the next Note compares with.
void vmChangeHistory::Resync(const vmSettingsModel& model, vmSettingsGroup group) { Look(model, group); }

// The entries are not looked at, so a table change not yet noted is still found by the next Note.
void vmChangeHistory::Saved(const vmSettingsModel& model) {
  CloseOpenStep();
  for (const vmSettingsGroup group : kSettingsGroups) LookAtSettings(model, group);
}

std::vector<vmSettingChange> vmChangeHistory::SettingChanges(const vmSettingsModel& model,
                                                             vmSettingsGroup group) const {
  std::vector<vmSettingChange> changes;
  for (const vmGroupSetting& member : GroupRow(group).settings) {
    const vmFixedSetting& setting = FixedSetting(member.key);
    const vmSettingState& was = settings_[IndexOfSetting(setting)];
    vmSettingState now = model.State(setting);
    if (!SameSettingState(setting, was, now, model.Fields())) changes.push_back({&setting, was, std::move(now)});
  }
  return changes;
}

std::vector<vmEntryChange> vmChangeHistory::EntryChanges(const vmSettingsModel& model) const {
  // Both lists stand in the table's order: one walk through them pairs each
  // name with itself.
  std::vector<vmEntryChange> changes;
  const auto now = model.AppTable().Entries();
  std::size_t i = 0, j = 0;
  // With "A", "B", "D" kept and "A", "C", "D" now, "A" pairs, "B" comes before "C" and is reported
  // removed, "C" comes before "D" and is reported added, and "D" pairs. When one list has run out,
  // order is forced so that the rest of the other is reported.
  while (i < entries_.size() || j < now.size()) {
    // Most names are the same on both sides, which is told at once.
    const int order = i == entries_.size() ? 1
                      : j == now.size()        ? -1
                                               : CompareAppNames(entries_[i].Name(), NameOf(*now[j]));
    if (order < 0) {
      changes.push_back({std::string(entries_[i].Name()), entries_[i].Entry(), std::nullopt});
      ++i;
    } else if (order > 0) {
      changes.push_back({std::string(NameOf(*now[j])), std::nullopt, *now[j]});
      ++j;
    } else {
      if (!entries_[i].Holds(*now[j])) changes.push_back({std::string(entries_[i].Name()), entries_[i].Entry(), *now[j]});
      ++i;
      ++j;
    }
  }
  return changes;
}

std::vector<vmEntryChange> vmChangeHistory::EntryChanges(const vmSettingsModel& model, std::string_view name) const {
  // A change of one entry's parts leaves every name where it was.
  const auto kept = std::ranges::lower_bound(entries_, name, AppNameBefore, &vmKeptEntry::Name);
  // The short way needs the name on both sides and tables of equal size. Anything else may be an
  // entry added, removed or renamed, and the whole table is walked.
  const vmAppTableItem* now = model.AppTable().Find(name);
  if (kept == entries_.end() || kept->Name() != name || !now || entries_.size() != model.AppTable().Size())
    return EntryChanges(model);
  if (kept->Holds(*now)) return {};
  return {{std::string(name), kept->Entry(), *now}};
}

vmChangeStep* vmChangeHistory::Note(const vmSettingsModel& model, vmSettingsGroup group, int control, bool typing,
                                    std::string_view entry) {
  // The last member, open, takes typing: a step made by typing starts open, any other starts
  // closed.
  vmChangeStep changes{group, control, {}, SettingChanges(model, group), {}, typing};
  // A save between the step and its undo changes the file the states are
  // saved against: kept as the file holds them, they bring back its lines.
  for (vmSettingChange& change : changes.settings) {
    change.before = model.AsTheFileHoldsIt(*change.setting, change.before);
    change.after = model.AsTheFileHoldsIt(*change.setting, change.after);
  }
  // Before SeeTable the copy is empty, and a comparison would report the whole table as added.
  if (group == vmSettingsGroup::AppTable && tableSeen_)
    changes.entries = entry.empty() ? EntryChanges(model) : EntryChanges(model, entry);
  // Filled before the returns below, so TouchedEntries answers for this call even when no new step
  // comes of it.
  touched_.clear();
  for (const vmEntryChange& change : changes.entries) touched_.push_back(change.name);
  if (changes.Empty()) return nullptr;
  // The copy moves on before the step is joined or pushed, since both ways need it level with the
  // model, and the push moves changes away.
  LookAtSettings(model, group);
  TakeEntries(changes.entries);
  if (typing && Join(model, changes)) return nullptr;
  CloseOpenStep();
  // With five steps of which three are done, the two undone ones go and the new step becomes the
  // fourth.
  steps_.resize(done_);
  steps_.push_back(std::move(changes));
  done_ = steps_.size();
  return &steps_.back();
}

bool vmChangeHistory::Join(const vmSettingsModel& model, vmChangeStep& changes) {
  // Typing after an undo cannot join: the last step in the list is then an undone one.
  if (done_ != steps_.size() || done_ == 0) return false;
  vmChangeStep& open = steps_.back();
  if (!open.open || open.group != changes.group || open.control != changes.control) return false;
  // The same names must be touched, not just the same control. A rename "A" to "AB" touches both
  // names, the next one to "ABC" touches "AB" and "ABC", so the second is not joined.
  if (!SameTouched(open.settings, changes.settings, [](const vmSettingChange& c) { return c.setting; }) ||
      !SameTouched(open.entries, changes.entries, [](const vmEntryChange& c) { return c.name; }))
    return false;
  // The open step keeps its before and takes the newer after: "W" to "Wo", then "Wo" to "Wor",
  // becomes "W" to "Wor". The lists match place by place, as checked above.
  for (std::size_t k = 0; k < open.settings.size(); ++k) open.settings[k].after = changes.settings[k].after;
  for (std::size_t k = 0; k < open.entries.size(); ++k) open.entries[k].after = changes.entries[k].after;
  std::erase_if(open.settings, [&](const vmSettingChange& c) {
    return SameSettingState(*c.setting, c.before, c.after, model.Fields());
  });
  std::erase_if(open.entries, [](const vmEntryChange& c) { return SameEntry(c.before, c.after); });
  // Typing that came back to its start leaves nothing to undo. Join still answers true, so that
  // Note pushes no step in its place.
  if (open.Empty()) {
    steps_.pop_back();
    done_ = steps_.size();
  }
  return true;
}

const vmChangeStep* vmChangeHistory::OpenStep() const {
  return done_ == steps_.size() && done_ > 0 && steps_.back().open ? &steps_.back() : nullptr;
}

// Looking at the last step is enough: Note closes the step before it pushes another, so no earlier
// one is open.
void vmChangeHistory::CloseOpenStep() {
  if (!steps_.empty()) steps_.back().open = false;
}

const vmChangeStep* vmChangeHistory::Undo(vmSettingsModel& model, const vmApplyHook& around) {
  if (!CanUndo()) return nullptr;
  // Without this, an undo followed by a redo would leave the step last, done and open, and new
  // typing would join it.
  CloseOpenStep();
  --done_;
  return Apply(model, steps_[done_], vmWay::Before, around);
}

const vmChangeStep* vmChangeHistory::Redo(vmSettingsModel& model, const vmApplyHook& around) {
  if (!CanRedo()) return nullptr;
  ++done_;
  return Apply(model, steps_[done_ - 1], vmWay::After, around);
}

// The hook has to run apply, as done_ has already moved, and must not call Note: the copy is
// behind the model until Look below, and a new step could drop the one being applied.
const vmChangeStep* vmChangeHistory::Apply(vmSettingsModel& model, const vmChangeStep& step, vmWay way,
                                           const vmApplyHook& around) {
  const std::function<void()> apply = [&] {
    for (const vmSettingChange& change : step.settings)
      model.Restore(*change.setting, way == vmWay::Before ? change.before : change.after);
    for (const vmEntryChange& change : step.entries)
      model.RestoreEntry(change.name, way == vmWay::Before ? change.before : change.after);
  };
  if (around)
    around(step, apply);
  else
    apply();
  Look(model, step.group);
  return &step;
}
