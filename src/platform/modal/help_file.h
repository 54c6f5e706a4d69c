#pragma once
// The help file of the help engine: topics found by context number, in a
// plain 8-bit text form of our own. Standard library and POSIX only.
//
//   # a comment line
//   @title Quorvane Help            the help window's title
//   @index 1                        the topic of HELP_INDEX (default: the first)
//   @helponhelp 2                   the topic of HELP_HELPONHELP (default: the index)
//   @topic 24332 Open               a topic: its context number and its title
//   Lines of text. Lines that follow one another make one paragraph;
//   an empty line ends it.
//   - A line that begins with "- " is a list item, a paragraph of its own.
//
// The directives other than @topic come before the first topic; text before
// the first topic, a context number used twice, a context number that is not
// a decimal number, and an @index or @helponhelp naming no topic are errors.
// Line ends may be LF or CRLF.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct THelpTopic {
  std::uintptr_t context = 0;
  std::string title;
  std::vector<std::string> paragraphs;
};

class THelpFile {
 public:
  // The largest help file read.
  static constexpr std::size_t kMaxSize = 4 * 1024 * 1024;

  // The file's topics, or nullopt with the reason ("line 12: ...") in error.
  static std::optional<THelpFile> Parse(std::string_view text, std::string* error = nullptr);
  // Reads and parses the file at path. Only a plain file of at most kMaxSize
  // bytes is read: a directory, a device or a pipe is refused without being
  // opened for reading, and so is a file that changes into one of them, grows
  // or cannot be read meanwhile. nullopt with the reason ("cannot read
  // /x/h.hlp: Is a directory", "/x/h.hlp: line 3: ...") in error.
  static std::optional<THelpFile> Load(const std::string& path, std::string* error = nullptr);

  const std::string& Title() const { return title_; }
  const std::vector<THelpTopic>& Topics() const { return topics_; }
  // nullptr when no topic has that context number.
  const THelpTopic* Find(std::uintptr_t context) const;
  const THelpTopic& IndexTopic() const { return *Find(*indexContext_); }
  const THelpTopic& HelpOnHelpTopic() const { return *Find(*helpOnHelpContext_); }

 private:
  THelpFile() = default;
  bool ParseLine(std::string_view line, std::string& error);
  bool ParseDirective(std::string_view line, std::string& error);
  void AddText(std::string_view line);
  bool Finish(std::string& error);

  std::string title_;
  std::vector<THelpTopic> topics_;
  std::optional<std::uintptr_t> indexContext_;
  std::optional<std::uintptr_t> helpOnHelpContext_;
  bool paragraphOpen_ = false;
};
