#pragma once
// What the benchmarks share to time other programs: a program run to its
// end with its output discarded, and the median of a figure's rounds.
#include <string>
#include <vector>

#include <sys/types.h>

// Starts the program with its output discarded; -1 when it could not start.
pid_t StartQuietly(const std::vector<std::string>& arguments);
// Waits for a program started so; its exit status, -1 when it did not exit.
int ExitStatusOf(pid_t child);
// The program run to its end: its exit status; -1 when it could not start
// or did not exit.
int RunQuietly(const std::vector<std::string>& arguments);
// Milliseconds from the program's start to its end; negative when its exit
// status was not okStatus.
double MillisecondsOf(const std::vector<std::string>& arguments, int okStatus = 0);
// The median: a slow round now and then (an fsync, the machine's load) does
// not move it.
double Median(std::vector<double> values);
