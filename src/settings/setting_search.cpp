/*
 * Ranks findable items against a query and picks the help paragraphs that speak of a key. Query
 * and item texts are folded to upper case before they are compared, so plain substring search
 * ignores ASCII letter case. FindMatches filters on all of an item's texts joined, then sorts the
 * survivors into three lists and chains them.
 */
#include "settings/setting_search.h"

#include <algorithm>

#include "common/ascii_case.h"

namespace {

std::string Folded(std::string_view text) { return UpperCaseAscii(text); }

std::vector<std::string> WordsOf(std::string_view query) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < query.size()) {
    const std::size_t start = query.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    // The last word has no blank after it: npos is cut to the query's size.
    const std::size_t end = std::min(query.find_first_of(" \t", start), query.size());
    words.push_back(Folded(query.substr(start, end - start)));
    at = end;
  }
  return words;
}

// True for an empty word list, which is why FindMatches returns early for a query of blanks.
bool HoldsAll(const std::string& folded, const std::vector<std::string>& words) {
  return std::ranges::all_of(words, [&](const std::string& w) { return folded.find(w) != std::string::npos; });
}

// A key's characters, and those a key may hold besides letters and digits:
// next to it, another word would go on.
bool IsKeyCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/' || c == '-' || c == '_';
}

bool NamesAsAWord(std::string_view paragraph, std::string_view key) {
  const std::string text = Folded(paragraph);
  const std::string word = Folded(key);
  // A hit inside a longer word does not end the search: for AutoLoad in "AutoLoadNew AutoLoad" the
  // first hit fails on the N after it, the second is accepted.
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at == 0 || !IsKeyCharacter(text[at - 1]);
    const std::size_t end = at + word.size();
    const bool after = end == text.size() || !IsKeyCharacter(text[end]);
    if (before && after) return true;
  }
  return false;
}

}  // namespace

std::string vmFindItem::Key() const {
  if (setting) return SettingName(*setting);
  return std::string(vm_keys::kAppTable) + "/" + label;
}

std::string vmFindItem::Shown() const { return label + " - " + page + " - " + Key(); }

std::vector<std::size_t> FindMatches(std::span<const vmFindItem> items, std::string_view query) {
  const std::vector<std::string> words = WordsOf(query);
  if (words.empty()) return {};
  std::vector<std::size_t> byLabel, byKey, byHelp;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const vmFindItem& item = items[i];
    const std::string label = Folded(item.label);
    const std::string key = Folded(item.Key());
    // Words hold no blanks, so the blanks joining the texts keep a word from matching across two
    // of them. Different words may match in different texts; such an item lands in byHelp.
    if (!HoldsAll(label + " " + key + " " + Folded(item.words), words)) continue;
    if (HoldsAll(label, words))
      byLabel.push_back(i);
    else if (HoldsAll(key, words))
      byKey.push_back(i);
    else
      byHelp.push_back(i);
  }
  byLabel.insert(byLabel.end(), byKey.begin(), byKey.end());
  byLabel.insert(byLabel.end(), byHelp.begin(), byHelp.end());
  return byLabel;
}

std::string HelpWordsAbout(std::span<const std::string> paragraphs, std::string_view key) {
  std::string about;
  for (const std::string& paragraph : paragraphs)
    if (NamesAsAWord(paragraph, key)) about += paragraph + "\n";
  if (!about.empty()) return about;
  for (const std::string& paragraph : paragraphs) about += paragraph + "\n";
  return about;
}
