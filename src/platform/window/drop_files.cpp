/*
 * Keeps the file lists of drops in one table keyed by handle, so a handle stays readable from
 * MakeDrop until DragFinish. Every query looks the handle up before touching its data, which makes
 * an unknown or finished one yield zero or an empty string.
 */
#include "platform/window/drop_files_impl.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

struct TDropData {
  std::vector<std::string> files;
};

namespace {

// Handles are looked up, so a stale one is known for what it is.
std::unordered_map<const TDropData*, std::unique_ptr<TDropData>>& Live() {
  static std::unordered_map<const TDropData*, std::unique_ptr<TDropData>> live;
  return live;
}

const TDropData* Find(HDROP drop) {
  const auto it = Live().find(drop);
  return it == Live().end() ? nullptr : it->second.get();
}

}  // namespace

HDROP MakeDrop(std::vector<std::string> files) {
  auto data = std::make_unique<TDropData>();
  data->files = std::move(files);
  HDROP handle = data.get();
  // The table owns the data from here; its key is the very address handed out as the handle.
  Live().emplace(handle, std::move(data));
  return handle;
}

unsigned DragQueryFile(HDROP drop, unsigned index, char* buffer, unsigned size) {
  const TDropData* data = Find(drop);
  if (!data) return 0;
  if (index == 0xFFFFFFFFu) return unsigned(data->files.size());
  if (index >= data->files.size()) return 0;
  const std::string& name = data->files[index];
  if (buffer && size > 0) {
    // One byte is kept for the NUL: "notes.txt" with size 5 copies "note" yet returns 9, so a
    // caller can tell the name was cut.
    const std::size_t n = std::min<std::size_t>(name.size(), size - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
  }
  return unsigned(name.size());
}

std::string DragQueryFile(HDROP drop, unsigned index) {
  const TDropData* data = Find(drop);
  if (!data || index >= data->files.size()) return {};
  return data->files[index];
}

void DragFinish(HDROP drop) { Live().erase(drop); }
