// The KOEB rule set: head-injury supplementary report.
#ifndef KAVREL_RULESETS_KOEB_KOEB_H
#define KAVREL_RULESETS_KOEB_KOEB_H

#include "../common/declare.h"
#include "../common/topics.h"

KAVREL_DECLARE_RULE_SET(KOEB)

namespace KOEB_22_2_01 {

// Helper of the bek segment that carries the blood-pressure test: the one
// topic class KOEB has besides the template's generic ones.
class TB_blutdruck : public kavrel::Helper {
public:
    TB_blutdruck(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, kavrel::RuleSetCore* owner);
    // True when the value is present, at most 7 characters long, and both
    // parts around its first "/" are at most three digits.
    pl::Value* pruefeBlutdruck(pl::RuntimeContext* context, pl::Value* value);
};

// True when `date` lies on or after the date of type 1 in `text`
// ("TT.MM.JJJJ", "00" for a day or month not given). A rule function of
// TB_datumtyp1 that only KOEB has.
pl::Value* pruefeDatumGroesserGleichDatumTyp1(kavrel::TB_datumtyp1& helper, pl::RuntimeContext* context,
                                              pl::Value* date, pl::Value* text);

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

// KOEB's own segments, catalogue rows and checks (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;

// The body flow: its plain steps and the code around them (flow.cpp).
extern const kavrel::Rows<kavrel::BodyStep> kBodyFlow;
void bodyFlow(pl::RuntimeContext* context, kavrel::Body& body);

}  // namespace KOEB_22_2_01

#endif
