#include "big_settings_file.h"

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "platform/profile/profile.h"
#include "settings/settings_keys.h"

namespace {

// One entry of the application table for so many lines of the file.
constexpr int kLinesPerAppEntry = 16;

}  // namespace

std::string MakeBigSettingsText(int lines) {
  const int perSection = lines / kBigFileSections;
  const char* fixed[] = {vm_keys::kIntegration, vm_keys::kPenwright6, vm_keys::kPenwright5, vm_keys::kWord};
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * 32);
  for (int s = 0; s < kBigFileSections; ++s) {
    const bool isFixed = s % (kBigFileSections / 4) == kBigFileSections / 8;
    text.append("[")
        .append(isFixed ? fixed[s / (kBigFileSections / 4)] : "Section" + std::to_string(s))
        .append("]\r\n");
    for (int k = 1; k < perSection; ++k) {
      const std::string n = std::to_string(k);
      text.append("Key").append(n).append("=value number ").append(n).append("\r\n");
    }
  }
  text += "[AppTable]\r\n";
  for (int i = 0; i < lines / kLinesPerAppEntry; ++i)
    text.append("CALLER").append(std::to_string(i)).append("=C").append(std::to_string(i % 97)).append(",%FO,CALLER\r\n");
  return text;
}

TBigSettingsFile::TBigSettingsFile(int lines, const std::string& name, int neighbours) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qv_bench_XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  dir_ = pattern;
  path_ = (dir_ / name).string();
  text_ = MakeBigSettingsText(lines);
  std::ofstream(path_, std::ios::binary) << text_;
  // Written a while ago: a flush reads a file written moments ago only once
  // it has held still, which the first round would otherwise wait for.
  std::filesystem::last_write_time(path_, std::filesystem::last_write_time(path_) - std::chrono::seconds(5));
  for (int i = 0; i < neighbours; ++i) std::ofstream(dir_ / ("OTHER" + std::to_string(i) + ".INI")) << "[S]\n";
}

TBigSettingsFile::~TBigSettingsFile() {
  ReloadPrivateProfile(path_.c_str());
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}
