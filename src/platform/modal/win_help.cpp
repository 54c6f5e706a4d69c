#include "platform/modal/win_help.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/modal/help_file.h"
#include "platform/modal/help_viewer_impl.h"
#include "platform/modal/message_box.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/modal/modal_services.h"
#include "platform/base/program_directories.h"
#include "platform/base/window_constants.h"
#include "platform/window/window.h"

namespace {

std::optional<std::string> Cp1252Of(const QString& text) {
  std::string bytes;
  if (!Cp1252FromQString(text, bytes)) return std::nullopt;
  return bytes;
}

// A plain name is the program's own file, next to the executable or in the
// install prefix's data folder, so that a help file planted in the current
// directory is never shown instead of ours. A name not found there is still
// looked for beside the executable, so the reason names a place.
std::optional<std::string> HelpFilePath(const std::string& name) {
  const QString file = QStringFromCp1252(name);
  if (QFileInfo(file).isAbsolute()) return Cp1252Of(QDir::cleanPath(file));
  if (std::string found = FindDataFile(name); !found.empty()) return found;
  return Cp1252Of(QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(file)));
}

// The help engine itself says why it shows nothing, as the classic one did;
// the program only learns that the request failed.
void ReportUnreadable(TWindow* owner, const std::string& reason) {
  const std::string text = "The help cannot be shown.\n\n" + reason;
  MessageBox(owner, text.c_str(), "Help", MB_ICONEXCLAMATION | MB_OK);
}

// The window on screen that holds owner: help opens beside it.
const TWindow* TopLevelWindowOf(const TWindow* owner) {
  while (owner && owner->IsChildWindow() && owner->GetParent()) owner = owner->GetParent();
  return owner && owner->IsCreated() ? owner : nullptr;
}

bool ShowHelp(const THelpCall& call) {
  const auto path = HelpFilePath(call.helpFile);
  if (!path) return false;
  std::string reason;
  auto file = THelpFile::Load(*path, &reason);
  if (!file) {
    ReportUnreadable(call.owner, reason);
    return false;
  }
  std::uintptr_t context = 0;
  QString note;
  switch (call.command) {
    case HELP_CONTEXT:
      if (file->Find(call.data)) {
        context = call.data;
      } else {
        context = file->IndexTopic().context;
        note = QStringLiteral("There is no help topic with the context number %1.").arg(call.data);
      }
      break;
    case HELP_INDEX: context = file->IndexTopic().context; break;
    case HELP_HELPONHELP: context = file->HelpOnHelpTopic().context; break;
    default: return false;
  }
  THelpViewer& viewer = THelpViewer::Open();
  if (const TWindow* top = TopLevelWindowOf(call.owner)) {
    TPoint clientOrigin{0, 0};
    top->ClientToScreen(clientOrigin);
    const TRect frame = top->GetWindowRect();
    viewer.PlaceBy(QRect(frame.left, frame.top, frame.Width(), frame.Height()), clientOrigin.y);
  }
  viewer.Show(std::move(*file), context, note);
  return true;
}

bool RunHelpEngine(const THelpCall& call) {
  if (call.command == HELP_QUIT) {
    THelpViewer::Quit();
    return true;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  if (call.helpFile.empty()) return false;
  return ShowHelp(call);
}

}  // namespace

bool WinHelp(TWindow* owner, const char* helpFile, unsigned command, std::uintptr_t data) {
  const THelpCall call{owner, helpFile ? helpFile : "", command, data};
  if (const auto& handler = TModalServices::Get().help) return handler(call);
  return RunHelpEngine(call);
}
