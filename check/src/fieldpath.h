// Converting the slash path of a single-field check (/root/abrz/rel[2]/rel_1,
// 1-based indices) into the data-record path (abrz[0].rel[1].rel_1).
#pragma once
#include <string>

namespace kavcheck {

// Throws pl::PlausiException for a bracketed index that is no whole number
// (type 8) and for one past the last element index, 2^31 - 1 (type 5). A
// negative index, as 0, is the first element.
std::string convertFieldPath(const char* field);

} // namespace kavcheck
