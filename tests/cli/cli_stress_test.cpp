// quorvane-settings run many times at once on one file, as configuration
// management does: every run's change is in the file afterwards.
#include <gtest/gtest.h>

#include "platform/profile/profile_file.h"
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this. Start hands it to posix_spawn so that the tool
// runs with the test's own environment.
extern char** environ;

namespace {

// QV_BIN_DIR must be a string literal set by the build, the folder that holds the built tool.
const std::string kTool = std::string(QV_BIN_DIR) + "/quorvane-settings";

// Appended piece by piece: a literal joined in front of a string trips
// GCC 12's false -Wrestrict alarm at -O3.
std::string Numbered(std::string_view prefix, int number) {
  std::string text(prefix);
  return text.append(std::to_string(number));
}

// Gives each test an empty directory for the settings file and the outputs. Start returns without
// waiting, so runs can overlap, and ExitStatus later collects a run by its process id.
class CliStressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv_cli_stress_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Starts the tool with arguments, its output to a file of its own.
  pid_t Start(const std::vector<std::string>& arguments, const std::string& output) const {
    // posix_spawn wants pointers to non-const char and a null at the end. They point into kTool
    // and arguments, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(kTool.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Sends standard error to the same file. It must follow the open above: actions run in order,
    // and an earlier dup2 would copy the test's own standard output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = -1;
    // posix_spawn returns the error number itself instead of setting errno, so 0 means success.
    EXPECT_EQ(::posix_spawn(&child, kTool.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return child;
  }

  static int ExitStatus(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // A run ended by a signal gives -1, which matches no status expected here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Reads the bytes unchanged, so "\r\n" and zero bytes can be compared. A file that cannot be
  // opened gives an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string dir_;
};

TEST_F(CliStressTest, DozensOfParallelAppAddsAllLand) {
  constexpr int kRuns = 48;
  const std::string file = dir_ + "/VELMORAW.INI";
  std::ofstream(file, std::ios::binary) << "[Integration]\r\nAutoLoad=YES\r\n[AppTable]\r\nWORD=WW,%FO,CALLER\r\n";
  std::vector<pid_t> runs;
  // All runs are started before the first wait; waiting inside this loop would run them one after
  // another.
  for (int i = 0; i < kRuns; ++i)
    runs.push_back(Start({"--file", file, "app", "add", Numbered("APP", i), "--code", Numbered("C", i), "--action", "profile"},
                         Numbered(dir_ + "/out", i)));
  for (int i = 0; i < kRuns; ++i)
    EXPECT_EQ(ExitStatus(runs[static_cast<std::size_t>(i)]), 0) << Read(Numbered(dir_ + "/out", i));
  const std::string saved = Read(file);
  // What was in the file before must survive the parallel rewrites too.
  EXPECT_NE(saved.find("WORD=WW,%FO,CALLER\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("AutoLoad=YES\r\n"), std::string::npos) << saved;
  for (int i = 0; i < kRuns; ++i) {
    // For i = 7 this is "APP7=C7,%FO,PROFILE" and a line end. The comma after the code keeps C1
    // from matching C10.
    const std::string line = Numbered(Numbered("APP", i) + "=C", i).append(",%FO,PROFILE\r\n");
    EXPECT_NE(saved.find(line), std::string::npos) << line << "missing from\n" << saved;
  }
}

// Keys the editor does not own go through the same lock and merge: sets of
// them at once beside app adds, and every one lands.
TEST_F(CliStressTest, ParallelAnyKeySetsBesideAppAddsAllLand) {
  constexpr int kRuns = 16;
  const std::string file = dir_ + "/VELMORAW.INI";
  std::ofstream(file, std::ios::binary) << "[Velmora]\r\nServer=old\r\n[AppTable]\r\nWORD=WW,%FO,CALLER\r\n";
  std::vector<pid_t> runs;
  for (int i = 0; i < kRuns; ++i)
    runs.push_back(i % 2 ? Start({"--file", file, "app", "add", Numbered("APP", i)}, Numbered(dir_ + "/out", i))
                         : Start({"--file", file, "--any-key", "set", Numbered("Velmora/Key", i), Numbered("v", i)},
                                 Numbered(dir_ + "/out", i)));
  for (int i = 0; i < kRuns; ++i)
    EXPECT_EQ(ExitStatus(runs[static_cast<std::size_t>(i)]), 0) << Read(Numbered(dir_ + "/out", i));
  const std::string saved = Read(file);
  EXPECT_NE(saved.find("Server=old\r\n"), std::string::npos) << saved;
  for (int i = 0; i < kRuns; ++i) {
    const std::string line = i % 2 ? Numbered("APP", i).append("=,%FO,PROMPT\r\n")
                                   : Numbered(Numbered("Key", i).append("=v"), i).append("\r\n");
    EXPECT_NE(saved.find(line), std::string::npos) << line << "missing from\n" << saved;
  }
}

// Every kind of writing command at once on a file of every oddity the
// format allows: each change lands, and each line no command had reason to
// touch keeps its bytes, its line end and its count.
TEST_F(CliStressTest, ParallelCommandsOnAnOddFileChangeOnlyTheirOwnLines) {
  const std::string file = dir_ + "/VELMORAW.INI";
  const std::vector<std::string> untouched = {
      "; head\r\n", "[integration]\n", " AutoLoad = yes\r\n", "AUTOLOAD=no\n",
      std::string("Odd\0Key=1\r\n", 11), std::string("Unknown=a\0b\n", 12), "Long=" + std::string(20000, 'L') + "\r\n",
      "  [AppTable]  \r\n", "lower=lw,%fo,profile\n", "[Other]\r\n", "Theirs=0\n", "[Integration]\r\n",
      "OpenButtons=3\r\n", "[MS Word]\n"};
  std::string bytes;
  for (const std::string& line : untouched) bytes += line;
  // Entries the commands change, among the untouched ones, and a last line
  // without a line end.
  bytes.insert(bytes.find("[Other]"), "word=ww,%fo,caller\r\nExcel = XL,%FO,profile\n");
  bytes += "SaveNormal=YES";
  std::ofstream(file, std::ios::binary) << bytes;
  const std::string fragment = dir_ + "/fragment.ini";
  std::ofstream(fragment, std::ios::binary) << "[AppTable]\r\nFRAG=FR,%FO,CALLER\r\n[Integration]\r\nDefaultHomeDS=YES\r\n";
  const struct {
    std::vector<std::string> command;
    const char* line;  // what the file holds afterwards
  } cases[] = {
      {{"set", "Integration/OnOffMessage", "NO"}, "OnOffMessage=NO\n"},
      {{"unset", "MS Word/SaveNormal"}, nullptr},
      {{"app", "add", "NEWAPP", "--code", "NA"}, "NEWAPP=NA,%FO,PROMPT\n"},
      {{"app", "set", "EXCEL", "--code", "X2"}, "Excel = X2,%FO,PROFILE\n"},
      {{"app", "rename", "WORD", "WORD2"}, "WORD2=WW,%FO,CALLER\n"},
      {{"set", "PWWIN 6.0/CompareRite", "C:\\CR.EXE"}, "CompareRite=C:\\CR.EXE\n"},
      {{"apply", fragment}, "FRAG=FR,%FO,CALLER\n"},
      {{"--any-key", "set", "Velmora/Server", "S1"}, "Server=S1\n"},
  };
  std::vector<pid_t> runs;
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--file", file};
    arguments.insert(arguments.end(), c.command.begin(), c.command.end());
    runs.push_back(Start(arguments, Numbered(dir_ + "/out", static_cast<int>(runs.size()))));
  }
  for (std::size_t i = 0; i < runs.size(); ++i)
    EXPECT_EQ(ExitStatus(runs[i]), 0) << Read(Numbered(dir_ + "/out", static_cast<int>(i)));
  const std::string saved = Read(file);
  const auto count = [&saved](const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = saved.find(line); at != std::string::npos; at = saved.find(line, at + 1))
      n += at == 0 || saved[at - 1] == '\n';
    return n;
  };
  for (const std::string& line : untouched)
    EXPECT_EQ(count(line), 1u) << ::testing::PrintToString(line.substr(0, 40)) << " in\n" << ::testing::PrintToString(saved);
  for (const auto& c : cases) {
    if (!c.line) continue;
    const std::string line = c.line;
    EXPECT_EQ(count(line.substr(0, line.size() - 1)), 1u) << line << "in\n" << ::testing::PrintToString(saved);
  }
  EXPECT_EQ(saved.find("SaveNormal"), std::string::npos);
  EXPECT_EQ(saved.find("word="), std::string::npos) << "the renamed entry's line goes";
}

// An app add and an app set of a lower-case entry, two at a time, round
// after round: each writes only its own entry, so neither undoes the other.
TEST_F(CliStressTest, AnAddBesideASetOfALowerCaseEntryLosesNeither) {
  constexpr int kRounds = 12;
  const std::string file = dir_ + "/VELMORAW.INI";
  std::ofstream(file, std::ios::binary) << "[AppTable]\r\nWORD=WW,%FO,CALLER\r\nexcel=XL,%FO,profile\r\n";
  for (int round = 0; round < kRounds; ++round) {
    const pid_t add = Start({"--file", file, "app", "add", Numbered("NEW", round)}, dir_ + "/add");
    const pid_t set = Start({"--file", file, "app", "set", "EXCEL", "--code", Numbered("X", round)}, dir_ + "/set");
    EXPECT_EQ(ExitStatus(add), 0) << Read(dir_ + "/add");
    EXPECT_EQ(ExitStatus(set), 0) << Read(dir_ + "/set");
    const std::string saved = Read(file);
    EXPECT_NE(saved.find(Numbered("excel=X", round).append(",%FO,PROFILE\r\n")), std::string::npos)
        << "round " << round << ":\n" << saved;
    for (int added = 0; added <= round; ++added)
      EXPECT_NE(saved.find(Numbered("NEW", added).append("=,%FO,PROMPT\r\n")), std::string::npos)
          << "round " << round << ":\n" << saved;
    EXPECT_NE(saved.find("WORD=WW,%FO,CALLER\r\n"), std::string::npos) << saved;
  }
}

// The file as two careless programs write it, each whole: one that rewrites
// it in place a few bytes at a time, one that renames a new file over it.
// Neither takes a lock or merges.
std::string CarelessFile(const char* who) {
  std::string file = "[Integration]\r\nAutoLoad=YES\r\n[";
  file.append(who).append("]\r\n");
  for (int line = 0; line < 6; ++line) file.append(Numbered("line", line)).append("=written by ").append(who).append("\r\n");
  return file;
}

std::string WithoutOurLines(const std::string& bytes) {
  std::string kept;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', at), bytes.size() - 1) + 1;
    const std::string line = bytes.substr(at, end - at);
    if (!line.starts_with("OpenButtons=")) kept += line;
    at = end;
  }
  return kept;
}

// A file that a flush of the tool's left, without the lines of the tool's
// own writes, or nothing while another program has written it since.
std::optional<std::string> FinishedFileWithoutOurLines(const std::string& path) {
  struct stat before {}, after {};
  if (::stat(path.c_str(), &before) != 0) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (::stat(path.c_str(), &after) != 0 || after.st_ino != before.st_ino || after.st_mtim.tv_nsec != before.st_mtim.tv_nsec ||
      after.st_mtim.tv_sec != before.st_mtim.tv_sec)
    return std::nullopt;
  if (!ProfileFileMarkedFinished(after)) return std::nullopt;
  return WithoutOurLines(bytes);
}

// When a slow writer was held up in the middle of rewriting the file for as
// long as a flush takes for the file holding still (a busy machine may stop
// it that long), from then until it has rewritten the file whole: the one
// loss that the engine names for a writer that takes no lock.
struct THeldUp {
  std::int64_t from = 0, to = 0;  // steady clock, nanoseconds
};

std::int64_t Now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

// Two careless writers beside two loops of set on one file for a few
// seconds: each set succeeds or fails loudly with status two, and whenever
// a set has written the file it is whole: the one or the other program's
// file with the set's line in it, never part of one, but where the slow
// writer was itself held up halfway through.
TEST_F(CliStressTest, CarelessWritersBesideParallelSetsLeaveTheFileWhole) {
  const std::string file = dir_ + "/VELMORAW.INI";
  const std::string slow = CarelessFile("Slow"), renamed = CarelessFile("Renamed");
  std::ofstream(file, std::ios::binary) << slow;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int heldUpPipe[2];
  ASSERT_EQ(::pipe(heldUpPipe), 0);
  std::vector<pid_t> careless;
  careless.push_back(::fork());
  if (careless.back() == 0) {  // 40 bytes every 50 ms, then a pause
    ::close(heldUpPipe[0]);
    const std::int64_t longest = std::chrono::nanoseconds(kProfileSettleTime).count() * 3 / 4;
    THeldUp pending;  // a hold-up whose damage a whole rewrite has not mended yet
    const auto mendBy = deadline + std::chrono::seconds(20);
    for (auto now = std::chrono::steady_clock::now(); now < deadline || (pending.from != 0 && now < mendBy);
         now = std::chrono::steady_clock::now()) {
      // Each pause is timed from before the change that starts it (the
      // truncation, a write) to before the next: a stop inside a call that
      // changed the file, or right after it, is part of the pause.
      bool held = false;
      std::int64_t last = Now();
      const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
      for (std::size_t at = 0; at < slow.size(); at += 40) {
        const std::int64_t now = Now();
        if (now - last > longest) {
          held = true;
          if (pending.from == 0) pending.from = last;
        }
        last = now;
        (void)!::write(fd, slow.data() + at, std::min<std::size_t>(40, slow.size() - at));
        ::usleep(50'000);
      }
      ::close(fd);
      if (held) continue;  // at once again: a flush may have put part of it under the name
      if (pending.from != 0) {
        pending.to = Now();
        (void)!::write(heldUpPipe[1], &pending, sizeof pending);
        pending = {};
      }
      ::usleep(500'000);
    }
    ::_exit(0);
  }
  ::close(heldUpPipe[1]);
  careless.push_back(::fork());
  if (careless.back() == 0) {  // a new file renamed over the name now and then
    for (int round = 0; std::chrono::steady_clock::now() < deadline; ++round) {
      const std::string temporary = Numbered(dir_ + "/renamed.", round);
      std::ofstream(temporary, std::ios::binary) << renamed;
      ::rename(temporary.c_str(), file.c_str());
      ::usleep(350'000);
    }
    ::_exit(0);
  }
  struct Outcome {
    int done = 0, failed = 0;
    std::vector<std::string> problems;
    std::vector<std::pair<std::int64_t, std::string>> partFiles;  // when seen, what
  };
  Outcome outcomes[2];
  std::vector<std::thread> loops;
  for (int loop = 0; loop < 2; ++loop) {
    loops.emplace_back([&, loop] {
      Outcome& outcome = outcomes[loop];
      for (int round = 0; std::chrono::steady_clock::now() < deadline; ++round) {
        const std::string output = Numbered(dir_ + "/set", loop * 1000 + round);
        const int status = ExitStatus(Start({"--file", file, "set", "Integration/OpenButtons", loop ? "5" : "7"}, output));
        if (status == 2) {
          ++outcome.failed;
          if (Read(output).empty()) outcome.problems.push_back("status 2 without a word");
          continue;
        }
        if (status != 0) {
          outcome.problems.push_back(Numbered("status ", status) + ": " + Read(output));
          continue;
        }
        ++outcome.done;
        if (const std::optional<std::string> left = FinishedFileWithoutOurLines(file); left && *left != slow && *left != renamed)
          outcome.partFiles.emplace_back(Now(), *left);
      }
    });
  }
  for (std::thread& loop : loops) loop.join();
  for (const pid_t writer : careless) ::waitpid(writer, nullptr, 0);
  std::vector<THeldUp> heldUp;
  for (THeldUp stop; ::read(heldUpPipe[0], &stop, sizeof stop) == sizeof stop;) heldUp.push_back(stop);
  ::close(heldUpPipe[0]);
  for (const Outcome& outcome : outcomes) {
    EXPECT_TRUE(outcome.problems.empty()) << outcome.problems.front();
    for (const auto& [seen, left] : outcome.partFiles) {
      const bool whileHeldUp = std::any_of(heldUp.begin(), heldUp.end(), [&](const THeldUp& h) { return h.from <= seen && seen <= h.to; });
      EXPECT_TRUE(whileHeldUp) << "a finished file that is neither writer's whole file: " << ::testing::PrintToString(left);
    }
    std::printf("sets done %d, failed loudly %d, part of the slow writer's file %zu times while it was held up\n",
                outcome.done, outcome.failed, outcome.partFiles.size());
  }
  std::printf("the slow writer was held up %zu times\n", heldUp.size());
  const std::string last = WithoutOurLines(Read(file));
  EXPECT_TRUE(last == slow || last == renamed) << ::testing::PrintToString(last);
}

TEST_F(CliStressTest, AUtf16FileIsRefusedWithStatusTwoAndLeftAlone) {
  const std::string file = dir_ + "/VELMORAW.INI";
  // The length is given because the text holds zero bytes, at the first of which the string would
  // otherwise end. The first two bytes are the little-endian byte order mark.
  const std::string utf16("\xFF\xFE[\0I\0]\0\r\0\n\0", 12);
  std::ofstream(file, std::ios::binary) << utf16;
  // One command that reads and one that writes; both must refuse the file.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--file", file, "show"}, {"--file", file, "set", "Integration/AutoLoad", "NO"}}) {
    // arguments[2] is the command, "show" or "set". Waiting first means the output is complete
    // when read, and the next run truncates it.
    EXPECT_EQ(ExitStatus(Start(arguments, dir_ + "/out")), 2) << arguments[2];
    EXPECT_NE(Read(dir_ + "/out").find(file + " is UTF-16 text; this editor reads 8-bit settings files"),
              std::string::npos)
        << Read(dir_ + "/out");
  }
  EXPECT_EQ(Read(file), utf16);
}

}  // namespace
