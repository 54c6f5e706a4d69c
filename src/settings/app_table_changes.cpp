#include "settings/app_table_changes.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/ascii_case.h"
#include "settings/app_table_rules.h"

namespace {

// Hash lookups by a name's bytes without building a string: the saver
// compares tables of thousands of entries.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};
template <typename T>
using ByNameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;
using NameSet = std::unordered_set<std::string_view>;

std::string_view NameOf(const vmAppTableItem* entry) { return entry->name.Text(); }

// Whether name is key upper-cased, as vmLoadedEntry::Name gives it.
bool IsNameOf(std::string_view name, std::string_view key) {
  return name.size() == key.size() && std::equal(name.begin(), name.end(), key.begin(), [](char n, char k) {
           return n == ((k >= 'a' && k <= 'z') ? static_cast<char>(k - 'a' + 'A') : k);
         });
}

// The section's lines by name, in file order, as new entries go in among them.
class SectionOrder {
 public:
  SectionOrder(std::span<const std::string> keys, const NameSet& gone) {
    for (const std::string& key : keys) {
      std::string name = UpperCaseAscii(key);
      if (gone.contains(name) || at_.contains(name)) continue;
      at_[name] = names_.insert(names_.end(), name);
    }
  }

  bool Holds(std::string_view name) const { return at_.contains(name); }
  void InsertNear(std::string_view name, const std::string& near, bool before) {
    auto place = names_.end();
    if (!near.empty()) place = before ? at_.find(near)->second : std::next(at_.find(near)->second);
    at_[std::string(name)] = names_.insert(place, std::string(name));
  }
  // Whether the section runs from the table's front: of each two neighbours
  // in the section that the table holds, the later one lies further back in
  // the table at least as often as the other way.
  bool RunsFromTheFront(const std::unordered_map<std::string_view, std::size_t>& rank) const {
    int forward = 0, backward = 0;
    std::optional<std::size_t> previous;
    for (const std::string& name : names_) {
      const auto found = rank.find(name);
      if (found == rank.end()) continue;
      if (previous) (found->second > *previous ? forward : backward)++;
      previous = found->second;
    }
    return forward >= backward;
  }

 private:
  std::list<std::string> names_;
  ByNameMap<std::list<std::string>::iterator> at_;
};

// The nearest entry of entries from index i on in direction step (-1 to the
// front, +1 to the back) that the section holds; empty when none does.
std::string NearestHeld(const std::vector<const vmAppTableItem*>& entries, std::size_t i, int step,
                        const SectionOrder& section) {
  for (std::ptrdiff_t j = std::ptrdiff_t(i) + step; j >= 0 && j < std::ptrdiff_t(entries.size()); j += step)
    if (const std::string_view name = NameOf(entries[std::size_t(j)]); section.Holds(name)) return std::string(name);
  return {};
}

}  // namespace

std::vector<vmAppTableWrite> AppTableWrites(std::span<const vmLoadedEntry> loadedEntries,
                                            std::span<const vmAppTableItem* const> table,
                                            std::span<const std::string> sectionKeys) {
  return AppTableWrites(loadedEntries, table, [&] { return std::vector<std::string>(sectionKeys.begin(), sectionKeys.end()); });
}

std::vector<vmAppTableWrite> AppTableWrites(std::span<const vmLoadedEntry> loadedEntries,
                                            std::span<const vmAppTableItem* const> table,
                                            const std::function<std::vector<std::string>()>& sectionKeys) {
  // The table's entries front first, the first of each name only, and each
  // one's place among them.
  std::vector<const vmAppTableItem*> entries;
  entries.reserve(table.size());
  std::unordered_map<std::string_view, std::size_t> rank;
  rank.reserve(table.size());
  for (const vmAppTableItem* entry : table)
    if (rank.try_emplace(NameOf(entry), entries.size()).second) entries.push_back(entry);

  // What each entry was when loaded, by its name's first line; and the names
  // gone, each with its lines, in the order of their first lines.
  enum class Was : std::uint8_t { Absent, Same, Changed };
  std::vector<Was> was(entries.size(), Was::Absent);
  std::vector<std::pair<std::string, int>> gone;
  ByNameMap<std::size_t> goneAt;
  for (const vmLoadedEntry& line : loadedEntries) {
    std::string name = line.Name();
    if (const auto at = rank.find(name); at != rank.end()) {
      if (Was& state = was[at->second]; state == Was::Absent)
        state = line.ReadsAs(*entries[at->second]) ? Was::Same : Was::Changed;
      continue;
    }
    const auto [at, added] = goneAt.try_emplace(name, gone.size());
    if (added) gone.emplace_back(std::move(name), 0);
    ++gone[at->second].second;
  }

  std::vector<vmAppTableWrite> writes;
  for (const auto& [name, lines] : gone)
    for (int line = 0; line < lines; ++line) writes.push_back({name, std::nullopt});
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (was[i] == Was::Changed) writes.push_back({std::string(NameOf(entries[i])), entries[i]->StoredText()});

  // Where new entries go is worked out only when there are any.
  std::optional<SectionOrder> section;
  bool fromTheFront = true;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (was[i] != Was::Absent) continue;
    const std::string_view name = NameOf(entries[i]);
    if (!section) {
      NameSet goneNames;
      for (const auto& [goneName, lines] : gone) goneNames.insert(goneName);
      section.emplace(sectionKeys(), goneNames);
      fromTheFront = section->RunsFromTheFront(rank);
    }
    // A line the loader did not take (another program's since the load, or
    // one after a BOGUS key) is replaced where it stands.
    if (section->Holds(name)) {
      writes.push_back({std::string(name), entries[i]->StoredText()});
      continue;
    }
    // The neighbour it follows, else the one it precedes.
    const std::string follows = NearestHeld(entries, i, fromTheFront ? -1 : +1, *section);
    const std::string precedes = follows.empty() ? NearestHeld(entries, i, fromTheFront ? +1 : -1, *section) : "";
    vmAppTableWrite& write = writes.emplace_back();
    write.key = name;
    write.value = entries[i]->StoredText();
    write.near = follows.empty() ? precedes : follows;
    write.before = follows.empty() && !precedes.empty();
    section->InsertNear(name, write.near, write.before);
  }
  return writes;
}

std::vector<std::uint32_t> LoadedTableByName(std::span<const vmLoadedEntry> loaded,
                                             std::span<const std::unique_ptr<vmAppTableItem>> table) {
  // A table that holds the lines' names, as one does right after its load,
  // stands in their order already.
  ByNameMap<std::uint32_t> first;
  first.reserve(loaded.size());
  for (std::uint32_t i = 0; i < loaded.size(); ++i) first.try_emplace(loaded[i].Name(), i);
  if (first.size() == table.size()) {
    std::vector<std::uint32_t> order;
    order.reserve(table.size());
    for (const auto& entry : table) {
      const auto at = first.find(NameOf(entry.get()));
      if (at == first.end()) break;
      order.push_back(at->second);
    }
    if (order.size() == table.size()) return order;
  }
  return LoadedTableByName(loaded);
}

std::vector<std::uint32_t> LoadedTableByName(std::span<const vmLoadedEntry> loaded) {
  // Sorted by the names' order (CompareAppNames: letters lower-cased, then
  // bytes), of the names upper-cased as the table holds them: by the names
  // lower-cased, then by them, each a plain comparison of bytes.
  struct Keyed {
    std::string folded;
    std::string name;
    std::uint32_t line;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(loaded.size());
  for (std::uint32_t i = 0; i < loaded.size(); ++i) {
    std::string name = loaded[i].Name();
    std::string folded = name;
    for (char& c : folded)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    keyed.push_back({std::move(folded), std::move(name), i});
  }
  std::ranges::stable_sort(keyed, [](const Keyed& a, const Keyed& b) {
    if (const int order = a.folded.compare(b.folded); order != 0) return order < 0;
    return a.name < b.name;
  });
  std::vector<std::uint32_t> order;
  order.reserve(keyed.size());
  for (std::size_t k = 0; k < keyed.size(); ++k)
    if (k == 0 || keyed[k].name != keyed[k - 1].name) order.push_back(keyed[k].line);
  return order;
}

bool AppTableDiffers(std::span<const vmLoadedEntry> loaded, std::span<const std::uint32_t> loadedByName,
                     std::span<const std::unique_ptr<vmAppTableItem>> table) {
  if (loadedByName.size() != table.size()) return true;
  // Both in one order, each name once: they hold the same names only where
  // every place holds the same name.
  for (std::size_t i = 0; i < table.size(); ++i) {
    const vmLoadedEntry& line = loaded[loadedByName[i]];
    if (!IsNameOf(NameOf(table[i].get()), line.key) || !line.ReadsAs(*table[i])) return true;
  }
  return false;
}

std::vector<std::string> ChangedAppEntries(std::span<const vmLoadedEntry> loaded,
                                           std::span<const std::uint32_t> loadedByName,
                                           std::span<const std::unique_ptr<vmAppTableItem>> table) {
  // Both in the table's order: one walk pairs each name with itself.
  std::vector<std::string> changed;
  std::size_t i = 0, j = 0;
  while (i < table.size() || j < loadedByName.size()) {
    const std::string loadedName = j < loadedByName.size() ? loaded[loadedByName[j]].Name() : std::string();
    const int order = i == table.size()          ? 1
                      : j == loadedByName.size() ? -1
                                                 : CompareAppNames(NameOf(table[i].get()), loadedName);
    if (order < 0) {
      changed.emplace_back(NameOf(table[i++].get()));
    } else if (order > 0) {
      changed.push_back(loadedName);
      ++j;
    } else {
      if (!loaded[loadedByName[j]].ReadsAs(*table[i])) changed.push_back(loadedName);
      ++i;
      ++j;
    }
  }
  return changed;
}

bool AppEntryChanged(std::span<const vmLoadedEntry> loaded, std::span<const std::uint32_t> loadedByName,
                     std::span<const std::unique_ptr<vmAppTableItem>> table, std::string_view name) {
  const auto entry = std::ranges::lower_bound(table, name, AppNameBefore, [](const auto& e) { return NameOf(e.get()); });
  const bool inTable = entry != table.end() && NameOf(entry->get()) == name;
  const auto line = std::ranges::lower_bound(loadedByName, name, AppNameBefore,
                                             [&](std::uint32_t at) { return loaded[at].Name(); });
  const bool wasLoaded = line != loadedByName.end() && loaded[*line].Name() == name;
  if (inTable != wasLoaded) return true;
  return inTable && !loaded[*line].ReadsAs(**entry);
}
