// A toy rule library for the loader tests: one rule set "TOY_1_0" over the
// tree of toytree.h, exported the way the real rule library exports its rule
// sets, plus an entry that yields no object.
//
// Flows: "StandardAblauf" (or NULL) runs rule check TOY01_seg_1 on every seg
// element; "Ausnahme" throws out of nested sections; "Unbalanciert" enters a
// section it never leaves. Function "strukturbeschreibung" returns a text made
// in the run's root section.
#include <cstring>
#include <ostream>
#include <string>

#include "pl/context.h"
#include "pl/exception.h"
#include "pl/plausi.h"
#include "pl/range.h"
#include "toytree.h"

namespace {

// The text that the function "strukturbeschreibung" returns. The loader test compares it verbatim.
constexpr const char* kStructure = "<!DOCTYPE toy [<!ELEMENT toy (seg*)>]>";

// Creates an error problem with the id "hierarchy#id", for example "toy[0].seg[1].seg_1" plus
// "#TOY01_seg_1". A null reference gives just "#id". The problem then receives the currently open
// sections.
void writeProblem(pl::RuntimeContext* context, const char* id, pl::Field* reference,
                  pl::ProblemInfoType infoType) {
    pl::PlausiProblem* problem = context->createProblem(pl::PT_ERROR, 1);
    problem->setShortDescription("TOY01#2 Das Feld seg_1 fehlt.");
    problem->setInfoType(infoType);
    problem->setReferenceField(reference);
    std::string fullId = reference ? reference->getHierarchy() : "";
    fullId += "#";
    fullId += id;
    problem->setId(fullId.c_str());
    context->getLogger()->trace() << "FehlerID angeschrieben: " << problem->getId();
    context->setSectionInfosToProblem(problem);
}

// Field-check procedure of seg_1: reports a missing value.
pl::Value* checkSeg1(pl::RuntimeContext* context, pl::Field* field) {
    // The flag is set inside the section. The bool value is created only after the scope has
    // ended, so it does not end with that section.
    bool reported = false;
    {
        pl::SectionScope scope(context, "Merkmal seg_1", true);
        context->setCurrentField(field);
        pl::FeatureField reader(field);
        // An unset field reads as the invalid value, so equality with a fresh invalid value marks
        // it as missing.
        if (reader.get(context)->eq(context->createInvalidValue())) {
            writeProblem(context, "seg_1", field, pl::PIT_MISSING);
            reported = true;
        }
    }
    return context->createBoolValue(reported);
}

class Plausi_TOY_1_0 : public pl::Plausi {
public:
    Plausi_TOY_1_0() {
        setMapping(new pl::Mapping());
        pl::StringValue code("a");
        pl::StringValue listCode("L");
        pl::Classification entry(&code, "Alpha");
        auto* list = new pl::Classification(&listCode, nullptr);
        list->addClassification(&entry);
        // The list gets no value key, so a by-value lookup of "#L" misses.
        registerClassification(list, "#L", nullptr);
        registerClassification(new pl::Classification(&code, "Alpha"), "#L.'a'", "#L.'Alpha'");
        // Keyed by the path without indices. A field check on "toy[0].seg[0].seg_1" reaches this
        // procedure.
        setFieldCheckProc("toy.seg.seg_1", checkSeg1);
        root_ = toy::makeRoot();
        setRootTopic(root_);
    }

    const char* getRuleSetName() override { return "TOY_1_0"; }
    pl::Real getRuntimeVersion() override { return 1.0; }
    const char* getBuildStamp() override { return "20260101_000000"; }

    pl::Value* evaluateFunction(pl::RuntimeContext* context, const char* name) override {
        // A null name is rejected before strcmp, which must not be handed null.
        if (!name) throw pl::PlausiException(pl::EXCEPTION_INVALID_ARGUMENT, "Kein Funktionsname angegeben.");
        if (std::strcmp(name, "strukturbeschreibung") != 0) {
            throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_PROCEDURE, name);
        }
        {
            pl::SectionScope scope(context, "Funktion strukturbeschreibung");
            // Created inside the section and released with it. Only the value returned below
            // outlives the call.
            context->createStringValue("Zwischenwert");
        }
        return context->createStringValue(kStructure);
    }

    void performRules(pl::RuntimeContext* context, const char* flow) override {
        // A null flow runs the standard flow.
        if (!flow || std::strcmp(flow, "StandardAblauf") == 0) {
            standardFlow(context);
        } else if (std::strcmp(flow, "Ausnahme") == 0) {
            pl::SectionScope outer(context, "Ablauf Ausnahme");
            pl::SectionScope inner(context, "Prüfung TOY99", true);
            context->createStringValue("stirbt mit dem Abschnitt");
            // Leaving by throw unwinds both scopes, inner first, so the log closes both sections.
            throw pl::PlausiException(pl::EXCEPTION_CONVERSION, "Kaputt.");
        } else if (std::strcmp(flow, "Unbalanciert") == 0) {
            // Opened but never closed here. The run closes it when perform ends.
            context->startNewSection("Ablauf Unbalanciert", false);
            context->createStringValue("stirbt mit dem Lauf");
        } else {
            // Any other name, including one with a trailing space, is an unknown procedure.
            throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_PROCEDURE, flow);
        }
    }

private:
    void standardFlow(pl::RuntimeContext* context) {
        pl::SectionScope scope(context, "Ablauf StandardAblauf");
        // Sizes are read again on every iteration, from the record through the context.
        for (pl::Long i = 0; i < root_->toy->getSize(context, 0); ++i) {
            toy::TB_toy* body = root_->toy->getElement(context, 1, i);
            for (pl::Long j = 0; j < body->seg->getSize(context, 0); ++j) {
                checkSegment(context, body->seg->getElement(context, 1, j));
            }
        }
    }

    // Rule check TOY01_seg_1.
    void checkSegment(pl::RuntimeContext* context, toy::TB_seg* segment) {
        // One scope per seg element gives one enter and leave pair per element in the log.
        pl::SectionScope scope(context, "Prüfung TOY01_seg_1", true);
        context->setCurrentField(segment->seg_1);
        if (segment->seg_1->get(context)->eq(context->createInvalidValue())) {
            writeProblem(context, "TOY01_seg_1", segment->seg_1, pl::PIT_RULE);
        }
    }

    // Set once in the constructor and handed to setRootTopic. Nothing in this class deletes it.
    toy::TB_toy_file* root_;
};

} // namespace

extern "C" {

// The exported name is "loadPlausi" followed by the rule set name. The loader looks it up under
// that name.
pl::Plausi* loadPlausiTOY_1_0() { return new Plausi_TOY_1_0(); }

// Deletes through the base pointer. LEER_1_0 has no counterpart to this entry, which the loader
// test relies on.
void unloadPlausiTOY_1_0(pl::Plausi* plausi) { delete plausi; }

// A broken entry: binds nothing.
pl::Plausi* loadPlausiLEER_1_0() { return nullptr; }

// For id 1 only, copies "1_0", truncated to bufferSize - 1 characters and always terminated, and
// returns the number copied. For example, bufferSize 3 gives "1_" and returns 2. Any other id, a
// null buffer or a size of zero or less returns 0 without writing.
int kavrelLoadString(unsigned int id, char* buffer, int bufferSize) {
    if (id != 1 || !buffer || bufferSize <= 0) return 0;
    const char* version = "1_0";
    int n = 0;
    while (version[n] && n < bufferSize - 1) {
        buffer[n] = version[n];
        ++n;
    }
    buffer[n] = '\0';
    return n;
}

} // extern "C"
