#pragma once
// A fresh directory per test, with whole-file read and write, so every test
// starts from bytes it wrote itself and the profile cache never sees a stale
// file of another test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/settings_file.h"
#include "support/temp_dir.h"

class SettingsDirTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return dir_.File(name); }

  std::string WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << bytes;
    // Written a while ago: a file written moments ago is read only once it
    // has held still.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(1));
    return path;
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Host texts as the stand-in host would give them: mnemonics included.
  static vmHostTextSource EventTexts() {
    return [](int number, char* buffer, int size) {
      std::snprintf(buffer, static_cast<std::size_t>(size), "Event &%d", number);
    };
  }

 private:
  TempDir dir_{"qv_settings"};
};
