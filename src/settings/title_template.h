#pragma once
// The title template syntax: a window-title template as the settings file
// holds it, read into a row of literal text pieces and field codes against a
// table of the fields the host knows, and a row written back into a template.
// Standard library only, so that a tool without any window parses and
// composes templates exactly as the Title Bars page does.
//
// Reading, left to right:
//   %%                          a literal %
//   % and a known code          a field code; of the candidates % plus one,
//                               two, then three characters, the first that
//                               equals a code of the table (case matters,
//                               table order) wins
//   % that starts no known code nothing: the % is dropped and reading goes on
//                               with the character after it
//   @@ [[ ]] ^^                 one literal @ [ ] ^
//   a single @ [ ] ^            nothing
//   any other character         literal text
// Literal text between two codes becomes one text piece; two codes in a row
// get an empty text piece between them (the caret's place). No empty piece
// stands before a leading code or after a trailing one. Two text pieces
// stand side by side only where a % that starts no known code split a
// literal.
//
// Writing: a code as its code followed by @, a text piece with each of
// % @ [ ] ^ doubled. The bare form leaves out the @ after codes, as the
// default templates are written; it reads back into the same row as long as
// no code of the table is the start of another.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A field the host can put into a title: its display name and its code (%
// and one to three characters).
struct vmTemplateField {
  std::string name;
  std::string code;
};

struct vmTemplateItem {
  enum class Kind { Text, Code };

  Kind kind = Kind::Text;
  std::string text;  // the literal text, or the code
  std::string name;  // codes: the field's display name

  static vmTemplateItem Literal(std::string text) { return {Kind::Text, std::move(text), {}}; }
  static vmTemplateItem Field(std::string code, std::string name) {
    return {Kind::Code, std::move(code), std::move(name)};
  }
  bool IsCode() const { return kind == Kind::Code; }

  friend bool operator==(const vmTemplateItem&, const vmTemplateItem&) = default;
};

using vmTemplateRow = std::vector<vmTemplateItem>;

enum class vmCodeEnd { Marked, Bare };

// The longest template the settings file keeps: values are read as at most
// 255 characters.
inline constexpr std::size_t kTitleTemplateLimit = 255;

// unknownCodes, when given, receives the positions of the % signs that start
// no known code (the ones reading drops); droppedBytes the positions of the
// single @ [ ] ^ that reading drops, but for an @ right after a code, which
// marks the code's end.
vmTemplateRow ParseTitleTemplate(std::string_view text, std::span<const vmTemplateField> fields,
                                 std::vector<std::size_t>* unknownCodes = nullptr,
                                 std::vector<std::size_t>* droppedBytes = nullptr);

// Empty text pieces write nothing.
std::string ComposeTitleTemplate(std::span<const vmTemplateItem> row, vmCodeEnd end = vmCodeEnd::Marked);

// What a row takes in the settings file: the marked form when it fits
// kTitleTemplateLimit, else the bare form. A row read from a stored template
// and then only shortened, or with codes moved, always fits in the bare
// form, since that is never longer than the template it was read from.
std::string ComposeStoredTitleTemplate(std::span<const vmTemplateItem> row);

// The length of the marked form: how much room the row takes when it grows.
std::size_t ComposedTitleLength(std::span<const vmTemplateItem> row);
