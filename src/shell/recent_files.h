#pragma once
// The settings files the user opened last, newest first, at most four, kept
// in the user's preferences ([Recent Files] File1 to File4) so that every
// editor of the user's shares them, and shown in the File menu above Exit
// as a classic program shows them: "&1 /srv/velmora/VELMORAW.INI", each
// numbered with its mnemonic, a separator below them.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/menu.h"

class vmUserPreferences;

class vmRecentFiles {
 public:
  static constexpr std::size_t kCount = 4;
  static constexpr const char* kSection = "Recent Files";
  // A menu item shows at most this many characters of its path.
  static constexpr std::size_t kShownLength = 60;

  explicit vmRecentFiles(vmUserPreferences& store) : store_(store) {}

  // As the store holds them now: another editor of the user's may have
  // changed them since.
  std::vector<std::string> Files() const;
  // Puts path (absolute) first, once, and saves; the oldest beyond kCount
  // goes.
  void Add(const std::string& path);
  // Takes path off the list and saves.
  void Remove(const std::string& path);

  // The item of the file at index (from 0): its number as its mnemonic and
  // its path, Windows-1252, with "&" doubled, shortened in the middle to
  // kShownLength characters ("/srv/.../velmora/VELMORAW.INI").
  static std::string MenuText(std::size_t index, const std::string& path);
  // Lays the items of files into menu right above the item of command
  // before (Exit), with a separator under them, taking away those laid
  // before; item i gets command firstCommand + i.
  static void ShowIn(HMENU menu, const std::vector<std::string>& files, int firstCommand, int before);

 private:
  void Store(const std::vector<std::string>& files);

  vmUserPreferences& store_;
};
