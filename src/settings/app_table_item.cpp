#include "settings/app_table_item.h"

namespace {

constexpr char kDefaultKeystrokes[] = "%FO";

std::int16_t ActionFromWord(const vmStringI& word) {
  if (word == "CALLER") return vmAppTableItem::kOpenCaller;
  if (word == "PROFILE") return vmAppTableItem::kOpenProfile;
  return vmAppTableItem::kPrompt;
}

const char* WordFromAction(std::int16_t action) {
  switch (action) {
    case vmAppTableItem::kOpenCaller: return "CALLER";
    case vmAppTableItem::kOpenProfile: return "PROFILE";
    default: return "PROMPT";
  }
}

}  // namespace

vmAppTableItem::vmAppTableItem() = default;

vmAppTableItem::vmAppTableItem(vmString key, vmString value)
    : name(key), keystrokes(""), appCode("") {
  value.ToUpper();
  name.ToUpper();
  const vmString comma(',');
  const int p1 = value.Find(comma);
  if (p1 < 0) {
    appCode = value;
    keystrokes = kDefaultKeystrokes;
    return;
  }
  appCode = value.SubString(0, p1);
  const int p2 = value.Find(comma, p1 + 1);
  if (p2 < 0) {
    keystrokes = value.SubString(p1 + 1, -1);
    return;
  }
  keystrokes = value.SubString(p1 + 1, p2 - p1 - 1);
  const int p3 = value.Find(comma, p2 + 1);
  openAction = ActionFromWord(value.SubString(p2 + 1, p3 < 0 ? -1 : p3 - p2 - 1));
}

vmString vmAppTableItem::StoredForm() const {
  return appCode + "," + keystrokes + "," + WordFromAction(openAction);
}

bool operator==(const vmAppTableItem& a, const vmAppTableItem& b) { return a.name == b.name; }
bool operator!=(const vmAppTableItem& a, const vmAppTableItem& b) { return !(a == b); }
