#include "messagetype.h"

#include <cstring>

namespace kavcheck {

namespace {

const int kLineBufferSize = 4096;

enum class LineEnd { Normal, EndOfFile, TooLong };

// Reads one line (without its LF and a trailing CR) of at most
// kLineBufferSize - 1 characters. A longer line yields its first characters
// and ends the reading, like the end of the file.
LineEnd readLine(std::FILE* file, char* line, int& length)
{
    length = 0;
    int ch = 0;
    while ((ch = std::fgetc(file)) != EOF && ch != '\n') {
        if (length == kLineBufferSize - 1) {
            line[length] = '\0';
            // The CR of a CR LF line end is no character of the line, so a
            // full line written with CR LF is still an ordinary line.
            if (ch == '\r') {
                int next = std::fgetc(file);
                if (next == '\n' || next == EOF)
                    return LineEnd::Normal;
            }
            return LineEnd::TooLong;
        }
        line[length++] = static_cast<char>(ch);
    }
    if (length > 0 && line[length - 1] == '\r')
        --length;
    line[length] = '\0';
    if (ch == EOF)
        return length > 0 ? LineEnd::Normal : LineEnd::EndOfFile;
    return LineEnd::Normal;
}

bool isStopCharacter(char ch)
{
    return ch != '\0' && std::strchr("<:._;,", ch) != nullptr;
}

// Position right after the ">" of the first "<unh_2..." start tag of the
// line, or -1 when the line holds none complete.
int findTypeStart(const char* line, int length)
{
    for (int j = 0; j < length - 5; ++j) {
        if (line[j] == '<' && std::memcmp(line + j + 1, "unh_2", 5) == 0) {
            for (int k = j + 6; k < length; ++k)
                if (line[k] == '>')
                    return k + 1;
            return -1;
        }
    }
    return -1;
}

} // namespace

int detectMessageType(std::FILE* file, char* type)
{
    char line[kLineBufferSize];
    int taken = 0;
    bool started = false;
    bool complete = false;
    while (!complete) {
        int length = 0;
        LineEnd end = readLine(file, line, length);
        if (end == LineEnd::EndOfFile)
            break;
        int position = 0;
        if (!started) {
            position = findTypeStart(line, length);
            started = position >= 0;
        }
        if (started) {
            for (; position < length; ++position) {
                if (isStopCharacter(line[position]) || taken == kMaxMessageTypeLength) {
                    complete = true;
                    break;
                }
                type[taken++] = line[position];
            }
        }
        if (end != LineEnd::Normal || std::feof(file) || std::ferror(file))
            break;
    }
    type[taken] = '\0';
    return taken;
}

} // namespace kavcheck
