// What must hold after every check, whatever the input: a fuzz target calls
// this and a violation aborts, which libFuzzer reports as a finding.
#pragma once

class KavrelReport;

namespace kavfuzz {

// wholeFile: the report of performPlausi (which always sets a check key).
void checkReport(const KavrelReport& report, bool wholeFile);

} // namespace kavfuzz
