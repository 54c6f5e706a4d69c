#pragma once
// The parsed form of one initialization file: every line kept as its bytes and
// its own line ending, so that serialising an unedited document gives back the
// file byte for byte. Standard library only.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // names and values that would change the file's structure.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

 private:
  enum class LineKind { Other, Blank, Comment, Section, Entry };
  struct Line {
    std::string text;    // without its line ending
    std::string ending;  // "\r\n", "\n", or empty for a last line without one
    LineKind kind = LineKind::Other;
    // Section: the name's bytes. Entry: the key's bytes, then the value's.
    std::size_t nameBegin = 0;
    std::size_t nameEnd = 0;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;

    std::string_view Name() const;
    std::string_view Value() const;
  };
  struct Span {
    std::size_t header;  // index of the section line
    std::size_t end;     // one past the section's last line
  };

  static Line ParseLine(std::string text, std::string ending);
  std::optional<Span> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindEntry(const Span& span, std::string_view key) const;
  std::size_t ContentEnd(const Span& span) const;
  void InsertLine(std::size_t position, std::string text);
  void RemoveLines(std::size_t begin, std::size_t end);

  std::string byteOrderMark_;
  std::vector<Line> lines_;
  std::string newLineEnding_ = "\r\n";
};
