// The one declaration of a rule set: its message type names the namespace
// (TYPE_<version>), the class Plausi_TYPE_<version>, the rule-set name and
// the exports loadPlausiTYPE_<version> and unloadPlausiTYPE_<version>; the
// version is the library's, written once below.
//
//   abrz.h:   KAVREL_DECLARE_RULE_SET(ABRZ)
//   abrz.cpp: KAVREL_DEFINE_RULE_SET(ABRZ, "abrz", "20220615_101500", kParts, kOverrides,
//                                    kOmitted, kStructure, kBodyFlow)
//
// The arguments after the type are the members of RuleSetDefinition after
// ruleSetName, in their order (helper factory and body-flow code may follow).
#ifndef KAVREL_RULESETS_COMMON_DECLARE_H
#define KAVREL_RULESETS_COMMON_DECLARE_H

#include "ruleset.h"

// The rule-set version of the library: string 1 of kavrelLoadString and the
// suffix of every rule-set name and export.
#define KAVREL_VERSION 22_2_01

#define KAVREL_PASTE_(a, b) a##b
#define KAVREL_PASTE(a, b) KAVREL_PASTE_(a, b)
#define KAVREL_STRING_(a) #a
#define KAVREL_STRING(a) KAVREL_STRING_(a)

#define KAVREL_VERSION_TEXT KAVREL_STRING(KAVREL_VERSION)
// ABRZ -> ABRZ_22_2_01, the namespace and rule-set name.
#define KAVREL_RULE_SET_NAMESPACE(TYPE) KAVREL_PASTE(TYPE##_, KAVREL_VERSION)
#define KAVREL_RULE_SET_CLASS(TYPE) KAVREL_PASTE(Plausi_, KAVREL_RULE_SET_NAMESPACE(TYPE))
#define KAVREL_LOAD_EXPORT(TYPE) KAVREL_PASTE(loadPlausi, KAVREL_RULE_SET_NAMESPACE(TYPE))
#define KAVREL_UNLOAD_EXPORT(TYPE) KAVREL_PASTE(unloadPlausi, KAVREL_RULE_SET_NAMESPACE(TYPE))

#define KAVREL_DECLARE_RULE_SET(TYPE)                                                       \
    namespace KAVREL_RULE_SET_NAMESPACE(TYPE) {                                             \
    class KAVREL_RULE_SET_CLASS(TYPE) : public kavrel::RuleSet {                            \
    public:                                                                                 \
        KAVREL_RULE_SET_CLASS(TYPE)();                                                      \
    };                                                                                      \
    extern const kavrel::RuleSetDefinition kDefinition;                                     \
    }                                                                                       \
    extern "C" __attribute__((visibility("default"))) pl::Plausi* KAVREL_LOAD_EXPORT(TYPE)();  \
    extern "C" __attribute__((visibility("default"))) void KAVREL_UNLOAD_EXPORT(TYPE)(pl::Plausi* plausi);

#define KAVREL_DEFINE_RULE_SET(TYPE, ...)                                                          \
    namespace KAVREL_RULE_SET_NAMESPACE(TYPE) {                                                    \
    const kavrel::RuleSetDefinition kDefinition = {                                                \
        #TYPE, KAVREL_STRING(KAVREL_RULE_SET_NAMESPACE(TYPE)), __VA_ARGS__};                       \
    KAVREL_RULE_SET_CLASS(TYPE)::KAVREL_RULE_SET_CLASS(TYPE)() : kavrel::RuleSet(kDefinition) {}   \
    namespace {                                                                                    \
    const kavrel::RuleSetRegistration kRegistration(kDefinition);                                  \
    }                                                                                              \
    }                                                                                              \
    pl::Plausi* KAVREL_LOAD_EXPORT(TYPE)() { return new KAVREL_RULE_SET_NAMESPACE(TYPE)::KAVREL_RULE_SET_CLASS(TYPE)(); } \
    void KAVREL_UNLOAD_EXPORT(TYPE)(pl::Plausi* plausi) { delete plausi; }

#endif
