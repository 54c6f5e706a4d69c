#pragma once
// The replaceable seams behind the layer's modal services: message boxes, the
// Open and Save As dialogs and the help engine. A service asks its handler
// when one is installed and runs the real toolkit form only when none is, so
// tests answer a dialog without a person and see exactly how it was called.
// Standard library only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TWindow;

// Every argument of one MessageBox call, copied so it outlives the call.
struct TMessageBoxCall {
  TWindow* owner = nullptr;
  std::string text;
  std::string caption;
  unsigned flags = 0;
};

enum class TFileDialogKind { Open, SaveAs };

// Every argument of one GetOpenFileName or GetSaveFileName call, as the
// dialog would be set up from its data: the filter in its classic
// "Description|pattern|...|" form, the 1-based filter index, the preset file
// name, and the size of the caller's file-name buffer.
struct TFileDialogCall {
  TWindow* owner = nullptr;
  TFileDialogKind kind = TFileDialogKind::Open;
  unsigned flags = 0;
  std::string filter;
  int filterIndex = 0;
  std::string fileName;
  std::string title;
  std::string initialDir;
  std::string defaultExt;
  int maxPath = 0;
};

// Every argument of one WinHelp call.
struct THelpCall {
  TWindow* owner = nullptr;
  std::string helpFile;
  unsigned command = 0;
  std::uintptr_t data = 0;
};

// A message box handler returns the answer (IDOK, IDCANCEL, IDYES, IDNO).
using TMessageBoxHandler = std::function<int(const TMessageBoxCall&)>;
// A file dialog handler returns the chosen full path, or nullopt for Cancel.
using TFileDialogHandler = std::function<std::optional<std::string>(const TFileDialogCall&)>;
// A help handler returns what the engine would: whether the request succeeded.
using THelpHandler = std::function<bool(const THelpCall&)>;

class TModalServices {
 public:
  // The one set of handlers of the process. Empty handlers mean the real forms.
  static TModalServices& Get();

  TMessageBoxHandler messageBox;
  TFileDialogHandler fileDialog;
  THelpHandler help;
};

// Keeps the handlers as they were at construction and puts them back at
// destruction, so a test's handlers never leak into the next test.
class TModalServicesGuard {
 public:
  TModalServicesGuard();
  ~TModalServicesGuard();
  TModalServicesGuard(const TModalServicesGuard&) = delete;
  TModalServicesGuard& operator=(const TModalServicesGuard&) = delete;

 private:
  TModalServices saved_ = TModalServices::Get();
};
