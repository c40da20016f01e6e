// The bytes of a file, for the tests and the benchmark.
#pragma once
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace kavtest {

// Throws std::runtime_error naming the path when the file does not open, so a
// file a test expects and does not find fails the test by its name.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace kavtest
