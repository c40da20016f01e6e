// Makes one call that writes, cuts or syncs a chosen file fail, as a disk
// that reports an I/O error does: this test program's own write, pwrite,
// ftruncate and fsync count the calls on that file and fail the nth one with
// EIO. Every other call, and every call while nothing is watched, goes to
// the kernel as it is.
#pragma once
#include <string>

namespace kavtest {

enum class CallFailure {
    Fails,           // the nth call fails, touching nothing
    WritesHalfFirst  // a write as the nth call writes half of its bytes; the call after it fails
};

// Counts the calls on the file now at `path` (its device and inode) from
// here on, failing the nth (0: none).
void watchFileCalls(const std::string& path, int nth, CallFailure how = CallFailure::Fails);
// The calls on the watched file so far; stops watching.
int stopWatchingFileCalls();

} // namespace kavtest
