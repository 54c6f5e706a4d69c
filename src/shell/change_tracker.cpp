#include "shell/change_tracker.h"

#include <algorithm>

#include "host/interpreter.h"
#include "pages/cfg_window.h"
#include "pages/page_controls.h"
#include "platform/frame/decorated_frame.h"
#include "resources/ids.h"
#include "shell/decorations.h"
#include "shell/int_cfg_client.h"
#include "shell/page_table.h"
#include "shell/status_bar.h"

namespace {

const vmPageRow& RowOf(vmSettingsGroup group) {
  return *std::ranges::find(PageRows(), group, &vmPageRow::group);
}

TDecoratedFrame* FrameOf(const vmIntCfgClient* client) {
  return client ? dynamic_cast<TDecoratedFrame*>(client->GetParent()) : nullptr;
}

// What Reset Page to Defaults is called as a step: its menu item's text.
std::string ResetPageName() {
  char text[vmInterpreter::kHostTextSize] = "";
  vmInterpreter().TranslateKeyText("##DP_RESETPAGE", text, int(sizeof text) - 1);
  return SpokenLabel(text);
}

}  // namespace

void vmChangeTracker::SetClient(vmIntCfgClient* client) {
  client_ = client;
  if (!client_) return;
  for (const vmSettingsGroup group : kSettingsGroups) PageOf(group).SetChangeListener(this);
}

vmSettingsGroup vmChangeTracker::GroupOf(const vmCfgWindow& page) const {
  for (const vmSettingsGroup group : kSettingsGroups)
    if (&PageOf(group) == &page) return group;
  return vmSettingsGroup::DialogBoxes;
}

vmCfgWindow& vmChangeTracker::PageOf(vmSettingsGroup group) const { return client_->PageOf(group); }

// The history.

void vmChangeTracker::Restart() {
  history_.Reset(model_);
  unsavedEntries_.Recount(model_);
  tableChanged_ = unsavedEntries_.Any();
  ShowStateOfAll();
}

void vmChangeTracker::Saved() {
  history_.Saved(model_);
  unsavedEntries_.Recount(model_);
  tableChanged_ = unsavedEntries_.Any();
  ShowStateOfAll();
}

void vmChangeTracker::TookFromOutside(vmSettingsGroup group) { history_.Resync(model_, group); }

void vmChangeTracker::Idle() {
  const vmChangeStep* open = history_.OpenStep();
  if (!open || !client_) return;
  const vmCfgWindow& page = PageOf(open->group);
  if (page.ControlHolding(TWindow::GetFocus()) != open->control) history_.CloseOpenStep();
}

void vmChangeTracker::ControlChanged(vmCfgWindow& page, int control, bool typing) {
  if (!client_) return;
  Record(page, control, typing, {}, page.EntryEditedBy(control));
}

void vmChangeTracker::PageFilled(vmCfgWindow& page) {
  if (client_ && GroupOf(page) == vmSettingsGroup::AppTable) history_.SeeTable(model_);
}

void vmChangeTracker::ControlLeft(vmCfgWindow&, int control) {
  const vmChangeStep* open = history_.OpenStep();
  if (open && open->control == control) history_.CloseOpenStep();
}

void vmChangeTracker::Record(vmCfgWindow& page, int control, bool typing, std::string name, std::string_view entry) {
  const vmSettingsGroup group = GroupOf(page);
  if (page.isFilled) page.StoreControls();
  vmChangeStep* step = history_.Note(model_, group, control, typing, entry);
  if (step) step->name = name.empty() ? NameOf(page, *step) : std::move(name);
  // The step may have been joined into the last one, or dropped with it:
  // what the history found changed is what is looked at again.
  if (group == vmSettingsGroup::AppTable) NoteEntries(history_.TouchedEntries());
  ShowState(group);
}

void vmChangeTracker::NoteEntries(std::span<const std::string> names) {
  if (!history_.SeesTable()) {
    unsavedEntries_.Recount(model_);
  } else {
    for (const std::string& name : names) unsavedEntries_.Update(model_, name);
  }
  tableChanged_ = unsavedEntries_.Any();
}

std::string vmChangeTracker::NameOf(const vmCfgWindow& page, const vmChangeStep& step) const {
  if (step.settings.size() == 1 && step.entries.empty()) {
    const vmFixedSetting* changed = step.settings.front().setting;
    // The box the user clicked names a mask, not its first box.
    if (step.control && page.SettingOf(step.control) == changed) return page.ControlLabel(step.control);
    for (const vmCfgWindow::vmShownSetting& shown : page.ShownSettings())
      if (shown.setting == changed && !shown.label.empty()) return shown.label;
  }
  if (step.control)
    if (std::string label = page.ControlLabel(step.control); !label.empty()) return label;
  return SpokenLabel(page.GetText());
}

std::string vmChangeTracker::UndoName() const {
  const vmChangeStep* step = history_.NextUndo();
  return step ? step->name : std::string();
}

std::string vmChangeTracker::RedoName() const {
  const vmChangeStep* step = history_.NextRedo();
  return step ? step->name : std::string();
}

void vmChangeTracker::Undo() {
  if (client_) Take(history_.Undo(model_, [this](const vmChangeStep& step, const std::function<void()>& apply) {
    PageOf(step.group).RefreshControls(apply);
  }));
}

void vmChangeTracker::Redo() {
  if (client_) Take(history_.Redo(model_, [this](const vmChangeStep& step, const std::function<void()>& apply) {
    PageOf(step.group).RefreshControls(apply);
  }));
}

void vmChangeTracker::Take(const vmChangeStep* step) {
  if (!step) return;
  if (step->group == vmSettingsGroup::AppTable) {
    std::vector<std::string> names;
    for (const vmEntryChange& change : step->entries) names.push_back(change.name);
    NoteEntries(names);
  }
  Reveal(*step);
  ShowState(step->group);
}

// Showing a step.

int vmChangeTracker::ControlOf(const vmCfgWindow& page, const vmFixedSetting& setting) const {
  for (const vmCfgWindow::vmShownSetting& shown : page.ShownSettings())
    if (shown.setting == &setting) return shown.control;
  return 0;
}

void vmChangeTracker::Reveal(const vmChangeStep& step) {
  client_->CmPage(RowOf(step.group).command);
  vmCfgWindow& page = PageOf(step.group);
  if (!step.entries.empty()) {
    // The entry as it is now: where a rename went back, the old name.
    const auto there = std::ranges::find_if(step.entries, [this](const vmEntryChange& c) {
      return model_.AppTable().Find(c.name) != nullptr;
    });
    page.RevealEntry(there != step.entries.end() ? there->name : std::string(), step.control);
  } else if (step.settings.size() == 1) {
    const vmFixedSetting& setting = *step.settings.front().setting;
    const bool shownThere = step.control && page.SettingOf(step.control) == &setting;
    page.Reveal(&setting, shownThere ? step.control : ControlOf(page, setting));
  } else if (step.control) {
    page.Reveal(nullptr, step.control);
  }
}

void vmChangeTracker::ShowSetting(const vmFixedSetting& setting, int control) {
  if (!client_) return;
  const vmSettingsGroup group = ::GroupOf(setting);
  client_->CmPage(RowOf(group).command);
  vmCfgWindow& page = PageOf(group);
  page.Reveal(&setting, control ? control : ControlOf(page, setting));
}

void vmChangeTracker::ShowEntry(std::string_view name) {
  if (!client_) return;
  client_->CmPage(RowOf(vmSettingsGroup::AppTable).command);
  PageOf(vmSettingsGroup::AppTable).RevealEntry(name, ids::IDC_LIST_APPS);
}

// Resets.

bool vmChangeTracker::CanReset(const vmCfgWindow& page, int control) const {
  const vmFixedSetting* setting = page.SettingOf(control);
  return setting && model_.CanRemove(*setting);
}

void vmChangeTracker::Reset(vmCfgWindow& page, int control) {
  if (!CanReset(page, control)) return;
  const vmFixedSetting* setting = page.SettingOf(control);
  history_.CloseOpenStep();
  page.RefreshControls([&] { model_.Remove(*setting); });
  Record(page, control, false);
  page.Reveal(setting, control);
}

bool vmChangeTracker::CanResetPage(const vmCfgWindow& page) const {
  return std::ranges::any_of(GroupRow(GroupOf(page)).settings,
                             [this](const vmGroupSetting& s) { return model_.CanRemove(FixedSetting(s.key)); });
}

void vmChangeTracker::ResetPage(vmCfgWindow& page) {
  if (!CanResetPage(page)) return;
  history_.CloseOpenStep();
  page.RefreshControls([&] {
    for (const vmGroupSetting& member : GroupRow(GroupOf(page)).settings)
      if (const vmFixedSetting& setting = FixedSetting(member.key); model_.CanRemove(setting)) model_.Remove(setting);
  });
  Record(page, 0, false, ResetPageName());
}

// What changed, at a glance.

bool vmChangeTracker::Unsaved() const {
  return tableChanged_ || std::ranges::any_of(SettingsCatalog(), [this](const vmFixedSetting& s) { return model_.Changed(s); });
}

bool vmChangeTracker::GroupChanged(vmSettingsGroup group) const {
  if (group == vmSettingsGroup::AppTable) return tableChanged_;
  return std::ranges::any_of(GroupRow(group).settings,
                             [this](const vmGroupSetting& s) { return model_.Changed(FixedSetting(s.key)); });
}

void vmChangeTracker::SetHighlighting(bool on) {
  highlight_ = on;
  ShowStateOfAll();
}

void vmChangeTracker::ShowState(vmSettingsGroup group) {
  if (!client_) return;
  PageOf(group).ShowMarks({model_, tableChanged_, highlight_});
  if (TDecoratedFrame* frame = FrameOf(client_)) MarkPageButton(*frame, RowOf(group).command, GroupChanged(group));
  ShowUnsaved();
}

void vmChangeTracker::ShowStateOfAll() {
  if (!client_) return;
  for (const vmSettingsGroup group : kSettingsGroups) ShowState(group);
}

void vmChangeTracker::ShowUnsaved() {
  TDecoratedFrame* frame = FrameOf(client_);
  if (!frame) return;
  for (TWindow* decoration : frame->GetBottomDecorations())
    if (auto* bar = dynamic_cast<vmStatusBar*>(decoration)) bar->ShowUnsaved(Unsaved());
}
