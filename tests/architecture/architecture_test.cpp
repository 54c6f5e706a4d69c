// The real tree against the architecture's layers.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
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

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page classes, found where they are declared: every class derived from
// the page base, with the header that declares it.
std::map<std::string, std::string> PageClasses(const fs::path& root) {
  static const std::regex kPageClass(R"(class\s+(\w+)\s*:\s*public\s+vmCfgWindow\b)");
  std::map<std::string, std::string> pages;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".h") continue;
    const std::string text = ReadText(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), kPageClass), end; it != end; ++it)
      pages[(*it)[1]] = fs::relative(entry.path(), root).generic_string();
  }
  return pages;
}

std::string WithoutExtension(const std::string& path) { return path.substr(0, path.rfind('.')); }

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether text holds name as a whole word.
bool NamesWord(const std::string& text, const std::string& name) {
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const bool startsWord = at == 0 || !IsWordChar(text[at - 1]);
    const std::size_t end = at + name.size();
    if (startsWord && (end == text.size() || !IsWordChar(text[end]))) return true;
  }
  return false;
}

// A page is registered in one row of the page table: beyond its own header
// and source, only the table's source names its class or includes its header.
TEST(Architecture, OnlyThePageTableNamesThePages) {
  const fs::path root = QV_SOURCE_DIR;
  const std::map<std::string, std::string> pages = PageClasses(root);
  ASSERT_GE(pages.size(), 7u);
  std::string report;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = fs::relative(entry.path(), root).generic_string();
    if (path == "shell/page_table.cpp") continue;
    const std::string text = ReadText(entry.path());
    for (const auto& [name, header] : pages) {
      if (WithoutExtension(path) == WithoutExtension(header)) continue;
      if (NamesWord(text, name) || text.find('"' + header + '"') != std::string::npos)
        report += path + " names " + name + "\n";
    }
  }
  EXPECT_TRUE(report.empty()) << report;
}

}  // namespace
