/*
 * The value found on construction comes back on destruction, so scopes may nest as long as they
 * end in reverse order. The environment belongs to the whole process, not to one thread.
 */
#pragma once
// Sets or clears QUORVANE_HOST_DIR for the life of the object.
#include <cstdlib>
#include <optional>
#include <string>

class HostDirScope {
 public:
  explicit HostDirScope(const char* value) {
    // Copied, since the text getenv points to may change with the next setenv or unsetenv.
    if (const char* old = std::getenv("QUORVANE_HOST_DIR")) saved_ = old;
    Set(value);
  }
  ~HostDirScope() { Set(saved_ ? saved_->c_str() : nullptr); }
  HostDirScope(const HostDirScope&) = delete;
  HostDirScope& operator=(const HostDirScope&) = delete;

 private:
  static void Set(const char* value) {
    if (value)
      setenv("QUORVANE_HOST_DIR", value, 1);
    else
      unsetenv("QUORVANE_HOST_DIR");
  }

  std::optional<std::string> saved_;
};
