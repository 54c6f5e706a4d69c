#pragma once
// The binding of the two host product libraries, vmint.so and vmappint.so: the
// program's only way to reach them. Standard library only.
//
// The host's VIGetString is handed no buffer size, so a text longer than the
// caller's buffer would overrun it. The binding therefore lets the host write
// into a large buffer of its own and copies at most the caller's capacity.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/library.h"

// Status of VIGetString when it delivered the text.
constexpr std::uint16_t kHostTextDelivered = 20;
// Status the binding reports when nobody can deliver a text.
constexpr std::uint16_t kHostTextUnavailable = 0;

class vmHostBinding {
 public:
  // Entries looked up in each library, in lookup order.
  static constexpr std::array<const char*, 44> kVmIntEntryNames{
      "VMnotLoaded",      "VMsetSearchScope",   "VMgetSearchScope",  "VMgetExpandedScope",
      "VMQBEtoFullText",  "VMgetQBE",           "VMsetQBE",          "VMgetFullText",
      "VMsetFullText",    "VMvalidOption",      "VMsearchProfile",   "VMsearchProfile2",
      "VMworklist",       "VMsearchres",        "VMgetSelectedVersion", "VMdontCheckApp",
      "VMsearchText",     "VMsearchText2",      "VMgetHomeDataset",  "VMcompound",
      "VMglobalCopy",     "VMlaunch",           "VMmarkProfile",     "VMactivateVersions",
      "VMaddVersion",     "VMexitVelmora",      "VMclearMarkList",   "VMupdateRecord",
      "VMgetRecord",      "VMchangeDataset",    "VMactivate",        "VMdelete",
      "VMchange",         "VMpreview",          "VMretrieve",        "VMretrieve2",
      "VMendRetrieve2",   "VMgetData",          "VMdontdisable",     "VMadd",
      "VMaddInfo",        "VMcomment",          "VMcheckInUse",      "VMcheckInOut"};
  static constexpr std::array<const char*, 14> kVmAppIntEntryNames{
      "VILoadVelmora", "VICheckBusy",  "VIFileOpen",    "VIGetProfileId", "VIRetPro",
      "VIEndRet",      "VIFileClose",  "VIGetFileID",   "VISetFileID",    "VICheckInUse",
      "VIGetTitle2",   "VIFileNew",    "VIGetString",   "VITestDialog"};
  static constexpr const char* kVmIntFileName = "vmint.so";
  static constexpr const char* kVmAppIntFileName = "vmappint.so";
  // Room the host gets for one text; longer texts are cut here.
  static constexpr std::size_t kHostBufferSize = 4096;

  using TestDialogHook = std::function<void(std::uint16_t kind, std::uint16_t mask)>;

  vmHostBinding() = default;
  ~vmHostBinding();  // releases both libraries; uninstalls itself if current
  vmHostBinding(const vmHostBinding&) = delete;
  vmHostBinding& operator=(const vmHostBinding&) = delete;

  // Loads the library (found as platform/library.h describes) and looks up
  // each of its entries by name; an entry the library lacks stays null.
  // Returns the module handle, or 0 when the library does not load. Binding
  // again first releases the library bound before.
  HINSTANCE BindVmInt();
  HINSTANCE BindVmAppInt();
  void Release();

  // Why the last bind of the library failed, in words for the person who
  // installed the program: the file, the directories searched and what
  // QUORVANE_HOST_DIR says, e.g. "host library vmint.so not found in
  // /opt/q/bin, /opt/q/lib/quorvane (QUORVANE_HOST_DIR is not set)". Empty
  // when the last bind succeeded or none was made.
  const std::string& VmIntFailure() const { return vmintFailure_; }
  const std::string& VmAppIntFailure() const { return vmappintFailure_; }

  // The same words for a LoadLibrary of fileName that returned failure,
  // asked right after it (a library that does not load says why only then).
  static std::string DescribeBindFailure(std::string_view fileName, HINSTANCE failure);

  HINSTANCE VmIntHandle() const { return vmintHandle_; }
  HINSTANCE VmAppIntHandle() const { return vmappintHandle_; }

  // The address bound for an entry, null when unbound or not exported.
  FARPROC VmIntEntry(std::string_view name) const;
  FARPROC VmAppIntEntry(std::string_view name) const;

  // Fetches host text textNumber into out, which must hold capacity + 1 bytes.
  // out always ends up NUL-terminated with at most capacity characters,
  // whatever the host does; an empty text when nobody delivers one. Returns
  // the host's status (kHostTextDelivered when delivered) or
  // kHostTextUnavailable when out is null or vmappint.so has no VIGetString.
  std::uint16_t GetString(std::uint16_t textNumber, char* out, std::size_t capacity) const;

  // Shows the host's test dialog of kind (1 Open, 2 Save As, 3 New) with the
  // operations of mask, through the hook when one is set. Does nothing when
  // neither a hook nor the entry is there.
  void TestDialog(std::uint16_t kind, std::uint16_t mask) const;

  // Seams for tests: an overridden text is served in place of the library's,
  // with the given status, and goes through the same capacity cut; the hook
  // replaces the dialog.
  void OverrideText(std::uint16_t textNumber, std::string_view text,
                    std::uint16_t status = kHostTextDelivered);
  void ClearTextOverrides();
  void SetTestDialogHook(TestDialogHook hook);

  // While a hook is set, every text asked of any binding is told to it, by
  // number and with the capacity the caller asked for: for the tests that
  // work the program and hold what it asks for against the host's texts.
  // An empty hook removes it.
  using TextRequestHook = std::function<void(std::uint16_t textNumber, std::size_t capacity)>;
  static void SetTextRequestHook(TextRequestHook hook);

  // The process-wide binding that classes without data of their own (the
  // text interpreter) reach the host through; null when none is installed.
  static vmHostBinding* Current();
  static void SetCurrent(vmHostBinding* binding);

 private:
  struct TextOverride {
    std::string text;
    std::uint16_t status = kHostTextDelivered;
  };

  std::uint16_t FetchHostText(std::uint16_t textNumber, char* hostBuffer) const;

  HINSTANCE vmintHandle_ = 0;
  HINSTANCE vmappintHandle_ = 0;
  std::string vmintFailure_;
  std::string vmappintFailure_;
  std::array<FARPROC, kVmIntEntryNames.size()> vmintEntries_{};
  std::array<FARPROC, kVmAppIntEntryNames.size()> vmappintEntries_{};
  std::map<std::uint16_t, TextOverride> textOverrides_;
  TestDialogHook testDialogHook_;
};
