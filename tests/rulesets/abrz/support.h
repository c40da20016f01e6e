// The rule runs of the ABRZ construction and template tests: the shared
// record runner, started on an empty record; fillClean() takes the clean
// example's.
#pragma once

#include "harness.h"
#include "record.h"

namespace abrztest {

class RuleRun : public kavtest::RecordRun {
public:
    explicit RuleRun(int logLevel = 0) : RecordRun("ABRZ", logLevel, Start::Empty) {}
    void fillClean() { fillFromExample(); }
};

}  // namespace abrztest
