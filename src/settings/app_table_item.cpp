#include "settings/app_table_item.h"

#include <string>
#include <string_view>

namespace {

constexpr char kDefaultKeystrokes[] = "%FO";

// The value is upper-cased before it is split, so the words compare as they
// stand.
std::int16_t ActionFromWord(std::string_view word) {
  if (word == "CALLER") return vmAppTableItem::kOpenCaller;
  if (word == "PROFILE") return vmAppTableItem::kOpenProfile;
  return vmAppTableItem::kPrompt;
}

}  // namespace

// The parts of an upper-cased stored value, split at its first three commas.
struct vmAppTableItem::StoredParts {
  std::string appCode;
  std::string keystrokes = kDefaultKeystrokes;
  std::int16_t action = kPrompt;

  explicit StoredParts(std::string_view value) {
    const std::size_t p1 = value.find(',');
    appCode = value.substr(0, p1);
    if (p1 == std::string_view::npos) return;
    const std::size_t p2 = value.find(',', p1 + 1);
    keystrokes = value.substr(p1 + 1, p2 == std::string_view::npos ? std::string_view::npos : p2 - p1 - 1);
    if (p2 == std::string_view::npos) return;
    const std::size_t p3 = value.find(',', p2 + 1);
    action = ActionFromWord(value.substr(p2 + 1, p3 == std::string_view::npos ? std::string_view::npos : p3 - p2 - 1));
  }
};

vmAppTableItem::vmAppTableItem() = default;

// Each field is built once from its part: the table holds thousands of
// entries, and every vmString copy allocates.
vmAppTableItem::vmAppTableItem(vmString key, vmString value)
    : vmAppTableItem(key.ToUpper(), StoredParts(value.ToUpper().Text())) {}

vmAppTableItem::vmAppTableItem(const vmString& upperKey, const StoredParts& parts)
    : name(upperKey), keystrokes(parts.keystrokes.c_str()), appCode(parts.appCode.c_str()), openAction(parts.action) {}

const char* vmAppTableItem::ActionWord(std::int16_t action) {
  switch (action) {
    case kOpenCaller: return "CALLER";
    case kOpenProfile: return "PROFILE";
    default: return "PROMPT";
  }
}

vmString vmAppTableItem::StoredForm() const {
  std::string form = appCode.Text();
  form.append(",").append(keystrokes.Text()).append(",").append(ActionWord(openAction));
  return vmString(form.c_str());
}

bool operator==(const vmAppTableItem& a, const vmAppTableItem& b) { return a.name == b.name; }
bool operator!=(const vmAppTableItem& a, const vmAppTableItem& b) { return !(a == b); }
