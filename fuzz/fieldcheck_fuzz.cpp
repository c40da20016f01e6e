// performFieldCheck on arbitrary field paths and values. The first byte
// picks the message type among the rule sets built; the rest is the field
// path, then after the first LF the value (no LF: the field is tested empty).
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "invariants.h"
#include "kavcheck/kavcheck.h"

namespace {

std::vector<std::string> messageTypes()
{
    std::vector<std::string> types;
    std::istringstream list(KAV_FUZZ_MESSAGE_TYPES);
    std::string type;
    while (std::getline(list, type, ','))
        types.push_back(type);
    return types;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<std::string> types = messageTypes();
    if (size == 0 || types.empty())
        return 0;
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    KavrelReport report;
    report.setPlausiName(types[data[0] % types.size()].c_str());
    size_t lineEnd = input.find('\n');
    report.setField(input.substr(0, lineEnd).c_str());
    if (lineEnd != std::string::npos)
        report.setValue(input.substr(lineEnd + 1).c_str());
    performFieldCheck(&report);
    kavfuzz::checkReport(report, false);
    return 0;
}
