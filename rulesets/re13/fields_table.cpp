// RE13's own segment tre, the diagnosis text, and the member of its segment
// class. The shared segments are in rulesets/common/segments.cpp.
#include "tables.h"

namespace RE13_22_2_01 {

using namespace kavrel::tables;

const SegmentRow kSegmentRows[] = {
    segment("tre"),
};

const FieldRow kFieldRows[] = {
    textField("tre", "tre_1", "Diagnosen", 3000),
};

const kavrel::Rows<SegmentRow> kOwnSegments = kSegmentRows;
const kavrel::Rows<FieldRow> kOwnFields = kFieldRows;

}  // namespace RE13_22_2_01
