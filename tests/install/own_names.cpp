// Names of the program's own that the rule runtime has as well: a pl::Util
// with getHashCode and a pl::Logger made from a pl::LogLevel, with bodies of
// their own. scripts/check-install links this file into a second consumer
// and exports every name the program defines (as a program linked with
// -rdynamic does), so a library that bound these names by their plain
// spelling would call the program's functions in place of its own.
#include <cstdlib>

namespace pl {

enum LogLevel { LOG_LEVEL_OFF, LOG_LEVEL_ON };

struct Util {
    static int getHashCode(const char* text);
};

class Logger {
public:
    explicit Logger(LogLevel level);
    ~Logger();

private:
    LogLevel level_;
};

// Every text has the same hash.
int Util::getHashCode(const char*)
{
    return 1;
}

Logger::Logger(LogLevel level) : level_(level) {}

Logger::~Logger()
{
    level_ = LOG_LEVEL_OFF;
}

}  // namespace pl

namespace {

// The program uses its names before main runs.
struct UsesOwnNames {
    UsesOwnNames()
    {
        pl::Logger logger(pl::LOG_LEVEL_ON);
        if (pl::Util::getHashCode("abrz") != 1)
            std::abort();
    }
} usesOwnNames;

}  // namespace
