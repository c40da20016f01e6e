// A small rule library for the check module's tests, built as libkavrel.so in
// its own directory. Message type TEST (root test_file, body test) with the
// segments unh, kop, dis, tab, pos, not, swh and swi; rules are triggered by
// the value of kop_1 so that a data file can ask for each kind of problem.
// Two more rule sets share the class: NODT (a structure description without
// DOCTYPE) and NOFN (no function "strukturbeschreibung").
#include <cstring>
#include <stdexcept>
#include <string>

#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/descriptor.h"
#include "pl/exception.h"
#include "pl/field.h"
#include "pl/plausi.h"
#include "pl/problem.h"
#include "pl/topic.h"
#include "pl/value.h"

namespace {

using namespace pl;

// Structure description that evaluateFunction returns to the TEST rule set for
// "strukturbeschreibung". Inside test, the segments must follow a fixed order: unh, then kop
// exactly once, then any number of dis, an optional tab, at least one pos, then optional not and
// swh, and any number of swi. The NODT rule set gets a single element declaration instead, with no
// DOCTYPE.
const char kStructure[] =
    "<!DOCTYPE test_file ["
    "<!ELEMENT test_file (unb, test)>"
    "<!ELEMENT unb (unb_1,unb_2?)>"
    "<!ELEMENT test (unh, kop, dis*, tab?, pos+, not?, swh?, swi*)>"
    "<!ELEMENT unh (unh_2,unh_3)>"
    "<!ELEMENT kop (kop_1,kop_2?,kop_3)>"
    "<!ELEMENT kop_1 (#PCDATA)>"
    "<!ELEMENT dis (dis_1?)>"
    "<!ELEMENT tab (tab_1?)>"
    "<!ELEMENT pos (pos_1,pos_2?)>"
    "<!ELEMENT not (not_1)>"
    "<!ELEMENT swh (swh_8)>"
    "<!ELEMENT swi (swi_1?)>"
    "]>";

// Builds the descriptor of a scalar field under parent, using the FieldType that the caller passes
// in. SegmentTopic uses it for every kop_n and pos_n field.
TypeDescriptor* fieldType(TypeDescriptor* parent, const char* name, const char* display, FieldType type)
{
    return new TypeDescriptor(parent, nullptr, name, display, type, nullptr, 0);
}

// Differs from fieldType only in the fixed FT_TOPIC type and its trailing arguments. Each result
// becomes the descriptor of a prototype that is handed to a TopicArray, which is how repeating
// segments such as kop, pos and test are declared.
TypeDescriptor* arrayType(TypeDescriptor* parent, const char* name, const char* display)
{
    return new TypeDescriptor(parent, nullptr, name, display, FT_TOPIC, nullptr, 1, 0);
}

// A segment with text fields only.
class SegmentTopic : public Topic {
public:
    // The fields depend only on the descriptor's topic name. kop gets three text fields, and pos
    // gets a text field and a decimal field. Any other name gives a segment with no fields.
    SegmentTopic(TypeDescriptor* type, FieldDescriptor* parent) : Topic(type, parent)
    {
        std::string name = type->getFieldNameTopic();
        if (name == "kop") {
            addField("kop_1", "Kopfangabe eins", FT_TEXT);
            addField("kop_2", "Kopfangabe zwei", FT_TEXT);
            addField("kop_3", "Kopfangabe drei", FT_TEXT);
        } else if (name == "pos") {
            addField("pos_1", "Position", FT_TEXT);
            addField("pos_2", "Faktor", FT_DECIMAL);
        }
    }
    // Reruns the constructor on the same descriptor and parent. The clone therefore gets newly
    // created fields rather than the values held by this instance.
    Topic* clone() override { return new SegmentTopic(getTypeDescriptor(), getParent()); }

private:
    void addField(const char* name, const char* display, FieldType type)
    {
        setField(name, new Field(fieldType(getTypeDescriptor(), name, display, type), this));
    }
};

class BodyTopic : public Topic {
public:
    // Only kop and pos are registered, each as an array of SegmentTopic. The other segments that
    // kStructure declares have no topic here, so field checks and getField can reach only kop_n
    // and pos_n.
    BodyTopic(TypeDescriptor* type, FieldDescriptor* parent) : Topic(type, parent)
    {
        for (const char* name : {"kop", "pos"}) {
            auto* prototype = new SegmentTopic(arrayType(type, name, name), this);
            setField(name, new TopicArray<SegmentTopic>(prototype));
        }
    }
    Topic* clone() override { return new BodyTopic(getTypeDescriptor(), getParent()); }
};

class RootTopic : public Topic {
public:
    explicit RootTopic(TypeDescriptor* type) : Topic(type, nullptr)
    {
        // The body prototype has no parent. The root registers test alone, so unb has no topic,
        // although performRules reads unb[0].unb_1 directly from the data record.
        auto* prototype = new BodyTopic(arrayType(nullptr, "test", "Testnachricht"), nullptr);
        setField("test", new TopicArray<BodyTopic>(prototype));
    }
    Topic* clone() override { return new RootTopic(getTypeDescriptor()); }
};

// Every problem is created as PT_ERROR, and only the weight varies: 9 for field checks and
// KRITISCH, 1 for the rest. The problem is returned so that callers can add an info type, a field
// type or a value space.
PlausiProblem* writeProblem(RuntimeContext* context, Long weight, const char* id, const char* message,
                            FieldDescriptor* field, const char* topic)
{
    PlausiProblem* problem = context->createProblem(PT_ERROR, weight);
    problem->setId(id);
    problem->setShortDescription(message);
    problem->setReferenceField(field);
    problem->setReferenceTopic(topic);
    return problem;
}

// The problem id is the field's hierarchy path followed by "#kop_1". The emptiness test runs
// first, so getString is never called on an empty field. An empty field gives a PIT_MISSING
// problem, "FEHLER" gives a problem without an info type, and any other value gives false with no
// problem.
Value* checkKop1(RuntimeContext* context, Field* field)
{
    DataRecord* record = context->getDataRecord();
    char path[kPathBufferSize];
    field->getHierarchyAsString(path);
    std::string id = std::string(path) + "#kop_1";
    if (record->isEmpty(field)) {
        PlausiProblem* problem =
            writeProblem(context, 9, id.c_str(), "KOP_1#2 Das Datenfeld muss gefüllt sein.", field, "Merkmalpruefung");
        problem->setInfoType(PIT_MISSING);
        return context->createBoolValue(true);
    }
    // performRules also reacts to FEHLER, writing TST10_kop_1 with weight 1. One data value can
    // therefore yield two problems with different ids.
    if (std::strcmp(record->getString(field), "FEHLER") == 0) {
        writeProblem(context, 9, id.c_str(), "KOP_1#2 Der Wert FEHLER ist nicht erlaubt.", field, "Merkmalpruefung");
        return context->createBoolValue(true);
    }
    return context->createBoolValue(false);
}

// Only the exact text "9" triggers the check, so "9.0" or " 9" pass. An empty field returns false
// without its string being read.
Value* checkPos2(RuntimeContext* context, Field* field)
{
    DataRecord* record = context->getDataRecord();
    if (!record->isEmpty(field) && std::strcmp(record->getString(field), "9") == 0) {
        char path[kPathBufferSize];
        field->getHierarchyAsString(path);
        std::string id = std::string(path) + "#pos_2";
        PlausiProblem* problem =
            writeProblem(context, 9, id.c_str(), "POS_2#2 Wert ausserhalb.", field, "Merkmalpruefung");
        problem->setInfoType(PIT_VALUE_SPACE);
        problem->setFieldType(FT_DECIMAL);
        // The value space is given as text. The problem carries the allowed bounds 0.5 and 1.5
        // together with FT_DECIMAL, so a report can show the range next to the field type.
        problem->setFieldValueSpace("0.5,1.5");
        return context->createBoolValue(true);
    }
    return context->createBoolValue(false);
}

class TestPlausi : public Plausi {
public:
    // name decides the behaviour of evaluateFunction. The field checks are registered by paths
    // without indexes, so they apply to every kop_1 and pos_2 rather than to one occurrence.
    explicit TestPlausi(const char* name) : name(name)
    {
        setRootTopic(new RootTopic(new TypeDescriptor(nullptr, nullptr, "__root_tb__", nullptr, FT_TOPIC, nullptr, 0)));
        setFieldCheckProc("test.kop.kop_1", checkKop1);
        setFieldCheckProc("test.pos.pos_2", checkPos2);
    }

    // The returned pointer stays valid only as long as this object lives.
    const char* getRuleSetName() override { return name.c_str(); }
    Real getRuntimeVersion() override { return 1.0; }
    const char* getBuildStamp() override { return "20221201_123456"; }

    Value* evaluateFunction(RuntimeContext* context, const char* function) override
    {
        // The null test comes first, so strcmp never sees a null pointer. Any other function name,
        // and every call made by the NOFN rule set, ends in EXCEPTION_UNKNOWN_PROCEDURE.
        if (function == nullptr || std::strcmp(function, "strukturbeschreibung") != 0 || name == "NOFN_22_2_01")
            throw PlausiException(EXCEPTION_UNKNOWN_PROCEDURE, function);
        if (name == "NODT_22_2_01")
            return context->createStringValue("<!ELEMENT test (unh)>");
        return context->createStringValue(kStructure);
    }

    void performRules(RuntimeContext* context, const char*) override
    {
        // Values are read by indexed path from the record. A missing kop_1 becomes an empty
        // string, which matches none of the trigger words below.
        auto* record = static_cast<SimpleDataRecord*>(context->getDataRecord());
        Value* kop1 = record->getValue("test[0].kop[0].kop_1");
        std::string value = kop1 != nullptr ? kop1->asString() : "";
        // The field is looked up before the branches and serves only as the reference field of the
        // problems written there.
        Field* field = getRootTopic()->getField(context, "test[0].kop[0].kop_1");
        if (value == "FEHLER") {
            writeProblem(context, 1, "test[0].kop[0].kop_1#TST10_kop_1",
                         "TST10_kop_1#2 Die Kopfangabe ist fehlerhaft.", field, "Kopfdaten");
        } else if (value == "KRITISCH") {
            writeProblem(context, 9, "test[0].kop[0].kop_1#KOP_1", "KOP_1#2#K Die Eingabe ist kritisch.", field,
                         "Kopfdaten");
        } else if (value == "OHNETEXT") {
            writeProblem(context, 1, "test[0].kop[0].kop_1#TST20_kop_1", nullptr, field, "Kopfdaten");
        } else if (value == "AUSNAHME") {
            throw PlausiException(EXCEPTION_INVALID_ARGUMENT, "Testausnahme im Regelwerk.");
        } else if (value == "SONST") {
            throw std::runtime_error("not a rule-set exception");
        }
        // Any text read from another file than the data file shows up here.
        for (const char* path : {"unb[0].unb_1", "test[0].kop[0].kop_1"}) {
            Value* stored = record->getValue(path);
            if (stored != nullptr && std::strstr(stored->asString(), "GEHEIM") != nullptr)
                writeProblem(context, 1, "#TST90", "TST90#2 Fremder Inhalt gelesen.", nullptr, "Nachricht");
        }
        // The "pos#" entry is read as an integer. With 4 pos segments TST50_pos is written; with 3
        // it is not.
        Value* count = record->getValue("test[0].pos#");
        if (count != nullptr && count->asInteger() > 3) {
            writeProblem(context, 1, "#TST50_pos", "TST50_pos#2 Das Segment pos darf höchstens 3 Mal vorkommen.",
                         nullptr, "Nachricht");
        }
    }

private:
    std::string name;
};

} // namespace

extern "C" {

// Each entry point has C linkage and default visibility, so a loader can find it by symbol name.
// The three differ only in the name that each new TestPlausi receives, and they share the suffix
// 22_2_01.
__attribute__((visibility("default"))) pl::Plausi* loadPlausiTEST_22_2_01() { return new TestPlausi("TEST_22_2_01"); }
__attribute__((visibility("default"))) pl::Plausi* loadPlausiNODT_22_2_01() { return new TestPlausi("NODT_22_2_01"); }
__attribute__((visibility("default"))) pl::Plausi* loadPlausiNOFN_22_2_01() { return new TestPlausi("NOFN_22_2_01"); }

// Each unload function deletes what the matching load function allocated.
__attribute__((visibility("default"))) void unloadPlausiTEST_22_2_01(pl::Plausi* plausi) { delete plausi; }
__attribute__((visibility("default"))) void unloadPlausiNODT_22_2_01(pl::Plausi* plausi) { delete plausi; }
__attribute__((visibility("default"))) void unloadPlausiNOFN_22_2_01(pl::Plausi* plausi) { delete plausi; }

// Only id 1 has a text. Any other id, a null buffer or a size of 0 or less returns 0 and leaves
// the buffer untouched. Otherwise the text is cut to size - 1 characters and terminated, and the
// copied length is returned: size 4 writes "22_" and returns 3, and size 1 writes only the
// terminator and returns 0, the same value as a failure.
__attribute__((visibility("default"))) int kavrelLoadString(unsigned id, char* buffer, int size)
{
    const char* text = id == 1 ? "22_2_01" : nullptr;
    if (text == nullptr || buffer == nullptr || size <= 0)
        return 0;
    int length = static_cast<int>(std::strlen(text));
    if (length > size - 1)
        length = size - 1;
    std::memcpy(buffer, text, static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

} // extern "C"
