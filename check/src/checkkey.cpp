#include "checkkey.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

namespace kavcheck {

namespace {

const uint32_t kSeedA = 0x6B617672u;
const uint32_t kSeedB = 0x656C3232u;
const uint32_t kSeedC = 0x31303537u;

// 42 distinct symbols; a symbol's value is its position in this text.
const char kSymbols[] = "K3M7QZ1X9RDW4B8TJ0HN5FVLP6CY2GSEAUhmpqrtwx";
static_assert(sizeof(kSymbols) == 43, "the digest alphabet has 42 symbols");

// Positions taken from the version text (NN_N_NN) and the build stamp
// (YYYYMMDD_hhmmss).
const int kVersionPositions[5] = {0, 1, 3, 5, 6};
const int kStampPositions[6] = {2, 3, 4, 5, 6, 7};
const char kPrefixLetter = 'P';
const char kTestPrefix[] = "TESTPRUEF000";
static_assert(sizeof(kTestPrefix) == 13, "the test prefix has 12 characters");

char characterAt(const char* text, int position)
{
    if (text == nullptr)
        return '0';
    for (int i = 0; i <= position; ++i)
        if (text[i] == '\0')
            return '0';
    return text[position];
}

void writeHalf(char* out, uint32_t value)
{
    out[0] = kSymbols[value / (42 * 42)];
    out[1] = kSymbols[(value / 42) % 42];
    out[2] = kSymbols[value % 42];
}

} // namespace

namespace {

// ceil(2^64 / d) modulo 2^64 for d = 1 .. 128 (0 for d = 1). For n < 2^32,
// the low 64 bits of n * ceil(2^64 / d) are the fraction n / d - floor(n / d)
// in units of 2^-64, close enough that the top 64 bits of their product
// with d are n mod d.
struct Reciprocals {
    uint64_t of[129];
    constexpr Reciprocals() : of()
    {
        for (uint64_t d = 1; d <= 128; ++d)
            of[d] = UINT64_MAX / d + 1;
    }
};
constexpr Reciprocals kReciprocals;

} // namespace

// The digest takes one remainder per byte of the file, by the byte's value:
// a divisor of at most 128 in amount, where two multiplications give the
// remainder much faster than a division, and the chain of the digest waits
// for each.
int32_t digestRemainder(int32_t a, int32_t x)
{
    const uint32_t divisor = x < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(x)) : static_cast<uint32_t>(x);
    // A divisor of 1 (x = -1 included: INT32_MIN % -1 traps on x86) comes
    // out as 0 below.
    if (divisor == 0 || divisor > 128)
        return a % x;
    // Truncating division: the remainder has the sign of a and the amount
    // of |a| mod |x|.
    const uint32_t amount = a < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(a)) : static_cast<uint32_t>(a);
    const uint64_t fraction = kReciprocals.of[divisor] * amount;
    const uint32_t rest = static_cast<uint32_t>((static_cast<unsigned __int128>(fraction) * divisor) >> 64);
    return a < 0 ? -static_cast<int32_t>(rest) : static_cast<int32_t>(rest);
}

ContentDigest::ContentDigest() : a(kSeedA), b(kSeedB), c(kSeedC) {}

void ContentDigest::updateDigest(const char* text)
{
    if (text == nullptr)
        return;
    for (const char* p = text; *p != '\0'; ++p) {
        // The byte counts as a signed 8-bit value, widened with its sign.
        int32_t x = static_cast<int8_t>(*p);
        uint32_t ux = static_cast<uint32_t>(x);
        a += (ux & b) * c;
        b += (c | ux) * a;
        c += static_cast<uint32_t>(digestRemainder(static_cast<int32_t>(a), x)) * b;
    }
}

void ContentDigest::digestToText(char* buffer) const
{
    const uint32_t accumulators[3] = {a, b, c};
    char* out = buffer;
    for (uint32_t value : accumulators) {
        writeHalf(out, value >> 16);
        writeHalf(out + 3, value & 0xFFFFu);
        out += 6;
    }
    *out = '\0';
}

ContentDigestPipeline::~ContentDigestPipeline() { stopWorker(true); }

void ContentDigestPipeline::add(const char* text)
{
    if (text != nullptr)
        add(text, std::strlen(text));
}

void ContentDigestPipeline::add(const char* text, std::size_t length)
{
    if (length < kChunk - pending.size()) {
        pending.append(text, length);
        return;
    }
    while (length > 0) {
        const std::size_t room = kChunk - pending.size();
        const std::size_t taken = length < room ? length : room;
        pending.append(text, taken);
        text += taken;
        length -= taken;
        if (pending.size() == kChunk)
            handOver();
    }
}

void ContentDigestPipeline::handOver()
{
    if (!worker.joinable() && !digestHere) {
        try {
            worker = std::thread(&ContentDigestPipeline::work, this);
        } catch (const std::system_error&) {
            digestHere = true;
        }
    }
    if (digestHere) {
        digest.updateDigest(pending.c_str());
        pending.clear();
        return;
    }
    std::string next;
    {
        std::unique_lock<std::mutex> lock(guard);
        changed.wait(lock, [this] { return queued.size() < kMaxQueued; });
        queued.push_back(std::move(pending));
        if (!spare.empty()) {
            next = std::move(spare.back());
            spare.pop_back();
        }
    }
    changed.notify_all();
    next.clear();
    next.reserve(kChunk);
    pending = std::move(next);
}

void ContentDigestPipeline::work()
{
    std::unique_lock<std::mutex> lock(guard);
    for (;;) {
        changed.wait(lock, [this] { return closing || !queued.empty(); });
        if (queued.empty())
            return;
        std::string chunk = std::move(queued.front());
        queued.pop_front();
        lock.unlock();
        changed.notify_all();
        digest.updateDigest(chunk.c_str());
        lock.lock();
        // A chunk that cannot be kept for reuse is simply freed.
        try {
            spare.push_back(std::move(chunk));
        } catch (const std::bad_alloc&) {
        }
    }
}

// The worker digests what is queued and ends; with dropQueued it drops the
// queue first.
void ContentDigestPipeline::stopWorker(bool dropQueued)
{
    if (!worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(guard);
        if (dropQueued)
            queued.clear();
        closing = true;
    }
    changed.notify_all();
    worker.join();
}

void ContentDigestPipeline::finish(char* buffer)
{
    stopWorker(false);
    digest.updateDigest(pending.c_str());
    pending.clear();
    digest.digestToText(buffer);
}

bool isTestMode()
{
    const char* value = std::getenv("kavrel.client.test");
    return value != nullptr && std::strcmp(value, "true") == 0;
}

void composeCheckKey(char* buffer, const char* plausiVersion, const char* buildStamp,
                     const char* digestText, bool testMode)
{
    int length = 0;
    if (testMode) {
        std::memcpy(buffer, kTestPrefix, 12);
        length = 12;
    } else {
        for (int position : kVersionPositions)
            buffer[length++] = characterAt(plausiVersion, position);
        for (int position : kStampPositions)
            buffer[length++] = characterAt(buildStamp, position);
        buffer[length++] = kPrefixLetter;
    }
    for (int i = 0; i < kDigestLength; ++i)
        buffer[length++] = characterAt(digestText, i);
    buffer[length] = '\0';
}

} // namespace kavcheck
