#pragma once
// A fresh directory per test, so that no test meets another's cached copy.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
    dir_ = std::filesystem::canonical(pattern).string();
  }
  void TearDown() override {
    ResetProfileFlushSteps();
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir_);
  }

  std::string PathOf(std::string_view name) const { return dir_ + "/" + std::string(name); }

  void WriteFile(std::string_view name, std::string_view bytes) const {
    std::ofstream(PathOf(name), std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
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

  std::string Get(const char* section, const char* key, std::string_view file, const char* fallback = "-") const {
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

  std::string dir_;
};
