// Opening a file only after judging what it is: the outputs, the data file,
// the log file and the configuration are opened so that a device or a FIFO
// swapped in at the path cannot hold the process. Where /proc serves, an open
// without O_CREAT opens nothing but the object judged; where it does not, a
// device or FIFO swapped in between the look and the open can be opened,
// without waiting, before it is found to be another object and closed (a
// tape rewinds on such an open).
#pragma once
#include <string>
#include <sys/types.h>

namespace kavplat {

// The kinds of file an open accepts; or them together.
enum FileKinds : unsigned {
    RegularFiles = 1u << 0,
    FifosAndDevices = 1u << 1,  // a FIFO or a character device
};

// Opens `path` as open(2) would with `flags` (an access mode with O_CREAT,
// O_APPEND or O_TRUNC as wanted; O_NOCTTY and O_CLOEXEC are always added), but
// only once the kernel has shown what lies there, following links as it
// follows them (its rules for links apply):
// - a kind not in `kinds` (a folder, a socket, a block device, or what the
//   caller does not take) is never opened: -1 with errno EISDIR for a folder,
//   ENXIO otherwise;
// - a regular file is opened as a plain open opens it: a lease on it (a file
//   server's delegation) is broken and waited for;
// - a FIFO or character device is opened without waiting: a FIFO with no
//   reader gives -1 with ENXIO when opened for writing;
// - with O_CREAT, a missing path is made as open makes it (`permissions`
//   under the umask or the folder's default ACL), and the path itself is
//   opened, so the kernel applies its rules for FIFOs and files in shared
//   sticky folders (fs.protected_fifos, protected_regular) as for a plain
//   write, and a device or FIFO put there meanwhile is opened without
//   waiting (and closed again where `kinds` does not take it); without
//   O_CREAT, the very object judged is opened through /proc/thread-self/fd,
//   once statfs has shown that to be procfs. Where it is not (not mounted,
//   another PID namespace's that does not show this thread), the path is
//   opened without waiting and taken only while it still names the object
//   judged (-1 with EAGAIN otherwise: whatever else was put there has been
//   opened and closed), a lease being waited for by trying again until it
//   is given back or broken.
// The descriptor returned reads and writes as a plain one does (without
// O_NONBLOCK), whatever its kind.
int openJudged(const std::string& path, int flags, unsigned kinds, mode_t permissions = 0666);

} // namespace kavplat
