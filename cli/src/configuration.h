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
};

// iniDirectory is the directory named on the command line, or nullptr.
// programPath is the program's own path; its directory is the last place
// searched for the INI file. A path that is not valid UTF-8 was stored as
// ISO-8859-1 and is converted (kavplat::fileNameFromStoredPath).
Configuration loadConfiguration(const char* iniDirectory, const std::string& programPath);

// The INI file inside a directory named on the command line.
std::string iniFileInDirectory(const std::string& directory);

// Reads "key=value" lines up to the first empty line or the end of the file,
// after a UTF-8 byte-order mark at its start. The values are taken as stored.
void readIniFile(std::FILE* file, Configuration& config);

// Fills what the registry holds, as stored; values that are missing stay
// empty (0).
void readRegistry(Configuration& config);

// As atoi: leading white space, an optional sign, digits; 0 without digits.
int32_t parseLogLevel(const char* text);

// The running program's path, from /proc/self/exe; argv0 when that fails.
std::string ownProgramPath(const char* argv0);

} // namespace kavrun
