// performPlausi on arbitrary bytes as a data file. The same target is built
// once per rule set (fuzz_plausi_<type>); they differ in their seed corpus.
#include <cstdint>
#include <string>

#include "invariants.h"
#include "kavcheck/kavcheck.h"
#include "temp_dir.h"

namespace {

// The data file, rewritten for every input, in a scratch directory that goes
// when the target ends.
const std::string& dataFile()
{
    static const kavtest::TempDir directory("kavfuzz");
    static const std::string file = directory.path() + "/data.xml";
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kavtest::writeFile(dataFile(), std::string(reinterpret_cast<const char*>(data), size));
    KavrelReport report;
    report.setDataSource(dataFile().c_str());
    performPlausi(&report);
    kavfuzz::checkReport(report, true);
    return 0;
}
