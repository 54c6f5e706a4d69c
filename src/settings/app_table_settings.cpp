#include "settings/app_table_settings.h"

#include <algorithm>

#include "settings/app_table_rules.h"

namespace {

std::string_view NameOf(const vmAppTableSettings::Entry& entry) { return entry->name.Text(); }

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
