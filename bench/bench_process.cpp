/*
 * Starts other programs with their output sent to /dev/null, waits for them and times them.
 * RunQuietly joins the start and the wait, MillisecondsOf puts a clock around both, and -1 carries
 * a failure through each step.
 */
#include "bench_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>

extern "C" char** environ;

pid_t StartQuietly(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow the caller's strings, which outlive the spawn call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : -1;
}

int ExitStatusOf(pid_t child) {
  // Needed because waitpid with -1 would wait for any child of this process.
  if (child < 0) return -1;
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunQuietly(const std::vector<std::string>& arguments) { return ExitStatusOf(StartQuietly(arguments)); }

double MillisecondsOf(const std::vector<std::string>& arguments, int okStatus) {
  const auto start = std::chrono::steady_clock::now();
  const int status = RunQuietly(arguments);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return status == okStatus ? took.count() : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // An even count takes the upper middle value: 1, 2, 3, 4 gives 3.
  return values.empty() ? 0 : values[values.size() / 2];
}
