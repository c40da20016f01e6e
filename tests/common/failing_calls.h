// Makes one call that writes, cuts or syncs a chosen file fail, as a disk
// that reports an I/O error does: this test program's own write, pwrite,
// ftruncate and fsync count the calls on that file and fail the nth one with
// EIO. Its pread counts the reads of that file apart from them, and fails
// one or makes it come short. Every other call, and every call while nothing
// is watched, goes to the kernel as it is.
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

enum class ReadFailure {
    Fails,     // the nth read fails with EIO
    ReadsHalf  // the nth read returns half of the bytes asked for, as a read may
};

// Of the file watched now, the nth read from here on (0: none).
void failFileRead(int nth, ReadFailure how);
// The reads of the watched file since it was watched.
int fileReadsSoFar();

} // namespace kavtest
