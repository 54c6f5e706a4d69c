#pragma once
// The parsed form of one initialization file: every line kept as its bytes and
// its own line ending, so that serialising an unedited document gives back the
// file byte for byte. Sections and keys are indexed by name, so a lookup or an
// edit costs the same however long the file is. Standard library only.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/profile/profile_lines.h"

class TProfileDocument {
 public:
  static TProfileDocument Parse(std::string_view bytes);
  std::string Serialize() const;

  // Lookups match section and key names without regard to ASCII letter case;
  // the first of several equal sections or keys is the one meant.
  bool HasSection(std::string_view section) const;
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
  std::vector<std::string_view> KeyNames(std::string_view section) const;
  std::vector<std::string_view> SectionNames() const;

  // Each returns true when the document changed. The callers have refused
  // names and values that would change the file's structure. A value is
  // written as given; one that reads back as the key's current value (they
  // differ only in blanks around them) changes nothing.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

 private:
  // Hash and equality of names with ASCII letters folded; transparent, so a
  // lookup by string_view builds no string.
  struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  template <typename T>
  using NameMap = std::unordered_map<std::string, T, FoldedHash, FoldedEqual>;

  // The entries of one key in a section, in file order, chained through
  // TProfileLine::nextSame.
  struct KeyLines {
    TProfileLineId first = kNoProfileLine;
    TProfileLineId last = kNoProfileLine;
  };
  struct Section {
    TProfileLineId header = kNoProfileLine;
    // The section's last line that is neither blank nor a comment, or the
    // header when it has none: new keys go after it.
    TProfileLineId contentEnd = kNoProfileLine;
    NameMap<KeyLines> keys;
  };

  static TProfileLine ParseLine(std::string text, std::string ending);
  Section* Index(TProfileLineId id, Section* current);
  void IndexKey(Section& section, TProfileLineId id);
  Section* FindSection(std::string_view section);
  const Section* FindSection(std::string_view section) const;
  TProfileLineId PreviousContent(const Section& section, TProfileLineId id) const;
  bool ReplaceValue(TProfileLineId id, std::string_view value);
  TProfileLineId InsertLine(TProfileLineId after, std::string text);
  void RemoveLines(TProfileLineId first, TProfileLineId last);

  std::string byteOrderMark_;
  TProfileLines lines_;
  NameMap<std::vector<Section>> sections_;  // all sections of a name, in file order
  std::string newLineEnding_ = "\r\n";
};
