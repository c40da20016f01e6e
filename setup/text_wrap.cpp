#include "text_wrap.h"

#include <vector>

namespace kavsetup {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

using Measure = std::function<double(const std::string&)>;

// Cuts the head of a word that is wider than a line: up to its last
// separator that fits, unless that leaves less than half a line; else as
// many whole characters as fit, one at least.
size_t headLength(const std::string& word, double maxWidth, const Measure& width) {
    size_t fitting = 0, afterSeparator = 0;
    for (size_t end = 1; end <= word.size(); ++end) {
        if (end < word.size() && isContinuationByte(word[end])) continue;
        if (width(word.substr(0, end)) > maxWidth) break;
        fitting = end;
        const char last = word[end - 1];
        if ((last == '/' || last == '\\') && end < word.size()) afterSeparator = end;
    }
    // A break at a separator near the start would leave a stub of a line.
    if (afterSeparator > 0 && width(word.substr(0, afterSeparator)) >= maxWidth / 2) return afterSeparator;
    if (fitting > 0) return fitting;
    size_t one = 1;
    while (one < word.size() && isContinuationByte(word[one])) ++one;
    return one;
}

void wrapParagraph(const std::string& paragraph, double maxWidth, const Measure& width,
                   std::vector<std::string>& lines) {
    std::string line;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t blank = paragraph.find(' ', start);
        if (blank == std::string::npos) blank = paragraph.size();
        std::string word = paragraph.substr(start, blank - start);
        start = blank + 1;

        std::string joined = line.empty() ? word : line + " " + word;
        if (width(joined) <= maxWidth) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        while (width(word) > maxWidth) {
            const size_t head = headLength(word, maxWidth, width);
            if (head >= word.size()) break;
            lines.push_back(word.substr(0, head));
            word.erase(0, head);
        }
        line = word;
    }
    lines.push_back(line);
}

} // namespace

std::string wrapText(const std::string& text, double maxWidth, const Measure& width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        wrapParagraph(text.substr(start, end == std::string::npos ? std::string::npos : end - start), maxWidth,
                      width, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::string wrapped;
    for (size_t i = 0; i < lines.size(); ++i) wrapped += (i ? "\n" : "") + lines[i];
    return wrapped;
}

} // namespace kavsetup
