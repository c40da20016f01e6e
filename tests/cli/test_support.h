// Helpers of the kavrun tests: xmllint and the test data folder, beside the
// temporary directories, whole-file reads and writes and child processes of
// tests/common.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "process.h"
#include "read_file.h"
#include "temp_dir.h"

using kavtest::binDir;
using kavtest::fileExists;
using kavtest::ProcessResult;
using kavtest::readFile;
using kavtest::runProgram;
using kavtest::TempDir;
using kavtest::writeFile;

// xmllint --noout on the file; 0 when it is well-formed.
int xmllintNoout(const std::string& path);

// The folder of the test data files.
std::string testDataDir();
