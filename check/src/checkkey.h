// The check key: a 12-character prefix tied to the rule-set version and the
// rule set's build stamp, followed by an 18-character digest of the file's
// element names and trimmed texts.
#pragma once
#include <cstdint>

namespace kavcheck {

constexpr int kCheckKeyLength = 30;
constexpr int kDigestLength = 18;

class ContentDigest {
public:
    ContentDigest();
    // Feeds the bytes of a NUL-terminated text; nullptr feeds nothing.
    void updateDigest(const char* text);
    // Writes 18 symbols and a NUL into buffer (at least 19 bytes).
    void digestToText(char* buffer) const;

private:
    uint32_t a;
    uint32_t b;
    uint32_t c;
};

// The remainder of the signed division a / x, truncating toward zero; the
// remainder by -1 is 0 (INT32_MIN % -1 would trap). x must not be 0.
int32_t digestRemainder(int32_t a, int32_t x);

// True when the environment variable "kavrel.client.test" is exactly "true".
bool isTestMode();

// Writes prefix + digest (30 characters and a NUL) into buffer, which must
// hold at least 31 bytes. Missing or short version and stamp texts give "0"
// at the positions they lack.
void composeCheckKey(char* buffer, const char* plausiVersion, const char* buildStamp,
                     const char* digestText, bool testMode);

} // namespace kavcheck
