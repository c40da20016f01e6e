// Where kavrun finds its configuration: the INI file "kavrel.ini" or, only
// when the chosen INI file does not open, the registry key
// Software/Kavrel/Checkwerk of the current user.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace kavrun {

// The three paths are file-system names once loadConfiguration has read them.
struct Configuration {
    std::string inputDirectory;  // Eingabeverzeichnis
    std::string outputDirectory; // Ausgabeverzeichnis
    std::string logFile;         // Log-Datei
    int32_t logLevel = 0;        // Log-Level
    // The INI file the values came from; empty when they came from the
    // registry.
    std::string iniFile;
    // The first setting whose value does not fit the 1,023 characters a
    // value may have (an INI line counts its key); nullptr when none. Such a
    // value is never used, not even cut.
    const char* tooLong = nullptr;
};

// iniDirectory is the directory named on the command line, or nullptr.
// programPath is the program's own path; its directory is the last place
// searched for the INI file. A path that is not valid UTF-8 is taken as
// kavplat::fileNameFromStoredPath takes it.
Configuration loadConfiguration(const char* iniDirectory, const std::string& programPath);

// The INI file inside a directory named on the command line.
std::string iniFileInDirectory(const std::string& directory);

// Reads "key=value" lines up to the first empty line, the end of the file or
// a line longer than 1,023 characters, after a UTF-8 byte-order mark at its
// start. The values are taken as stored.
void readIniFile(std::FILE* file, Configuration& config);

// Fills what the registry holds, as stored; values that are missing, or do
// not fit and are marked too long, stay empty (0).
void readRegistry(Configuration& config);

// As atoi: leading white space, an optional sign, digits; 0 without digits.
int32_t parseLogLevel(const char* text);

// The running program's path, from /proc/self/exe; argv0 when that fails.
std::string ownProgramPath(const char* argv0);

} // namespace kavrun
