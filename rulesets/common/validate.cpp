// Load-time checks of a composed rule set (validate.h): the
// definition slips that would otherwise load fine and simply never fire.
#include "validate.h"

#include <cstring>
#include <set>
#include <string>
#include <string_view>

namespace kavrel {

namespace {

// A null on either side never matches, not even another null, so an absent name never counts as
// present.
bool same(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

// Field steps name fields. All other steps name checks, which is why the callers test the two
// kinds apart.
bool isFieldStep(const FlowStep& step)
{
    return step.kind == StepKind::FieldCheck || step.kind == StepKind::ChainingFieldCheck;
}

bool hasHelper(const ComposedRuleSet& c, const char* segment, int kind)
{
    // The lookup runs over the composed field rows; only a helper member of that segment with that
    // kind counts.
    for (const tables::FieldRow& row : c.fields) {
        if (same(row.segment, segment) && tables::isHelperMember(row) && row.helper == kind) {
            return true;
        }
    }
    return false;
}

void requireHelper(const ComposedRuleSet& c, const RuleCheck& check, const char* segment)
{
    const int kind = check.helper;
    // A check's own helperSegment takes precedence over the segment the caller passes.
    if (check.helperSegment != nullptr) {
        segment = check.helperSegment;
    }
    // A check needing no helper passes. One that needs a helper faults when it has no segment to
    // look in.
    if (kind != tables::kNoHelper && (segment == nullptr || !hasHelper(c, segment, kind))) {
        definitionFault("Hilfstyp fehlt f\374r Pr\374fung:", check.id);
    }
}

// "#LIST", "#LIST.'text'" or the code key "#LIST.'code'" / "#LIST.code".
bool valueKeyExists(const ComposedRuleSet& c, const char* key)
{
    const std::string_view text(key);
    for (const tables::ValueListRow& list : c.valueLists) {
        const std::string_view name(list.name);
        // Keys not longer than the list name, not starting with '#', or starting with another name
        // skip this list. For list "AB", "#AB" matches at once, while "#ABC" is skipped at the '.'
        // test.
        if (text.size() <= name.size() || text[0] != '#' || text.substr(1, name.size()) != name) {
            continue;
        }
        std::string_view rest = text.substr(1 + name.size());
        if (rest.empty()) {
            return true;
        }
        if (rest[0] != '.') {
            continue;
        }
        rest.remove_prefix(1);
        // Quoted needs at least two characters, so "'" alone counts as an unquoted code.
        const bool quoted = rest.size() >= 2 && rest.front() == '\'' && rest.back() == '\'';
        const std::string_view inner = quoted ? rest.substr(1, rest.size() - 2) : rest;
        for (int e = 0; e < list.entryCount; ++e) {
            const tables::ValueListEntry& entry = list.entries[e];
            // "#AB.'x'" matches an entry whose text is x, or whose code is x when the list has no
            // bare codes. "#AB.x" matches a code x only when the list has bare codes.
            if ((quoted && inner == entry.text) || (quoted != list.bareCodes && inner == entry.code)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void validateRuleSet(const ComposedRuleSet& c, const RuleSetDefinition& d)
{
    // One id set serves the segment, body and root checks, so an id must be unique across all
    // three.
    std::set<std::string> ids;
    auto uniqueId = [&ids](const RuleCheck& check) {
        if (!ids.insert(check.id).second) {
            definitionFault("Pr\374fung doppelt definiert:", check.id);
        }
    };

    for (const ComposedSegmentRules& rules : c.segmentRules) {
        for (const RuleCheck& check : rules.checks) {
            uniqueId(check);
            // Indexed checks look for their helper in the segment they refer to rather than in the
            // segment that declares them.
            requireHelper(c, check, check.writer == WriterShape::Indexed ? check.refSegment : rules.segment);
            if (check.entry != nullptr && !valueKeyExists(c, check.entry)) {
                definitionFault("Wertelisten-Schl\374ssel unbekannt:", check.entry);
            }
            bool inFlow = false;
            for (const FlowStep& step : rules.flow) {
                // A check counts as run when any non-field step of its segment's flow carries its
                // id.
                inFlow = inFlow || (!isFieldStep(step) && same(step.name, check.id));
            }
            if (!inFlow && !check.neverRun) {
                definitionFault("Pr\374fung in keinem Ablauf:", check.id);
            }
        }
        // Every non-helper field of the segment needs a field step of that name. The fault names
        // it as segment.field.
        for (const tables::FieldRow& row : c.fields) {
            if (!same(row.segment, rules.segment) || tables::isHelperMember(row)) {
                continue;
            }
            bool checked = false;
            for (const FlowStep& step : rules.flow) {
                checked = checked || (isFieldStep(step) && same(step.name, row.name));
            }
            if (!checked) {
                const std::string name = std::string(row.segment) + "." + row.name;
                definitionFault("Feld ohne Feldpr\374fung im Segmentablauf:", name.c_str());
            }
        }
    }

    for (const ComposedBodyStep& step : c.bodyFlow) {
        bool known = false;
        for (const tables::SegmentRow& segment : c.segments) {
            // A body step naming a header segment is reported as unknown, as is a name that
            // matches no segment.
            known = known || (!segment.header && same(step.segment, segment.name));
        }
        if (!known) {
            definitionFault("Segment unbekannt:", step.segment);
        }
    }
    // A hand-written body flow says itself which segments and checks it runs.
    if (d.bodyFlowCode == nullptr) {
        for (const tables::SegmentRow& segment : c.segments) {
            // Header segments are exempt; every other segment must appear in some body step.
            bool inFlow = segment.header;
            for (const ComposedBodyStep& step : c.bodyFlow) {
                inFlow = inFlow || same(step.segment, segment.name);
            }
            if (!inFlow) {
                definitionFault("Segment nicht im Rumpfablauf:", segment.name);
            }
        }
    }

    for (const RuleCheck& check : c.bodyChecks) {
        uniqueId(check);
        requireHelper(c, check, check.refSegment);
        // With a hand-written body flow, every body check counts as run.
        bool inFlow = d.bodyFlowCode != nullptr;
        for (const ComposedBodyStep& step : c.bodyFlow) {
            inFlow = inFlow || same(step.afterLoopGuard, check.id);
            // A body check counts as run when its id appears as a step's after-loop guard or in
            // its guards, before or after lists.
            for (const std::vector<const char*>* ids : {&step.guards, &step.before, &step.after}) {
                for (const char* id : *ids) {
                    inFlow = inFlow || same(id, check.id);
                }
            }
        }
        if (!inFlow && !check.neverRun) {
            definitionFault("Pr\374fung in keinem Ablauf:", check.id);
        }
    }
    // The root flow runs its two cardinality checks and nothing else.
    for (const RuleCheck& check : c.rootChecks) {
        uniqueId(check);
        // The comparison with the std::string goes by content. With body topic "abc", only
        // "ALL50_unb" and "ALL50_abc" pass unless the check is marked never run.
        if (!same(check.id, "ALL50_unb") && check.id != "ALL50_" + c.bodyTopic && !check.neverRun) {
            definitionFault("Pr\374fung in keinem Ablauf:", check.id);
        }
    }

    for (const tables::FieldRow& row : c.fields) {
        // Rows without a value-list key are skipped. Each key that is present must name a list or
        // an entry in the same forms as check entries.
        if (row.valueListKey != nullptr && !valueKeyExists(c, row.valueListKey)) {
            definitionFault("Wertelisten-Schl\374ssel unbekannt:", row.valueListKey);
        }
    }
    // The remaining keys gathered in valueKeys are held to the same rule.
    for (const char* key : c.valueKeys) {
        if (!valueKeyExists(c, key)) {
            definitionFault("Wertelisten-Schl\374ssel unbekannt:", key);
        }
    }
}

}  // namespace kavrel
