// The real tree against the architecture's layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "include_rules.h"
#include "quorvane_layers.h"

namespace {

TEST(Architecture, EverySourceKeepsToTheLayers) {
  const std::filesystem::path root = QV_SOURCE_DIR;
  // An empty or wrong root would pass without reading a line.
  ASSERT_TRUE(std::filesystem::exists(root / "platform/window/window.h")) << root;
  std::string report;
  for (const IncludeRules::Violation& violation : IncludeRules(QuorvaneLayers()).Check(root))
    report += violation.Text() + "\n";
  EXPECT_TRUE(report.empty()) << report;
}

}  // namespace
