// What a file that replaces another takes over from it besides owner, group
// and mode, so that the replacement keeps what a plain write would keep.
#pragma once

namespace kavplat {

// Gives `to` the extended attributes of `from`, its ACL among them, and no
// others.
bool copyAttributes(int from, int to);

// Gives `to` the flags a user sets (chattr) that `from` has. Nothing to carry
// where the file system keeps no flags; false where they are not taken as
// they are.
bool copyFlags(int from, int to);

} // namespace kavplat
