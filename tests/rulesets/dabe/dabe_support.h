// The rule run of the DABE construction tests: the shared record runner on
// the clean example's record.
#pragma once

#include "record.h"

namespace dabetest {

class RuleRun : public kavtest::RecordRun {
public:
    RuleRun() : RecordRun("DABE") {}
};

}  // namespace dabetest
