// ABRZ's own rule checks: their conditions, the checks of its own segments,
// of the body and of the root. Weights and texts are in the problem
// catalogue (problems_table.cpp).
#include "abrz.h"

#include "tables.h"

#include "../common/rules.h"
#include "../common/shapes.h"

namespace ABRZ_22_2_01 {

using kavrel::CheckScope;
using kavrel::currentFieldCheck;
using kavrel::derivedFlow;
using kavrel::ikNumberChain;
using kavrel::indexedCheck;
using kavrel::RuleCheck;
using kavrel::SegmentRules;
namespace shapes = kavrel::shapes;

namespace {

constexpr const char* kR1 = "#RECHNUNGSTYP.'R1 (niedergel. D-Arzt/ allgemein Arzt)'";
constexpr const char* kR2 = "#RECHNUNGSTYP.'R2 (im Krankenhaus)'";
constexpr const char* kR3 = "#RECHNUNGSTYP.'R3 (im Krankenhaus mit Besonderheiten)'";
const char* const kValueKeys[] = {kR1, kR2, kR3};

// ---------------------------------------------------------------------------
// Rule functions and conditions of the body

// 1 when there is no rel element or some rel element lacks the field, else 0.
// The counter and the size stay plain numbers: as values of the rule language
// they would leave several objects per pass in the function's section, some
// eight for each of thousands of rel elements. The size is still read anew for
// every pass and each field still read as a value, so the log shows the same.
pl::Value* relFieldMissing(CheckScope& s, const char* name, const char* field)
{
    pl::RuntimeContext* context = s.context();
    return kavrel::ruleFunction(context, "Funktion", name, [&] {
        if (s.elementCount("rel") == 0) {
            return s.number(1);
        }
        for (pl::Long counter = 1; counter <= s.elementCount("rel"); ++counter) {
            if (s.empty(s.value("rel", counter - 1, field))) {
                return s.number(1);
            }
        }
        return s.number(0);
    });
}

pl::Value* rel_5_leer(CheckScope& s) { return relFieldMissing(s, "rel_5_leer", "rel_5"); }
pl::Value* rel_6_leer(CheckScope& s) { return relFieldMissing(s, "rel_6_leer", "rel_6"); }
pl::Value* rel_7_leer(CheckScope& s) { return relFieldMissing(s, "rel_7_leer", "rel_7"); }

// The one sri element holds an invoice type.
bool oneSriWithType(CheckScope& s)
{
    return s.eq(s.count("sri"), s.number(1)) && s.filled(s.value("sri", 0, "sri_2"));
}

bool invoiceTypeIs(CheckScope& s, const char* type)
{
    return s.eq(s.value("sri", 0, "sri_2"), s.classificationByValue(type));
}

bool ALL50_kto_sri_2_R1(CheckScope& s)
{
    return s.ne(s.count("kto"), s.number(1)) && oneSriWithType(s) && invoiceTypeIs(s, kR1);
}

bool ALL50_kto_sri_2_R2_R3(CheckScope& s)
{
    return s.ne(s.count("kto"), s.number(2)) && oneSriWithType(s) &&
           (invoiceTypeIs(s, kR2) || invoiceTypeIs(s, kR3));
}

bool ALL01_rel_5_sri_2(CheckScope& s)
{
    return oneSriWithType(s) && (invoiceTypeIs(s, kR1) || invoiceTypeIs(s, kR2)) &&
           s.eq(rel_5_leer(s), s.number(1));
}

bool ALL01_rel_6_sri_2(CheckScope& s)
{
    return oneSriWithType(s) && invoiceTypeIs(s, kR3) && s.eq(rel_6_leer(s), s.number(1));
}

bool ALL01_rel_7_sri_2(CheckScope& s)
{
    return oneSriWithType(s) && invoiceTypeIs(s, kR3) && s.eq(rel_7_leer(s), s.number(1));
}

// ---------------------------------------------------------------------------
// Checks of ABRZ's own segments; their flows run the fields in structure
// order, each followed by its checks.

const RuleCheck kAbaChecks[] = {
    ikNumberChain("aba_6"),
};

const SegmentRules kSegmentRules[] = {
    derivedFlow("aba", kAbaChecks),
};

// Cardinality checks (current-field writer) and cross-segment checks
// (indexed writer) of the body; those of the shared segments come with them.
const RuleCheck kBodyChecks[] = {
    indexedCheck("ALL01_rel_5_sri_2", "rel", "rel_5", ALL01_rel_5_sri_2),
    indexedCheck("ALL01_rel_6_sri_2", "rel", "rel_6", ALL01_rel_6_sri_2),
    indexedCheck("ALL01_rel_7_sri_2", "rel", "rel_7", ALL01_rel_7_sri_2),
    currentFieldCheck("ALL50_aba", shapes::countNotExactly, "aba", 1),
    currentFieldCheck("ALL50_kto", shapes::countOutside, "kto", 1, 2),
    indexedCheck("ALL50_kto_sri_2_R1", "sri", "sri_2", ALL50_kto_sri_2_R1),
    indexedCheck("ALL50_kto_sri_2_R2_R3", "sri", "sri_2", ALL50_kto_sri_2_R2_R3),
    currentFieldCheck("ALL50_rel", shapes::countBelow, "rel", 1),
    currentFieldCheck("ALL50_sri", shapes::countNotExactly, "sri", 1),
    currentFieldCheck("ALL50_tab", shapes::countOutside, "tab", 0, 1),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_abrz", shapes::countNotExactly, "abrz", 1),
};

}  // namespace

const kavrel::RuleSetPart kOwnPart = {
    kOwnSegments, kOwnFields, kOwnValueLists, kOwnProblems, kSegmentRules, kBodyChecks, kRootChecks, kValueKeys,
};

}  // namespace ABRZ_22_2_01
