// performPlausi on arbitrary bytes as a data file. The same target is built
// once per rule set (fuzz_plausi_<type>); they differ in their seed corpus.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "invariants.h"
#include "kavcheck/kavcheck.h"

namespace {

std::string dataFile;

void removeDataFile() { ::unlink(dataFile.c_str()); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* directory = std::getenv("TMPDIR");
    std::string pattern = std::string(directory != nullptr ? directory : "/tmp") + "/kavfuzz-XXXXXX";
    int descriptor = ::mkstemp(&pattern[0]);
    if (descriptor < 0) {
        std::perror("mkstemp");
        std::abort();
    }
    ::close(descriptor);
    dataFile = pattern;
    std::atexit(removeDataFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(dataFile.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    KavrelReport report;
    report.setDataSource(dataFile.c_str());
    performPlausi(&report);
    kavfuzz::checkReport(report, true);
    return 0;
}
