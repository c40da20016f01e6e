// A rule check over the topic tree: what its condition sees (CheckScope)
// and the check itself, the frame of rules.h around the condition with the
// writer that finds the problem's reference field in the tree.
#ifndef KAVREL_RULESETS_COMMON_SCOPE_H
#define KAVREL_RULESETS_COMMON_SCOPE_H

#include "compiled.h"
#include "rules.h"
#include "runtime.h"
#include "topics.h"
#include "values.h"

namespace kavrel {

// What a condition sees. Every read goes to the data record anew (each read
// is one debug log line); every value belongs to the check's section.
class CheckScope {
public:
    CheckScope(pl::RuntimeContext* context, GroupTopic& owner, const RuleCheck& check)
        : context_(context), owner_(owner), check_(check), reads_(context)
    {
    }

    pl::RuntimeContext* context() const { return context_; }
    const RuleCheck& check() const { return check_; }
    GroupTopic& owner() const { return owner_; }
    Segment& segment() const;  // checks of a segment class
    Body& body() const;        // checks of the body class
    Root& root() const;        // checks of the root class

    // Reads a member field of the segment element.
    pl::Value* value(const char* field) const;
    // Reads a member field of element `index` (0-based) of a body segment.
    pl::Value* value(const char* segment, pl::Long index, const char* field) const;
    Segment& element(const char* segment, pl::Long index) const;
    // count(seg) of the body, or of the root for the body and `unb`.
    pl::Value* count(const char* segment) const;
    // The same number as count(segment), without a value made for it.
    pl::Long elementCount(const char* segment) const;

    bool filled(pl::Value* value) const;  // ne(value, invalid value)
    bool empty(pl::Value* value) const;   // eq(value, invalid value)
    static bool isTrue(pl::Value* value) { return kavrel::isTrue(value); }

    pl::Value* number(pl::Real number) const;
    pl::Value* text(const char* text) const;
    pl::Value* classificationByValue(const char* key) const;
    // The value equals the list entry of the value key ("#N_J.'Ja'").
    bool isCode(pl::Value* value, const char* key) const { return eq(value, classificationByValue(key)); }

    bool eq(pl::Value* a, pl::Value* b) const;
    bool ne(pl::Value* a, pl::Value* b) const;
    bool lt(pl::Value* a, pl::Value* b) const;
    bool gt(pl::Value* a, pl::Value* b) const;
    bool contains(pl::Value* range, pl::Value* value) const;
    bool numeric(pl::Value* value) const;  // NUMERISCH
    bool typeConform(pl::Value* value, int fieldType, const char* mask) const;
    pl::Value* part(pl::Value* text, pl::Integer start, pl::Integer length) const;  // TEIL
    pl::Value* length(pl::Value* value) const;                                      // WERTLAENGE

private:
    pl::RuntimeContext* context_;
    GroupTopic& owner_;
    const RuleCheck& check_;
    // Conditions ask for the same names over and over, in loops over all
    // elements of a segment.
    mutable FieldReads reads_;
};

// Runs one rule check on its owning topic (segment element, body or root)
// in the frame of rules.h: the condition over a CheckScope, the writer that
// takes the reference field of the check's writer shape. Returns a new
// BoolValue in the caller's section: true when a problem was written.
pl::Value* runRuleCheck(pl::RuntimeContext* context, GroupTopic& owner, const CompiledCheck& check);
// The same without the result value: true when a problem was written.
bool checkReported(pl::RuntimeContext* context, GroupTopic& owner, const CompiledCheck& check);

}  // namespace kavrel

#endif
