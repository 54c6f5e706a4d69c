#pragma once
// Writing a profile file over its own bytes, for where replacing it by a
// rename would change it otherwise (profile_file.h says where). Standard
// library and POSIX.
#include <string>
#include <string_view>

#include "platform/profile/profile_file.h"

// Syncs a complete copy of the file's old contents beside it (or in the
// temporary directory when its directory refuses new files), writes bytes
// over the file, syncs it and removes the copy; returns the stamp of what was
// written. Failing before the file is touched, or having put the old contents
// back, it says only why; failing with the file perhaps incomplete, it keeps
// the copy and its text names it. Once it has touched the file, written is
// the stamp of the file as it left it, also after a failure.
bool WriteProfileFileInPlace(const std::string& path, std::string_view bytes, TProfileFileStamp& written,
                             std::string& error);
