// Stand-in for vmappint: the host's texts and its test dialog. The program
// calls only VIGetString and VITestDialog; the other entries are bound and
// answer that they did nothing.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "host_export.h"
#include "host_texts.h"

namespace {

constexpr std::uint16_t kDelivered = 20;
constexpr std::uint16_t kNoSuchText = 0;

using ShowTestDialogProc = std::uint16_t (*)(std::uint16_t kind, std::uint16_t mask);

// Without Qt in the process there can be no QApplication to show a dialog in.
bool ProcessRunsQt() {
  void* widgets = dlopen("libQt6Widgets.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (widgets) dlclose(widgets);
  return widgets != nullptr;
}

// The dialog library is taken only from this library's own directory, by
// full path. It stays loaded, like the toolkit it uses.
ShowTestDialogProc LoadTestDialog() {
  Dl_info self{};
  if (!dladdr(reinterpret_cast<void*>(&LoadTestDialog), &self) || !self.dli_fname ||
      self.dli_fname[0] != '/')
    return nullptr;
  std::string path = self.dli_fname;
  path.replace(path.rfind('/') + 1, std::string::npos, "vmtestdlg.so");
  // The loader would wait for ever on a pipe of that name.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!library) return nullptr;
  return reinterpret_cast<ShowTestDialogProc>(dlsym(library, "ShowTestDialog"));
}

}  // namespace

#define VM_STUB(name) \
  VM_EXPORT std::uint16_t name() { return 0; }

VM_STUB(VILoadVelmora)
VM_STUB(VICheckBusy)
VM_STUB(VIFileOpen)
VM_STUB(VIGetProfileId)
VM_STUB(VIRetPro)
VM_STUB(VIEndRet)
VM_STUB(VIFileClose)
VM_STUB(VIGetFileID)
VM_STUB(VISetFileID)
VM_STUB(VICheckInUse)
VM_STUB(VIGetTitle2)
VM_STUB(VIFileNew)

// Like the product's, it writes the whole text: the caller's buffer must hold
// it. Unknown numbers leave an empty text.
VM_EXPORT std::uint16_t VIGetString(std::uint16_t textNumber, char* buffer) {
  if (!buffer) return kNoSuchText;
  const char* text = FindHostText(textNumber);
  if (!text) {
    buffer[0] = '\0';
    return kNoSuchText;
  }
  std::strcpy(buffer, text);
  return kDelivered;
}

VM_EXPORT std::uint16_t VITestDialog(std::uint16_t dialogKind, std::uint16_t buttonMask) {
  if (!ProcessRunsQt()) return 0;
  ShowTestDialogProc show = LoadTestDialog();
  return show ? show(dialogKind, buttonMask) : 0;
}
