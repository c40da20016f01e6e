/*
 * Builds the TOYX test rule set from plain rows. rows() fills a Rows with the toy segment's
 * fields, its value list, problem catalogue, checks, DTD-like structure and body order; Definition
 * keeps its own copy of those rows and points every view of its RuleSetDefinition into that copy,
 * placing the shared unb, unh and swh parts before any extra parts and its own part last, with one
 * override part. definition() builds the standard definition once, and cleanValues() with
 * cleanCounts() give a record on which the standard set reports nothing.
 */
#include "toy.h"

#include "common/segments.h"
#include "common/shapes.h"

namespace toy {

using namespace kavrel::tables;
using kavrel::CheckScope;
namespace common = kavrel::common;
namespace shapes = kavrel::shapes;

namespace {

// Each entry pairs a code with its text; toy_2 holds the code, and kGreen names an entry by its
// text.
const ValueListEntry kColours[] = {{"r", "rot"}, {"g", "grün"}};
// A value key of the form "#LIST.'text'"; it is also listed in valueKeys, and a key that does not
// match an entry of the list stops the rule set from loading.
constexpr const char* kGreen = "#FARBE.'grün'";

// Green toys need a date.
bool TOY15_toy_2(CheckScope& s)
{
    // Reports when toy_2 is the green entry and toy_3 is empty; on the clean record toy_2 is "g"
    // but toy_3 is set, so nothing is reported.
    return s.eq(s.value("toy_2"), s.classificationByValue(kGreen)) && s.empty(s.value("toy_3"));
}

}  // namespace

Rows rows()
{
    Rows r;
    r.segments = {segment("toy")};
    // toy_1 is required with at most five characters, toy_2 is coded on #FARBE with length 1, and
    // toy_5 must lie between 0 and 100; the helper member is needed by the IK chain on toy_4,
    // whose check ALL26_toy_4 cannot load without it.
    r.fields = {
        textField("toy", "toy_1", "Name", 5).required(),
        codedField("toy", "toy_2", "Farbe", 1, "#FARBE"),
        dateField("toy", "toy_3", "Datum"),
        textField("toy", "toy_4", "IK-Nummer", 9),
        decimalField("toy", "toy_5", "Betrag").range(0, 100),
        helperMember("toy", kIkNummerHelper),
    };
    r.valueLists = {valueList("FARBE", kColours)};
    // Rule problems give id, weight, reference topic and catalogue text; the field problems take
    // type, length and mask from their field row, and toy_2's problem also carries the value space
    // "r, g" and another display name.
    r.problems = {
        ruleProblem("ALL50_toyx", 1, kRootTopic, "ALL50#2 Das Segment toyx muss genau ein Mal vorkommen."),
        ruleProblem("ALL50_toy", 1, kBodyTopic, "ALL50#2 Das Segment toy muss mindestens ein Mal vorkommen."),
        ruleProblem("ALL01_toy_3", 9, "toy", "ALL01#2 Das Datenfeld muss gefüllt sein."),
        ruleProblem("ALL03_toy_4", 1, "toy", "ALL03#2 Die Eingabe muß eine Zahl sein."),
        ruleProblem("ALL15_toy_4", 1, "toy", "ALL15#2 Muss aus 9 Ziffern bestehen."),
        ruleProblem("ALL26_toy_4", 1, "toy", "ALL26#2 Die IK-Nummer muss eine gültige IK-Nummer sein."),
        ruleProblem("TOY15_toy_2", 3, "toy", "TOY15#2 Grün braucht ein Datum."),
        fieldProblem("toy_1", "TOY_1#2 Die Eingabe darf höchstens 5 Zeichen enthalten."),
        fieldProblem("toy_2", "TOY_2#2 Ungültige Farbe.", "r, g").displayedAs("Farbe des Spielzeugs"),
        fieldProblem("toy_3", "TOY_3#2 Die Eingabe muß ein Datum sein."),
        fieldProblem("toy_4", "TOY_4#2 Die Eingabe muß aus 9 Zeichen bestehen."),
        fieldProblem("toy_5", "TOY_5#2 Der Betrag liegt zwischen 0 und 100.", "0 - 100"),
    };
    // toyFlow stays empty, so the toy flow is derived; runAfter places TOY15_toy_2 after toy_5
    // although its main field is toy_2, and ikNumberChain yields ALL03_toy_4 with ALL15_toy_4 and
    // ALL26_toy_4 chained behind it.
    r.toyChecks = {
        kavrel::mainFieldCheck("TOY15_toy_2", "toy_2", TOY15_toy_2).runAfter("toy_5"),
        kavrel::mainFieldCheck("ALL01_toy_3", "toy_3", shapes::fieldEmpty),
        kavrel::ikNumberChain("toy_4"),
    };
    // ALL50_toy reports when the body has fewer than one toy; ALL50_toyx at the root reports
    // unless there is exactly one toyx.
    r.bodyChecks = {kavrel::currentFieldCheck("ALL50_toy", shapes::countBelow, "toy", 1)};
    r.rootChecks = {kavrel::currentFieldCheck("ALL50_toyx", shapes::countNotExactly, "toyx", 1)};
    r.valueKeys = {kGreen};
    // The element order here sets the derived field order of each segment; tests replace entry 3,
    // the toyx line, and insert declarations before the closing "]>", so those positions matter.
    r.structure = {
        "<!DOCTYPE toyx_file [",
        "<!ELEMENT toyx_file (unb, toyx)>",
        common::kUnbDeclaration,
        "<!ELEMENT toyx (unh, toy+, swh)>",
        common::kUnhDeclaration,
        "<!ELEMENT toy (toy_1,toy_2?,toy_3?,toy_4?,toy_5?)>",
        common::kSwhDeclaration,
        "]>",
    };
    // Every segment of the body must have a step here, in the order unh, toy, swh; dropping one
    // stops loading.
    r.bodyFlow = {kavrel::bodyStep("unh"), kavrel::bodyStep("toy"), kavrel::bodyStep("swh")};
    return r;
}

namespace {

template <class T>
kavrel::Rows<T> view(const std::vector<T>& rows)
{
    // The view holds the vector's data pointer and size without copying, so it stays valid only
    // while that vector is neither resized nor destroyed.
    return kavrel::Rows<T>(rows.data(), static_cast<int>(rows.size()));
}

}  // namespace

// rows_ is initialised first, and every view below is taken from rows_ rather than from the
// argument.
Definition::Definition(const Rows& rows) : rows_(rows)
{
    // With an empty toyFlow the toy's flow is derived from the structure and the checks'
    // placement.
    toyRules_ = kavrel::explicitFlow("toy", view(rows_.toyFlow), view(rows_.toyChecks));
    // The toy's segment rules are a one-element view over the member toyRules_, so they live as
    // long as the Definition.
    own_ = kavrel::RuleSetPart{view(rows_.segments), view(rows_.fields), view(rows_.valueLists),
                               view(rows_.problems),  kavrel::Rows<kavrel::SegmentRules>(&toyRules_, 1),
                               view(rows_.bodyChecks), view(rows_.rootChecks), view(rows_.valueKeys)};
    // Every override view is empty unless a test filled the matching override rows.
    overrides_ = kavrel::RuleSetPart{}
                     .withFields(view(rows_.overrideFields))
                     .withProblems(view(rows_.overrideProblems))
                     .withSegmentRules(view(rows_.overrideRules))
                     .withBodyChecks(view(rows_.overrideBodyChecks));
    // Shared parts first, then any extra parts a test added, then the toy's own part.
    parts_ = {&common::kUnb, &common::kUnh, &common::kSwh};
    parts_.insert(parts_.end(), rows_.extraParts.begin(), rows_.extraParts.end());
    parts_.push_back(&own_);
    overrideParts_ = {&overrides_};
    // The structure view is built by hand from the vector of const char*; all other members are
    // views into rows_.
    definition_ = kavrel::RuleSetDefinition{"TOYX",
                                            "TOYX_22_2_01",
                                            "toyx",
                                            "20240101_000000",
                                            view(parts_),
                                            view(overrideParts_),
                                            view(rows_.omitted),
                                            {rows_.structure.data(), static_cast<int>(rows_.structure.size())},
                                            view(rows_.bodyFlow)};
}

const kavrel::RuleSetDefinition& definition()
{
    // A function-local static, built on the first call and then shared by every caller.
    static const Definition made(rows());
    return made.get();
}

std::vector<std::pair<std::string, std::string>> cleanValues()
{
    // Each toy field passes its checks: toy_2 "g" comes with a date in toy_3, toy_4 is a
    // nine-digit number the IK chain accepts, and toy_5 "12,50" uses a decimal comma within 0 to
    // 100.
    return {
        {"unb[0].unb_2", "123456780"},     {"unb[0].unb_3", "987654321"},
        {"unb[0].unb_4", "15.03.2022"},    {"unb[0].unb_5", "10:30"},
        {"unb[0].unb_6", "0000001"},       {"unb[0].unb_9", "01"},
        {"toyx[0].unh[0].unh_2", "VERB:22:2:01:UV"},
        {"toyx[0].unh[0].unh_3", "120390001"},
        {"toyx[0].toy[0].toy_1", "Ball"},  {"toyx[0].toy[0].toy_2", "g"},
        {"toyx[0].toy[0].toy_3", "01.03.2022"}, {"toyx[0].toy[0].toy_4", "123456780"},
        {"toyx[0].toy[0].toy_5", "12,50"},
        {"toyx[0].swh[0].swh_4", "Toy GmbH"}, {"toyx[0].swh[0].swh_5", "Toy"},
        {"toyx[0].swh[0].swh_6", "1"},     {"toyx[0].swh[0].swh_7", "22_2_01"},
        {"toyx[0].swh[0].swh_8", "0"},
    };
}

std::vector<std::pair<std::string, int>> cleanCounts()
{
    // One of each segment, which also meets ALL50_toy and ALL50_toyx.
    return {{"unb", 1}, {"toyx", 1}, {"toyx[0].unh", 1}, {"toyx[0].toy", 1}, {"toyx[0].swh", 1}};
}

}  // namespace toy
