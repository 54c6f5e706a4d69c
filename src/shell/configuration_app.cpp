#include "shell/configuration_app.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "about/about_dialog.h"
#include "pages/app_table_page.h"
#include "pages/dialog_boxes_page.h"
#include "pages/general_page.h"
#include "pages/penwright5_page.h"
#include "pages/penwright6_page.h"
#include "pages/word_page.h"
#include "platform/window/keyboard.h"
#include "platform/base/command_enabler.h"
#include "platform/gdi/cursor.h"
#include "platform/gadgets/gadget_window_font.h"
#include "platform/gdi/global_cursor.h"
#include "platform/modal/message_box.h"
#include "platform/base/module.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_copy.h"
#include "platform/base/response_table.h"
#include "platform/gdi/system_metrics.h"
#include "platform/modal/win_help.h"
#include "resources/ids.h"
#include "host/host_fields.h"
#include "settings/ascii_case.h"
#include "settings/load_warnings.h"
#include "settings/settings_file.h"
#include "shell/decorations.h"
#include "shell/int_cfg_client.h"
#include "shell/sdi_dec_frame.h"
#include "shell/status_bar.h"
#include "title/title_bars_page.h"

namespace {

using App = vmIntConfigurationApp;
using R = TResponseRow<App>;
constexpr R kResponses[] = {
    R::Command(ids::CM_FILEOPEN, &App::OpenSettingsFile),
    R::Command(ids::CM_FILECLOSE, &App::CmNothing),
    R::Command(ids::CM_FILESAVE, &App::CmSave),
    R::Command(ids::CM_FILESAVEAS, &App::SaveSettingsAs),
    R::Command(ids::CM_HELPCONTENTS, &App::CmHelpContents),
    R::Command(ids::CM_HELPUSING, &App::CmHelpUsing),
    R::Command(ids::CM_HELPABOUT, &App::CmAbout),
    R::Enabler(ids::CM_PAGE_PW5X, &App::CeFileOpen),
    R::Enabler(ids::CM_PAGE_GENERAL, &App::CeFileOpen),
    R::Enabler(ids::CM_PAGE_PW60, &App::CeFileOpen),
    R::Enabler(ids::CM_PAGE_MSWORD, &App::CeFileOpen),
    R::Enabler(ids::CM_PAGE_DIALOG, &App::CeFileOpen),
    R::Enabler(ids::CM_PAGE_TITLE, &App::CeFileOpen),
    R::Enabler(ids::CM_FILESAVE, &App::CeSave),
    R::Enabler(ids::CM_FILESAVEAS, &App::CeFileOpen),
    R::Enabler(ids::CM_FILECLOSE, &App::CeFileOpen),
    R::Command(ids::CM_EDITCUT, &App::CmNothing),
    R::Command(ids::CM_EDITPASTE, &App::CmNothing),
    R::Command(ids::CM_EDITCOPY, &App::CmNothing),
};

// Host texts asked for by number.
constexpr std::uint16_t kTextNoFileOpen = 3400;
constexpr std::uint16_t kTextSaveChanges = 3401;
constexpr std::uint16_t kTextTitle = 3904;
constexpr std::uint16_t kTextSaveChangesCaption = 3905;
constexpr std::uint16_t kTextNoFileOpenCaption = 3906;
constexpr std::uint16_t kTextOpenDialogTitle = 3912;
// The program's own texts, beyond the host's ranges.
constexpr std::uint16_t kTextChangedOnDisk = 4000;
constexpr std::uint16_t kTextSaveAnyway = 4001;
constexpr std::uint16_t kTextChangedOnDiskCaption = 4002;
constexpr std::uint16_t kTextBackupFailed = 4003;
constexpr std::uint16_t kTextLoadWarnings = 4004;
constexpr std::uint16_t kTextLoadWarningsCaption = 4005;
// A load warning lists at most this many places, then how many more.
constexpr std::size_t kWarningsListed = 12;

constexpr const char* kErrorCaption = "ERROR";
constexpr const char* kSaveAsInitialDir = "\\windows";
constexpr const char* kSaveAsDefaultExt = "INI";

// The program handles only Open, Save and the next and previous page among
// the commands of the accelerator resource; the others would take the
// editing keys (Shift+Del, Shift+Ins, Ctrl+Ins, Ctrl+Del, Alt+Backspace) away
// from the pages' edits for commands that do nothing.
const TAcceleratorTable* MainAccelerators(const TModule& module) {
  static std::vector<TAcceleratorEntry> entries;
  static TAcceleratorTable table{ids::IDA_MAIN, ids::IDA_MAIN_NAME, {}};
  const TAcceleratorTable* resource = module.FindAccelerators(ids::IDA_MAIN);
  if (!resource) return nullptr;
  entries.clear();
  for (const TAcceleratorEntry& entry : resource->entries)
    if (entry.command == ids::CM_FILEOPEN || entry.command == ids::CM_FILESAVE || entry.command == ids::CM_PAGE_NEXT ||
        entry.command == ids::CM_PAGE_PREVIOUS)
      entries.push_back(entry);
  table.entries = entries;
  return &table;
}

}  // namespace

vmIntConfigurationApp::vmIntConfigurationApp(TModule* module) : TApplication(kAppName, module) {
  BindHostLibraries();
  if (!ready) return;
  helpShown = false;
  helpMode = 0;
  helpCursor.reset();
}

vmIntConfigurationApp::~vmIntConfigurationApp() {
  // The windows go before the libraries they may still have texts from.
  delete SetMainWindow(nullptr);
  client = nullptr;
  LeaveHelpMode();
  binding.Release();
  if (vmHostBinding::Current() == &binding) vmHostBinding::SetCurrent(nullptr);
}

bool vmIntConfigurationApp::Find(TEventInfo& info) {
  return FindResponse(kResponses, info) || TApplication::Find(info);
}

void vmIntConfigurationApp::BindHostLibraries() {
  vmHostBinding::SetCurrent(&binding);
  const bool vmint = binding.BindVmInt() != 0;
  if (!vmint) ShowError("Unable to load VMINT.DLL");
  const bool vmappint = binding.BindVmAppInt() != 0;
  if (!vmappint) ShowError("Unable to load VMAPPINT.DLL");
  ready = vmint && vmappint;
}

void vmIntConfigurationApp::ReportUnhandledError(const char* what) {
  const std::string text = std::string("The operation could not be completed.\n\n") + (what ? what : "");
  ShowError(text.c_str());
}

void vmIntConfigurationApp::ShowError(const char* text) {
  // At start no window of the program exists yet to own the box.
  MessageBox(GetMainWindow(), text, kErrorCaption, MB_ICONEXCLAMATION | MB_OK);
}

bool vmIntConfigurationApp::StartInstance() {
  if (!ready) {
    status_ = kLibrariesMissing;
    return false;
  }
  if (!TApplication::StartInstance()) return false;
  LoadSettings(startFile.c_str());
  client->CmDialogBoxes();
  // The bars' buttons show their commands' state from the first paint, not
  // only after the first input.
  IdleAction(0);
  return true;
}

void vmIntConfigurationApp::BuildMainWindow() {
  client = new vmIntCfgClient(nullptr, "", GetModule());
  auto* frame = new SDIDecFrame(nullptr, GetName(), client, true, GetModule());
  PlaceFrame(*frame);
  frame->SetIcon(GetModule(), ids::IDI_PROGRAM);
  frame->AssignMenu(ids::IDM_MAIN);
  AssignMainAccelerators(*frame);
  BuildControlBar(*frame);
  const TGadgetWindowFont statusFont(10);
  auto* statusBar = new vmStatusBar(frame, TGadget::TBorderStyle::Recessed,
                                    TStatusBar::CapsLock | TStatusBar::NumLock | TStatusBar::ScrollLock |
                                        TStatusBar::Overtype,
                                    &statusFont);
  frame->Insert(*statusBar, TDecoratedFrame::Bottom);
  BuildToolBox(*frame);
  SetMainWindow(frame);
}

void vmIntConfigurationApp::PlaceFrame(TWindow& frame) const {
  frame.Attr.W = kFrameWidth;
  frame.Attr.H = kFrameHeight;
  frame.Attr.X = (GetSystemMetrics(SM_CXSCREEN) - kFrameWidth) / 2;
  frame.Attr.Y = (GetSystemMetrics(SM_CYSCREEN) - kFrameHeight) / 3;
  frame.Attr.Style &= ~(WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
}

void vmIntConfigurationApp::AssignMainAccelerators(TFrameWindow& frame) const {
  if (GetModule()) frame.SetAccelerators(MainAccelerators(*GetModule()));
}

bool vmIntConfigurationApp::CanClose() {
  if (!TApplication::CanClose()) return false;
  if (!AskSaveChanges()) return false;
  if (helpShown) RequestHelp(HELP_QUIT, 0);
  return true;
}

void vmIntConfigurationApp::HostText(std::uint16_t number, char* out, const char* fallback) const {
  interpreter.GetHostText(number, out, fallback);
}

void vmIntConfigurationApp::LoadSettings(const char* name) {
  if (!name) return;
  const std::string file(name);  // name may be the Open dialog's own buffer
  openData.SetFileName(file);
  configuration.fileName.Assign(file.c_str());
  configuration.status = vmConfiguration::kFileOpen;
  ClearPagesModified();
  UpdateTitle();
  if (!client) return;
  // The pages' controls may be bound to the settings that the load replaces.
  for (const vmSettingsGroup group : kSettingsGroups) client->PageOf(group).ReleaseControls();

  const vmHostTextSource hostTexts = [this](int number, char* buffer, int size) {
    if (size > 0) binding.GetString(std::uint16_t(number), buffer, std::size_t(size - 1));
  };
  fileState.Remember(configuration.fileName.Text());
  LoadAllSettings(configuration.fileName.Text(), client->Settings(), hostTexts, [this](vmSettingsGroup group) {
    vmCfgWindow& page = client->PageOf(group);
    page.isLoaded = 1;
    page.isFilled = 0;
  });
  ShowLoadWarnings();
}

void vmIntConfigurationApp::ShowLoadWarnings() {
  std::vector<vmTemplateField> fields;
  for (const vmHostField& field : HostFields(binding)) fields.push_back({field.description, field.code});
  const std::vector<vmLoadWarning> warnings = FindLoadWarnings(configuration.fileName.Text(), fields);
  if (warnings.empty()) return;
  char heading[vmInterpreter::kHostTextSize], caption[vmInterpreter::kHostTextSize];
  HostText(kTextLoadWarnings, heading,
           "[?]A save will change this file in places nobody edited, or leave lines alone that look like its own:");
  HostText(kTextLoadWarningsCaption, caption, "[?]Settings File");
  std::string text = std::string(configuration.fileName.Text()) + "\n\n" + heading + "\n";
  for (std::size_t i = 0; i < warnings.size() && i < kWarningsListed; ++i)
    text += "\n[" + warnings[i].section + "] " + warnings[i].key + ": " + warnings[i].what;
  if (warnings.size() > kWarningsListed) text += "\n... and " + std::to_string(warnings.size() - kWarningsListed) + " more.";
  MessageBox(GetMainWindow(), text.c_str(), caption, MB_ICONINFORMATION | MB_OK);
}

bool vmIntConfigurationApp::SaveSettings() {
  if (!configuration.IsFileOpen()) {
    char text[vmInterpreter::kHostTextSize], caption[vmInterpreter::kHostTextSize];
    HostText(kTextNoFileOpen, text);
    HostText(kTextNoFileOpenCaption, caption);
    MessageBox(GetMainWindow(), text, caption, MB_OK);
    return false;
  }
  const char* file = configuration.fileName.Text();
  if (fileState.ChangedOnDisk(file) && !AskSaveOverOutsideChanges()) return false;
  std::string reason;
  if (!fileState.KeepBackup(file, reason)) {
    char text[vmInterpreter::kHostTextSize];
    HostText(kTextBackupFailed, text, "[?]The backup of the settings file could not be written, so nothing was saved.");
    ReportSaveFailure(std::string(text) + "\n\n" + reason);
    return false;
  }
  if (!SavePages(file, reason)) {
    ReportSaveFailure(reason);
    return false;
  }
  fileState.Remember(file);
  ClearPagesModified();
  return true;
}

bool vmIntConfigurationApp::AskSaveOverOutsideChanges() {
  char changed[vmInterpreter::kHostTextSize], question[vmInterpreter::kHostTextSize],
      caption[vmInterpreter::kHostTextSize];
  HostText(kTextChangedOnDisk, changed, "[?]Another program changed the settings file since it was loaded or saved:");
  HostText(kTextSaveAnyway, question,
           "[?]Save anyway? Your settings replace its changes to them; everything else it wrote is kept.");
  HostText(kTextChangedOnDiskCaption, caption, "[?]Settings File Changed");
  const std::string text = std::string(changed) + "\n\n" + configuration.fileName.Text() + "\n\n" + question;
  return MessageBox(GetMainWindow(), text.c_str(), caption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

bool vmIntConfigurationApp::SavePages(const char* file, std::string& reason) {
  if (!client) return true;
  const vmSaveResult result = SaveAllSettings(file, client->Settings(), [this](vmSettingsGroup group) {
    vmCfgWindow& page = client->PageOf(group);
    if (page.isFilled) page.StoreControls();
  });
  if (!result) reason = result.reason;
  return result.ok;
}

void vmIntConfigurationApp::ReportSaveFailure(const std::string& reason) {
  std::string text = std::string("The settings could not be saved to ") + configuration.fileName.Text() + ".\n\n" +
                     reason;
  // The reason says so itself in the one case where the file did change.
  if (reason.find(kProfileFileMayBeIncomplete) == std::string::npos) text += "\n\nThe file was left as it was.";
  MessageBox(GetMainWindow(), text.c_str(), kErrorCaption, MB_ICONEXCLAMATION | MB_OK);
}

bool vmIntConfigurationApp::AnyPageModified() const {
  if (!client) return false;
  return std::any_of(kSettingsGroups.begin(), kSettingsGroups.end(),
                     [this](vmSettingsGroup group) { return client->PageOf(group).IsModified(); });
}

void vmIntConfigurationApp::ClearPagesModified() {
  if (!client) return;
  for (const vmSettingsGroup group : kSettingsGroups) client->PageOf(group).SetModified(false);
}

void vmIntConfigurationApp::OpenSettingsFile() {
  openData.ClearFileName();
  if (!CanClose()) return;
  char title[vmInterpreter::kHostTextSize];
  HostText(kTextOpenDialogTitle, title, "[?]Open Configuration File");
  openData.title = title;
  openData.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  openData.filter = kIniFilter;
  openData.initialDir.clear();
  if (!GetOpenFileName(GetMainWindow(), openData)) return;
  LoadSettings(openData.FileName());
  if (client) client->CmDialogBoxes();
}

void vmIntConfigurationApp::SaveSettingsAs() {
  // Replacing an existing file is asked in the dialog itself.
  TOpenSaveDialogData data(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kIniFilter, kSaveAsInitialDir,
                           kSaveAsDefaultExt);
  if (!GetSaveFileName(GetMainWindow(), data)) return;
  const std::string target = data.FileName();
  std::string createdPath;
  if (!PrepareNewTarget(target, createdPath)) return;
  const vmString previous = configuration.fileName;
  configuration.fileName.Assign(target.c_str());
  if (!SaveSettings()) {
    // The file being edited is still the one the settings came from.
    configuration.fileName = previous;
    // The file made for the save, not the name chosen: a link chosen as the
    // target stays and its new target goes.
    RemoveProfileCopy(createdPath);
  }
  UpdateTitle();
}

bool vmIntConfigurationApp::PrepareNewTarget(const std::string& target, std::string& createdPath) {
  std::string error;
  const char* source = configuration.IsFileOpen() ? configuration.fileName.Text() : nullptr;
  if (CreateProfileCopy(source, target.c_str(), createdPath, error)) {
    if (!createdPath.empty()) fileState.NoteCreated(createdPath);
    return true;
  }
  const std::string text = "The settings could not be saved to " + target + ".\n\n" + error;
  MessageBox(GetMainWindow(), text.c_str(), kErrorCaption, MB_ICONEXCLAMATION | MB_OK);
  return false;
}

void vmIntConfigurationApp::UpdateTitle() {
  TWindow* main = GetMainWindow();
  if (!main) return;
  char text[vmInterpreter::kHostTextSize];
  HostText(kTextTitle, text);
  std::string title = text;
  if (configuration.IsFileOpen()) title += " [" + UpperCaseAscii(configuration.fileName.Text()) + "]";
  main->SetWindowText(title.c_str());
}

bool vmIntConfigurationApp::AskSaveChanges() {
  if (!AnyPageModified()) return true;
  char text[vmInterpreter::kHostTextSize], caption[vmInterpreter::kHostTextSize];
  HostText(kTextSaveChanges, text);
  HostText(kTextSaveChangesCaption, caption);
  switch (MessageBox(GetMainWindow(), text, caption, MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES: return SaveSettings();  // a failed save keeps the changes and the program
    case IDNO: return true;
    default: return false;
  }
}

bool vmIntConfigurationApp::RequestHelp(unsigned command, std::uintptr_t data) {
  return WinHelp(GetMainWindow(), kHelpFile, command, data);
}

void vmIntConfigurationApp::CmHelpContents() { helpShown = RequestHelp(HELP_INDEX, 0); }

void vmIntConfigurationApp::CmHelpUsing() { helpShown = RequestHelp(HELP_HELPONHELP, 0); }

void vmIntConfigurationApp::CmAbout() {
  vmIntCfgAboutDlg about(GetMainWindow(), GetModule());
  about.Execute();
}

void vmIntConfigurationApp::CeFileOpen(TCommandEnabler& ce) { ce.Enable(configuration.IsFileOpen()); }

void vmIntConfigurationApp::CeSave(TCommandEnabler& ce) {
  ce.Enable(configuration.IsFileOpen() && AnyPageModified());
}

void vmIntConfigurationApp::EnterHelpMode() {
  helpMode = 1;
  if (GetModule()) helpCursor = std::make_unique<TCursor>(*GetModule(), ids::IDCUR_HELP);
  ::SetCursor(helpCursor.get());
}

void vmIntConfigurationApp::LeaveHelpMode() {
  // The help cursor replaces every window's own until it is set back.
  if (helpCursor) ::SetCursor(nullptr);
  helpCursor.reset();
  helpMode = 0;
}

bool vmIntConfigurationApp::ProcessAppMsg(TMsg& msg) {
  if (IsModalActive()) return TApplication::ProcessAppMsg(msg);
  switch (msg.message) {
    case WM_COMMAND:
      if (!helpMode && !IsKeyDown(VK_F1)) break;
      LeaveHelpMode();
      RequestHelp(HELP_CONTEXT, LOWORD(msg.wParam));
      return true;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_INITMENU:
      if (!helpMode) break;
      ::SetCursor(helpCursor.get());
      return true;
    case WM_KEYDOWN:
      if (FilterKeyDown(msg)) return true;
      break;
    case WM_ENTERIDLE:
      if (msg.wParam != MSGF_MENU || !IsKeyDown(VK_F1)) break;
      // Enter chooses the highlighted item; its command then shows help.
      helpMode = 1;
      if (GetMainWindow()) GetMainWindow()->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
      return true;
    default: break;
  }
  return TApplication::ProcessAppMsg(msg);
}

bool vmIntConfigurationApp::FilterKeyDown(const TMsg& msg) {
  switch (msg.wParam) {
    case VK_ESCAPE:
      // Pages are dialogs: Escape would close them.
      if (helpMode) LeaveHelpMode();
      return true;
    case VK_F1:
      if (IsKeyDown(VK_SHIFT))
        EnterHelpMode();
      else
        RequestHelp(HELP_INDEX, 0);
      return true;
    default: return false;
  }
}
