// Gathers a rule set's rows from its parts (see compose.h).
#include "compose.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_set>
#include <utility>

namespace kavrel {

using tables::FieldRow;
using tables::ProblemRow;
using tables::SegmentRow;
using tables::ValueListRow;

namespace {

// Both names must be present to match, so a row whose name is null never matches another row, not
// even one whose name is also null.
bool same(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

// Compares raw bytes with strcmp, so every order built on it is the same in any locale; neither
// argument may be null.
bool byteLess(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

// A linear scan of the definition's omitted names; dropOmitted uses the same list for segment
// names, field names, problem ids, check ids and flow step names alike.
bool isOmitted(const RuleSetDefinition& definition, const char* name)
{
    for (const char* omitted : definition.omitted) {
        if (same(omitted, name)) {
            return true;
        }
    }
    return false;
}

// An override row that says only the difference (tables::displayNameOf,
// tables::weightOf, noReferenceFieldOf) changes that column of the row it
// replaces and keeps the others; any other override row replaces it whole.
template <class Row>
bool isPartial(const Row& row)
{
    // Only rows marked as difference rows are partial; any other kind replaces the existing row as
    // a whole.
    return row.kind == tables::RowKind::Difference;
}

// The generic form, used for rows that have no difference column (segments, value lists): the
// override row replaces the existing row entirely.
template <class Row>
void replace(Row& existing, const Row& row)
{
    existing = row;
}

// A row that says only the difference changes `column`.
template <class Row, class Column>
void replace(Row& existing, const Row& row, Column Row::*column)
{
    // For example, a difference field row whose displayName is "Neu" changes only that column of
    // the existing field row and keeps its type, mask and length.
    if (isPartial(row)) {
        existing.*column = row.*column;
    } else {
        existing = row;
    }
}

// These non-template overloads are preferred over the generic template when addRow calls
// replace(existing, row). They pick the one column a difference row may carry: displayName for
// fields, weight for problems and writer for checks.
void replace(FieldRow& existing, const FieldRow& row) { replace(existing, row, &FieldRow::displayName); }
void replace(ProblemRow& existing, const ProblemRow& row) { replace(existing, row, &ProblemRow::weight); }
void replace(RuleCheck& existing, const RuleCheck& row) { replace(existing, row, &RuleCheck::writer); }

// Among the parts a row that says only a difference has nothing to complete.
template <class Row>
void requireWholeRow(const Row& row, bool override, const char* name)
{
    // A difference row is allowed only among the overrides. The same row in definition.parts
    // raises the fault, because at that point it has no earlier row to complete.
    if (!override && isPartial(row)) {
        definitionFault("\334berschreibung unter den Teilen:", name);
    }
}

// Adds `row` to `rows`, or, for an override, puts it in place of the row
// with the same key; an override without its row is a fault of the
// definition. A second row of one key is found once all parts are in
// (uniqueKeys), so that adding stays linear in the number of rows.
template <class Row, class Key>
void addRow(std::vector<Row>& rows, const Row& row, bool override, Key sameKey, const char* name)
{
    // Plain rows are appended without a duplicate check; uniqueKeys reports duplicates once all
    // parts are in.
    if (!override) {
        rows.push_back(row);
        return;
    }
    // The first row with the same key is replaced, in place, so its position in the vector is
    // kept.
    for (Row& existing : rows) {
        if (sameKey(existing, row)) {
            replace(existing, row);
            return;
        }
    }
    // An override whose key no earlier part supplied raises the fault, naming the row.
    definitionFault("\334berschreibung ohne Gegenst\374ck:", name);
}

// The first row whose key an earlier row has is a fault of the definition.
template <class Row, class KeyOf>
void uniqueKeys(const std::vector<Row>& rows, KeyOf keyOf, const char* what)
{
    // Keys are compared as strings, so the field key "segment.name" tells equal field names in
    // different segments apart.
    std::unordered_set<std::string> seen;
    seen.reserve(rows.size());
    for (const Row& row : rows) {
        const std::string key = keyOf(row);
        // insert reports false for a key already seen; for two problem rows with the id "X", the
        // second one raises the fault with "X".
        if (!seen.insert(key).second) {
            definitionFault(what, key.c_str());
        }
    }
}

class Composer {
public:
    // definition_ is only a reference, so the definition must outlive the Composer. composeRuleSet
    // keeps the Composer only for the one call.
    explicit Composer(const RuleSetDefinition& definition)
        : definition_(definition), made_(std::make_shared<ComposedRuleSet>())
    {
    }

    // The order of the steps matters. Parts come before overrides so that overrides find their
    // rows. Duplicates are checked once everything has been added. Omitted rows go before sorting
    // and completion, and flows are derived from the sorted and completed rows. The table pointers
    // are taken last, once no vector grows any more.
    std::shared_ptr<const ComposedRuleSet> compose()
    {
        ComposedRuleSet& c = *made_;
        if (definition_.messageType == nullptr || definition_.bodyName == nullptr) {
            definitionFault("Nachrichtentyp fehlt:", definition_.ruleSetName);
        }
        // The topics are set before any part is added, because addPart points problem rows at
        // these strings.
        c.bodyTopic = definition_.bodyName;
        // For example, the body name "uvt" gives the root topic "uvt_file".
        c.rootTopic = c.bodyTopic + "_file";
        for (const RuleSetPart* part : definition_.parts) {
            addPart(*part, false);
        }
        for (const RuleSetPart* part : definition_.overrides) {
            addPart(*part, true);
        }
        uniqueKeys(c.segments, [](const SegmentRow& r) { return std::string(r.name); },
                   "Segment doppelt definiert:");
        uniqueKeys(c.fields, [](const FieldRow& r) { return std::string(r.segment) + "." + r.name; },
                   "Feld doppelt definiert:");
        uniqueKeys(c.valueLists, [](const ValueListRow& r) { return std::string(r.name); },
                   "Werteliste doppelt definiert:");
        uniqueKeys(c.problems, [](const ProblemRow& r) { return std::string(r.id); },
                   "Fehler-ID doppelt definiert:");
        dropOmitted();
        sortRows();
        completeFieldProblems();
        deriveFlows();
        composeBodyFlow();
        // Value keys are concatenated as the parts list them, parts first, then overrides, without
        // removing duplicates.
        for (const RuleSetPart* part : definition_.parts) {
            c.valueKeys.insert(c.valueKeys.end(), part->valueKeys.begin(), part->valueKeys.end());
        }
        for (const RuleSetPart* part : definition_.overrides) {
            c.valueKeys.insert(c.valueKeys.end(), part->valueKeys.begin(), part->valueKeys.end());
        }

        c.tables.messageType = definition_.messageType;
        c.tables.bodyName = definition_.bodyName;
        // These are raw pointers into made_'s vectors. They remain usable only because nothing
        // pushes to those vectors after this point.
        c.tables.segments = c.segments.data();
        c.tables.segmentCount = static_cast<int>(c.segments.size());
        c.tables.fields = c.fields.data();
        c.tables.fieldCount = static_cast<int>(c.fields.size());
        c.tables.valueLists = c.valueLists.data();
        c.tables.valueListCount = static_cast<int>(c.valueLists.size());
        c.tables.problems = c.problems.data();
        c.tables.problemCount = static_cast<int>(c.problems.size());
        c.tables.structure = definition_.structure;
        return made_;
    }

private:
    void addPart(const RuleSetPart& part, bool override)
    {
        ComposedRuleSet& c = *made_;
        // Segments, value lists, fields, problems and checks all pass through addRow, so the same
        // override rules hold for each of them.
        for (const SegmentRow& row : part.segments) {
            addRow(c.segments, row, override,
                   [](const SegmentRow& a, const SegmentRow& b) { return same(a.name, b.name); }, row.name);
        }
        for (const FieldRow& row : part.fields) {
            // The whole-row check runs before addRow, so a difference row among the parts raises a
            // fault before it could be appended.
            requireWholeRow(row, override, row.name);
            addRow(c.fields, row, override,
                   [](const FieldRow& a, const FieldRow& b) {
                       return same(a.segment, b.segment) && same(a.name, b.name);
                   }, row.name);
        }
        for (const ValueListRow& row : part.valueLists) {
            // Segments that use the same list bring the same row; that is
            // one list, not two.
            auto found = std::find_if(c.valueLists.begin(), c.valueLists.end(),
                                      [&](const ValueListRow& list) { return same(list.name, row.name); });
            // The two rows count as identical only if they point to the same entries array and
            // agree on count and flags. A same-named list with other entries is appended and later
            // reported by uniqueKeys. Overrides are never skipped here.
            if (found != c.valueLists.end() && !override && found->entries == row.entries &&
                found->entryCount == row.entryCount && found->bareCodes == row.bareCodes &&
                found->numericCodes == row.numericCodes) {
                continue;
            }
            addRow(c.valueLists, row, override,
                   [](const ValueListRow& a, const ValueListRow& b) { return same(a.name, b.name); }, row.name);
        }
        for (const ProblemRow& row : part.problems) {
            requireWholeRow(row, override, row.id);
            // The body and root placeholders are swapped for this rule set's own topic strings.
            // The pointers stay valid because the strings live in made_ and are not changed after
            // compose sets them.
            ProblemRow resolved = row;
            if (same(row.referenceTopic, tables::kBodyTopic)) {
                resolved.referenceTopic = c.bodyTopic.c_str();
            } else if (same(row.referenceTopic, tables::kRootTopic)) {
                resolved.referenceTopic = c.rootTopic.c_str();
            }
            addRow(c.problems, resolved, override,
                   [](const ProblemRow& a, const ProblemRow& b) { return same(a.id, b.id); }, row.id);
        }
        for (const SegmentRules& rules : part.segmentRules) {
            addSegmentRules(rules, override);
        }
        for (const RuleCheck& check : part.bodyChecks) {
            addChecks(c.bodyChecks, check, override);
        }
        for (const RuleCheck& check : part.rootChecks) {
            addChecks(c.rootChecks, check, override);
        }
    }

    // The first part to name a segment creates its entry; an override naming a segment that no
    // part has named raises a fault. A non-empty flow replaces the earlier flow only in an
    // override; a second non-empty flow among the parts raises a fault. Checks go through
    // addChecks one by one.
    void addSegmentRules(const SegmentRules& rules, bool override)
    {
        ComposedRuleSet& c = *made_;
        auto found = std::find_if(c.segmentRules.begin(), c.segmentRules.end(),
                                  [&](const ComposedSegmentRules& r) { return same(r.segment, rules.segment); });
        if (found == c.segmentRules.end()) {
            if (override) {
                definitionFault("\334berschreibung ohne Gegenst\374ck:", rules.segment);
            }
            c.segmentRules.push_back(ComposedSegmentRules{rules.segment, {}, {}});
            found = c.segmentRules.end() - 1;
        }
        // An empty flow leaves any earlier flow in place. A segment that ends with no flow gets
        // one from deriveFlows.
        if (rules.flow.size() > 0) {
            if (!found->flow.empty() && !override) {
                definitionFault("Segmentablauf doppelt definiert:", rules.segment);
            }
            found->flow.assign(rules.flow.begin(), rules.flow.end());
        }
        for (const RuleCheck& check : rules.checks) {
            addChecks(found->checks, check, override);
        }
    }

    // Adds a check row, a chain row expanded into its checks.
    void addChecks(std::vector<RuleCheck>& checks, const RuleCheck& row, bool override)
    {
        auto add = [&](const RuleCheck& check) {
            addRow(checks, check, override,
                   [](const RuleCheck& a, const RuleCheck& b) { return same(a.id, b.id); }, check.id);
        };
        // A row without a chain is added as it stands, override rules included.
        if (row.chain.size() == 0) {
            add(row);
            return;
        }
        if (row.refField == nullptr) {
            definitionFault("Pr\374fkette ohne Feld:", row.id);
        }
        // Each link becomes one main-field check whose id is the link's family followed by the
        // reference field; the family "MIN" and the field "uvt_1" give "MINuvt_1". The first link
        // keeps the row's chained flag and every later link is marked chained. The row's mask is
        // passed only to links that take it.
        for (int i = 0; i < row.chain.size(); ++i) {
            const ChainLink& link = row.chain[i];
            RuleCheck check = mainFieldCheck(madeId(link.family, row.refField), row.refField, link.condition,
                                             link.takesRowMask ? row.mask : nullptr);
            check.after = row.after;
            check.chained = i == 0 ? row.chained : true;
            check.neverRun = row.neverRun;
            check.helper = link.helper;
            add(check);
        }
    }

    // madeNames is a deque, so push_back leaves the strings stored earlier where they are, and ids
    // already handed out as char pointers stay valid.
    const char* madeId(const char* family, const char* field)
    {
        made_->madeNames.push_back(std::string(family) + field);
        return made_->madeNames.back().c_str();
    }

    // Nothing is done when no names are omitted. Fields go when either their name or their segment
    // is omitted, and segment rules go by segment. Value lists are never dropped.
    void dropOmitted()
    {
        ComposedRuleSet& c = *made_;
        if (definition_.omitted.size() == 0) {
            return;
        }
        auto omitted = [this](const char* name) { return isOmitted(definition_, name); };
        c.segments.erase(std::remove_if(c.segments.begin(), c.segments.end(),
                                        [&](const SegmentRow& r) { return omitted(r.name); }),
                         c.segments.end());
        c.fields.erase(std::remove_if(c.fields.begin(), c.fields.end(),
                                      [&](const FieldRow& r) { return omitted(r.name) || omitted(r.segment); }),
                       c.fields.end());
        c.problems.erase(std::remove_if(c.problems.begin(), c.problems.end(),
                                        [&](const ProblemRow& r) { return omitted(r.id); }),
                         c.problems.end());
        auto dropChecks = [&](std::vector<RuleCheck>& checks) {
            checks.erase(std::remove_if(checks.begin(), checks.end(),
                                        [&](const RuleCheck& r) { return omitted(r.id); }),
                         checks.end());
        };
        c.segmentRules.erase(std::remove_if(c.segmentRules.begin(), c.segmentRules.end(),
                                            [&](const ComposedSegmentRules& r) { return omitted(r.segment); }),
                             c.segmentRules.end());
        for (ComposedSegmentRules& rules : c.segmentRules) {
            dropChecks(rules.checks);
            rules.flow.erase(std::remove_if(rules.flow.begin(), rules.flow.end(),
                                            [&](const FlowStep& s) { return omitted(s.name); }),
                             rules.flow.end());
        }
        dropChecks(c.bodyChecks);
        dropChecks(c.rootChecks);
    }

    // Segments in byte order with the header last; members by segment, in
    // byte order of their names; lists by name; rule ids by reference topic
    // and id, then field ids by id.
    void sortRows()
    {
        ComposedRuleSet& c = *made_;
        // A non-header segment sorts before the header, and the rest sort by name in byte order,
        // so the header always ends up last.
        std::stable_sort(c.segments.begin(), c.segments.end(), [](const SegmentRow& a, const SegmentRow& b) {
            if (a.header != b.header) {
                return b.header;
            }
            return byteLess(a.name, b.name);
        });
        // A field naming a segment not among the rows raises a fault here. Fields of omitted
        // segments were already removed by dropOmitted.
        auto segmentIndex = [&c](const char* name) {
            for (std::size_t i = 0; i < c.segments.size(); ++i) {
                if (same(c.segments[i].name, name)) {
                    return static_cast<int>(i);
                }
            }
            definitionFault("Feld ohne Segment:", name);
        };
        // Fields are sorted by the position of their segment in the sorted table, not by the
        // segment's name, so the header's fields also come last. The result is copied back into
        // the vector, which keeps its size.
        std::vector<std::pair<int, FieldRow>> fields;
        fields.reserve(c.fields.size());
        for (const FieldRow& row : c.fields) {
            fields.emplace_back(segmentIndex(row.segment), row);
        }
        std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first) {
                return a.first < b.first;
            }
            return byteLess(a.second.name, b.second.name);
        });
        for (std::size_t i = 0; i < fields.size(); ++i) {
            c.fields[i] = fields[i].second;
        }
        std::stable_sort(c.valueLists.begin(), c.valueLists.end(),
                         [](const ValueListRow& a, const ValueListRow& b) { return byteLess(a.name, b.name); });
        // Non-field problems come first, grouped by reference topic in byte order and then by id.
        // Field problems follow, ordered by id alone.
        std::stable_sort(c.problems.begin(), c.problems.end(), [](const ProblemRow& a, const ProblemRow& b) {
            const bool fieldA = tables::isFieldProblem(a);
            const bool fieldB = tables::isFieldProblem(b);
            if (fieldA != fieldB) {
                return fieldB;
            }
            if (!fieldA) {
                const int topics = std::strcmp(a.referenceTopic, b.referenceTopic);
                if (topics != 0) {
                    return topics < 0;
                }
            }
            return byteLess(a.id, b.id);
        });
    }

    // Finds the first non-helper field with this name in the sorted table, in whatever segment it
    // is.
    const FieldRow* fieldNamed(const char* name) const
    {
        for (const FieldRow& row : made_->fields) {
            if (!tables::isHelperMember(row) && same(row.name, name)) {
                return &row;
            }
        }
        return nullptr;
    }

    // A field id's row says only what differs from its field row.
    void completeFieldProblems()
    {
        // Only rows with type or length marked kFromFieldRow are completed. The marked values are
        // taken from the field row, and display name and mask only where the problem row leaves
        // them null. A row with no matching field raises a fault.
        for (ProblemRow& row : made_->problems) {
            if (row.fieldType != tables::kFromFieldRow && row.fieldLength != tables::kFromFieldRow) {
                continue;
            }
            const FieldRow* field = fieldNamed(row.id);
            if (field == nullptr) {
                definitionFault("Feldfehler ohne Feld:", row.id);
            }
            if (row.fieldType == tables::kFromFieldRow) {
                row.fieldType = field->fieldType;
            }
            if (row.fieldDisplayName == nullptr) {
                row.fieldDisplayName = field->displayName;
            }
            if (row.fieldMask == nullptr) {
                row.fieldMask = field->mask;
            }
            if (row.fieldLength == tables::kFromFieldRow) {
                row.fieldLength = field->maxLength;
            }
        }
    }

    // Every segment without a flow of its own runs its fields in structure
    // order, each followed by the checks placed after it.
    void deriveFlows()
    {
        // Every segment gets an entry in segmentRules here, even one without any rules. A segment
        // that already has a flow is left as it is.
        ComposedRuleSet& c = *made_;
        for (const SegmentRow& segment : c.segments) {
            auto found = std::find_if(c.segmentRules.begin(), c.segmentRules.end(),
                                      [&](const ComposedSegmentRules& r) { return same(r.segment, segment.name); });
            if (found == c.segmentRules.end()) {
                c.segmentRules.push_back(ComposedSegmentRules{segment.name, {}, {}});
                found = c.segmentRules.end() - 1;
            }
            if (!found->flow.empty()) {
                continue;
            }
            std::vector<const FieldRow*> members;
            for (const FieldRow& row : c.fields) {
                if (same(row.segment, segment.name) && !tables::isHelperMember(row)) {
                    members.push_back(&row);
                }
            }
            // Marks each check once it has a place, so checks left without one can be reported
            // after the loop.
            std::vector<bool> placed(found->checks.size(), false);
            // Fields follow the order of the structure description. Children with no member row,
            // and helper members, get no step.
            for (const std::string& child : declaredChildren(definition_.structure, segment.name)) {
                const FieldRow* field = nullptr;
                for (const FieldRow* member : members) {
                    if (child == member->name) {
                        field = member;
                    }
                }
                if (field == nullptr) {
                    continue;
                }
                found->flow.push_back(fieldCheck(field->name));
                // After each field come the checks anchored on it (their after field, or else
                // their reference field) in the order of the check rows. Checks marked neverRun
                // are not placed.
                for (std::size_t i = 0; i < found->checks.size(); ++i) {
                    const RuleCheck& check = found->checks[i];
                    const char* anchor = check.after != nullptr ? check.after : check.refField;
                    if (check.neverRun || !same(anchor, field->name)) {
                        continue;
                    }
                    found->flow.push_back(check.chained ? chained(check.id) : kavrel::check(check.id));
                    placed[i] = true;
                }
            }
            // A check that can run but whose anchor field never appeared in the flow, for example
            // one anchored on a field missing from the structure, raises a fault.
            for (std::size_t i = 0; i < found->checks.size(); ++i) {
                if (!placed[i] && !found->checks[i].neverRun) {
                    definitionFault("Pr\374fung ohne Platz im Segmentablauf:", found->checks[i].id);
                }
            }
        }
    }

    // The definition's body steps, or a step for each segment of the body's
    // content list; each guarded by ALL50_<segment> where the rule set has
    // it, with the body checks placed before and after its loop in the
    // order of the rows.
    void composeBodyFlow()
    {
        // Explicit body steps win. Without them, and without body-flow code, there is one step per
        // child of the body element. The child names are kept in madeNames so that the char
        // pointers of the steps stay valid.
        ComposedRuleSet& c = *made_;
        std::vector<BodyStep> steps(definition_.bodyFlow.begin(), definition_.bodyFlow.end());
        if (steps.empty() && definition_.bodyFlowCode == nullptr) {
            for (const std::string& child : declaredChildren(definition_.structure, definition_.bodyName)) {
                c.madeNames.push_back(child);
                steps.push_back(bodyStep(c.madeNames.back().c_str()));
            }
        }
        for (const BodyStep& step : steps) {
            ComposedBodyStep composed{step.segment, {}, {}, {}, step.afterLoopGuard};
            const char* guard = step.guard;
            // Without an explicit guard, a body check with the id ALL50_<segment> becomes the
            // guard if the rule set has one; the segment "uvt_1" looks for "ALL50_uvt_1".
            if (guard == nullptr) {
                const std::string own = std::string("ALL50_") + step.segment;
                for (const RuleCheck& check : c.bodyChecks) {
                    if (own == check.id) {
                        guard = check.id;
                    }
                }
            }
            // The own guard comes first and nextGuard second; null ids are skipped, leaving zero
            // to two guards.
            for (const char* id : {guard, step.nextGuard}) {
                if (id != nullptr) {
                    composed.guards.push_back(id);
                }
            }
            // Before and after lists keep the order of the body check rows, and one check may
            // appear in both.
            for (const RuleCheck& check : c.bodyChecks) {
                if (same(check.beforeLoop, step.segment)) {
                    composed.before.push_back(check.id);
                }
                if (same(check.afterLoop, step.segment)) {
                    composed.after.push_back(check.id);
                }
            }
            c.bodyFlow.push_back(std::move(composed));
        }
    }

    const RuleSetDefinition& definition_;
    std::shared_ptr<ComposedRuleSet> made_;
};

}  // namespace

// Each call composes a fresh ComposedRuleSet; nothing is cached here.
std::shared_ptr<const ComposedRuleSet> composeRuleSet(const RuleSetDefinition& definition)
{
    return Composer(definition).compose();
}

// A declaration may span several pieces (KNEB writes bnd's in five), so the
// pieces are read as the one text the check module reads.
std::vector<std::string> declaredChildren(const tables::StructureDescription& structure,
                                          const char* element)
{
    // The pieces are joined without separators, so a declaration split across pieces reads as one.
    std::string text;
    for (int i = 0; i < structure.pieceCount; ++i) {
        text += structure.pieces[i];
    }
    // The trailing " (" keeps the element "uvt" from matching a declaration of "uvt_1". Only the
    // first matching declaration is read.
    const std::string opening = std::string("<!ELEMENT ") + element + " (";
    const std::size_t start = text.find(opening);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = text.find(')', start);
    std::vector<std::string> children;
    std::string name;
    // Commas and the closing parenthesis end a name; spaces and the markers ?, * and + are
    // dropped. For example, "(a, b*)" gives a and b.
    for (std::size_t p = start + opening.size(); p <= end && p < text.size(); ++p) {
        const char ch = text[p];
        if (ch == ',' || ch == ')') {
            if (!name.empty()) {
                children.push_back(name);
            }
            name.clear();
        } else if (ch != ' ' && ch != '?' && ch != '*' && ch != '+') {
            name += ch;
        }
    }
    return children;
}

}  // namespace kavrel
