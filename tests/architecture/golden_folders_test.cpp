// The golden folders of tests/data/ini run only when a test names them: a
// folder that no test source names would be a fault nobody checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Joins the text of every .cpp and .h file below the folder into one string, in whatever order the
// directory walk yields them.
std::string TestSources(const fs::path& tests) {
  std::string all;
  for (const auto& entry : fs::recursive_directory_iterator(tests)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return all;
}

TEST(GoldenFolders, EveryFolderIsNamedByATestAndHoldsItsExpectedFile) {
  const fs::path data = fs::path(QV_TEST_DATA_DIR) / "ini";
  ASSERT_TRUE(fs::is_directory(data)) << data;
  // The search starts one level above the data folder and takes in this file too, so a folder name
  // quoted here would count as named.
  const std::string sources = TestSources(fs::path(QV_TEST_DATA_DIR).parent_path());
  // Both lists are filled before anything is expected, so one run reports all the folders at
  // fault.
  std::vector<std::string> unnamed, incomplete;
  for (const auto& entry : fs::directory_iterator(data)) {
    if (!entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    // The quotes are part of the search, so a folder called basic is not found through
    // "basic_two".
    if (sources.find('"' + name + '"') == std::string::npos) unnamed.push_back(name);
    if (!fs::is_regular_file(entry.path() / "expected.ini")) incomplete.push_back(name);
  }
  EXPECT_TRUE(unnamed.empty()) << "no test names " << testing::PrintToString(unnamed);
  EXPECT_TRUE(incomplete.empty()) << "without expected.ini: " << testing::PrintToString(incomplete);
}

}  // namespace
