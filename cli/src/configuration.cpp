#include "configuration.h"

#include "kavplat/latin1.h"
#include "kavplat/registry.h"
#include "kavplat/whole_file.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace kavrun {
namespace {

const char kIniFileName[] = "kavrel.ini";
const std::size_t kMaxIniLine = 1023;
const uint32_t kRegistryBufferSize = 1024;

// An editor may begin the file with a UTF-8 byte-order mark; it belongs to
// no line.
const char kByteOrderMark[] = "\xEF\xBB\xBF";
const std::size_t kByteOrderMarkSize = 3;

// One line without its line end. A line written on Windows or by kavsetup
// ends with CR LF; the CR goes as well. Returns false at the end of the file.
// Only the first kMaxIniLine + 2 bytes of a line are kept (one more than the
// reader takes, and room for the CR of a line that fits), and `lead` bytes
// more that precede it: a longer line ends the reading anyway, so it is read
// no further; a line holding a NUL, which ends it for the reader, is still
// read to its end, but not kept.
bool readLine(std::FILE* file, std::string& line, std::size_t lead) {
    const std::size_t keep = kMaxIniLine + 2 + lead;
    line.clear();
    int c;
    bool any = false;
    bool cutAtNul = false;
    while ((c = std::getc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (c == '\0') cutAtNul = true;
        if (!cutAtNul) {
            line += static_cast<char>(c);
            if (line.size() == keep) break;
        }
    }
    if (!any) return false;
    if (!cutAtNul && !line.empty() && line.back() == '\r' && line.size() < keep) line.pop_back();
    return true;
}

struct TextSetting {
    const char* key;
    std::string Configuration::*value;
};

// INI keys and registry value names are the same words.
const TextSetting kTextSettings[] = {
    {"Eingabeverzeichnis", &Configuration::inputDirectory},
    {"Ausgabeverzeichnis", &Configuration::outputDirectory},
    {"Log-Datei", &Configuration::logFile},
};
const char kLogLevelKey[] = "Log-Level";

bool takeValue(const std::string& line, const char* key, std::string& value) {
    const std::size_t n = std::strlen(key);
    if (line.compare(0, n, key) != 0 || line.size() == n || line[n] != '=') return false;
    value = line.substr(n + 1);
    return true;
}

// Takes the value of a setting's line; returns the setting's key, nullptr
// for any other line.
const char* takeSetting(const std::string& line, Configuration& config) {
    std::string value;
    for (const TextSetting& setting : kTextSettings) {
        if (takeValue(line, setting.key, value)) {
            config.*setting.value = value;
            return setting.key;
        }
    }
    if (takeValue(line, kLogLevelKey, value)) {
        config.logLevel = parseLogLevel(value.c_str());
        return kLogLevelKey;
    }
    return nullptr;
}

std::string directoryOf(const std::string& path) {
    std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// A value that does not fit the buffer with its NUL is marked too long.
void readRegistryString(const kavplat::RegistryKey& key, const char* name, std::string& value,
                        Configuration& config) {
    char buffer[kRegistryBufferSize];
    uint32_t size = sizeof buffer;
    const kavplat::RegStatus status = key.queryString(name, buffer, &size);
    std::size_t length = 0;
    if (status == kavplat::RegStatus::Ok) {
        // A string may be stored with or without its terminating NUL.
        while (length < size && buffer[length] != '\0') ++length;
    }
    if (status == kavplat::RegStatus::MoreData || length >= kRegistryBufferSize) {
        if (!config.tooLong) config.tooLong = name;
        return;
    }
    value.assign(buffer, length);
}

} // namespace

int32_t parseLogLevel(const char* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (std::isspace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long value = 0;
    for (; std::isdigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<long long>(INT32_MAX) + 1) value = static_cast<long long>(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

void readIniFile(std::FILE* file, Configuration& config) {
    std::string line;
    bool first = true;
    while (readLine(file, line, first ? kByteOrderMarkSize : 0)) {
        if (first && line.compare(0, kByteOrderMarkSize, kByteOrderMark) == 0) line.erase(0, kByteOrderMarkSize);
        first = false;
        if (line.empty()) break;
        // A longer line ends the reading. A setting's value cut at the
        // line's limit would name another folder or file: it is not taken.
        if (line.size() > kMaxIniLine) {
            Configuration notTaken;
            config.tooLong = takeSetting(line, notTaken);
            break;
        }
        takeSetting(line, config);
    }
}

void readRegistry(Configuration& config) {
    auto root = kavplat::RegistryKey::currentUser(false);
    if (!root) return;
    auto software = root->open("Software");
    if (!software) return;
    auto kavrel = software->open("Kavrel");
    if (!kavrel) return;
    auto checkwerk = kavrel->open("Checkwerk");
    if (!checkwerk) return;

    for (const TextSetting& setting : kTextSettings)
        readRegistryString(*checkwerk, setting.key, config.*setting.value, config);
    uint32_t level = 0;
    if (checkwerk->queryDword(kLogLevelKey, &level) == kavplat::RegStatus::Ok)
        config.logLevel = static_cast<int32_t>(level);
}

std::string iniFileInDirectory(const std::string& directory) {
    std::string path = directory;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path + kIniFileName;
}

namespace {

// The paths, which either source may hold as ISO-8859-1 text, become
// file-system names.
void takePathsAsFileNames(Configuration& config) {
    for (const TextSetting& setting : kTextSettings)
        config.*setting.value = kavplat::fileNameFromStoredPath(config.*setting.value);
}

} // namespace

Configuration loadConfiguration(const char* iniDirectory, const std::string& programPath) {
    Configuration config;
    std::vector<std::string> candidates;
    if (iniDirectory) {
        candidates = {iniFileInDirectory(iniDirectory)};
    } else {
        candidates = {kIniFileName, directoryOf(programPath) + kIniFileName};
    }
    std::FILE* ini = nullptr;
    for (const std::string& candidate : candidates) {
        // Only a regular file is an INI file: a folder, FIFO or device named
        // kavrel.ini counts as one that does not open, and the search goes on.
        ini = kavplat::openRegularFile(candidate);
        if (ini) {
            config.iniFile = candidate;
            break;
        }
    }
    if (ini) {
        readIniFile(ini, config);
        std::fclose(ini);
    } else {
        readRegistry(config);
    }
    takePathsAsFileNames(config);
    return config;
}

std::string ownProgramPath(const char* argv0) {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<std::size_t>(n));
    return argv0 ? argv0 : "";
}

} // namespace kavrun
