/*
 * Loads the two host libraries by file name, resolves their fixed lists of entries and passes text
 * and dialog requests on to them. Each bind fills a handle, an array of addresses and a failure
 * text for its library, and later calls look their entry up in that array by name. GetString and
 * TestDialog therefore reach the host only after BindVmAppInt has succeeded, though an override or
 * a hook can answer without it. The current binding and the text request hook are shared by the
 * whole process, not kept per object.
 */
#include "host/host_binding.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/program_directories.h"

namespace {

// The calling forms of the two entries the program calls: 16-bit words and a
// pointer, in the order the host documents.
using VIGetStringProc = std::uint16_t (*)(std::uint16_t textNumber, char* buffer);
using VITestDialogProc = std::uint16_t (*)(std::uint16_t dialogKind, std::uint16_t buttonMask);

vmHostBinding* currentBinding = nullptr;
vmHostBinding::TextRequestHook textRequestHook;

template <std::size_t N>
HINSTANCE BindLibrary(const char* fileName, const std::array<const char*, N>& names,
                      std::array<FARPROC, N>& entries, std::string& failure) {
  entries.fill(nullptr);
  failure.clear();
  const HINSTANCE library = LoadLibrary(fileName);
  // Values below 32 are error codes, not handles. The code goes to DescribeBindFailure before 0
  // replaces it, because it tells a library that does not load from one that was not found.
  if (library < 32) {
    failure = vmHostBinding::DescribeBindFailure(fileName, library);
    return 0;
  }
  for (std::size_t i = 0; i < N; ++i) entries[i] = GetProcAddress(library, names[i]);
  return library;
}

std::string HostDirClause() {
  const char* hostDir = std::getenv("QUORVANE_HOST_DIR");
  if (!hostDir || !*hostDir) return "QUORVANE_HOST_DIR is not set";
  return std::string("QUORVANE_HOST_DIR=") + hostDir;
}

std::string JoinedDirectories() {
  std::string joined;
  for (const std::string& directory : GetLibraryDirectories()) {
    if (!joined.empty()) joined += ", ";
    joined += directory;
  }
  return joined;
}

template <std::size_t N>
FARPROC FindEntry(std::string_view name, const std::array<const char*, N>& names,
                  const std::array<FARPROC, N>& entries) {
  // The position in names is the position in entries. A name outside the list gives null, just
  // like an entry the library does not export.
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i]) return entries[i];
  return nullptr;
}

// The addresses are cleared before the library is freed, so none is left pointing into unloaded
// code. The handle becomes 0, which lets Release, another bind and the destructor follow one
// another without freeing twice.
void ReleaseLibrary(HINSTANCE& library, auto& entries) {
  entries.fill(nullptr);
  if (library) FreeLibrary(library);
  library = 0;
}

}  // namespace

std::string vmHostBinding::DescribeBindFailure(std::string_view fileName, HINSTANCE failure) {
  const std::string library = "host library " + std::string(fileName);
  if (!IsPlainFileName(fileName)) return library + " not looked for: not a plain file name";
  const std::string directories = JoinedDirectories();
  if (directories.empty()) {
    const char* hostDir = std::getenv("QUORVANE_HOST_DIR");
    if (hostDir && *hostDir)
      return library + " not looked for: " + HostDirClause() + " is not an absolute directory";
    return library + " not looked for: the program's own directory cannot be read (" +
           HostDirClause() + ")";
  }
  if (failure == kLibraryNotLoadable)
    return library + " does not load: " + GetLibraryLoadError() + " (searched " + directories + "; " +
           HostDirClause() + ")";
  return library + " not found in " + directories + " (" + HostDirClause() + ")";
}

vmHostBinding::~vmHostBinding() {
  // Only the installed binding uninstalls itself; destroying any other object leaves the current
  // one in place.
  if (currentBinding == this) currentBinding = nullptr;
  Release();
}

HINSTANCE vmHostBinding::BindVmInt() {
  ReleaseLibrary(vmintHandle_, vmintEntries_);
  vmintHandle_ = BindLibrary(kVmIntFileName, kVmIntEntryNames, vmintEntries_, vmintFailure_);
  return vmintHandle_;
}

HINSTANCE vmHostBinding::BindVmAppInt() {
  ReleaseLibrary(vmappintHandle_, vmappintEntries_);
  vmappintHandle_ = BindLibrary(kVmAppIntFileName, kVmAppIntEntryNames, vmappintEntries_, vmappintFailure_);
  return vmappintHandle_;
}

void vmHostBinding::Release() {
  ReleaseLibrary(vmappintHandle_, vmappintEntries_);
  ReleaseLibrary(vmintHandle_, vmintEntries_);
}

FARPROC vmHostBinding::VmIntEntry(std::string_view name) const {
  return FindEntry(name, kVmIntEntryNames, vmintEntries_);
}

FARPROC vmHostBinding::VmAppIntEntry(std::string_view name) const {
  return FindEntry(name, kVmAppIntEntryNames, vmappintEntries_);
}

std::uint16_t vmHostBinding::GetString(std::uint16_t textNumber, char* out,
                                       std::size_t capacity) const {
  if (!out) return kHostTextUnavailable;
  // The hook hears of the request before the fetch, so it also learns of texts that nobody
  // delivers. A null out has returned already and is not reported.
  if (textRequestHook) textRequestHook(textNumber, capacity);
  // Zeroed, so a host that writes nothing leaves an empty text, and the last
  // byte forced to NUL, so a host that forgets the terminator cannot make the
  // copy below read past the buffer.
  std::array<char, kHostBufferSize> hostText{};
  const std::uint16_t status = FetchHostText(textNumber, hostText.data());
  hostText.back() = '\0';
  // With capacity 255 and a host text of 300 characters, 255 are copied and out[255] becomes the
  // NUL, which is why out needs capacity + 1 bytes.
  const std::size_t length = std::min(std::strlen(hostText.data()), capacity);
  std::memcpy(out, hostText.data(), length);
  out[length] = '\0';
  return status;
}

std::uint16_t vmHostBinding::FetchHostText(std::uint16_t textNumber, char* hostBuffer) const {
  // An override wins even when the library is bound. The copy adds no terminator and stops at 4095
  // bytes, relying on the zeroed buffer that GetString hands in.
  if (auto found = textOverrides_.find(textNumber); found != textOverrides_.end()) {
    const std::string& text = found->second.text;
    std::memcpy(hostBuffer, text.data(), std::min(text.size(), kHostBufferSize - 1));
    return found->second.status;
  }
  auto getString = reinterpret_cast<VIGetStringProc>(VmAppIntEntry("VIGetString"));
  if (!getString) return kHostTextUnavailable;
  return getString(textNumber, hostBuffer);
}

void vmHostBinding::TestDialog(std::uint16_t kind, std::uint16_t mask) const {
  if (testDialogHook_) {
    testDialogHook_(kind, mask);
    return;
  }
  if (auto testDialog = reinterpret_cast<VITestDialogProc>(VmAppIntEntry("VITestDialog")))
    testDialog(kind, mask);
}

void vmHostBinding::OverrideText(std::uint16_t textNumber, std::string_view text,
                                 std::uint16_t status) {
  textOverrides_[textNumber] = TextOverride{std::string(text), status};
}

void vmHostBinding::ClearTextOverrides() { textOverrides_.clear(); }

void vmHostBinding::SetTestDialogHook(TestDialogHook hook) { testDialogHook_ = std::move(hook); }

void vmHostBinding::SetTextRequestHook(TextRequestHook hook) { textRequestHook = std::move(hook); }

vmHostBinding* vmHostBinding::Current() { return currentBinding; }

// Only the pointer is stored: the caller keeps ownership, and the binding's destructor resets it.
void vmHostBinding::SetCurrent(vmHostBinding* binding) { currentBinding = binding; }
