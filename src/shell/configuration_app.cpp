#include "shell/configuration_app.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "about/about_dialog.h"
#include "host/host_text_numbers.h"
#include "platform/base/command_enabler.h"
#include "platform/gadgets/gadget_window_font.h"
#include "platform/modal/message_box.h"
#include "platform/base/module.h"
#include "platform/base/response_table.h"
#include "platform/gdi/system_metrics.h"
#include "platform/profile/profile_path.h"
#include "resources/ids.h"
#include "common/cp1252_text.h"
#include "shell/command_line.h"
#include "shell/decorations.h"
#include "shell/find_items.h"
#include "shell/find_setting_dialog.h"
#include "shell/frame_placement.h"
#include "shell/int_cfg_client.h"
#include "pages/cfg_window.h"
#include "shell/page_table.h"
#include "shell/sdi_dec_frame.h"
#include "shell/status_bar.h"

namespace {

bool IsRecentFileCommand(int command) { return command >= ids::CM_FILE_RECENT1 && command <= ids::CM_FILE_RECENT4; }

using App = vmIntConfigurationApp;
using R = TResponseRow<App>;
constexpr R kResponses[] = {
    R::Command(ids::CM_FILEOPEN, &App::OpenSettingsFile),
    R::Command(ids::CM_FILECLOSE, &App::CmNothing),
    R::Command(ids::CM_FILESAVE, &App::CmSave),
    R::Command(ids::CM_FILESAVEAS, &App::SaveSettingsAs),
    R::Command(ids::CM_FILEREVIEW, &App::CmReviewChanges),
    R::Command(ids::CM_FILEREVERT, &App::CmRevert),
    R::Command(ids::CM_EDITUNDO, &App::CmUndo),
    R::Command(ids::CM_EDITREDO, &App::CmRedo),
    R::Command(ids::CM_EDITRESET, &App::CmReset),
    R::Command(ids::CM_EDITRESETPAGE, &App::CmResetPage),
    R::Command(ids::CM_EDITHIGHLIGHT, &App::CmHighlight),
    R::Command(ids::CM_EDITFIND, &App::CmFindSetting),
    R::CommandIn(&IsRecentFileCommand, &App::CmRecentFile),
    R::Command(ids::CM_HELPCONTENTS, &App::CmHelpContents),
    R::Command(ids::CM_HELPUSING, &App::CmHelpUsing),
    R::Command(ids::CM_HELPABOUT, &App::CmAbout),
    R::EnablerIn(&IsFilePageCommand, &App::CeFileOpen),
    R::Enabler(ids::CM_FILESAVE, &App::CeSave),
    R::Enabler(ids::CM_FILESAVEAS, &App::CeFileOpen),
    R::Enabler(ids::CM_FILEREVIEW, &App::CeFileOpen),
    R::Enabler(ids::CM_FILECLOSE, &App::CeFileOpen),
    R::Enabler(ids::CM_FILEREVERT, &App::CeRevert),
    R::Enabler(ids::CM_EDITUNDO, &App::CeUndo),
    R::Enabler(ids::CM_EDITREDO, &App::CeRedo),
    R::Enabler(ids::CM_EDITRESET, &App::CeReset),
    R::Enabler(ids::CM_EDITRESETPAGE, &App::CeResetPage),
    R::Enabler(ids::CM_EDITHIGHLIGHT, &App::CeHighlight),
    R::Enabler(ids::CM_EDITFIND, &App::CeFileOpen),
    R::Command(ids::CM_EDITCUT, &App::CmNothing),
    R::Command(ids::CM_EDITPASTE, &App::CmNothing),
    R::Command(ids::CM_EDITCOPY, &App::CmNothing),
};

constexpr const char* kErrorCaption = "ERROR";

bool IsKept(int command) {
  switch (command) {
    case ids::CM_FILEOPEN:
    case ids::CM_FILESAVE:
    case ids::CM_PAGE_NEXT:
    case ids::CM_PAGE_PREVIOUS:
    case ids::CM_EDITUNDO:
    case ids::CM_EDITREDO:
    case ids::CM_EDITFIND: return true;
    default: return false;
  }
}

// Where the user's choice of Edit > Highlight Settings Not at Default is kept.
constexpr const char* kEditorSection = "Editor";
constexpr const char* kHighlightKey = "HighlightNotDefault";

// The Undo or Redo item's text: the step's name put into the host's text
// ("&Undo %s\tCtrl+Z"), its own ampersands doubled; the plain item without
// a step.
std::string StepItemText(const char* plainKey, std::uint16_t named, const char* fallback, const std::string& step) {
  const vmInterpreter texts;
  char text[vmInterpreter::kHostTextSize] = "";
  if (step.empty()) {
    texts.TranslateKeyText(plainKey, text, int(sizeof text) - 1);
    return text;
  }
  texts.GetHostText(named, text, fallback);
  std::string shown = text;
  std::string name;
  for (const char c : step) name += c == '&' ? std::string("&&") : std::string(1, c);
  if (const std::size_t at = shown.find("%s"); at != std::string::npos) shown.replace(at, 2, name);
  return shown;
}

// The program handles only Open, Save, the next and previous page, Undo,
// Redo and Find Setting among the commands of the accelerator resource; the
// others would take the editing keys (Shift+Del, Shift+Ins, Ctrl+Ins,
// Ctrl+Del) away from the pages' edits for commands that do nothing.
const TAcceleratorTable* MainAccelerators(const TModule& module) {
  static std::vector<TAcceleratorEntry> entries;
  static TAcceleratorTable table{ids::IDA_MAIN, ids::IDA_MAIN_NAME, {}};
  const TAcceleratorTable* resource = module.FindAccelerators(ids::IDA_MAIN);
  if (!resource) return nullptr;
  entries.clear();
  for (const TAcceleratorEntry& entry : resource->entries)
    if (IsKept(entry.command)) entries.push_back(entry);
  table.entries = entries;
  return &table;
}

}  // namespace

// Binding comes before any window is built, so a failure is reported with no main window as owner.
vmIntConfigurationApp::vmIntConfigurationApp(TModule* module) : TApplication(kAppName, module) {
  BindHostLibraries();
}

vmIntConfigurationApp::~vmIntConfigurationApp() {
  // The windows go before the libraries they may still have texts from.
  delete SetMainWindow(nullptr);
  // The window tree is gone, so this pointer must not be used again. Help is left while the
  // libraries are still bound, and only then are they released.
  client = nullptr;
  help.Leave();
  binding.Release();
  // Another binding may have become current since; that one is left in place.
  if (vmHostBinding::Current() == &binding) vmHostBinding::SetCurrent(nullptr);
}

bool vmIntConfigurationApp::Find(TEventInfo& info) {
  return FindResponse(kResponses, info) || TApplication::Find(info);
}

// The second library is tried even when the first fails, so one start reports both problems.
// Either failure leaves ready false.
void vmIntConfigurationApp::BindHostLibraries() {
  vmHostBinding::SetCurrent(&binding);
  const bool vmint = binding.BindVmInt() != 0;
  if (!vmint) ReportUnboundLibrary("Unable to load VMINT.DLL", binding.VmIntFailure());
  const bool vmappint = binding.BindVmAppInt() != 0;
  if (!vmappint) ReportUnboundLibrary("Unable to load VMAPPINT.DLL", binding.VmAppIntFailure());
  ready = vmint && vmappint;
}

// Started from a menu, the box is all the user sees; started from a shell or
// a script, standard error is.
void vmIntConfigurationApp::ReportUnboundLibrary(const char* headline, const std::string& why) {
  std::cerr << "quorvane: " << why << '\n';
  ShowError((std::string(headline) + "\n\n" + why).c_str());
}

void vmIntConfigurationApp::ReportUnhandledError(const char* what) {
  // A null what is replaced by an empty text, since appending a null pointer to a std::string is
  // undefined.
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
  TellOfMissingStartFile();
  NoteOpened();
  // The bars' buttons show their commands' state from the first paint, not
  // only after the first input.
  IdleAction(0);
  return true;
}

void vmIntConfigurationApp::BuildMainWindow() {
  client = new vmIntCfgClient(nullptr, "", document.Model().Settings(), GetModule());
  document.SetClient(client);
  auto* frame = new SDIDecFrame(nullptr, GetName(), client, true, GetModule());
  PlaceFrame(*frame);
  frame->RememberPlacementIn(&preferences);
  frame->DragAcceptFiles(true);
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
  document.Changes().SetHighlighting(preferences.Flag(kEditorSection, kHighlightKey, false));
}

void vmIntConfigurationApp::PlaceFrame(TWindow& frame) {
  frame.Attr.W = kFrameWidth;
  frame.Attr.H = kFrameHeight;
  frame.Attr.X = (GetSystemMetrics(SM_CXSCREEN) - kFrameWidth) / 2;
  frame.Attr.Y = (GetSystemMetrics(SM_CYSCREEN) - kFrameHeight) / 3;
  frame.Attr.Style &= ~(WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
  // Where the user left it last, while that still lies on the desktop.
  if (const std::optional<TWindowPlacement> last = RememberedFramePlacement(preferences)) {
    const TRect& r = last->rcNormalPosition;
    frame.Attr.X = r.left;
    frame.Attr.Y = r.top;
    frame.Attr.W = r.Width();
    frame.Attr.H = r.Height();
    nCmdShow = last->showCmd;
  }
}

void vmIntConfigurationApp::AssignMainAccelerators(TFrameWindow& frame) const {
  // MainAccelerators takes a reference, so without a module the frame gets no table.
  if (GetModule()) frame.SetAccelerators(MainAccelerators(*GetModule()));
}

// The help is closed last, once nothing can stop the closing; if the user cancels at the save
// question, it stays open.
bool vmIntConfigurationApp::CanClose() {
  if (!TApplication::CanClose()) return false;
  if (!AskSaveChanges()) return false;
  help.QuitIfShown();
  return true;
}

void vmIntConfigurationApp::OpenSettingsFile() {
  if (!document.Open() || !client) return;
  client->CmDialogBoxes();
  NoteOpened();
}

void vmIntConfigurationApp::SaveSettingsAs() {
  document.SaveAs();
  NoteOpened();
}

bool vmIntConfigurationApp::OpenNamedFile(const std::string& path) {
  std::string why;
  if (!CheckStartFile(path, why)) {
    ShowError(Cp1252ShownFromUtf8("The settings file could not be opened.\n\n" + why).c_str());
    return false;
  }
  if (!CanClose() || !client) return false;
  LoadSettings(path.c_str());
  client->CmDialogBoxes();
  NoteOpened();
  return true;
}

void vmIntConfigurationApp::CmRecentFile(int id) {
  const std::vector<std::string> files = recentFiles.Files();
  const std::size_t index = std::size_t(id - ids::CM_FILE_RECENT1);
  if (index >= files.size()) return;
  const std::string file = files[index];
  std::error_code error;
  if (!OpenNamedFile(file) && !std::filesystem::exists(file, error)) {
    recentFiles.Remove(file);
    ShowRecentFiles();
  }
}

void vmIntConfigurationApp::OpenDropped(HDROP drop) {
  const std::string first = DragQueryFile(drop, 0);
  DragFinish(drop);
  if (!first.empty()) OpenNamedFile(first);
}

void vmIntConfigurationApp::NoteOpened() {
  std::string path, error;
  std::error_code missing;
  if (GetConfiguration().IsFileOpen() && ResolveProfilePath(GetConfiguration().fileName.Text(), path, error) &&
      std::filesystem::is_regular_file(path, missing))
    recentFiles.Add(path);
  ShowRecentFiles();
}

void vmIntConfigurationApp::ShowRecentFiles() {
  auto* frame = dynamic_cast<TFrameWindow*>(GetMainWindow());
  if (!frame) return;
  // The popup that holds Exit.
  const TMenu bar(frame->GetMenu());
  for (int pos = 0; pos < bar.GetMenuItemCount(); ++pos) {
    const TMenu popup(bar.GetSubMenu(pos));
    for (int item = 0; item < popup.GetMenuItemCount(); ++item)
      if (popup.GetMenuItemID(item) == ids::CM_EXIT)
        return vmRecentFiles::ShowIn(popup, recentFiles.Files(), ids::CM_FILE_RECENT1, ids::CM_EXIT);
  }
}

void vmIntConfigurationApp::TellOfMissingStartFile() {
  std::string path, error;
  std::error_code missing;
  if (!ResolveProfilePath(startFile.c_str(), path, error) || std::filesystem::exists(path, missing)) return;
  const std::filesystem::path file(path);
  const char* windir = std::getenv("WINDIR");
  const bool inWindir = windir && *windir && startFile.find('/') == std::string::npos;
  const vmInterpreter texts;
  char noFile[vmInterpreter::kHostTextSize], createsIt[vmInterpreter::kHostTextSize], caption[vmInterpreter::kHostTextSize];
  texts.GetHostText(HostTextNumber(vmHostText::NoFileYet), noFile, "[?]There is no settings file here yet:");
  texts.GetHostText(HostTextNumber(vmHostText::SaveCreatesIt), createsIt, "[?]The pages show the default settings; Save creates this file there.");
  texts.GetHostText(HostTextNumber(vmHostText::NoFileYetCaption), caption, "[?]New Settings File");
  const std::string where = file.parent_path().string() +
                            (inWindir ? " (the folder WINDIR names)" : " (the folder the editor was started in; WINDIR names another)");
  const std::string text = std::string(noFile) + "\n\n" + Cp1252ShownFromUtf8(file.filename().string()) + "\nin " +
                           Cp1252ShownFromUtf8(where) + "\n\n" + createsIt;
  MessageBox(GetMainWindow(), text.c_str(), caption, MB_ICONINFORMATION | MB_OK);
}

void vmIntConfigurationApp::CmAbout() {
  vmIntCfgAboutDlg about(GetMainWindow(), GetModule());
  about.Execute();
}

void vmIntConfigurationApp::CeFileOpen(TCommandEnabler& ce) { ce.Enable(GetConfiguration().IsFileOpen()); }

void vmIntConfigurationApp::CeRevert(TCommandEnabler& ce) { ce.Enable(document.CanRevert()); }

void vmIntConfigurationApp::CeUndo(TCommandEnabler& ce) {
  vmChangeTracker& changes = document.Changes();
  ce.SetText(StepItemText("##DP_UNDO", HostTextNumber(vmHostText::UndoNamed), "[?]&Undo %s\\tCtrl+Z", changes.UndoName()).c_str());
  ce.Enable(changes.CanUndo());
}

void vmIntConfigurationApp::CeRedo(TCommandEnabler& ce) {
  vmChangeTracker& changes = document.Changes();
  ce.SetText(StepItemText("##DP_REDO", HostTextNumber(vmHostText::RedoNamed), "[?]&Redo %s\\tCtrl+Y", changes.RedoName()).c_str());
  ce.Enable(changes.CanRedo());
}

vmCfgWindow* vmIntConfigurationApp::PageInFront() const { return client ? client->currentPage : nullptr; }

int vmIntConfigurationApp::ControlWithKeyboard(const vmCfgWindow& page) const {
  return page.ControlHolding(TWindow::GetFocus());
}

void vmIntConfigurationApp::CeReset(TCommandEnabler& ce) {
  const vmCfgWindow* page = PageInFront();
  ce.Enable(page && document.Changes().CanReset(*page, ControlWithKeyboard(*page)));
}

void vmIntConfigurationApp::CmReset() {
  if (vmCfgWindow* page = PageInFront()) document.Changes().Reset(*page, ControlWithKeyboard(*page));
}

void vmIntConfigurationApp::CeResetPage(TCommandEnabler& ce) {
  const vmCfgWindow* page = PageInFront();
  ce.Enable(page && document.Changes().CanResetPage(*page));
}

void vmIntConfigurationApp::CmResetPage() {
  if (vmCfgWindow* page = PageInFront()) document.Changes().ResetPage(*page);
}

void vmIntConfigurationApp::CeHighlight(TCommandEnabler& ce) {
  ce.Enable(true);
  ce.SetCheck(document.Changes().Highlighting() ? BF_CHECKED : BF_UNCHECKED);
}

void vmIntConfigurationApp::CmHighlight() {
  const bool on = !document.Changes().Highlighting();
  document.Changes().SetHighlighting(on);
  // A preference that cannot be kept leaves the highlight as chosen for
  // this run.
  std::string why;
  if (preferences.SetFlag(kEditorSection, kHighlightKey, on)) preferences.Save(why);
}

void vmIntConfigurationApp::CmFindSetting() {
  if (!client || !GetConfiguration().IsFileOpen()) return;
  const std::vector<vmFindItem> items = FindItemsOf(*client, document.Model());
  vmFindSettingDlg dialog(GetMainWindow(), items, GetModule());
  if (dialog.Execute() != IDOK || !dialog.Chosen()) return;
  const vmFindItem& found = *dialog.Chosen();
  if (found.setting)
    document.Changes().ShowSetting(*found.setting, found.control);
  else
    document.Changes().ShowEntry(found.label);
}

bool vmIntConfigurationApp::IdleAction(long idleCount) {
  document.Changes().Idle();
  return TApplication::IdleAction(idleCount);
}

// Stricter than CeFileOpen: an open file without a modified page leaves Save disabled.
void vmIntConfigurationApp::CeSave(TCommandEnabler& ce) {
  ce.Enable(GetConfiguration().IsFileOpen() && AnyPageModified());
}

bool vmIntConfigurationApp::ProcessAppMsg(TMsg& msg) {
  // Files dropped on the main window are the application's to open.
  if (msg.message == WM_DROPFILES && msg.hwnd == GetMainWindow()) {
    OpenDropped(reinterpret_cast<HDROP>(msg.wParam));
    return true;
  }
  if (!IsModalActive() && help.Filter(msg)) return true;
  return TApplication::ProcessAppMsg(msg);
}

