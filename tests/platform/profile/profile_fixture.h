#pragma once
// A fresh directory per test, so that no test meets another's cached copy.
#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/profile/profile.h"
#include "platform/profile/profile_test_hooks.h"

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv_profile_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Error texts are compared with paths built from dir_, so symbolic links in the temporary path
    // are resolved up front.
    dir_ = std::filesystem::canonical(pattern).string();
  }
  void TearDown() override {
    // The flush steps are global; a failing one left installed would break the next test.
    ResetProfileFlushSteps();
    // A test may have taken away the owner's rights, without which remove_all could not empty the
    // directory.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir_);
  }

  std::string PathOf(std::string_view name) const { return dir_ + "/" + std::string(name); }

  // A file written a while ago, as most files are when a program reads them:
  // a file written moments ago is read only once it has held still.
  void WriteFile(std::string_view name, std::string_view bytes) const {
    std::ofstream(PathOf(name), std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    std::filesystem::last_write_time(PathOf(name), std::filesystem::last_write_time(PathOf(name)) - std::chrono::seconds(1));
  }

  std::string ReadFile(std::string_view name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.insert(entry.path().filename());
    return names;
  }

  std::set<std::string> EntriesEndingWith(std::string_view suffix) const {
    std::set<std::string> names;
    for (const std::string& name : Entries())
      if (name.ends_with(suffix)) names.insert(name);
    return names;
  }

  std::string Get(const char* section, const char* key, std::string_view file, const char* fallback = "-") const {
    // Values that don't fit in 256 bytes come back cut.
    char buffer[256];
    GetPrivateProfileString(section, key, fallback, buffer, sizeof buffer, PathOf(file).c_str());
    return buffer;
  }

  bool Put(const char* section, const char* key, const char* value, std::string_view file) const {
    return WritePrivateProfileString(section, key, value, PathOf(file).c_str());
  }

  bool Flush(std::string_view file) const {
    return WritePrivateProfileString(nullptr, nullptr, nullptr, PathOf(file).c_str());
  }

  struct stat StatOf(std::string_view name) const {
    // Stays all zero when stat fails.
    struct stat info {};
    ::stat(PathOf(name).c_str(), &info);
    return info;
  }

  std::string dir_;
};

inline constexpr uid_t kNobody = 65534;

// Runs body in a child process and returns what it returned (empty meaning
// all went well), so that the child may change its user or die without
// harming the test; nullopt, with the reason in whyNot, when the child could
// not become nobody. Under root the child becomes nobody (65534) first;
// anyone else is unprivileged already and stays who they are.
inline std::optional<std::string> RunInChild(const std::function<std::string()>& body, bool asNobody,
                                             std::string& whyNot) {
  int channel[2];
  if (::pipe(channel) != 0) {
    whyNot = "no pipe";
    return std::nullopt;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string result;
    // Groups and gid go before the uid, since after setuid the process no longer has the right to
    // change them.
    if (asNobody && ::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      result = std::string("\1cannot become nobody: ") + std::strerror(errno);
    else
      result = body();
    (void)!::write(channel[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string result;
  char chunk[512];
  // Reading ends only when every write end is closed, hence the parent closes its own first.
  // Draining the pipe before waitpid keeps a child with a long result from blocking on a full pipe
  // while the parent waits for it.
  for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) > 0;) result.append(chunk, static_cast<std::size_t>(got));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status));
  // The leading \1 tells a failed change of user from a result of body.
  if (result.starts_with('\1')) {
    whyNot = result.substr(1);
    return std::nullopt;
  }
  return result;
}

inline std::optional<std::string> RunAsNobody(const std::function<std::string()>& body, std::string& whyNot) {
  return RunInChild(body, true, whyNot);
}
