#include "shell/recent_files.h"

#include <algorithm>
#include <iostream>

#include "common/cp1252_text.h"
#include "shell/user_preferences.h"

namespace {

std::string KeyOf(std::size_t index) { return "File" + std::to_string(index + 1); }

// The path's folders taken out of its middle, from the second on, until it
// fits: the first folder and the last ones say where it is.
std::string Shortened(const std::string& path, std::size_t length) {
  if (path.size() <= length) return path;
  const std::size_t first = path.find('/', 1);
  const std::size_t fileName = path.rfind('/');
  if (first == std::string::npos || first >= fileName) return path;
  std::size_t tail = fileName;  // the part kept at the end starts here
  while (true) {
    const std::size_t previous = tail == 0 ? std::string::npos : path.rfind('/', tail - 1);
    if (previous == std::string::npos || previous <= first) break;
    if (first + 4 + (path.size() - previous) > length) break;
    tail = previous;
  }
  return path.substr(0, first + 1) + "..." + path.substr(tail);
}

std::string WithAmpersandsDoubled(const std::string& text) {
  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '&') doubled += '&';
  }
  return doubled;
}

// The position of the item of command in menu, or -1.
int PositionOf(const TMenu& menu, int command) {
  for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos)
    if (menu.GetMenuItemID(pos) == command) return pos;
  return -1;
}

bool IsSeparator(const TMenu& menu, int pos) {
  return pos >= 0 && (menu.GetMenuState(UINT(pos), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

}  // namespace

std::vector<std::string> vmRecentFiles::Files() const {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string file = store_.Text(kSection, KeyOf(i).c_str());
    if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  return files;
}

void vmRecentFiles::Add(const std::string& path) {
  std::vector<std::string> files = Files();
  std::erase(files, path);
  files.insert(files.begin(), path);
  if (files.size() > kCount) files.resize(kCount);
  Store(files);
}

void vmRecentFiles::Remove(const std::string& path) {
  std::vector<std::string> files = Files();
  std::erase(files, path);
  Store(files);
}

void vmRecentFiles::Store(const std::vector<std::string>& files) {
  std::size_t stored = 0;
  // A name the file could not give back (a line break in it) is left out.
  for (const std::string& file : files)
    if (store_.Set(kSection, KeyOf(stored).c_str(), file)) ++stored;
  for (std::size_t i = stored; i < kCount; ++i) store_.Remove(kSection, KeyOf(i).c_str());
  std::string why;
  if (!store_.Save(why)) std::cerr << "quorvane: the recent files could not be remembered: " << why << '\n';
}

std::string vmRecentFiles::MenuText(std::size_t index, const std::string& path) {
  // Appended piece by piece: GCC 12's -Wrestrict misreads "&" + std::string&&.
  std::string text = "&";
  text += std::to_string(index + 1);
  text += ' ';
  text += WithAmpersandsDoubled(Cp1252ShownFromUtf8(Shortened(path, kShownLength)));
  return text;
}

void vmRecentFiles::ShowIn(HMENU handle, const std::vector<std::string>& files, int firstCommand, int before) {
  TMenu menu(handle);
  bool laid = false;
  for (std::size_t i = 0; i < kCount; ++i) laid = menu.DeleteMenu(UINT(firstCommand + int(i)), MF_BYCOMMAND) || laid;
  int at = PositionOf(menu, before);
  if (at < 0) return;
  // The separator laid under them goes with them.
  if (laid && IsSeparator(menu, at - 1) && IsSeparator(menu, at - 2)) menu.DeleteMenu(UINT(--at), MF_BYPOSITION);
  if (files.empty()) return;
  for (std::size_t i = 0; i < files.size() && i < kCount; ++i)
    menu.InsertMenu(UINT(at++), MF_BYPOSITION | MF_STRING, UINT_PTR(firstCommand + int(i)), MenuText(i, files[i]).c_str());
  menu.InsertMenu(UINT(at), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}
