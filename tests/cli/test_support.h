// Helpers of the kavrun tests: temporary directories, whole-file writes
// (and reads, from tests/common), xmllint, and running kavrun as a child process.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "read_file.h"

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Makes a subdirectory (and its parents) and returns its path.
    std::string make(const std::string& relative) const;

private:
    std::string path_;
};

void writeFile(const std::string& path, const std::string& content);
using kavtest::readFile;
bool fileExists(const std::string& path);

// xmllint --noout on the file; 0 when it is well-formed.
int xmllintNoout(const std::string& path);

struct ProcessResult {
    int exitCode = -1; // the process's exit status, 0 to 255
    std::string out;   // standard output
};

// Runs the program with the arguments in directory cwd. The child inherits
// this process's environment, changed by env (an empty value removes a name).
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                         const std::map<std::string, std::string>& env);

// Directories the test harness names in the environment.
std::string binDir();
std::string testDataDir();
