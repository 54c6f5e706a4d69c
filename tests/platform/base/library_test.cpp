/*
 * Checks where libraries and data files are looked for, which names are refused and what a failure
 * returns. Probe libraries of one name lie in several directories and answer with different
 * numbers, so ProbeOrigin can tell which copy was loaded. HostDirScope sets the variable that
 * steers the library search and has to be in place before the first load of a test. The
 * environment and the current directory belong to the whole process, so the tests that change them
 * also put them back.
 */
#include "platform/base/library.h"
#include "platform/base/program_directories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Sets or clears QUORVANE_HOST_DIR for one test and puts the old value back.
class HostDirScope {
 public:
  // Null removes the variable and "" sets it to an empty value. The old value is copied first,
  // because the pointer from getenv need not survive setenv.
  explicit HostDirScope(const char* value) {
    if (const char* old = std::getenv("QUORVANE_HOST_DIR")) saved_ = old;
    if (value)
      setenv("QUORVANE_HOST_DIR", value, 1);
    else
      unsetenv("QUORVANE_HOST_DIR");
  }
  ~HostDirScope() {
    if (saved_)
      setenv("QUORVANE_HOST_DIR", saved_->c_str(), 1);
    else
      unsetenv("QUORVANE_HOST_DIR");
  }

 private:
  // Empty when the variable was not set at all, which differs from one set to "": the destructor
  // unsets it in the first case and restores "" in the second.
  std::optional<std::string> saved_;
};

// Loads fileName and returns the origin its probe reports, 0 when the library
// did not load.
int ProbeOrigin(const char* fileName) {
  const HINSTANCE library = LoadLibrary(fileName);
  // Values below 32 are failure codes and not handles, so there is nothing to free.
  if (library < 32) return 0;
  auto origin = reinterpret_cast<int (*)()>(GetProcAddress(library, "qv_probe_origin"));
  // -1 marks a library that loaded but has no probe entry. The call has to come before
  // FreeLibrary, after which the function may no longer be in memory.
  const int result = origin ? origin() : -1;
  FreeLibrary(library);
  return result;
}

// The test runs from <build>/bin, so <build> is its install prefix and
// <build>/lib/quorvane the prefix's library folder.
TEST(LoadLibrary, LooksBesideTheExecutableThenInThePrefixWhenNoHostDirIsSet) {
  HostDirScope scope(nullptr);
  EXPECT_EQ(GetLibraryDirectories(), (std::vector<std::string>{QV_BIN_DIR, QV_PREFIX_HOST_DIR}));
  EXPECT_EQ(ProbeOrigin("qvprobe.so"), 1);  // also in the prefix: the one beside wins
  EXPECT_EQ(ProbeOrigin("qvprobe_prefix_only.so"), 4);
}

TEST(LoadLibrary, HostDirAloneReplacesBothDirectories) {
  // Given with a slash at the end, which the reported directory below does not have.
  HostDirScope scope(QV_PROBE_DIR "/");
  EXPECT_EQ(GetLibraryDirectories(), std::vector<std::string>{QV_PROBE_DIR});
  EXPECT_EQ(ProbeOrigin("qvprobe.so"), 2);
  EXPECT_EQ(ProbeOrigin("qvprobe_env_only.so"), 3);
  EXPECT_EQ(LoadLibrary("qvprobe_prefix_only.so"), kLibraryNotFound);
}

TEST(LoadLibrary, EmptyHostDirMeansExecutableDirectory) {
  HostDirScope scope("");
  EXPECT_EQ(ProbeOrigin("qvprobe.so"), 1);
}

TEST(LoadLibrary, ReportsFailureCodesBelow32) {
  HostDirScope scope(QV_PROBE_DIR);
  EXPECT_EQ(LoadLibrary("absent.so"), kLibraryNotFound);
  EXPECT_EQ(LoadLibrary("sub"), kLibraryNotFound);  // a directory is no library
  EXPECT_EQ(LoadLibrary("not_a_library.so"), kLibraryNotLoadable);
  EXPECT_NE(GetLibraryLoadError().find(QV_PROBE_DIR "/not_a_library.so"), std::string::npos)
      << GetLibraryLoadError();
  // Follows a failure that left an error text, so the next check also shows that a refused name
  // does not keep the old text.
  EXPECT_EQ(LoadLibrary(nullptr), kLibraryBadPath);
  EXPECT_EQ(GetLibraryLoadError(), "");
}

TEST(LoadLibrary, RefusesNamesWithADirectoryPart) {
  HostDirScope scope(QV_PROBE_DIR);
  // Names a library that does exist, so it is refused for its form and not because it is missing.
  const std::string absolute = QV_PROBE_DIR "/qvprobe.so";
  // Two dots in a row are refused even inside a plain file name, as in "qvprobe..so".
  for (const char* name : {"", "sub/qvprobe.so", "../library_probe/qvprobe.so", "..",
                           "qvprobe..so", absolute.c_str(), "sub\\qvprobe.so", "./qvprobe.so"})
    EXPECT_EQ(LoadLibrary(name), kLibraryBadPath) << name;
}

TEST(LoadLibrary, NeverLooksInTheCurrentDirectory) {
  HostDirScope scope(nullptr);
  const auto previous = std::filesystem::current_path();
  // The library does lie in this directory: an earlier test loads it from there through the
  // variable. Finding it now would mean that the current directory is searched.
  std::filesystem::current_path(QV_PROBE_DIR);
  const HINSTANCE library = LoadLibrary("qvprobe_env_only.so");
  std::filesystem::current_path(previous);
  EXPECT_LT(library, 32u);
}

TEST(LoadLibrary, RelativeHostDirLoadsNothing) {
  const auto previous = std::filesystem::current_path();
  // From here the relative name used below leads to the real probe directory, so the refusal comes
  // from its being relative.
  std::filesystem::current_path(std::filesystem::path(QV_PROBE_DIR).parent_path());
  {
    HostDirScope scope("library_probe");
    EXPECT_TRUE(GetLibraryDirectories().empty());
    EXPECT_EQ(LoadLibrary("qvprobe.so"), kLibraryBadPath);
  }
  std::filesystem::current_path(previous);
}

TEST(GetProcAddress, MissingEntriesAndFailureHandlesGiveNull) {
  HostDirScope scope(nullptr);
  const HINSTANCE library = LoadLibrary("qvprobe.so");
  ASSERT_GE(library, 32u);
  EXPECT_NE(GetProcAddress(library, "qv_probe_origin"), nullptr);
  EXPECT_EQ(GetProcAddress(library, "qv_probe_absent"), nullptr);
  EXPECT_EQ(GetProcAddress(library, nullptr), nullptr);
  // A failure code passed on as a handle gives null, so a caller that did not check the load gets
  // no entry.
  EXPECT_EQ(GetProcAddress(kLibraryNotFound, "qv_probe_origin"), nullptr);
  FreeLibrary(library);
  FreeLibrary(kLibraryNotFound);  // ignored, must not crash
}

TEST(LoadLibrary, SameLibraryTwiceGivesSameHandle) {
  HostDirScope scope(nullptr);
  const HINSTANCE first = LoadLibrary("qvprobe.so");
  const HINSTANCE second = LoadLibrary("qvprobe.so");
  EXPECT_GE(first, 32u);
  EXPECT_EQ(first, second);
  // Each successful load is paired with its own FreeLibrary, even though both returned the same
  // handle.
  FreeLibrary(second);
  FreeLibrary(first);
}

}  // namespace

namespace {

TEST(FindDataFile, LooksBesideTheExecutableThenInThePrefixsDataFolder) {
  EXPECT_EQ(DataFileDirectories(), (std::vector<std::string>{QV_BIN_DIR, QV_PREFIX_DATA_DIR}));
  // The file is not beside the executable, so the search has to go on to the second directory.
  EXPECT_EQ(FindDataFile("qvprobe.dat"), QV_PREFIX_DATA_DIR "/qvprobe.dat");
  EXPECT_EQ(FindDataFile("qvprobe.so"), QV_BIN_DIR "/qvprobe.so");
  // A name with a directory part finds nothing, even when it is the full path of the existing
  // file; the answer is an empty string.
  for (const char* name : {"absent.dat", "", "../quorvane/qvprobe.dat", QV_PREFIX_DATA_DIR "/qvprobe.dat"})
    EXPECT_EQ(FindDataFile(name), "") << name;
}

}  // namespace
