// What one command does to the disk, seen by strace on the built tool: a
// change is one temporary file in the settings file's folder, synced,
// renamed over the file, and the folder synced; a dry run and a command that
// changes nothing write nothing at all. Skips where strace is not installed
// or may not trace.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/settings_tool_fixture.h"

namespace {

const std::string kTool = std::string(QV_BIN_DIR) + "/quorvane-settings";

// The calls that create, change, sync, rename or remove a file or a folder.
constexpr const char* kTraced =
    "open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,"
    "unlinkat,truncate,fsync,fdatasync,sync_file_range,syncfs";

// What a trace shows of one run.
struct DiskTraffic {
  int renames = 0;
  int syncs = 0;
  std::vector<std::string> written;  // every path created, opened for writing, renamed, removed or synced
};

// strace -y names each descriptor's path after it: 4</dir/file>.
DiskTraffic TrafficOf(const std::string& trace) {
  static const std::regex call(R"(^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+)(<([^>]*)>)?)");
  static const std::regex quoted(R"re("((?:[^"\\]|\\.)*)")re");
  static const std::regex descriptor(R"(\d+<([^>]*)>)");
  DiskTraffic traffic;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, call) || m[3].str().starts_with("-")) continue;  // a failed call changed nothing
    const std::string name = m[1], args = m[2];
    // A name relative to a descriptor (unlinkat(3</dir>, "name")) is known by the descriptor's path.
    const auto paths = [&](const std::regex& form) {
      for (auto it = std::sregex_iterator(args.begin(), args.end(), form); it != std::sregex_iterator(); ++it)
        if (const std::string path = (*it)[1]; path.starts_with("/")) traffic.written.push_back(path);
    };
    if (name.starts_with("open") || name == "creat") {
      const bool writes = name == "creat" || args.find("O_WRONLY") != std::string::npos ||
                          args.find("O_RDWR") != std::string::npos || args.find("O_CREAT") != std::string::npos ||
                          args.find("O_TRUNC") != std::string::npos;
      if (writes) traffic.written.push_back(m[5]);
    } else if (name.find("sync") != std::string::npos) {
      ++traffic.syncs;
      paths(descriptor);
    } else {
      if (name.starts_with("rename")) ++traffic.renames;
      paths(quoted);
      paths(descriptor);
    }
  }
  return traffic;
}

class DurableWriteTest : public SettingsToolTest {
 protected:
  void SetUp() override {
    SettingsToolTest::SetUp();
    if (std::system("strace -f -o /dev/null true >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "strace is not installed or may not trace here";
  }

  // Runs the tool under strace on the test's file; returns the trace.
  std::string Traced(const std::vector<std::string>& args, int& status) const {
    const std::string trace = PathOf("trace");
    // The leak checker of a sanitizer build cannot run under ptrace.
    std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -y -qq -o '" + trace +
                          "' -e trace=" + kTraced + " '" + kTool + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " --file '" + file + "' >/dev/null 2>&1 </dev/null";
    status = std::system(command.c_str());
    std::string text = ReadFile(trace);
    std::remove(trace.c_str());
    return text;
  }
};

TEST_F(DurableWriteTest, AChangeIsOneRenameAndTwoSyncsInTheFilesFolder) {
  const std::string folder = PathOf("");
  struct {
    std::vector<std::string> args;
    int status;
    bool changes;
  } cases[] = {
      {{"set", "Integration/AutoLoad", "yes", "Integration/OpenButtons", "3"}, 0, true},
      {{"unset", "Integration/OpenButtons"}, 0, true},
      {{"app", "add", "calc", "--code", "CL"}, 0, true},
      {{"app", "remove", "calc"}, 0, true},
      {{"--dry-run", "set", "Integration/AutoLoad", "no"}, 0, false},
      {{"set", "Integration/AutoLoad", "yes"}, 0, false},  // so already
      {{"app", "remove", "nobody"}, 0, false},  // so already
      {{"app", "rename", "nobody", "somebody"}, 1, false},
      {{"--any-key", "set", "Velmora/Server", "host1"}, 0, true},
      {{"--any-key", "unset", "Velmora/Server"}, 0, true},
  };
  for (const auto& c : cases) {
    const std::string where = ::testing::PrintToString(c.args);
    int status = -1;
    const DiskTraffic traffic = TrafficOf(Traced(c.args, status));
    ASSERT_TRUE(WIFEXITED(status)) << where;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << where;
    EXPECT_EQ(traffic.renames, c.changes ? 1 : 0) << where;
    EXPECT_LE(traffic.syncs, c.changes ? 2 : 0) << where;
    for (const std::string& path : traffic.written) {
      EXPECT_TRUE(path.starts_with(folder) || path + "/" == folder) << where << " wrote " << path;
      if (!c.changes) {
        EXPECT_EQ(path, file) << where << ": the file itself is opened for its lock, nothing else";
      }
    }
  }
  EXPECT_EQ(ReadFile(file), "; kept by hand\r\n[Integration]\r\nAutoLoad=YES\r\nUnknown=kept\r\n"
                            "[AppTable]\r\nWORD=WD,%FO,CALLER\r\nexcel=XL\r\n[Other]\r\nKey=value\r\n[Velmora]\r\n");
}

}  // namespace
