#pragma once
// The lines that differ between two versions of a file, as a unified diff
// (the form `diff -u` prints), for showing what a change would do before it
// is made. Standard library only.
#include <string>
#include <string_view>

// Empty when the texts are equal. Lines keep their bytes but for their line
// ends (LF or CRLF); a last line without one is marked as `diff -u` marks
// it. Hunks carry `context` unchanged lines around each change.
std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view beforeLabel,
                        std::string_view afterLabel, int context = 3);
