// The system's texts are ISO-8859-1; terminals, the dialog toolkit and the
// file system speak UTF-8. Every conversion between the two worlds is here.
#pragma once
#include <string>

namespace kavplat {

std::string latin1ToUtf8(const std::string& latin1);
// A character beyond U+00FF, or a byte that is no valid UTF-8, becomes "?".
std::string utf8ToLatin1(const std::string& utf8);

// File-system names. On Linux a name is bytes, UTF-8 by convention, and those
// bytes open the file: a name from the command line is used as it is.

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points beyond U+10FFFF). ASCII is.
bool isUtf8(const std::string& bytes);

// A path read from kavrel.ini or the configuration store. One that is not
// valid UTF-8 is kept as its bytes when they name an existing file or
// folder, or a file still to be made (a new log file) in an existing folder
// whose name is not UTF-8: a folder chooser returns such names as they are.
// Otherwise it was written as ISO-8859-1 (by an older kavsetup, an editor or
// by hand) and is converted, so that it names the same folder.
std::string fileNameFromStoredPath(const std::string& stored);

// A name as it enters one of the system's ISO-8859-1 texts (error log, text
// report, log, messages). Each UTF-8 sequence becomes its character, "?" when
// ISO-8859-1 has none; a byte that starts no valid sequence is taken as the
// ISO-8859-1 character it is, as a stored path would be, so a name typed on
// an ISO-8859-1 terminal reads as typed. A control character becomes "?".
std::string fileNameToLatin1(const std::string& name);

// C0 controls, DEL and C1 controls of an ISO-8859-1 text.
bool isControlCharacter(char latin1);

// True when the name holds a control character (a line break, a tab, ...),
// read as fileNameToLatin1 reads it.
bool hasControlCharacter(const std::string& name);

} // namespace kavplat
