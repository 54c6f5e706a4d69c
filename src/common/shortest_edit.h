#pragma once
// The shortest edit from one version of a file to another, line by line, as
// the lines diff -u marks removed and added. Standard library only.
#include <cstddef>
#include <string_view>
#include <vector>

struct vmLineEdit {
  // Per line of each version: 1 where the edit removes it (before) or adds
  // it (after). The lines left pair in order, each with an equal one.
  std::vector<char> removed, added;
};

// context: the unchanged lines a hunk shows around a change; a change that
// could stand in several places stands where diff -u with as much context
// puts it.
vmLineEdit ShortestEdit(const std::vector<std::string_view>& before, const std::vector<std::string_view>& after,
                        std::size_t context);
