#pragma once
// The help file of the help engine: topics found by context number, in a
// plain 8-bit text form of our own. Standard library only.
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
  // The file's topics, or nullopt with the reason ("line 12: ...") in error.
  static std::optional<THelpFile> Parse(std::string_view text, std::string* error = nullptr);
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
