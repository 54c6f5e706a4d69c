#pragma once
// What the editor's load and save of a large settings file cost beside the
// floor of any durable save: a copy of the same file (read it, write it over
// the copy made last time, fsync it; dd conv=fsync). A round copies, then
// loads (the profile's cached copy dropped first, as when the user opens the
// file: every fixed setting by its own call, the table's section in one),
// then saves one changed setting and one changed entry (the saver's writes,
// then the flush with its lock, re-read, temporary file, fsync, rename and
// the folder's fsync). Rounds take the three in turn, so that all meet the
// disk as it is at that moment; the figure is their medians.
#include <string>

#include "settings/settings_file.h"

struct TTrafficFigure {
  int lines = 0;
  int rounds = 0;
  double copyMs = 0;
  double loadMs = 0;
  double saveMs = 0;

  double LoadAndSaveRatio() const { return (loadMs + saveMs) / copyMs; }
};

TTrafficFigure MeasureLoadAndSave(int lines, int rounds);
// "320000 lines (8.7 MB): durable copy 5.1 ms; load 4.0 ms, save 9.3 ms: load
// + save 2.6x the copy (median of 40 rounds)"
std::string DescribeTraffic(const TTrafficFigure& figure);
// The figure as rows of the bench report (bench_figures.h).
void PrintTrafficFigures(const TTrafficFigure& figure);

// The steps, for the benchmarks that time them one by one.
// The host's texts, as the stand-in host library gives them.
void BenchHostTexts(int number, char* buffer, int size);
// What a user's save changes, different in each round so that every round
// writes: one setting of a page and one calling application.
void ChangeASettingAndAnEntry(vmSettings& settings, int round);
// The durable copy: from read whole, written over to and fsynced.
bool CopyDurably(const std::string& from, const std::string& to, std::string& buffer);
