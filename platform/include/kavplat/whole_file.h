// Files that readers must never see half-written: kavrun's error log, text
// report and return-code file, kavsetup's exported INI file and the values
// of the configuration store.
#pragma once
#include <cstdio>
#include <string>

namespace kavplat {

enum class WholeFile {
    Written,
    NotCreated,  // no file could be made or opened there (a missing or read-only folder, a file the user may not write)
    NotWritten,  // made or opened, but not filled (a full disk, a file-size limit)
};

// Writes the content and changes nothing else; wherever it can, so that a
// reader sees the earlier file or the whole new one:
// - A new file, or an existing regular file with one link whose owner and
//   group the new file can take over, is written to a temporary file in the
//   same folder and renamed into place; an existing file's mode, owner and
//   group go over to the new one, a new file gets `permissions` less the
//   process's umask, as a file made by fopen would.
// - Any other existing regular file (in a folder the user may not write, with
//   other hard links, owned by someone the new file could not belong to) is
//   rewritten in place, as a plain write would; space is reserved first, so
//   that a full disk or a file-size limit leaves it as it was.
// - A file the user may not write is refused (NotCreated), as by a plain write.
// - A character device or FIFO is written directly, never replaced; so is a
//   descriptor this process holds, named as /dev/stdout, /dev/fd/N or
//   /proc/self/fd/N (the content goes where that descriptor stands).
// - A symbolic link owned by the running user is followed and its target
//   written by these same rules; one owned by anyone else is replaced, not
//   followed, unless it leads to a device or FIFO outside a shared sticky
//   folder (/tmp). A folder, a socket or a block device is left alone:
//   NotCreated.
// A file-size limit makes the write fail (SIGXFSZ is ignored meanwhile), which
// leaves the earlier file as it was. SIGTERM, SIGINT or SIGHUP, where they
// would end the process, first remove the temporary file; a rewrite in place
// is finished before they take effect.
WholeFile writeWholeFile(const std::string& path, const std::string& content, unsigned permissions = 0666);

// True where writeWholeFile writes `path` as it is: a character device, a
// FIFO or a descriptor this process holds. Nothing there is replaced.
bool isWrittenAsItIs(const std::string& path);

// Empties in place the existing regular file that writeWholeFile would write
// for `path` (through the user's own links, not another user's); anything
// else is left alone, and so is a file the user may not write.
void emptyInPlace(const std::string& path);

// Takes `path` one symbolic link further: to where the link leads, a
// relative target read from the link's folder. False when `path` is no link.
bool followLink(std::string& path);
// Where `path` leads once every symbolic link on it is followed (as many in
// a row as the kernel follows), a dangling one included.
std::string followLinks(std::string path);

// Opens a regular file for reading ("rb"); nullptr for anything else (a
// folder, a FIFO, a device), without waiting for a FIFO's writer. For the
// configuration and the return-code file, which are read before they are
// written.
std::FILE* openRegularFile(const std::string& path);

} // namespace kavplat
