#include "settings/change_history.h"

#include <algorithm>
#include <string_view>

#include "settings/app_table_rules.h"

namespace {

std::string_view NameOf(const vmAppTableItem& entry) { return entry.name.Text(); }

// The same entry in every part the file holds of it, letter case included.
bool SameEntry(const vmAppTableItem& a, const vmAppTableItem& b) {
  return NameOf(a) == NameOf(b) && std::string_view(a.StoredForm().Text()) == b.StoredForm().Text();
}

bool SameEntry(const std::optional<vmAppTableItem>& a, const std::optional<vmAppTableItem>& b) {
  return a.has_value() == b.has_value() && (!a || SameEntry(*a, *b));
}

template <class Change>
bool SameTouched(const std::vector<Change>& a, const std::vector<Change>& b, auto key) {
  return std::ranges::equal(a, b, [&](const Change& x, const Change& y) { return key(x) == key(y); });
}

}  // namespace

bool SameSettingState(const vmFixedSetting& setting, const vmSettingState& a, const vmSettingState& b,
                      std::span<const vmTemplateField> fields) {
  return a.rule == b.rule && SameSettingValue(setting, a.value, b.value, fields);
}

void vmChangeHistory::Reset(const vmSettingsModel& model) {
  steps_.clear();
  done_ = 0;
  for (const vmSettingsGroup group : kSettingsGroups) Look(model, group);
}

void vmChangeHistory::Look(const vmSettingsModel& model, vmSettingsGroup group) {
  for (const vmGroupSetting& member : GroupRow(group).settings) {
    const vmFixedSetting& setting = FixedSetting(member.key);
    settings_[IndexOfSetting(setting)] = model.State(setting);
  }
  if (group != vmSettingsGroup::AppTable) return;
  entries_.clear();
  for (const auto& entry : model.AppTable().Entries()) entries_.push_back(*entry);
}

void vmChangeHistory::Resync(const vmSettingsModel& model, vmSettingsGroup group) { Look(model, group); }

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
  while (i < entries_.size() || j < now.size()) {
    const int order = i == entries_.size() ? 1 : j == now.size() ? -1 : CompareAppNames(NameOf(entries_[i]), NameOf(*now[j]));
    if (order < 0) {
      changes.push_back({std::string(NameOf(entries_[i])), entries_[i], std::nullopt});
      ++i;
    } else if (order > 0) {
      changes.push_back({std::string(NameOf(*now[j])), std::nullopt, *now[j]});
      ++j;
    } else {
      if (!SameEntry(entries_[i], *now[j])) changes.push_back({std::string(NameOf(entries_[i])), entries_[i], *now[j]});
      ++i;
      ++j;
    }
  }
  return changes;
}

vmChangeStep* vmChangeHistory::Note(const vmSettingsModel& model, vmSettingsGroup group, int control, bool typing) {
  vmChangeStep changes{group, control, {}, SettingChanges(model, group), {}, typing};
  if (group == vmSettingsGroup::AppTable) changes.entries = EntryChanges(model);
  if (changes.Empty()) return nullptr;
  Look(model, group);
  if (typing && Join(model, changes)) return nullptr;
  CloseOpenStep();
  steps_.resize(done_);
  steps_.push_back(std::move(changes));
  done_ = steps_.size();
  return &steps_.back();
}

bool vmChangeHistory::Join(const vmSettingsModel& model, vmChangeStep& changes) {
  if (done_ != steps_.size() || done_ == 0) return false;
  vmChangeStep& open = steps_.back();
  if (!open.open || open.group != changes.group || open.control != changes.control) return false;
  if (!SameTouched(open.settings, changes.settings, [](const vmSettingChange& c) { return c.setting; }) ||
      !SameTouched(open.entries, changes.entries, [](const vmEntryChange& c) { return c.name; }))
    return false;
  for (std::size_t k = 0; k < open.settings.size(); ++k) open.settings[k].after = changes.settings[k].after;
  for (std::size_t k = 0; k < open.entries.size(); ++k) open.entries[k].after = changes.entries[k].after;
  std::erase_if(open.settings, [&](const vmSettingChange& c) {
    return SameSettingState(*c.setting, c.before, c.after, model.Fields());
  });
  std::erase_if(open.entries, [](const vmEntryChange& c) { return SameEntry(c.before, c.after); });
  if (open.Empty()) {
    steps_.pop_back();
    done_ = steps_.size();
  }
  return true;
}

const vmChangeStep* vmChangeHistory::OpenStep() const {
  return done_ == steps_.size() && done_ > 0 && steps_.back().open ? &steps_.back() : nullptr;
}

void vmChangeHistory::CloseOpenStep() {
  if (!steps_.empty()) steps_.back().open = false;
}

const vmChangeStep* vmChangeHistory::Undo(vmSettingsModel& model, const vmApplyHook& around) {
  if (!CanUndo()) return nullptr;
  CloseOpenStep();
  --done_;
  return Apply(model, steps_[done_], vmWay::Before, around);
}

const vmChangeStep* vmChangeHistory::Redo(vmSettingsModel& model, const vmApplyHook& around) {
  if (!CanRedo()) return nullptr;
  ++done_;
  return Apply(model, steps_[done_ - 1], vmWay::After, around);
}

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
