// kavrun's INI reader on arbitrary bytes as kavrel.ini.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // fmemopen wants a writable buffer, hence the copy; a stream that cannot be opened aborts
    // instead of passing unnoticed.
    std::FILE* file = ::fmemopen(&bytes[0], bytes.size(), "rb");
    if (file == nullptr)
        std::abort();
    kavrun::Configuration config;
    kavrun::readIniFile(file, config);
    std::fclose(file);
    // A stored path longer than 1023 characters aborts as a finding.
    for (const std::string* value : {&config.inputDirectory, &config.outputDirectory, &config.logFile}) {
        if (value->size() > 1023)
            std::abort();
    }
    // The same bytes, up to the first NUL, also go to parseLogLevel.
    kavrun::parseLogLevel(bytes.c_str());
    return 0;
}
