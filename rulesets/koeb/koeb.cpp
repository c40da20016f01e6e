// The KOEB rule set: its parts, its helper type and body flow, and its
// declaration.
#include "koeb.h"

#include "../common/segments.h"
#include "../common/supplement_segments.h"
#include "tables.h"

namespace KOEB_22_2_01 {

namespace {

namespace common = kavrel::common;

const kavrel::RuleSetPart* const kParts[] = {
    &common::kUnb, &common::kUnh, &common::kUvt, &common::kVin, &common::kAnl, &common::kDis,
    &common::kAbs, &common::kAbsPhysician, &common::kNot, &common::kSwh, &common::kSwi, &kOwnPart,
};

// KOEB's dis has its fields and the field checks that a single-field check
// runs, but not the diagnosis-code check of the other rule sets.
const char* const kOmitted[] = {"ALL01_dis_3_dis_4"};

kavrel::Helper* makeHelper(int kind, pl::TypeDescriptor* type, pl::FieldDescriptor* parent,
                           kavrel::RuleSetCore* owner)
{
    return kind == kavrel::tables::kBlutdruckHelper ? new TB_blutdruck(type, parent, owner) : nullptr;
}

}  // namespace

}  // namespace KOEB_22_2_01

KAVREL_DEFINE_RULE_SET(KOEB, "koeb", "20220615_101500", KOEB_22_2_01::kParts, {},
                       KOEB_22_2_01::kOmitted,
                       KOEB_22_2_01::kStructure,
                       KOEB_22_2_01::kBodyFlow, KOEB_22_2_01::makeHelper, KOEB_22_2_01::bodyFlow)
