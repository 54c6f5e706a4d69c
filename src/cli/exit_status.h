#pragma once
// Exit statuses of quorvane-settings, as its help text and manual page give them.

inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;     // the command line or a value was refused; nothing written
inline constexpr int kExitFailed = 2;      // a file, the host libraries or the output failed
inline constexpr int kExitAbsent = 3;      // get --stored: the file lacks the key
