// A caller's std::cout for one test: on a buffer of the test's own, in a
// locale of its own, and given back as it was; and a buffer that tells
// whether anything but writing reached it.
#pragma once
#include <iostream>
#include <locale>
#include <mutex>
#include <streambuf>
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace kavtest {

// std::cout on the buffer and in the locale given, for one test; its buffer,
// locale, flags, fill, precision, width and state given back as they were.
class CallersStandardOutput {
public:
    CallersStandardOutput(std::streambuf* buffer, const std::locale& locale)
        : ownState(std::cout.rdstate()), ownBuffer(std::cout.rdbuf(buffer)), ownLocale(std::cout.imbue(locale)),
          ownFlags(std::cout.flags()), ownFill(std::cout.fill()), ownPrecision(std::cout.precision()),
          ownWidth(std::cout.width())
    {
    }
    ~CallersStandardOutput()
    {
        std::cout.rdbuf(ownBuffer);
        std::cout.clear(ownState);
        std::cout.imbue(ownLocale);
        std::cout.flags(ownFlags);
        std::cout.fill(ownFill);
        std::cout.precision(ownPrecision);
        std::cout.width(ownWidth);
    }
    CallersStandardOutput(const CallersStandardOutput&) = delete;
    CallersStandardOutput& operator=(const CallersStandardOutput&) = delete;

private:
    // Taken first: setting the buffer clears the state.
    std::ios::iostate ownState;
    std::streambuf* ownBuffer;
    std::locale ownLocale;
    std::ios::fmtflags ownFlags;
    char ownFill;
    std::streamsize ownPrecision;
    std::streamsize ownWidth;
};

// A buffer that keeps what is written into it and counts every other call
// it receives (imbue, setbuf, seeking, reading). It has no put area, so every
// write reaches it as a call, which it takes under a lock: writers on several
// threads may write at once.
class CountingBuffer : public std::streambuf {
public:
    std::string written()
    {
        std::lock_guard<std::mutex> lock(guard);
        return text;
    }
    int otherCalls = 0;

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        std::lock_guard<std::mutex> lock(guard);
        text += traits_type::to_char_type(c);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        std::lock_guard<std::mutex> lock(guard);
        text.append(s, static_cast<size_t>(n));
        return n;
    }
    int sync() override { return 0; }

    void imbue(const std::locale&) override { ++otherCalls; }
    std::streambuf* setbuf(char*, std::streamsize) override { return ++otherCalls, this; }
    pos_type seekoff(off_type, std::ios::seekdir, std::ios::openmode) override { return ++otherCalls, -1; }
    pos_type seekpos(pos_type, std::ios::openmode) override { return ++otherCalls, -1; }
    std::streamsize showmanyc() override { return ++otherCalls, -1; }
    int_type underflow() override { return ++otherCalls, traits_type::eof(); }
    int_type pbackfail(int_type) override { return ++otherCalls, traits_type::eof(); }

private:
    std::mutex guard;
    std::string text;
};

// The entries of logs that ran into one another, cut at each entry's start
// (its seven-character prefix: after a line end, or anywhere for "START: ",
// which opens a log without one), each without its line end, its times
// masked as "<T>", in sorted order: what checks on several threads leave
// when every entry arrives whole.
inline std::vector<std::string> logEntries(const std::string& text)
{
    static const std::regex start(R"((START: )|\n(STOP : |FATAL: |ERROR: |WARN : |INFO : |TRACE: |DEBUG: ))");
    static const std::regex stamp(R"(\d{2}\.\d{2}\.\d{4} \d{2}:\d{2}:\d{2}\.\d{1,3})");
    std::vector<std::string> entries;
    std::size_t from = 0;
    const auto cut = [&](std::size_t to) {
        if (to > from)
            entries.push_back(std::regex_replace(text.substr(from, to - from), stamp, "<T>"));
    };
    for (std::sregex_iterator at(text.begin(), text.end(), start), end; at != end; ++at) {
        const std::size_t entryStart = static_cast<std::size_t>(at->position()) + (at->str(1).empty() ? 1 : 0);
        cut(static_cast<std::size_t>(at->position()));
        from = entryStart;
    }
    cut(text.size());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// `times` copies of each entry.
inline std::vector<std::string> repeated(const std::vector<std::string>& entries, int times)
{
    std::vector<std::string> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), entries.begin(), entries.end());
    std::sort(all.begin(), all.end());
    return all;
}

} // namespace kavtest
