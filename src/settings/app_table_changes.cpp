#include "settings/app_table_changes.h"

#include <list>
#include <map>
#include <set>
#include <unordered_map>

#include "common/ascii_case.h"

namespace {

// A name as loaded: its first line's stored form, and how many lines it has.
struct LoadedName {
  std::string read;
  int lines = 0;
};

// The names loaded, each once, in file order, and what each was.
struct Loaded {
  std::vector<std::string> order;
  std::map<std::string, LoadedName> names;
};

Loaded ByName(std::span<const vmLoadedEntry> entries) {
  Loaded loaded;
  for (const vmLoadedEntry& entry : entries) {
    auto [at, added] = loaded.names.try_emplace(entry.Name());
    if (added) {
      at->second.read = entry.Read();
      loaded.order.push_back(at->first);
    }
    ++at->second.lines;
  }
  return loaded;
}

// The table's entries front first, the first of each name only.
std::vector<const vmAppTableItem*> FirstOfEachName(std::span<const vmAppTableItem* const> table) {
  std::vector<const vmAppTableItem*> entries;
  std::set<std::string> seen;
  for (const vmAppTableItem* entry : table)
    if (seen.insert(entry->name.Text()).second) entries.push_back(entry);
  return entries;
}

// The section's lines by name, in file order, as new entries go in among them.
class SectionOrder {
 public:
  SectionOrder(std::span<const std::string> keys, const std::set<std::string>& gone) {
    for (const std::string& key : keys) {
      std::string name = UpperCaseAscii(key);
      if (gone.contains(name) || at_.contains(name)) continue;
      at_[name] = names_.insert(names_.end(), name);
    }
  }

  bool Holds(const std::string& name) const { return at_.contains(name); }
  void InsertNear(const std::string& name, const std::string& near, bool before) {
    auto place = names_.end();
    if (!near.empty()) place = before ? at_.at(near) : std::next(at_.at(near));
    at_[name] = names_.insert(place, name);
  }
  // Whether the section runs from the table's front: of each two neighbours
  // in the section that the table holds, the later one lies further back in
  // the table at least as often as the other way.
  bool RunsFromTheFront(const std::unordered_map<std::string, std::size_t>& rank) const {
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
  std::unordered_map<std::string, std::list<std::string>::iterator> at_;
};

// The nearest entry of entries from index i on in direction step (-1 to the
// front, +1 to the back) that the section holds; empty when none does.
std::string NearestHeld(const std::vector<const vmAppTableItem*>& entries, std::size_t i, int step,
                        const SectionOrder& section) {
  for (std::ptrdiff_t j = std::ptrdiff_t(i) + step; j >= 0 && j < std::ptrdiff_t(entries.size()); j += step)
    if (const std::string name = entries[std::size_t(j)]->name.Text(); section.Holds(name)) return name;
  return {};
}

}  // namespace

std::vector<vmAppTableWrite> AppTableWrites(std::span<const vmLoadedEntry> loadedEntries,
                                            std::span<const vmAppTableItem* const> table,
                                            std::span<const std::string> sectionKeys) {
  const Loaded loaded = ByName(loadedEntries);
  const std::vector<const vmAppTableItem*> entries = FirstOfEachName(table);
  std::unordered_map<std::string, std::size_t> rank;
  for (std::size_t i = 0; i < entries.size(); ++i) rank.emplace(entries[i]->name.Text(), i);

  std::vector<vmAppTableWrite> writes;
  std::set<std::string> gone;
  for (const std::string& name : loaded.order) {
    if (rank.contains(name)) continue;
    gone.insert(name);
    for (int line = 0; line < loaded.names.at(name).lines; ++line) writes.push_back({name, std::nullopt});
  }
  for (const vmAppTableItem* entry : entries) {
    const auto was = loaded.names.find(entry->name.Text());
    if (was == loaded.names.end()) continue;
    if (std::string stored = entry->StoredForm().Text(); stored != was->second.read)
      writes.push_back({was->first, std::move(stored)});
  }

  SectionOrder section(sectionKeys, gone);
  const bool fromTheFront = section.RunsFromTheFront(rank);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string name = entries[i]->name.Text();
    if (loaded.names.contains(name)) continue;
    // A line the loader did not take (another program's since the load, or
    // one after a BOGUS key) is replaced where it stands.
    if (section.Holds(name)) {
      writes.push_back({name, entries[i]->StoredForm().Text()});
      continue;
    }
    // The neighbour it follows, else the one it precedes.
    const std::string follows = NearestHeld(entries, i, fromTheFront ? -1 : +1, section);
    const std::string precedes = follows.empty() ? NearestHeld(entries, i, fromTheFront ? +1 : -1, section) : "";
    vmAppTableWrite& write = writes.emplace_back();
    write.key = name;
    write.value = entries[i]->StoredForm().Text();
    write.near = follows.empty() ? precedes : follows;
    write.before = follows.empty() && !precedes.empty();
    section.InsertNear(name, write.near, write.before);
  }
  return writes;
}
