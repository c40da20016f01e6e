/*
 * Runs xmllint on a file and locates the test data folder.
 */
#include "test_support.h"

#include <cstdlib>

int xmllintNoout(const std::string& path) {
    return runProgram(kavtest::xmllintProgram(), {"--noout", path}, ".", {}).exitCode;
}

std::string testDataDir() {
    const char* value = std::getenv("KAV_TEST_DATA");
    // An empty KAV_TEST_DATA counts as unset and falls back to the built-in folder.
    return value && *value ? value : KAV_CLI_TEST_DATA;
}
