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
// reader sees the earlier file or the whole new one. The kernel judges the
// path as it judges a plain write (fopen "w"): links are followed, an
// existing file is opened with O_CREAT but not truncated, and what that
// refuses (permissions, ACLs, a read-only mount, the machine's
// fs.protected_symlinks, protected_fifos and protected_regular) is refused:
// NotCreated. A folder, a socket or a block device is left alone, unopened:
// NotCreated. A regular file is opened as a plain write opens it, waiting
// for a lease to be given back; a FIFO or device is opened without waiting,
// and a FIFO with no reader is NotCreated. Then:
// - A missing file is written to a temporary file `.kavrel-XXXXXX` in the
//   folder where a plain write would make it, with `permissions` under the
//   umask or the folder's default ACL as a plain write gives them, and
//   renamed into place.
// - An existing regular file with one link whose owner, group, extended
//   attributes (its ACL among them), mode and flags a user sets (chattr) a
//   new file can take over is replaced the same way, the new file taking
//   them over; where the new file finds no room, it is rewritten in place
//   instead if that needs no more room than it has; any other failure of
//   the new file (a sync error) leaves the earlier file as it was.
// - Any other regular file is rewritten in place; space is reserved first
//   where the file system can. Content that fits in the blocks the file
//   holds is one write; content that needs new blocks has what lies beyond
//   the earlier end written and synced first and the head after it, so that
//   a full disk or a file-size limit leaves the file as it was. A shorter
//   content has the rest cut off last. Where a write, the cut or a sync
//   fails once the file was touched, what the rewrite overwrote or cut off
//   is put back and the file cut to its earlier length, where what was
//   changed could be read before (or nothing of it was changed yet) and the
//   file still takes writes; a tail of more than 1 MiB that a shorter
//   content cuts off is not read, and stays cut where the sync after the cut
//   fails. A kill or a power loss during a rewrite in place can leave a mix
//   of old and new bytes: the earlier head before the new tail, or the new
//   head before the old tail.
// - In a folder that lets a file be made but not renamed or removed
//   (append-only), no temporary file is made: the file is made or rewritten
//   in place, as a plain write makes it.
// - A character device or FIFO is written directly; so is a descriptor this
//   process holds, named as /dev/stdout, /dev/fd/N or /proc/self/fd/N (the
//   content goes where that descriptor stands), known as this process's by
//   the number /proc itself gives this process, also in a PID namespace of
//   its own that sees another namespace's /proc.
// Written means on disk: the file is synced, after a rename its folder too,
// and a failed close is a failed write. A sync error of a regular file or a
// folder fails the write; only an object that keeps nothing to sync (a FIFO,
// a terminal) and a folder whose file system cannot sync folders are
// excused. A file-size limit makes the write
// fail (SIGXFSZ is ignored meanwhile), which leaves the earlier file as it
// was. Every signal whose default action ends the process first removes the
// temporary file (one the process handles or ignores stays as it is); a
// rewrite in place is finished before such a signal takes effect. Memory
// running out fails the write (NotWritten): nothing is thrown.
WholeFile writeWholeFile(const std::string& path, const std::string& content, unsigned permissions = 0666);

// True where writeWholeFile writes `path` as it is: a character device, a
// FIFO or a descriptor this process holds. Nothing there is replaced.
bool isWrittenAsItIs(const std::string& path);

// Makes the existing regular file that a plain write of `path` reaches hold
// `content`, rewritten in place as writeWholeFile rewrites one, and synced.
// A missing file, anything else found at the path, a descriptor this process
// holds and a file the user may not write are left alone: NotCreated. What is
// found there is not opened; a FIFO or device put at the path between the
// look and the open can be opened, without waiting, and is closed again (a
// FIFO's reader sees its end). Where a sync fails the new content stays where
// readers look, never the earlier one: NotWritten. Memory running out fails
// the write (NotWritten): nothing is thrown.
WholeFile rewriteExistingInPlace(const std::string& path, const std::string& content);

// Takes `path` one symbolic link further: to where the link leads, a
// relative target read from the link's folder. False when `path` is no link.
bool followLink(std::string& path);
// Where `path` leads once every symbolic link on it is followed (as many in
// a row as the kernel follows), a dangling one included.
std::string followLinks(std::string path);

// Opens a regular file for reading ("rb"), waiting for a lease to be given
// back as a plain open waits; nullptr for anything else (a folder, a FIFO, a
// device), which is judged before it is opened and so is never opened. For
// the configuration and the return-code file, which are read before they
// are written.
std::FILE* openRegularFile(const std::string& path);

} // namespace kavplat
