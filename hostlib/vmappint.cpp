// Stand-in for vmappint: the host's texts and its test dialog. The program
// calls only VIGetString and VITestDialog; the other entries are bound and
// answer that they did nothing.
#include <cstdint>
#include <cstring>

#include "host_export.h"
#include "host_texts.h"
#include "test_dialog.h"

namespace {
constexpr std::uint16_t kDelivered = 20;
constexpr std::uint16_t kNoSuchText = 0;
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
  return ShowTestDialog(dialogKind, buttonMask);
}
