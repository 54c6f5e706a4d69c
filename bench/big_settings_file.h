#pragma once
// The large settings file the benchmarks load, save and review: 200 sections
// of filler keys, among them the four fixed sections (so the lookups do not
// find them at the front of the file), then an application table of one
// entry for every 16 lines, all with CRLF line ends.
#include <filesystem>
#include <string>

inline constexpr int kBigFileSections = 200;

// The file's text at about lines lines.
std::string MakeBigSettingsText(int lines);

// The file in a folder of its own (with neighbours other small files beside
// it), removed with the folder at the end; the profile engine forgets it
// then too.
class TBigSettingsFile {
 public:
  explicit TBigSettingsFile(int lines, const std::string& name = "VELMORAW.INI", int neighbours = 0);
  ~TBigSettingsFile();
  TBigSettingsFile(const TBigSettingsFile&) = delete;
  TBigSettingsFile& operator=(const TBigSettingsFile&) = delete;

  const char* Path() const { return path_.c_str(); }
  std::string Directory() const { return dir_.string(); }
  const std::string& Text() const { return text_; }

 private:
  std::filesystem::path dir_;
  std::string path_;
  std::string text_;
};
