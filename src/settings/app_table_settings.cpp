#include "settings/app_table_settings.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "settings/app_table_rules.h"

namespace {

std::string_view NameOf(const vmAppTableSettings::Entry& entry) { return entry->name.Text(); }

// The names' order (CompareAppNames) is that of their letters lower-cased,
// then of their bytes: sorted by those keys, made once, a large table costs
// a plain comparison of bytes per step.
void SortByName(std::vector<vmAppTableSettings::Entry>& entries) {
  std::vector<std::string> keys;
  keys.reserve(entries.size());
  for (const vmAppTableSettings::Entry& entry : entries) {
    std::string key(NameOf(entry));
    for (char& c : key)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    keys.push_back(std::move(key));
  }
  // The places are sorted, not the entries and their keys: a step moves
  // four bytes.
  std::vector<std::uint32_t> order(entries.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::stable_sort(order, [&](std::uint32_t a, std::uint32_t b) {
    if (const int byKey = keys[a].compare(keys[b]); byKey != 0) return byKey < 0;
    return NameOf(entries[a]) < NameOf(entries[b]);
  });
  std::vector<vmAppTableSettings::Entry> sorted;
  sorted.reserve(entries.size());
  for (const std::uint32_t i : order) sorted.push_back(std::move(entries[i]));
  entries = std::move(sorted);
}

}  // namespace

vmAppTableItem* vmAppTableSettings::Find(std::string_view name) const {
  const auto at = std::ranges::lower_bound(entries_, name, AppNameBefore, NameOf);
  return at != entries_.end() && NameOf(*at) == name ? at->get() : nullptr;
}

std::size_t vmAppTableSettings::IndexOf(const vmAppTableItem* entry) const {
  return std::size_t(Holding(entry) - entries_.begin());
}

std::vector<const vmAppTableItem*> vmAppTableSettings::FrontFirst() const {
  std::vector<const vmAppTableItem*> entries;
  entries.reserve(entries_.size());
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) entries.push_back(it->get());
  return entries;
}

std::vector<vmAppTableSettings::Entry>::iterator vmAppTableSettings::PlaceOf(std::string_view name) {
  return std::ranges::lower_bound(entries_, name, AppNameBefore, NameOf);
}

std::vector<vmAppTableSettings::Entry>::const_iterator vmAppTableSettings::Holding(const vmAppTableItem* entry) const {
  if (!entry) return entries_.end();
  // The entry's name leads to its place, unless the name was changed
  // behind the table's back.
  const auto at = std::ranges::lower_bound(entries_, std::string_view(entry->name.Text()), AppNameBefore, NameOf);
  if (at != entries_.end() && at->get() == entry) return at;
  return std::ranges::find(entries_, entry, &Entry::get);
}

vmAppTableItem* vmAppTableSettings::Add(vmAppTableItem entry) {
  const auto at = PlaceOf(entry.name.Text());
  if (at != entries_.end() && NameOf(*at) == entry.name.Text()) return nullptr;
  return entries_.insert(at, std::make_unique<vmAppTableItem>(std::move(entry)))->get();
}

void vmAppTableSettings::Assign(std::vector<Entry> entries) {
  entries_ = std::move(entries);
  // A table the editor wrote comes back in its order, from its last name to
  // its first; any other is sorted.
  const auto after = [](const Entry& a, const Entry& b) { return !AppNameBefore(NameOf(b), NameOf(a)); };
  if (std::ranges::adjacent_find(entries_, after) == entries_.end())
    std::ranges::reverse(entries_);
  else if (!std::ranges::is_sorted(entries_, AppNameBefore, NameOf))
    SortByName(entries_);
  // Names compare equal only byte for byte, and the sort kept each name's
  // entries in their order.
  const auto [first, last] =
      std::ranges::unique(entries_, [](std::string_view a, std::string_view b) { return a == b; }, NameOf);
  entries_.erase(first, last);
}

bool vmAppTableSettings::Remove(const vmAppTableItem* entry) {
  const auto at = Holding(entry);
  if (at == entries_.end()) return false;
  entries_.erase(at);
  return true;
}

bool vmAppTableSettings::Rename(vmAppTableItem* entry, const vmString& name) {
  const auto from = Holding(entry);
  if (from == entries_.end()) return false;
  if (const vmAppTableItem* other = Find(name.Text())) return other == entry;
  Entry moved = std::move(entries_[std::size_t(from - entries_.cbegin())]);
  entries_.erase(from);
  moved->name = name;
  entries_.insert(PlaceOf(name.Text()), std::move(moved));
  return true;
}
