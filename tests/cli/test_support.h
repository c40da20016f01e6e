// Helpers of the kavrun tests: xmllint and running kavrun as a child
// process, beside the temporary directories and whole-file reads and writes
// of tests/common.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "read_file.h"
#include "temp_dir.h"

using kavtest::fileExists;
using kavtest::readFile;
using kavtest::TempDir;
using kavtest::writeFile;

// xmllint --noout on the file; 0 when it is well-formed.
int xmllintNoout(const std::string& path);

struct ProcessResult {
    int exitCode = -1; // the process's exit status, 0 to 255
    std::string out;   // standard output
};

// Runs the program with the arguments in directory cwd. The child inherits
// this process's environment, changed by env (an empty value removes a name).
// A fileSizeLimit of 0 or more bounds every file the child writes to that
// many bytes (kavtest::limitFileSize).
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                         const std::map<std::string, std::string>& env, long fileSizeLimit = -1);


// Directories the test harness names in the environment.
std::string binDir();
std::string testDataDir();
