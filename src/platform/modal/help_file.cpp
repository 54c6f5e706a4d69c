/*
 * Turns help text into topics. Load gets the bytes from ReadPlainFile and hands them to Parse,
 * which feeds ParseLine one line at a time; '@' lines go on to ParseDirective and text to AddText.
 * paragraphOpen_ carries the state between lines. Finish runs last, filling in missing index
 * numbers and checking that they name topics, which IndexTopic and HelpOnHelpTopic rely on when
 * they dereference the result of Find.
 */
#include "platform/modal/help_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <initializer_list>

namespace {

// Builds a message as one new string. Concatenating onto a literal, or
// assigning over an existing string, makes GCC 12 at -O3 warn of an overlap
// that cannot happen (-Wrestrict inside basic_string::_M_replace).
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Splits "word rest" at the first blank; rest is trimmed.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
  text = Trimmed(text);
  const auto blank = text.find_first_of(" \t");
  if (blank == std::string_view::npos) return {text, {}};
  return {text.substr(0, blank), Trimmed(text.substr(blank))};
}

std::optional<std::uintptr_t> ContextOf(std::string_view word) {
  std::uintptr_t value = 0;
  // For an unsigned type from_chars takes no sign, and comparing end with the word's end rejects
  // leftovers: "12x" stops at 'x' and fails. A number too large for the type fails through ec.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// The code comes in as an argument, so errno is read before building the message can change it.
std::string SystemError(std::string_view doing, const std::string& path, int code) {
  return Joined({doing, " ", path, ": ", std::strerror(code)});
}

// The whole of a plain file. Streams would throw on a directory and read a
// device for ever; the checks are made on the open descriptor, so a file
// swapped for something else between the look and the read is caught too.
bool ReadPlainFile(const std::string& path, std::size_t maxSize, std::string& bytes, std::string& error) {
  // O_NONBLOCK keeps the open from waiting for a writer on a named pipe, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = SystemError("cannot open", path, errno);
    return false;
  }
  struct ::stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (!ok) error = SystemError("cannot read", path, errno);
  if (ok && !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? SystemError("cannot read", path, EISDIR)
                                  : Joined({"cannot read ", path, ": not a plain file"});
    ok = false;
  }
  // Refuses a large file before reading any of it; the loop checks again because the file may grow
  // meanwhile.
  if (ok && std::size_t(info.st_size) > maxSize) {
    error = Joined({"cannot read ", path, ": larger than ", std::to_string(maxSize), " bytes"});
    ok = false;
  }
  bytes.clear();
  char buffer[16384];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before data arrived, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = SystemError("cannot read", path, errno);
      ok = false;
    } else if (n == 0) {
      break;
    } else if (bytes.size() + std::size_t(n) > maxSize) {
      error = Joined({"cannot read ", path, ": larger than ", std::to_string(maxSize), " bytes"});
      ok = false;
    } else {
      bytes.append(buffer, std::size_t(n));
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

std::optional<THelpFile> THelpFile::Parse(std::string_view text, std::string* error) {
  THelpFile file;
  std::string reason;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a newline the whole rest is taken, so the last line needs no line end, and a final
    // newline yields no extra empty line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Comments and empty lines count too, so the number in a message agrees with a text editor's.
    ++lineNumber;
    if (!file.ParseLine(line, reason)) {
      if (error) *error = "line " + std::to_string(lineNumber) + ": " + reason;
      return std::nullopt;
    }
  }
  if (!file.Finish(reason)) {
    if (error) *error = reason;
    return std::nullopt;
  }
  return file;
}

std::optional<THelpFile> THelpFile::Load(const std::string& path, std::string* error) {
  std::string text;
  std::string reason;
  if (!ReadPlainFile(path, kMaxSize, text, reason)) {
    if (error) *error = reason;
    return std::nullopt;
  }
  auto file = Parse(text, &reason);
  // The path is added here because Parse does not know it; the messages of ReadPlainFile already
  // contain it.
  if (!file && error) *error = Joined({path, ": ", reason});
  return file;
}

// The pointer leads into topics_, so it is good only as long as this object keeps its topics
// unchanged.
const THelpTopic* THelpFile::Find(std::uintptr_t context) const {
  for (const auto& topic : topics_)
    if (topic.context == context) return &topic;
  return nullptr;
}

bool THelpFile::ParseLine(std::string_view line, std::string& error) {
  // A comment leaves paragraphOpen_ alone, so the text lines before and after it still join. Only
  // a '#' in the first column counts; an indented one is text.
  if (!line.empty() && line.front() == '#') return true;
  if (!line.empty() && line.front() == '@') return ParseDirective(line, error);
  if (Trimmed(line).empty()) {
    paragraphOpen_ = false;
    return true;
  }
  if (topics_.empty()) {
    error = "text before the first @topic";
    return false;
  }
  AddText(Trimmed(line));
  return true;
}

bool THelpFile::ParseDirective(std::string_view line, std::string& error) {
  const auto [name, rest] = FirstWord(line.substr(1));
  // Every directive ends the paragraph. AddText relies on this: an open flag at the start of a new
  // topic would make it append to the back of an empty list.
  paragraphOpen_ = false;
  if (name == "topic") {
    const auto [number, title] = FirstWord(rest);
    const auto context = ContextOf(number);
    if (!context) {
      error = Joined({"\"", number, "\" is not a context number"});
      return false;
    }
    if (Find(*context)) {
      error = Joined({"context number ", number, " is used twice"});
      return false;
    }
    topics_.push_back({*context, std::string(title), {}});
    return true;
  }
  // Checked before the name is looked at, so an unknown directive after a topic gets this message
  // as well.
  if (!topics_.empty()) {
    error = Joined({"@", name, " after the first @topic"});
    return false;
  }
  if (name == "title") {
    title_ = std::string(rest);
    return true;
  }
  if (name == "index" || name == "helponhelp") {
    const auto context = ContextOf(rest);
    if (!context) {
      error = Joined({"\"", rest, "\" is not a context number"});
      return false;
    }
    (name == "index" ? indexContext_ : helpOnHelpContext_) = *context;
    return true;
  }
  error = Joined({"unknown directive @", name});
  return false;
}

void THelpFile::AddText(std::string_view line) {
  auto& paragraphs = topics_.back().paragraphs;
  // The line arrives trimmed, so an indented item counts too. An item also opens a paragraph: "-
  // one" followed by "two" becomes "- one two".
  const bool listItem = line.starts_with("- ");
  if (paragraphOpen_ && !listItem) {
    paragraphs.back() += ' ';
    paragraphs.back() += line;
    return;
  }
  paragraphs.emplace_back(line);
  paragraphOpen_ = true;
}

bool THelpFile::Finish(std::string& error) {
  if (topics_.empty()) {
    error = "no topics";
    return false;
  }
  // The index comes first, since help on help falls back to it. With topics 7 and 9 and neither
  // directive, both become 7.
  if (!indexContext_) indexContext_ = topics_.front().context;
  if (!helpOnHelpContext_) helpOnHelpContext_ = indexContext_;
  for (const auto context : {*indexContext_, *helpOnHelpContext_})
    if (!Find(context)) {
      error = "no topic has context number " + std::to_string(context);
      return false;
    }
  return true;
}
