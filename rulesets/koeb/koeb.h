// The KOEB rule set: head-injury supplementary report.
#ifndef KAVREL_RULESETS_KOEB_KOEB_H
#define KAVREL_RULESETS_KOEB_KOEB_H

#include <map>
#include <memory>

#include "../common/ruleset.h"
#include "../common/topics.h"

namespace KOEB_22_2_01 {

// The topic classes of KOEB are the template's generic ones, built from the
// tables, and the helper type of the blood pressure.
using TB_koeb_file = kavrel::Root;
using TB_koeb = kavrel::Body;
using TB_ik_nummer = kavrel::TB_ik_nummer;
using TB_datumtyp1 = kavrel::TB_datumtyp1;
using TB_uhrzeit = kavrel::TB_uhrzeit;

// Helper of the bek segment that carries the blood-pressure test.
class TB_blutdruck : public kavrel::Helper {
public:
    TB_blutdruck(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, kavrel::RuleSet* owner);
    // True when the value is present, at most 7 characters long, and both
    // parts around its first "/" are at most three digits.
    pl::Value* pruefeBlutdruck(pl::RuntimeContext* context, pl::Value* value);
};

// True when `date` lies on or after the date of type 1 in `text`
// ("TT.MM.JJJJ", "00" for a day or month not given). A rule function of
// TB_datumtyp1 that only KOEB has.
pl::Value* pruefeDatumGroesserGleichDatumTyp1(TB_datumtyp1& helper, pl::RuntimeContext* context,
                                              pl::Value* date, pl::Value* text);

class Plausi_KOEB_22_2_01 : public kavrel::RuleSet {
public:
    Plausi_KOEB_22_2_01();

    // The topic variable wert_uvt_4 of a bek element: the accident date the
    // body flow handed it last, nil before. Every element has its own.
    pl::LocalVariable& wertUvt4(const kavrel::Segment& bek);

private:
    std::map<const kavrel::Segment*, std::unique_ptr<pl::LocalVariable>> wertUvt4_;
};

// Rule functions of the body (functions.cpp).
pl::Value* anzahl_leerer_atm_1(pl::RuntimeContext* context, kavrel::Body& body);
pl::Value* anzahl_leerer_bek_1(pl::RuntimeContext* context, kavrel::Body& body);
pl::Value* anzahl_leerer_bem_1(pl::RuntimeContext* context, kavrel::Body& body);
pl::Value* anzahl_leerer_son_1(pl::RuntimeContext* context, kavrel::Body& body);
pl::Value* atm_1_passt_zu_bek_1(pl::RuntimeContext* context, kavrel::Body& body);
pl::Value* bek_1_passt_zu_atm_1(pl::RuntimeContext* context, kavrel::Body& body);
pl::Value* son_1_passt_zu_bek_1(pl::RuntimeContext* context, kavrel::Body& body);
pl::Value* bek_1_passt_zu_son_1(pl::RuntimeContext* context, kavrel::Body& body);
pl::Value* bem_1_passt_zu_bek_1(pl::RuntimeContext* context, kavrel::Body& body);
pl::Value* bek_1_passt_zu_bem_1(pl::RuntimeContext* context, kavrel::Body& body);
pl::Value* bek_1_passt_zu_bek_1(pl::RuntimeContext* context, kavrel::Body& body);
pl::Value* dis_4_darf_nur_0_sein(pl::RuntimeContext* context, kavrel::Body& body);

// Check lists of the segments of the message type's own, of the body and
// of the root (checks.cpp); the body flow written by hand (flow.cpp).
extern const kavrel::SegmentRules kOwnSegmentRules[];
extern const int kOwnSegmentRulesCount;
extern const kavrel::RuleCheck kBodyChecks[];
extern const int kBodyCheckCount;
extern const kavrel::RuleCheck kRootChecks[];
extern const int kRootCheckCount;
extern const kavrel::BodyStep kBodyFlow[];
extern const int kBodyFlowCount;
void bodyFlow(pl::RuntimeContext* context, kavrel::Body& body);

}  // namespace KOEB_22_2_01

extern "C" __attribute__((visibility("default"))) pl::Plausi* loadPlausiKOEB_22_2_01();

#endif
