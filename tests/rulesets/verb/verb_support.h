// The rule run of the VERB construction tests: the shared record runner on
// the clean example's record.
#pragma once

#include "record.h"

namespace verbtest {

class RecordRun : public kavtest::RecordRun {
public:
    RecordRun() : kavtest::RecordRun("VERB") {}
};

}  // namespace verbtest
