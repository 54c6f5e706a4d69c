#pragma once
// The figures of the benchmarks as rows of the bench report: each figure
// beside its anchor from the same run, their ratio, and what the figure
// should keep to ("at most 2x"; empty: nothing set). bench/report.sh gathers
// the rows of every benchmark into one table.
#include <string>

// One row: "FIGURE|what|value|anchor|anchor's value|goal", values in the
// unit given.
void PrintFigure(const std::string& what, double value, const std::string& anchor, double anchorValue,
                 const std::string& goal, const std::string& unit = "ms");
// The same with the most the ratio may be (0: nothing set).
void PrintFigure(const std::string& what, double value, const std::string& anchor, double anchorValue,
                 double mostRatio, const std::string& unit = "ms");
// A figure with no anchor of the same kind (a count, a throughput).
void PrintCount(const std::string& what, const std::string& value, const std::string& anchor,
                const std::string& anchorValue, const std::string& goal);
