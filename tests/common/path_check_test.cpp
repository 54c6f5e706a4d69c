/*
 * Checks which setting values CheckPathHere looks up on disk and what it reports for them. Each
 * test makes its files in a fresh temporary directory and compares the state returned for paths
 * inside it. Relative, drive, UNC and backslash paths must come back as NotChecked, since they say
 * nothing about this machine's files.
 */
#include "common/path_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace {

// A fresh directory per test, to make files in.
class PathCheckTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return dir_.File(name); }
  std::string WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  TempDir dir_{"qv_path_check"};
};

TEST_F(PathCheckTest, OnlyAnAbsoluteLocalPathIsLookedAt) {
  // Used three ways below: as it is, with blanks around it, and as a parent that is no directory,
  // which counts as Missing.
  const std::string program = WriteFile("cmprite", "#!/bin/sh\n");
  const struct {
    std::string path;
    vmPathState state;
  } cases[] = {
      {program, vmPathState::Present},
      {"  " + program + " \t", vmPathState::Present},  // read back without the blanks
      {PathOf(""), vmPathState::Present},              // a directory is something there
      {PathOf("absent.exe"), vmPathState::Missing},
      {PathOf("no-dir/absent.exe"), vmPathState::Missing},
      {program + "/below-a-file", vmPathState::Missing},
      {"", vmPathState::NotChecked},
      {"   ", vmPathState::NotChecked},
      {"C:\\CMPRITE\\CMPRITE.EXE", vmPathState::NotChecked},
      {"c:cmprite.exe", vmPathState::NotChecked},
      {"\\\\server\\share\\macro.pwm", vmPathState::NotChecked},
      {"\\PW5\\MACROS\\VMOPEN.PWM", vmPathState::NotChecked},
      {"macros/vmopen.pwm", vmPathState::NotChecked},
      {"cmprite", vmPathState::NotChecked},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckPathHere(c.path), c.state) << '"' << c.path << '"';
}

// The setting holds Windows-1252; the folder's name is UTF-8 on disk.
TEST_F(PathCheckTest, ANameBeyondAsciiIsLookedForInTheEncodingOfFileNames) {
  WriteFile("pr\xC3\xBC" "f", "");
  WriteFile("caf\xE9", "");  // made in the 8-bit form
  // The setting's byte FC has to become the two UTF-8 bytes of the name on disk.
  EXPECT_EQ(CheckPathHere(PathOf("pr\xFC" "f")), vmPathState::Present);
  // This name exists only as the raw byte E9, so the path must also be tried unconverted.
  EXPECT_EQ(CheckPathHere(PathOf("caf\xE9")), vmPathState::Present);
  EXPECT_EQ(CheckPathHere(PathOf("\x80uro")), vmPathState::Missing);
}

}  // namespace
