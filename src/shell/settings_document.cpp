#include "shell/settings_document.h"

#include <algorithm>
#include <vector>

#include "host/host_binding.h"
#include "host/host_fields.h"
#include "host/host_text_numbers.h"
#include "pages/cfg_window.h"
#include "platform/modal/message_box.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_copy.h"
#include "platform/profile/profile_path.h"
#include "platform/window/application.h"
#include "common/ascii_case.h"
#include "settings/settings_catalog.h"
#include "common/cp1252_text.h"
#include "settings/load_warnings.h"
#include "settings/settings_file.h"
#include "shell/int_cfg_client.h"
#include "shell/page_table.h"
#include "shell/review_changes_dialog.h"
#include "shell/save_wait.h"

namespace {

// A message lists at most this many places, then how many more.
constexpr std::size_t kWarningsListed = 12;

// Appends a line for each of the first kWarningsListed items, as line(item)
// gives it, then how many were left out.
template <class Item, class Line>
void AppendListed(std::string& text, const std::vector<Item>& items, Line line) {
  for (std::size_t i = 0; i < items.size() && i < kWarningsListed; ++i) text.append("\n").append(line(items[i]));
  if (items.size() > kWarningsListed) text += "\n... and " + std::to_string(items.size() - kWarningsListed) + " more.";
}

constexpr const char* kErrorCaption = "ERROR";
constexpr const char* kSaveAsInitialDir = "\\windows";
constexpr const char* kSaveAsDefaultExt = "INI";

}  // namespace

vmSettingsDocument::vmSettingsDocument(TApplication& app, vmHostBinding& binding) : app(app), binding(binding) {}

void vmSettingsDocument::SetClient(vmIntCfgClient* pages) {
  client = pages;
  changes.SetClient(pages);
}

TWindow* vmSettingsDocument::Owner() const { return app.GetMainWindow(); }

void vmSettingsDocument::HostText(std::uint16_t number, char* out, const char* fallback) const {
  interpreter.GetHostText(number, out, fallback);
}

// Loading.

void vmSettingsDocument::Load(const char* name) {
  if (!name) return;
  const std::string file(name);  // name may be the Open dialog's own buffer
  openData.SetFileName(file);
  configuration.fileName.Assign(file.c_str());
  configuration.status = vmConfiguration::kFileOpen;
  ClearPagesModified();
  UpdateTitle();
  if (!client) return;
  fileState.StartLoad(configuration.fileName.Text());
  ReportUnreadableFile();
  ReadPages();
  changes.Restart();
  ShowLoadWarnings();
  // The pages hold what they show now; the engine's parse of a large file
  // would only be kept for the next save, which parses what it writes again.
  ReleasePrivateProfileParse(configuration.fileName.Text());
}

void vmSettingsDocument::ReadPages() {
  // The pages' controls may be bound to the settings that the read replaces.
  for (const vmSettingsGroup group : kSettingsGroups) client->PageOf(group).ReleaseControls();
  const vmHostTextSource hostTexts = [this](int number, char* buffer, int size) {
    if (size > 0) binding.GetString(std::uint16_t(number), buffer, std::size_t(size - 1));
  };
  model.Load(configuration.fileName.Text(), TemplateFields(), hostTexts, [this](vmSettingsGroup group) {
    vmCfgWindow& page = client->PageOf(group);
    page.isLoaded = 1;
    page.isFilled = 0;
  });
}

std::vector<vmTemplateField> vmSettingsDocument::TemplateFields() const {
  std::vector<vmTemplateField> fields;
  for (const vmHostField& field : HostFields(binding)) fields.push_back({field.description, field.code});
  return fields;
}

void vmSettingsDocument::ShowLoadWarnings() {
  if (HoldsNoEditorSection(configuration.fileName.Text())) return ShowNoEditorSection();
  const std::vector<vmLoadWarning> warnings = FindLoadWarnings(configuration.fileName.Text(), TemplateFields());
  if (warnings.empty()) return;
  char heading[vmInterpreter::kHostTextSize], caption[vmInterpreter::kHostTextSize];
  HostText(HostTextNumber(vmHostText::LoadWarnings), heading,
           "[?]A save changes only what you edit, but these lines change more than the edit once edited, or are left alone although they look like the editor's own:");
  HostText(HostTextNumber(vmHostText::LoadWarningsCaption), caption, "[?]Settings File");
  std::string text = std::string(configuration.fileName.Text()) + "\n\n" + heading + "\n";
  AppendListed(text, warnings,
               [](const vmLoadWarning& w) { return "[" + w.section + "] " + w.key + ": " + w.what; });
  MessageBox(Owner(), text.c_str(), caption, MB_ICONINFORMATION | MB_OK);
}

void vmSettingsDocument::ShowNoEditorSection() {
  char heading[vmInterpreter::kHostTextSize], caption[vmInterpreter::kHostTextSize];
  HostText(HostTextNumber(vmHostText::NoEditorSection), heading,
           "[?]This file holds none of the editor's sections, so it may not be Velmora's settings file:");
  HostText(HostTextNumber(vmHostText::LoadWarningsCaption), caption, "[?]Settings File");
  std::string sections;
  for (const char* section : EditorSections()) sections += (sections.empty() ? "[" : ", [") + std::string(section) + "]";
  const std::string text = std::string(configuration.fileName.Text()) + "\n\n" + heading + "\n" + sections + "\n\n" +
                           WhatASaveAdds(ReviewSave());
  MessageBox(Owner(), text.c_str(), caption, MB_ICONINFORMATION | MB_OK);
}

// Saving.

bool vmSettingsDocument::Save() {
  if (!configuration.IsFileOpen()) {
    char text[vmInterpreter::kHostTextSize], caption[vmInterpreter::kHostTextSize];
    HostText(HostTextNumber(vmHostText::NoFileOpen), text);
    HostText(HostTextNumber(vmHostText::NoFileOpenCaption), caption);
    MessageBox(Owner(), text, caption, MB_OK);
    return false;
  }
  const char* file = configuration.fileName.Text();
  changes.CloseOpenStep();
  // The question names the settings that both changed, so it comes once the
  // save knows its own changes, before anything is written.
  const bool changedOutside = fileState.ChangedOnDisk(file);
  std::string reason;
  bool declined = false;
  const vmSaveWait waiting(Owner());  // for another program's lock
  const vmSaveResult saved = SavePages(file, [&] {
    if (changedOutside && !AskSaveOverOutsideChanges(vmSettingsFileState::KeysBothChanged(file))) {
      declined = true;
      return false;
    }
    if (fileState.KeepBackup(file, reason)) return true;
    char text[vmInterpreter::kHostTextSize];
    HostText(HostTextNumber(vmHostText::BackupFailed), text, "[?]The backup of the settings file could not be written, so nothing was saved.");
    reason = std::string(text) + "\n\n" + reason;
    return false;
  });
  if (!saved) {
    // A save that the question or the backup stopped has its reason here;
    // one the user stopped waiting for says nothing more.
    if (!declined && !waiting.GaveUp()) ReportSaveFailure(saved.reason.empty() ? reason : saved.reason);
    return false;
  }
  ClearPagesModified();
  fileState.NoteSaved(file);
  changes.Saved();
  ReleasePrivateProfileParse(file);  // as after a load
  return true;
}

bool vmSettingsDocument::AskSaveOverOutsideChanges(const std::vector<std::string>& bothChanged) {
  char changed[vmInterpreter::kHostTextSize], question[vmInterpreter::kHostTextSize],
      caption[vmInterpreter::kHostTextSize];
  HostText(HostTextNumber(vmHostText::ChangedOnDisk), changed, "[?]Another program changed the settings file since it was loaded or saved:");
  HostText(HostTextNumber(vmHostText::SaveAnyway), question,
           "[?]Save anyway? Settings you did not change keep its values; everything else it wrote is kept.");
  HostText(HostTextNumber(vmHostText::ChangedOnDiskCaption), caption, "[?]Settings File Changed");
  std::string text = std::string(changed) + "\n\n" + configuration.fileName.Text() + "\n\n";
  if (!bothChanged.empty()) {
    text += "You and the other program both changed these settings; a save writes yours:\n";
    AppendListed(text, bothChanged, [](const std::string& key) { return key; });
    text += "\n\n";
  }
  text += question;
  return MessageBox(Owner(), text.c_str(), caption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void vmSettingsDocument::ReportUnreadableFile() {
  std::string why;
  if (CheckPrivateProfileFile(configuration.fileName.Text(), why)) {
    // A save another program left unfinished was undone on the way.
    for (const std::string& repair : TakePrivateProfileRepairs())
      MessageBox(Owner(), Cp1252ShownFromUtf8(repair).c_str(), kErrorCaption, MB_ICONINFORMATION | MB_OK);
    return;
  }
  const std::string text =
      Cp1252ShownFromUtf8(why) + "\n\nThe settings shown are the defaults, and nothing can be saved to this file.";
  MessageBox(Owner(), text.c_str(), kErrorCaption, MB_ICONEXCLAMATION | MB_OK);
}

vmSaveResult vmSettingsDocument::SavePages(const char* file, const vmFlushHook& beforeFlush) {
  if (!client) return {};
  vmSaveHooks hooks;
  hooks.beforeWrite = [this](vmSettingsGroup group) {
    vmCfgWindow& page = client->PageOf(group);
    if (page.isFilled) page.StoreControls();
  };
  hooks.beforeFlush = beforeFlush;
  hooks.takeOutside = [this](vmSettingsGroup group, const std::function<void()>& apply) {
    client->PageOf(group).RefreshControls(apply);
    changes.TookFromOutside(group);
  };
  return model.Save(file, hooks);
}

vmSaveReview vmSettingsDocument::ReviewSave() {
  if (!configuration.IsFileOpen()) return {};
  const char* file = configuration.fileName.Text();
  const vmSaveWait waiting(Owner());  // the review reads the file under the writers' lock
  return ::ReviewSave(file, [&](const vmFlushHook& beforeFlush) { return SavePages(file, beforeFlush); });
}

void vmSettingsDocument::ReviewChanges() {
  if (!configuration.IsFileOpen()) return;
  const vmSaveReview review = ReviewSave();
  // The file by its whole path: a bare name says nothing of where it is.
  std::string shown, error;
  if (!ResolveProfilePath(configuration.fileName.Text(), shown, error)) shown = configuration.fileName.Text();
  vmReviewChangesDlg dialog(Owner(), review, shown, fileState.ChangedOnDisk(configuration.fileName.Text()),
                            Owner() ? Owner()->GetModule() : nullptr);
  switch (dialog.Execute()) {
    case IDOK: Save(); break;
    case vmReviewChangesDlg::kShowLine: ShowPlace(dialog.ChosenPlace()); break;
    default: break;
  }
}

void vmSettingsDocument::ShowPlace(const vmReviewPlace& place) {
  if (EqualIgnoringAsciiCase(place.section, vm_keys::kAppTable)) {
    changes.ShowEntry(UpperCaseAscii(place.key));
  } else if (const vmFixedSetting* setting = FindSetting(place.section + "/" + place.key)) {
    changes.ShowSetting(*setting);
  }
}

void vmSettingsDocument::ReportSaveFailure(const std::string& reason) {
  // The reasons name files by their UTF-8 names.
  std::string text = Cp1252ShownFromUtf8(std::string("The settings could not be saved to ") +
                                         configuration.fileName.Text() + ".\n\n" + reason);
  // The reason says so itself in the one case where the file did change.
  if (reason.find(kProfileFileMayBeIncomplete) == std::string::npos) text += "\n\nThe file was left as it was.";
  MessageBox(Owner(), text.c_str(), kErrorCaption, MB_ICONEXCLAMATION | MB_OK);
}

bool vmSettingsDocument::AnyPageModified() const { return client && changes.Unsaved(); }

void vmSettingsDocument::ClearPagesModified() {
  if (!client) return;
  for (const vmSettingsGroup group : kSettingsGroups) client->PageOf(group).SetModified(false);
}

// The file commands.

bool vmSettingsDocument::Open() {
  openData.ClearFileName();
  if (!app.CanClose()) return false;
  char title[vmInterpreter::kHostTextSize];
  HostText(HostTextNumber(vmHostText::OpenDialogTitle), title, "[?]Open Configuration File");
  openData.title = title;
  openData.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  openData.filter = kIniFilter;
  openData.initialDir.clear();
  if (!GetOpenFileName(Owner(), openData)) return false;
  Load(openData.FileName());
  return true;
}

bool vmSettingsDocument::CanRevert() const { return configuration.IsFileOpen() && AnyPageModified(); }

void vmSettingsDocument::Revert() {
  if (!CanRevert()) return;
  char text[vmInterpreter::kHostTextSize], caption[vmInterpreter::kHostTextSize];
  HostText(HostTextNumber(vmHostText::RevertQuestion), text, "[?]Drop every change since the file was last saved, and read it again?");
  HostText(HostTextNumber(vmHostText::RevertCaption), caption, "[?]Revert to Saved");
  const std::string question = std::string(configuration.fileName.Text()) + "\n\n" + text;
  if (MessageBox(Owner(), question.c_str(), caption, MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  const vmCfgWindow* front = client ? client->currentPage : nullptr;
  const std::string file = configuration.fileName.Text();
  Load(file.c_str());
  if (!client) return;
  // The page in front is read again and shown as it is now.
  for (const vmPageRow& row : PageRows())
    if (&client->PageOf(row.group) == front) client->CmPage(row.command);
}

void vmSettingsDocument::SaveAs() {
  // Replacing an existing file is asked in the dialog itself.
  TOpenSaveDialogData data(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kIniFilter, kSaveAsInitialDir,
                           kSaveAsDefaultExt);
  if (!GetSaveFileName(Owner(), data)) return;
  const std::string target = data.FileName();
  std::string createdPath;
  if (!PrepareNewTarget(target, createdPath)) return;
  const vmString previous = configuration.fileName;
  configuration.fileName.Assign(target.c_str());
  if (!Save()) {
    // The file being edited is still the one the settings came from.
    configuration.fileName = previous;
    // The file made for the save, not the name chosen: a link chosen as the
    // target stays and its new target goes.
    RemoveProfileCopy(createdPath);
  }
  UpdateTitle();
}

bool vmSettingsDocument::PrepareNewTarget(const std::string& target, std::string& createdPath) {
  std::string error;
  const char* source = configuration.IsFileOpen() ? configuration.fileName.Text() : nullptr;
  if (CreateProfileCopy(source, target.c_str(), createdPath, error)) {
    if (!createdPath.empty()) fileState.NoteCreated(createdPath);
    return true;
  }
  const std::string text = "The settings could not be saved to " + target + ".\n\n" + error;
  MessageBox(Owner(), text.c_str(), kErrorCaption, MB_ICONEXCLAMATION | MB_OK);
  return false;
}

void vmSettingsDocument::UpdateTitle() {
  TWindow* main = Owner();
  if (!main) return;
  char text[vmInterpreter::kHostTextSize];
  HostText(HostTextNumber(vmHostText::MainTitle), text);
  std::string title = text;
  // File names are the system's UTF-8; the window's texts are Windows-1252.
  if (configuration.IsFileOpen()) title += " [" + Cp1252ShownFromUtf8(UpperCaseAscii(configuration.fileName.Text())) + "]";
  main->SetWindowText(title.c_str());
}

bool vmSettingsDocument::AskSaveChanges() {
  if (!AnyPageModified()) return true;
  char text[vmInterpreter::kHostTextSize], caption[vmInterpreter::kHostTextSize];
  HostText(HostTextNumber(vmHostText::SaveChanges), text);
  HostText(HostTextNumber(vmHostText::SaveChangesCaption), caption);
  switch (MessageBox(Owner(), text, caption, MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES: return Save();  // a failed save keeps the changes and the program
    case IDNO: return true;
    default: return false;
  }
}
