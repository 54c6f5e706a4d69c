#include "pages/dialog_boxes_page.h"

#include <array>
#include <span>

#include "host/host_binding.h"
#include "pages/page_controls.h"
#include "platform/base/response_table.h"
#include "resources/ids.h"
#include "settings/settings_catalog.h"

using namespace ids;

namespace {

// A check box and the mask value it stands for.
struct KindBox {
  int id;
  std::int16_t value;
};

// Each kind's boxes in the order they are read; 3 is either of the two
// lowest bits on fill and both on store.
constexpr KindBox kOpenBoxes[] = {{IDC_CHK_DOCNUM, 64},  {IDC_CHK_PROFILESEARCH, 3}, {IDC_CHK_FULLTEXT, 4},
                                  {IDC_CHK_WORKLIST, 8}, {IDC_CHK_RESULTS, 16},      {IDC_CHK_OPENNONPRO, 32}};
constexpr KindBox kNewBoxes[] = {{IDC_CHK_NEWNOW, 4},     {IDC_CHK_NEWLATER, 3}, {IDC_CHK_NEWCOPY, 8},
                                 {IDC_CHK_NEWNONPRO, 32}, {IDC_CHK_TEMPLATE, 64}};
constexpr KindBox kSaveAsBoxes[] = {
    {IDC_CHK_SAVENEW, 2}, {IDC_CHK_SAVECOPY, 32}, {IDC_CHK_SAVEVERSION, 4}, {IDC_CHK_CURRENT, 8}};

constexpr vmDialogKind kKinds[] = {vmDialogKind::Open, vmDialogKind::New, vmDialogKind::SaveAs};

// Every button of a kind, as the catalog holds it.
constexpr std::int16_t AllButtonsOf(vmDialogKind kind) {
  switch (kind) {
    case vmDialogKind::Open: return std::int16_t(FixedSetting(vm_keys::kOpenButtons).limit);
    case vmDialogKind::New: return std::int16_t(FixedSetting(vm_keys::kNewButtons).limit);
    case vmDialogKind::SaveAs: return std::int16_t(FixedSetting(vm_keys::kSaveAsButtons).limit);
  }
  return 0;
}

// The boxes of a kind are its buttons, each once.
template <std::size_t N>
constexpr bool BoxesMake(const KindBox (&boxes)[N], vmDialogKind kind) {
  int sum = 0;
  for (const KindBox& box : boxes) sum += box.value;
  return sum == AllButtonsOf(kind);
}
static_assert(BoxesMake(kOpenBoxes, vmDialogKind::Open));
static_assert(BoxesMake(kNewBoxes, vmDialogKind::New));
static_assert(BoxesMake(kSaveAsBoxes, vmDialogKind::SaveAs));

std::span<const KindBox> BoxesOf(vmDialogKind kind) {
  switch (kind) {
    case vmDialogKind::Open: return kOpenBoxes;
    case vmDialogKind::New: return kNewBoxes;
    case vmDialogKind::SaveAs: return kSaveAsBoxes;
  }
  return {};
}

constexpr const char* KeyOf(vmDialogKind kind) {
  switch (kind) {
    case vmDialogKind::Open: return vm_keys::kOpenButtons;
    case vmDialogKind::New: return vm_keys::kNewButtons;
    case vmDialogKind::SaveAs: return vm_keys::kSaveAsButtons;
  }
  return nullptr;
}

constexpr int RadioOf(vmDialogKind kind) {
  switch (kind) {
    case vmDialogKind::Open: return IDC_RADIO_OPENDLG;
    case vmDialogKind::New: return IDC_RADIO_NEWDLG;
    case vmDialogKind::SaveAs: return IDC_RADIO_SAVEASDLG;
  }
  return 0;
}

// Each kind's radio button and then its boxes, in the order of kKinds.
constexpr auto kShown = [] {
  std::array<vmCfgWindow::vmSettingControl, std::size(kKinds) + std::size(kOpenBoxes) + std::size(kNewBoxes) +
                                                std::size(kSaveAsBoxes)>
      shown{};
  std::size_t n = 0;
  const auto add = [&](vmDialogKind kind, std::span<const KindBox> boxes) {
    shown[n++] = {RadioOf(kind), KeyOf(kind)};
    for (const KindBox& box : boxes) shown[n++] = {box.id, KeyOf(kind)};
  };
  add(vmDialogKind::Open, kOpenBoxes);
  add(vmDialogKind::New, kNewBoxes);
  add(vmDialogKind::SaveAs, kSaveAsBoxes);
  return shown;
}();

// Only the kinds' boxes hold settings: choosing the kind and testing it
// change nothing.
bool IsKindBox(int id) {
  for (const vmDialogKind kind : kKinds)
    for (const KindBox& box : BoxesOf(kind))
      if (box.id == id) return true;
  return false;
}

using Page = vmConfigDialogDlg;
using R = TResponseRow<Page>;
constexpr R kResponses[] = {
    R::Command(IDC_RADIO_NEWDLG, &Page::CmNewKind),
    R::Command(IDC_RADIO_OPENDLG, &Page::CmOpenKind),
    R::Command(IDC_RADIO_SAVEASDLG, &Page::CmSaveAsKind),
    R::Command(IDC_TESTDIALOG, &Page::CmTestDialog),
    R::CommandIn(&IsKindBox, &Page::CmKindBox),
};

}  // namespace

vmConfigDialogDlg::vmConfigDialogDlg(TWindow* parent, vmDialogBoxesSettings& settings, TModule* module)
    : vmCfgWindow(parent, IDD_DIALOGBOXES, module), settings(settings) {}

bool vmConfigDialogDlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmCfgWindow::Find(info); }

void vmConfigDialogDlg::CmKindBox(int) { isModified = true; }

int vmConfigDialogDlg::FocusControlId(int preset) const {
  for (const int radio : {IDC_RADIO_SAVEASDLG, IDC_RADIO_NEWDLG})
    if (IsTicked(*this, radio)) return radio;
  return preset;
}

std::int16_t vmConfigDialogDlg::AllButtonsMask(vmDialogKind kind) { return AllButtonsOf(kind); }

std::span<const vmCfgWindow::vmSettingControl> vmConfigDialogDlg::SettingControls() const { return kShown; }

void vmConfigDialogDlg::Reveal(const vmFixedSetting* setting, int control) {
  for (const vmDialogKind kind : kKinds)
    if (setting == &FixedSetting(KeyOf(kind))) ChooseKind(kind);
  vmCfgWindow::Reveal(setting, control);
}

void vmConfigDialogDlg::ChooseKind(vmDialogKind kind) {
  for (const vmDialogKind each : kKinds) SetTicked(*this, RadioOf(each), each == kind);
  ShowKindSet(kind);
}

void vmConfigDialogDlg::FillPage() {
  ChooseKind(vmDialogKind::Open);
  FillKind(vmDialogKind::Open, settings.openMask);
  FillKind(vmDialogKind::New, settings.newMask);
  FillKind(vmDialogKind::SaveAs, settings.saveAsMask);
}

bool vmConfigDialogDlg::BoxShows(vmDialogKind kind, std::int16_t mask, std::int16_t boxValue) {
  if (mask == -1) mask = AllButtonsMask(kind);
  return (mask & boxValue) != 0;
}

void vmConfigDialogDlg::FillKind(vmDialogKind kind, std::int16_t mask) {
  filled_[std::size_t(kind)] = mask;
  for (const KindBox& box : BoxesOf(kind)) SetTicked(*this, box.id, BoxShows(kind, mask, box.value));
}

void vmConfigDialogDlg::StoreControls() {
  StoreKind(vmDialogKind::Open, settings.openMask);
  StoreKind(vmDialogKind::New, settings.newMask);
  StoreKind(vmDialogKind::SaveAs, settings.saveAsMask);
}

void vmConfigDialogDlg::StoreKind(vmDialogKind kind, std::int16_t& mask) const {
  // Boxes still ticked as the loaded mask ticked them keep that mask as the
  // file has it (-1, one of the two lowest bits, bits no box stands for): the
  // host reads those as it always did, and a save changes only what the user
  // changed. A configuration tool writing -1 and the editor's save would
  // otherwise turn the value back and forth. The boxes are stored after
  // each click: a box clicked twice gives the mask back as it was filled in.
  const std::int16_t filled = filled_[std::size_t(kind)];
  std::int16_t shown = 0;
  for (const KindBox& box : BoxesOf(kind))
    if (BoxShows(kind, filled, box.value)) shown = std::int16_t(shown + box.value);
  if (shown == 0) shown = AllButtonsMask(kind);
  const std::int16_t ticked = ComputeKindMask(kind);
  mask = ticked == shown ? filled : ticked;
}

std::int16_t vmConfigDialogDlg::ComputeKindMask(vmDialogKind kind) const {
  std::int16_t mask = 0;
  for (const KindBox& box : BoxesOf(kind))
    if (IsTicked(*this, box.id)) mask = std::int16_t(mask + box.value);
  return mask != 0 ? mask : AllButtonsMask(kind);
}

void vmConfigDialogDlg::ShowKindSet(vmDialogKind kind) {
  // Hiding first: the sets share their rows.
  for (const vmDialogKind other : kKinds)
    if (other != kind)
      for (const KindBox& box : BoxesOf(other)) ShowControl(*this, box.id, false);
  for (const KindBox& box : BoxesOf(kind)) ShowControl(*this, box.id, true);
  FollowMarks();
}

vmDialogKind vmConfigDialogDlg::ChosenKind() const {
  if (IsTicked(*this, IDC_RADIO_OPENDLG)) return vmDialogKind::Open;
  if (IsTicked(*this, IDC_RADIO_NEWDLG)) return vmDialogKind::New;
  if (IsTicked(*this, IDC_RADIO_SAVEASDLG)) return vmDialogKind::SaveAs;
  return vmDialogKind::Open;
}

void vmConfigDialogDlg::KeepView() { keptKind_ = ChosenKind(); }

void vmConfigDialogDlg::RestoreView() { ChooseKind(keptKind_); }

void vmConfigDialogDlg::CmTestDialog() {
  vmDialogKind kind;
  if (IsTicked(*this, IDC_RADIO_OPENDLG))
    kind = vmDialogKind::Open;
  else if (IsTicked(*this, IDC_RADIO_NEWDLG))
    kind = vmDialogKind::New;
  else if (IsTicked(*this, IDC_RADIO_SAVEASDLG))
    kind = vmDialogKind::SaveAs;
  else
    return;
  if (vmHostBinding* host = vmHostBinding::Current())
    host->TestDialog(std::uint16_t(kind), std::uint16_t(ComputeKindMask(kind)));
}
