#pragma once
// The preferences of the user who runs the editor (where its window was, the
// files opened last), kept apart from every settings file it edits:
// $XDG_CONFIG_HOME/quorvane/quorvane.ini, or ~/.config/quorvane/quorvane.ini
// where XDG_CONFIG_HOME is unset or not an absolute path. An INI file
// written through the profile engine: each Save replaces the file whole
// under the engine's lock, so two editors of one user never tear it, and a
// key this editor did not change keeps what another one saved.
//
// Preferences are a convenience: a store that cannot be read gives the
// fallbacks, and one that cannot be written says so to the caller, which may
// go on without it.
#include <optional>
#include <string>

class vmUserPreferences {
 public:
  static constexpr const char* kFolder = "quorvane";
  static constexpr const char* kFileName = "quorvane.ini";

  // The store of the user who runs the program; without a file (reads give
  // the fallbacks, Save fails) where neither XDG_CONFIG_HOME nor HOME names
  // an absolute folder.
  static vmUserPreferences ForThisUser();
  // The store in that file (an absolute path); none for an empty one.
  explicit vmUserPreferences(std::string file);

  const std::string& File() const { return file_; }

  // The value as the file holds it (blanks around it removed), or fallback
  // when the file, the section or the key is absent.
  std::string Text(const char* section, const char* key, const std::string& fallback = {}) const;
  // A signed decimal number; fallback when the value is absent or is none.
  int Number(const char* section, const char* key, int fallback) const;
  // 1 or 0 in the file; fallback when it holds neither.
  bool Flag(const char* section, const char* key, bool fallback) const;

  // Changes wait for Save. False, nothing changed, for a value the file
  // could not give back (a line break, blanks at either end).
  bool Set(const char* section, const char* key, const std::string& value);
  bool SetNumber(const char* section, const char* key, int value);
  bool SetFlag(const char* section, const char* key, bool value);
  void Remove(const char* section, const char* key);
  // Writes every change made since the last Save, making the folder (only
  // its owner may enter it) and the file where they are missing. False, with
  // the reason in why, when the store has no file or it could not be written.
  bool Save(std::string& why);

 private:
  void MakeFile();

  std::string file_;
};
