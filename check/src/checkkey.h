// The check key: a 12-character prefix tied to the rule-set version and the
// rule set's build stamp, followed by an 18-character digest of the file's
// element names and trimmed texts.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// The same digest of a large file's texts taken on a second thread while the
// parse goes on. The digest is one chain of dependent multiplications through
// every byte, a good part of a large file's check; so the texts are collected
// in chunks, and once the first chunk is full a worker thread digests the
// chunks in order. A small file's texts (less than a chunk) are digested on
// the calling thread when the digest is asked for.
class ContentDigestPipeline {
public:
    ContentDigestPipeline() = default;
    // Stops the worker; a digest not asked for is dropped.
    ~ContentDigestPipeline();
    ContentDigestPipeline(const ContentDigestPipeline&) = delete;
    ContentDigestPipeline& operator=(const ContentDigestPipeline&) = delete;

    // Feeds the bytes of a NUL-terminated text, after those fed before.
    void add(const char* text);
    // Writes 18 symbols and a NUL into buffer (at least 19 bytes): the
    // digest of everything fed. Nothing may be fed afterwards.
    void finish(char* buffer);

private:
    void add(const char* text, std::size_t length);
    void handOver();
    void work();
    void stopWorker(bool dropQueued);

    static constexpr std::size_t kChunk = 64 * 1024;
    static constexpr std::size_t kMaxQueued = 4;

    ContentDigest digest;  // the worker's alone while it runs
    std::string pending;   // the chunk being filled
    bool digestHere = false;  // no worker could be started
    std::thread worker;
    std::mutex guard;
    std::condition_variable changed;
    std::deque<std::string> queued;  // full chunks, oldest first
    std::vector<std::string> spare;  // digested chunks, for reuse
    bool closing = false;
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
