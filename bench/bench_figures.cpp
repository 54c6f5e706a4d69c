/*
 * Formats benchmark results as rows of seven fields separated by bars and prints them to standard
 * output. The overload with a numeric limit turns it into goal text and hands over to the one that
 * computes the ratio.
 */
#include "bench_figures.h"

#include <cstdio>

namespace {

// Gives about three significant digits: 123.4 becomes "123", 12.34 "12.3" and 1.234 "1.23".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2f", value);
  return text;
}

}  // namespace

void PrintFigure(const std::string& what, double value, const std::string& anchor, double anchorValue,
                 const std::string& goal, const std::string& unit) {
  // A zero or negative side gives "-", which also avoids dividing by zero.
  const std::string ratio = anchorValue > 0 && value > 0 ? Number(value / anchorValue) + "x" : "-";
  std::printf("FIGURE|%s|%s %s|%s|%s %s|%s|%s\n", what.c_str(), Number(value).c_str(), unit.c_str(), anchor.c_str(),
              Number(anchorValue).c_str(), unit.c_str(), ratio.c_str(), goal.c_str());
  std::fflush(stdout);
}

void PrintFigure(const std::string& what, double value, const std::string& anchor, double anchorValue,
                 double mostRatio, const std::string& unit) {
  PrintFigure(what, value, anchor, anchorValue, mostRatio > 0 ? "at most " + Number(mostRatio) + "x" : "", unit);
}

void PrintCount(const std::string& what, const std::string& value, const std::string& anchor,
                const std::string& anchorValue, const std::string& goal) {
  // The fixed "-" fills the ratio's field.
  std::printf("FIGURE|%s|%s|%s|%s|-|%s\n", what.c_str(), value.c_str(), anchor.c_str(), anchorValue.c_str(),
              goal.c_str());
  std::fflush(stdout);
}
