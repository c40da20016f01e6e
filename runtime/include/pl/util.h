// Static helpers of the rule runtime: the name hash that keys every
// name-keyed table, index lists, the text, number and date masks with their
// German rejection messages, number and date texts, and the tolerant
// comparison of numbers and dates.
//
// Index list: an array of pl::Long ended by the first negative entry; NULL
// counts as empty. Every rejection throws PlausiException type 8 (type 9 for a
// malformed index text). Callers provide all output buffers.
#pragma once
#include <ctime>
#include "pl/api.h"
#include "pl/types.h"

namespace pl {
inline namespace rulecore {

class PL_API Util {
public:
    // h = 31*h + c over the bytes taken as signed 8-bit values, 32-bit
    // wrap-around; NULL gives 0. Equal hashes are the same key.
    static Long getHashCode(const char* text);
    // The same recurrence over the entries of an index list.
    static Long getHashCode(const Long* indices);
    static Long getSizeOf(const Long* list);
    static bool isValidArrayAccess(const Long* dimensions, const Long* indices);
    static bool isValidElementAccess(const Long* dimensions, const Long* indices);
    // Writes "[i]" per entry; the buffer needs 12 characters per entry plus one.
    static void getIndicesAsString(char* buffer, const Long* indices);
    // Parses "[1][0]" into {1, 0, -1}; out needs one entry more than there
    // are indices.
    static void getStringAsIndices(Long* out, const char* text);

    // -1, 0, 1 with a relative tolerance of 4e-16 (capped just below 0.5).
    static Long compareNumbers(Real a, Real b);
    // -1, 0, 1 over year, month, day, hour, minute, second.
    static Long compareDate(const tm* a, const tm* b);

    // False exactly for A-Z, Ä, Ö, Ü.
    static bool isLowerCase(char c);
    // False exactly for a-z, ß, ä, ö, ü.
    static bool isUpperCase(char c);

    static void stringToString(const char* text, const char* mask);
    static Integer stringToInteger(const char* text, const char* mask);
    static Real stringToReal(const char* text, const char* mask);
    // Sets seconds to year of out; a NULL mask means "TT.MM.JJJJ".
    static void stringToDate(tm* out, const char* text, const char* mask);
    // A NULL mask means "TT.MM.JJJJ". The buffer needs 11 characters per mask
    // character plus one (a year is written in full).
    static void dateToString(char* buffer, const tm* date, const char* mask);
    // Buffer of at least 26 characters.
    static void integerToString(char* buffer, Integer n);
    // German number text with 18 significant digits; buffer of at least 27.
    static void realToString(char* buffer, Real x);

    // Copies text[start, start + length); length 0 or below means to the end.
    static void substring(char* buffer, const char* text, Long start, Long length);
    // Copies the text up to, not including, the first stop character.
    static void substring(char* buffer, const char* text, char stop);
};

} // namespace rulecore
} // namespace pl
