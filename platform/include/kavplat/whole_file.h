// Files that readers must never see half-written: kavrun's error log, text
// report and return-code file, kavsetup's exported INI file and the values
// of the configuration store.
#pragma once
#include <string>

namespace kavplat {

enum class WholeFile {
    Written,
    NotCreated,  // no file could be made there (a missing or read-only folder)
    NotWritten,  // made, but not filled (a full disk, a file-size limit)
};

// Writes the content to a new temporary file in the folder of `path` and
// renames it into place, so a reader sees the earlier file or the whole new
// one. On a failure the earlier file stays as it was and no temporary file
// is left. A symbolic link at `path` is replaced, not
// followed. Anything else at `path` that is not a regular file (a folder, a
// device, a FIFO) is left alone: NotCreated. The new file gets
// `permissions` less the process's umask, as a file made by fopen would.
WholeFile writeWholeFile(const std::string& path, const std::string& content, unsigned permissions = 0666);

} // namespace kavplat
