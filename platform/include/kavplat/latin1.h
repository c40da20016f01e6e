// The system's texts are ISO-8859-1; terminals and the dialog toolkit speak UTF-8.
#pragma once
#include <string>

namespace kavplat {

std::string latin1ToUtf8(const std::string& latin1);
// A character beyond U+00FF, or a byte that is no valid UTF-8, becomes "?".
std::string utf8ToLatin1(const std::string& utf8);

} // namespace kavplat
