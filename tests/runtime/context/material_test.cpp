/*
 * These tests exercise material access: a topic that carries a material name reads records from
 * the host's MaterialAccess. Catalogue is a fake host. It returns two fixed records and keeps the
 * number of values or filter conditions it was handed, so the tests can check how the runtime
 * packs its calls. MaterialRun bundles a record, a context with a debug logger, a "kat" topic and
 * the RuntimeContext the values are created in. The tests cover failures without usable access,
 * iterating the chosen fields, contains, MaterialValue copies and the Plausi registry of materials
 * by name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/exception.h"
#include "pl/material.h"
#include "pl/plausi.h"
#include "toytree.h"
#include "thrown_by.h"

using namespace pl;

namespace {


// A host with two records of the catalogue "kat".
class Catalogue : public MaterialAccess {
public:
    Catalogue() {
        first.setValue("kat.seg_1", "A");
        first.setValue("kat.seg_2", "1");
        second.setValue("kat.seg_1", "B");
        second.setValue("kat.seg_2", "2");
    }
    bool isMaterialAvailable(MaterialDescriptor*) override { return available; }
    // Always answers true. It only records how many values the runtime packed, one per chosen
    // field.
    bool containsRecord(MaterialDescriptor*, RecordFilter*, FieldSet*, ValueSet* values) override {
        asked = values->getNumOfValues();
        return true;
    }
    // Ignores the filter and hands out both records by pointer, so the Catalogue must outlive
    // every use of the material.
    void readRecords(DataRecordSet* out, MaterialDescriptor*, RecordFilter* filter, FieldSet*) override {
        conditions = filter->getNumOfConditions();
        out->addDataRecord(&first);
        out->addDataRecord(&second);
    }

    SimpleDataRecord first;
    SimpleDataRecord second;
    bool available = true;
    // -1 means the matching method was never called.
    Long asked = -1;
    Long conditions = -1;
};

struct MaterialRun {
    SimpleDataRecord record;
    PlausiContext plausi{&record};
    std::ostringstream log;
    Logger logger{&log, LOG_LEVEL_DEBUG};
    // Allocated with new and deleted in the destructor, the topic first, since it is built on this
    // descriptor.
    TypeDescriptor* type = new TypeDescriptor(nullptr, nullptr, "kat", nullptr, FT_TOPIC, nullptr, 0);
    toy::TB_seg* topic = new toy::TB_seg(type, nullptr);
    // Declared after plausi, which it points to, so it is constructed later and destroyed first.
    RuntimeContext context{&plausi, nullptr};

    MaterialRun() {
        plausi.setLogger(&logger);
        topic->setMaterialName("Katalog");
    }
    ~MaterialRun() {
        delete topic;
        delete type;
    }
};

} // namespace

TEST(Material, WithoutAccessEveryUseFailsWithTheMaterialName) {
    MaterialRun r;
    // As the calls here and below show, the numbers count filter conditions and then chosen
    // fields. This one has no condition and one field, seg_1.
    Value* material = r.context.createMaterial(r.topic, 0, 1, r.topic->seg_1);
    // No MaterialAccess is set yet, so every kind of use fails in the same way.
    for (const std::function<void()>& use : std::vector<std::function<void()>>{
             [&] { delete material->asRange(); },
             [&] { material->asString(); },
             [&] { material->contains(r.context.createStringValue("A")); },
         }) {
        PlausiException e = thrownBy(use);
        EXPECT_EQ(e.getType(), EXCEPTION_MATERIAL_NOT_ACCESSIBLE);
        EXPECT_STREQ(e.getMessage(), "Katalog");
    }
    // Access being present is not enough: a host that reports the material as unavailable fails
    // too.
    Catalogue unavailable;
    unavailable.available = false;
    r.plausi.setMaterialAccess(&unavailable);
    EXPECT_EQ(thrownBy([&] { material->asInteger(); }).getType(), EXCEPTION_MATERIAL_NOT_ACCESSIBLE);
}

TEST(Material, YieldsTheChosenFieldsOfEveryRecord) {
    MaterialRun r;
    Catalogue catalogue;
    r.plausi.setMaterialAccess(&catalogue);
    // One condition, seg_2 equal to 1, and two chosen fields.
    Value* material = r.context.createMaterial(r.topic, 1, 2, r.topic->seg_2, OT_EQ,
                                               r.context.createNumberValue(1), r.topic->seg_1,
                                               r.topic->seg_2);
    std::unique_ptr<ValueIterator> it(material->asRange());
    std::vector<std::string> texts;
    while (it->hasNext()) texts.push_back(it->next()->asString());
    // Values come record by record, in field order. The fake host does not apply the filter, so
    // both records appear.
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "1", "B", "2"}));
    EXPECT_EQ(catalogue.conditions, 1);
    EXPECT_NE(r.log.str().find("\nDEBUG: Material::asRange() => records = 2"), std::string::npos);
    // As a plain string, the material gives its first value.
    EXPECT_STREQ(material->asString(), "A");
    EXPECT_EQ(material->getOperatorLevel(), OPERATOR_LEVEL_RANGE);

    // A copy shares filter and field set; both die without a double release.
    Value* copy = r.context.createValue(material);
    EXPECT_STREQ(copy->asString(), "A");
}

TEST(Material, ContainsNeedsOneValuePerField) {
    MaterialRun r;
    Catalogue catalogue;
    r.plausi.setMaterialAccess(&catalogue);
    Value* material = r.context.createMaterial(r.topic, 0, 2, r.topic->seg_1, r.topic->seg_2);
    // Two chosen fields but one value, so the call is rejected before the host is asked.
    PlausiException e = thrownBy([&] { material->contains(r.context.createStringValue("A")); });
    EXPECT_EQ(e.getType(), EXCEPTION_INVALID_ARGUMENT);
    EXPECT_STREQ(e.getMessage(),
                 "Fehler beim Materialzugriff: Anzahl der Werte stimmt nicht mit der Anzahl der Felder überein.");

    // A two-value series matches the two fields, and the host receives both values.
    Value* pair = r.context.createRangeSeries(2, r.context.createStringValue("A"), r.context.createNumberValue(1));
    EXPECT_TRUE(material->contains(pair));
    EXPECT_EQ(catalogue.asked, 2);
}

TEST(MaterialValue, BehavesAsTheFieldInItsRecord) {
    MaterialRun r;
    Catalogue catalogue;
    // Reads seg_2 from the second record, which holds "2", and compares as a number in both
    // directions.
    Value* value = r.context.createMaterialValue(r.topic->seg_2, &catalogue.second);
    EXPECT_EQ(value->getOperatorLevel(), OPERATOR_LEVEL_NUMBER);
    EXPECT_EQ(value->asInteger(), 2);
    EXPECT_TRUE(value->eq(r.context.createNumberValue(2)));
    EXPECT_TRUE(r.context.createNumberValue(2)->eq(value));
    Value* copy = r.context.createValue(value);
    // Copying produces an ordinary value rather than a MaterialValue, yet it keeps the field's
    // content.
    EXPECT_EQ(dynamic_cast<MaterialValue*>(copy), nullptr);
    EXPECT_EQ(copy->asInteger(), 2);
}

TEST(Plausi, MaterialsAreRegisteredByName) {
    // The smallest Plausi subclass: it overrides the abstract members and registers one topic
    // under its material name.
    struct WithMaterial : Plausi {
        WithMaterial() {
            auto* topic = new toy::TB_seg(
                new TypeDescriptor(nullptr, nullptr, "kat", nullptr, FT_TOPIC, nullptr, 0), nullptr);
            topic->setMaterialName("Katalog");
            setMaterial("Katalog", topic);
            setMappingForMaterial("Katalog", new Mapping());
        }
        const char* getRuleSetName() override { return "M_1"; }
        Real getRuntimeVersion() override { return 1.0; }
        const char* getBuildStamp() override { return "20260101_000000"; }
        Value* evaluateFunction(RuntimeContext*, const char*) override { return nullptr; }
        void performRules(RuntimeContext*, const char*) override {}
    } plausi;
    ASSERT_NE(plausi.getMaterial("Katalog"), nullptr);
    EXPECT_STREQ(plausi.getMaterial("Katalog")->getMaterialName(), "Katalog");
    // An unknown material name yields null rather than an exception.
    EXPECT_EQ(plausi.getMaterial("Andere"), nullptr);
}
