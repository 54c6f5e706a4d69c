/*
 * Splits the argument list into words and options in one pass from left to right. An argument that
 * looks like an option is cut at its first "=" and looked up by name in two constant tables, whose
 * member pointers say which field of vmToolOptions to fill; --unset is handled apart from them
 * because it may be repeated. The first error ends the pass with why set, and what was stored
 * before it stays in options.
 */
#include "cli/tool_options.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// "-1" and "-20" pass; a lone "-", "-f" and "-1.5" do not.
bool IsNegativeNumber(std::string_view word) {
  return word.size() > 1 && word[0] == '-' &&
         std::all_of(word.begin() + 1, word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A lone "-" is a word, which lets apply take it as the name of standard input.
bool IsOption(std::string_view word) { return word.size() > 1 && word[0] == '-' && !IsNegativeNumber(word); }

// An option that takes a value: where it goes and whether it was given.
struct TValueOption {
  const char* longName;
  const char* shortName;
  std::string vmToolOptions::*value;
  // Kept apart from the value because "--file=" gives an empty string that still counts as given.
  bool vmToolOptions::*given;
};

constexpr TValueOption kValueOptions[] = {
    {"--file", "-f", &vmToolOptions::file, &vmToolOptions::hasFile},
    {"--code", nullptr, &vmToolOptions::code, &vmToolOptions::hasCode},
    {"--keys", nullptr, &vmToolOptions::keystrokes, &vmToolOptions::hasKeystrokes},
    {"--action", nullptr, &vmToolOptions::action, &vmToolOptions::hasAction},
};

struct TFlagOption {
  const char* longName;
  const char* shortName;
  bool vmToolOptions::*flag;
};

constexpr TFlagOption kFlagOptions[] = {
    {"--dry-run", nullptr, &vmToolOptions::dryRun}, {"--json", nullptr, &vmToolOptions::json},
    {"--verbose", nullptr, &vmToolOptions::verbose}, {"--stored", nullptr, &vmToolOptions::stored},
    {"--any-key", nullptr, &vmToolOptions::anyKey}, {"--create", nullptr, &vmToolOptions::create},
    {"--help", "-h", &vmToolOptions::help},         {"--version", nullptr, &vmToolOptions::version},
};

// The null test must come first, as a string_view cannot be compared with a null pointer.
bool Names(std::string_view word, const char* longName, const char* shortName) {
  return word == longName || (shortName && word == shortName);
}

}  // namespace

bool ParseToolOptions(const std::vector<std::string>& args, vmToolOptions& options, std::string& why) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      options.words.insert(options.words.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      return true;
    }
    if (!IsOption(arg)) {
      options.words.push_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    // Without "=", equals is npos and substr takes the whole argument.
    const std::string name = arg.substr(0, equals);
    if (name == "--unset") {
      if (equals == std::string::npos && i + 1 >= args.size()) {
        why = "--unset needs a value";
        return false;
      }
      options.unsets.push_back(equals != std::string::npos ? arg.substr(equals + 1) : args[++i]);
      continue;
    }
    bool known = false;
    for (const TValueOption& option : kValueOptions) {
      if (!Names(name, option.longName, option.shortName)) continue;
      known = true;
      if (options.*option.given) {
        why = std::string(option.longName) + " is given twice";
        return false;
      }
      if (equals != std::string::npos) {
        options.*option.value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it begins with, and ++i keeps the loop from reading
        // it again.
        options.*option.value = args[++i];
      } else {
        why = std::string(option.longName) + " needs a value";
        return false;
      }
      options.*option.given = true;
    }
    for (const TFlagOption& option : kFlagOptions) {
      // A flag with "=" matches no row, so "--json=yes" ends as an unknown option.
      if (equals != std::string::npos || !Names(arg, option.longName, option.shortName)) continue;
      known = true;
      options.*option.flag = true;
    }
    if (!known) {
      why = "unknown option " + arg + " (a value that begins with - goes after --); see --help";
      return false;
    }
  }
  return true;
}
