#pragma once
// The command line of quorvane-settings taken apart: options may stand before
// or after the command, "--" ends them, and a word that reads as a negative
// number is a value, not an option. Standard library only.
#include <string>
#include <vector>

struct vmToolOptions {
  std::vector<std::string> words;  // the command and its arguments, in order
  std::string file;                // --file, empty when not given
  bool hasFile = false;
  bool dryRun = false;
  bool json = false;
  bool verbose = false;
  bool stored = false;
  bool anyKey = false;  // --any-key: keys the editor does not own are read and written too
  bool create = false;  // --create: a writing command makes a missing file
  bool help = false;
  bool version = false;
  std::vector<std::string> unsets;  // apply --unset KEY, in order
  std::string code, keystrokes, action;
  bool hasCode = false, hasKeystrokes = false, hasAction = false;

  bool HasDetails() const { return hasCode || hasKeystrokes || hasAction; }
};

// Fills options from args (the words after the program's name); false with
// why set when an option is unknown, lacks its value or is given twice.
bool ParseToolOptions(const std::vector<std::string>& args, vmToolOptions& options, std::string& why);
