/*
 * Times loading and saving a large settings file against a plain durable copy of it.
 * MeasureLoadAndSave makes the file, runs the copy, the load and the save in turn each round, and
 * reduces them to medians, which the other functions turn into a sentence or report rows. The load
 * must precede the save in a round, since the save takes what the load returned. A failed copy or
 * save ends the measurement with an empty figure, whose zero rounds mark it as not run.
 */
#include "durable_traffic.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_figures.h"
#include "bench_process.h"
#include "big_settings_file.h"
#include "platform/profile/profile.h"

namespace {

using TClock = std::chrono::steady_clock;

double MillisecondsSince(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

bool ReadWhole(const char* path, std::string& bytes) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char chunk[1 << 16];
  bytes.clear();
  ssize_t got = 0;
  while ((got = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<std::size_t>(got));
  ::close(fd);
  // Zero means the end of the file was reached; a read error leaves -1 and fails the copy.
  return got == 0;
}

bool WriteDurably(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A short write counts as failure, and fsync runs only after a complete one.
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  // The close comes first in the condition so that the descriptor is released even when the write
  // failed.
  return ::close(fd) == 0 && ok;
}

}  // namespace

void BenchHostTexts(int number, char* buffer, int size) {
  std::snprintf(buffer, static_cast<std::size_t>(size), "Event &%d", number);
}

// Odd rounds assign YES and even ones NO, while the first entry's code runs from R0 to R999 and
// starts over, so neighbouring rounds always differ.
void ChangeASettingAndAnEntry(vmSettings& settings, int round) {
  settings.general.autoLoad.Assign(round % 2 ? "YES" : "NO");
  if (!settings.appTable.Empty())
    settings.appTable.Entries().front()->appCode.Assign(std::string("R").append(std::to_string(round % 1000)).c_str());
}

bool CopyDurably(const std::string& from, const std::string& to, std::string& buffer) {
  return ReadWhole(from.c_str(), buffer) && WriteDurably(to, buffer);
}

TTrafficFigure MeasureLoadAndSave(int lines, int rounds) {
  TBigSettingsFile file(lines);
  const std::string copy = file.Directory() + "/COPY.INI";
  std::string buffer;
  std::vector<double> copies, loads, saves;
  // Runs rounds + 1 passes, since round 0 is not recorded.
  for (int round = 0; round <= rounds; ++round) {
    auto start = TClock::now();
    if (!CopyDurably(file.Path(), copy, buffer)) return {};
    const double copied = MillisecondsSince(start);

    start = TClock::now();
    // Inside the timed span, so dropping the cached copy counts as part of the load.
    ReloadPrivateProfile(file.Path());
    vmSettings settings;
    const vmLoadedSettings loaded = LoadAllSettings(file.Path(), settings, BenchHostTexts);
    const double load = MillisecondsSince(start);

    // Changed before the clock restarts, so that only the saving is timed.
    ChangeASettingAndAnEntry(settings, round);
    start = TClock::now();
    if (!SaveAllSettings(file.Path(), settings, loaded).ok) return {};
    const double save = MillisecondsSince(start);
    // The first round warms the caches up.
    if (round == 0) continue;
    copies.push_back(copied);
    loads.push_back(load);
    saves.push_back(save);
  }
  // Each median is taken on its own, so the three may come from different rounds.
  return {lines, rounds, Median(copies), Median(loads), Median(saves)};
}

std::string DescribeTraffic(const TTrafficFigure& figure) {
  // Also keeps the ratio below from dividing by a zero copy time.
  if (figure.rounds == 0 || figure.copyMs <= 0) return "load and save: the rounds could not run";
  char text[256];
  std::snprintf(text, sizeof text,
                "%d lines: durable copy %.2f ms; load %.2f ms, save %.2f ms: load + save %.1fx the copy "
                "(median of %d rounds)",
                figure.lines, figure.copyMs, figure.loadMs, figure.saveMs, figure.LoadAndSaveRatio(), figure.rounds);
  return text;
}

void PrintTrafficFigures(const TTrafficFigure& figure) {
  const std::string file = "the " + std::to_string(figure.lines) + "-line file";
  // Only the sum has a limit: a copy of 5 ms, a load of 4 and a save of 8 print 2.40x beside "at
  // most 3.00x". The zeros below leave the goal empty.
  PrintFigure("load and save of " + file + " (each setting's call, the table's section, the flush)",
              figure.loadMs + figure.saveMs, "durable copy (dd conv=fsync)", figure.copyMs, 3.0);
  PrintFigure("  of which the load", figure.loadMs, "durable copy (dd conv=fsync)", figure.copyMs, 0);
  PrintFigure("  of which the save", figure.saveMs, "durable copy (dd conv=fsync)", figure.copyMs, 0);
}
