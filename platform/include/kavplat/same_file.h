// Whether two paths name one file: the guard that keeps a log file from
// replacing a file the same run reads or writes, in kavrun and in kavcheck.
#pragma once
#include <string>

namespace kavplat {

// By device and inode when both exist, by path when neither does (every
// symbolic link on it followed, a dangling one included). A character device
// or FIFO is written as it is, never replaced: sharing one (/dev/null) loses
// nothing.
bool isSameFile(const std::string& a, const std::string& b);

} // namespace kavplat
