// Finding the message type of a data file from the raw text of its element
// unh_2, before the file is parsed.
#pragma once
#include <cstdio>

namespace kavcheck {

constexpr int kMaxMessageTypeLength = 31;

// Reads the file line by line and copies the text after the start tag of
// unh_2 up to the first of "<:._;," (at most 31 characters) into type (at
// least 32 bytes). Returns the number of characters taken; 0 when there is
// no type.
int detectMessageType(std::FILE* file, char* type);

} // namespace kavcheck
