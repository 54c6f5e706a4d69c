#include "shell/configuration_app.h"

#include <iostream>
#include <vector>

#include "about/about_dialog.h"
#include "platform/base/command_enabler.h"
#include "platform/gadgets/gadget_window_font.h"
#include "platform/modal/message_box.h"
#include "platform/base/module.h"
#include "platform/base/response_table.h"
#include "platform/gdi/system_metrics.h"
#include "resources/ids.h"
#include "shell/decorations.h"
#include "shell/int_cfg_client.h"
#include "shell/page_table.h"
#include "shell/sdi_dec_frame.h"
#include "shell/status_bar.h"

namespace {

using App = vmIntConfigurationApp;
using R = TResponseRow<App>;
constexpr R kResponses[] = {
    R::Command(ids::CM_FILEOPEN, &App::OpenSettingsFile),
    R::Command(ids::CM_FILECLOSE, &App::CmNothing),
    R::Command(ids::CM_FILESAVE, &App::CmSave),
    R::Command(ids::CM_FILESAVEAS, &App::SaveSettingsAs),
    R::Command(ids::CM_FILEREVIEW, &App::CmReviewChanges),
    R::Command(ids::CM_HELPCONTENTS, &App::CmHelpContents),
    R::Command(ids::CM_HELPUSING, &App::CmHelpUsing),
    R::Command(ids::CM_HELPABOUT, &App::CmAbout),
    R::EnablerIn(&IsFilePageCommand, &App::CeFileOpen),
    R::Enabler(ids::CM_FILESAVE, &App::CeSave),
    R::Enabler(ids::CM_FILESAVEAS, &App::CeFileOpen),
    R::Enabler(ids::CM_FILEREVIEW, &App::CeFileOpen),
    R::Enabler(ids::CM_FILECLOSE, &App::CeFileOpen),
    R::Command(ids::CM_EDITCUT, &App::CmNothing),
    R::Command(ids::CM_EDITPASTE, &App::CmNothing),
    R::Command(ids::CM_EDITCOPY, &App::CmNothing),
};

constexpr const char* kErrorCaption = "ERROR";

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
}

vmIntConfigurationApp::~vmIntConfigurationApp() {
  // The windows go before the libraries they may still have texts from.
  delete SetMainWindow(nullptr);
  client = nullptr;
  help.Leave();
  binding.Release();
  if (vmHostBinding::Current() == &binding) vmHostBinding::SetCurrent(nullptr);
}

bool vmIntConfigurationApp::Find(TEventInfo& info) {
  return FindResponse(kResponses, info) || TApplication::Find(info);
}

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
  client = new vmIntCfgClient(nullptr, "", document.Model().Settings(), GetModule());
  document.SetClient(client);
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
  help.QuitIfShown();
  return true;
}

void vmIntConfigurationApp::OpenSettingsFile() {
  if (!document.Open() || !client) return;
  client->CmDialogBoxes();
}

void vmIntConfigurationApp::CmAbout() {
  vmIntCfgAboutDlg about(GetMainWindow(), GetModule());
  about.Execute();
}

void vmIntConfigurationApp::CeFileOpen(TCommandEnabler& ce) { ce.Enable(GetConfiguration().IsFileOpen()); }

void vmIntConfigurationApp::CeSave(TCommandEnabler& ce) {
  ce.Enable(GetConfiguration().IsFileOpen() && AnyPageModified());
}

bool vmIntConfigurationApp::ProcessAppMsg(TMsg& msg) {
  if (!IsModalActive() && help.Filter(msg)) return true;
  return TApplication::ProcessAppMsg(msg);
}

