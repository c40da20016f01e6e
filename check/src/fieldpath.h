// Converting the slash path of a single-field check (/root/abrz/rel[2]/rel_1,
// 1-based indices) into the data-record path (abrz[0].rel[1].rel_1).
#pragma once
#include <string>

namespace kavcheck {

// Throws pl::PlausiException (type 8) for a bracketed index that is no whole
// number.
std::string convertFieldPath(const char* field);

} // namespace kavcheck
