// The derived data the runtime keeps to save work on every field read: the
// instance-path hash of a descriptor, the record's key table, the element
// cache of arrays, reused sections and the free blocks of small objects. Each
// must give what computing afresh gives, also after the data it derives from
// changed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "pl/array.h"
#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/exception.h"
#include "pl/descriptor.h"
#include "pl/field.h"
#include "pl/util.h"
#include "pl/value.h"

using namespace pl;

namespace {

Long hashOfPath(const FieldDescriptor& field) { return Util::getHashCode(field.getHierarchy().c_str()); }

struct Tree {
    TypeDescriptor abrzType{nullptr, nullptr, "abrz", "abrz", FT_TOPIC, nullptr, 1, 0};
    TypeDescriptor relType{&abrzType, nullptr, "rel", "rel", FT_TOPIC, nullptr, 1, 0};
    TypeDescriptor fieldType{&relType, nullptr, "rel_1", "Datum", FT_TEXT, nullptr, 0};
    FieldDescriptor abrz{&abrzType, nullptr};
    FieldDescriptor rel{&relType, &abrz};
    Field field{&fieldType, &rel};
};

} // namespace

TEST(PathHash, EqualsTheHashOfThePathText) {
    Tree tree;
    EXPECT_EQ(hashOfPath(tree.field), tree.field.getHierarchyHashCode());
    const Long indices[] = {0, -1};
    tree.abrz.setIndices(indices);
    const Long rel[] = {1234567, -1};
    tree.rel.setIndices(rel);
    EXPECT_EQ("abrz[0].rel[1234567].rel_1", tree.field.getHierarchy());
    EXPECT_EQ(hashOfPath(tree.field), tree.field.getHierarchyHashCode());
}

// The hash is asked first, then an ancestor's indices change: the field's
// hash follows, though the field itself did not change.
TEST(PathHash, FollowsNewIndicesOfTheFieldAndOfItsAncestors) {
    Tree tree;
    const Long zero[] = {0, -1};
    tree.abrz.setIndices(zero);
    tree.rel.setIndices(zero);
    const Long before = tree.field.getHierarchyHashCode();
    EXPECT_EQ(hashOfPath(tree.field), before);

    const Long seven[] = {7, -1};
    tree.rel.setIndices(seven);
    EXPECT_NE(before, tree.field.getHierarchyHashCode());
    EXPECT_EQ(hashOfPath(tree.field), tree.field.getHierarchyHashCode());

    const Long twoDims[] = {2, 31, -1};
    tree.abrz.setIndices(twoDims);
    EXPECT_EQ("abrz[2][31].rel[7].rel_1", tree.field.getHierarchy());
    EXPECT_EQ(hashOfPath(tree.field), tree.field.getHierarchyHashCode());

    tree.rel.setIndices(nullptr);
    EXPECT_EQ(hashOfPath(tree.field), tree.field.getHierarchyHashCode());
    const Long field[] = {3, -1};
    tree.field.setIndices(field);
    EXPECT_EQ(hashOfPath(tree.field), tree.field.getHierarchyHashCode());
}

// A value stored through the check module's path text is found by the
// descriptor after its indices changed, and the count key too.
TEST(PathHash, RecordFindsValuesStoredByPathText) {
    Tree tree;
    SimpleDataRecord record;
    record.setValue("abrz[0].rel[0].rel_1", "erster");
    record.setValue("abrz[0].rel[12].rel_1", "dreizehnter");
    record.setSize("abrz[0].rel", 13);
    const Long zero[] = {0, -1};
    tree.abrz.setIndices(zero);
    tree.rel.setIndices(zero);
    ASSERT_STREQ("erster", record.getString(&tree.field));
    const Long twelve[] = {12, -1};
    tree.rel.setIndices(twelve);
    ASSERT_STREQ("dreizehnter", record.getString(&tree.field));
    EXPECT_STREQ("dreizehnter", record.findString(&tree.field));
    const Long one[] = {1, -1};
    tree.rel.setIndices(one);
    EXPECT_TRUE(record.isEmpty(&tree.field));
    EXPECT_EQ(nullptr, record.findString(&tree.field));
    // The array's own descriptor has no indices: its count key is the path
    // of the array and "#".
    tree.rel.setIndices(nullptr);
    EXPECT_EQ(13, record.getSize(&tree.rel, nullptr));
}

// Many keys stored, replaced and removed in a mixed order: the record answers
// as a plain map of the same operations does, also across the table's growth
// and the moves that removing makes.
TEST(RecordTable, AgreesWithAMapThroughStoringAndRemoving) {
    SimpleDataRecord record;
    TypeDescriptor type{nullptr, nullptr, "f", "f", FT_TEXT, nullptr, 1, 0};
    FieldDescriptor field{&type, nullptr};
    std::map<Long, std::string> expected;
    std::mt19937 random(20221);
    for (int step = 0; step < 20000; ++step) {
        const Long index = static_cast<Long>(random() % 3000);
        const Long indices[] = {index, -1};
        field.setIndices(indices);
        const std::string path = field.getHierarchy();
        if (random() % 4 == 0) {
            record.setEmpty(&field);
            expected.erase(Util::getHashCode(path.c_str()));
        } else {
            const std::string text = "v" + std::to_string(step);
            record.setValue(path.c_str(), text.c_str());
            expected[Util::getHashCode(path.c_str())] = text;
        }
    }
    for (Long index = 0; index < 3000; ++index) {
        const Long indices[] = {index, -1};
        field.setIndices(indices);
        const std::string path = field.getHierarchy();
        auto it = expected.find(Util::getHashCode(path.c_str()));
        Value* stored = record.getValue(path.c_str());
        if (it == expected.end()) {
            EXPECT_EQ(nullptr, stored) << path;
            EXPECT_TRUE(record.isEmpty(&field)) << path;
        } else {
            ASSERT_NE(nullptr, stored) << path;
            EXPECT_EQ(it->second, stored->asString()) << path;
            EXPECT_EQ(it->second, record.getString(&field)) << path;
        }
    }
}

// The check module's texts and counts wait in the record's list until the
// next look-up takes them into the table. Stored in bursts between reads, in
// orders that the look-ups' shortcuts follow (field after field, one field
// of every element) and in random ones, with the same key stored twice in a
// burst, counts set again and again, numbers made values and removals: each
// read answers as a plain map of the same operations does.
TEST(RecordTable, StoredInBurstsBetweenReadsAgreesWithAMap) {
    SimpleDataRecord record;
    std::map<Long, std::string> expected;
    auto store = [&](const std::string& path, const std::string& text) {
        expected[Util::getHashCode(path.c_str())] = text;
    };
    auto read = [&](const std::string& path) {
        const auto it = expected.find(Util::getHashCode(path.c_str()));
        Value* stored = record.getValue(path.c_str());
        if (it == expected.end()) {
            EXPECT_EQ(nullptr, stored) << path;
        } else {
            ASSERT_NE(nullptr, stored) << path;
            EXPECT_EQ(it->second, stored->asString()) << path;
        }
    };
    std::mt19937 random(4711);
    const int kElements = 40000;
    const char* const kFields[] = {"rel_1", "rel_2", "rel_3", "rel_5"};
    auto pathOf = [](int element, const char* field) {
        return "abrz[0].rel[" + std::to_string(element) + "]." + field;
    };
    TypeDescriptor type{nullptr, nullptr, "f", "f", FT_TEXT, nullptr, 1, 0};
    FieldDescriptor field{&type, nullptr};

    for (int burst = 0; burst < 4; ++burst) {
        for (int element = 0; element < kElements; ++element) {
            for (const char* name : kFields) {
                if (random() % 3 == 0) continue;
                const std::string text = std::to_string(burst) + "/" + std::to_string(random() % 1000);
                record.setValue(pathOf(element, name).c_str(), text.c_str());
                store(pathOf(element, name), text);
            }
            if (element % 7 == 0) {
                record.setValue(pathOf(element, "rel_1").c_str(), "zweimal");
                store(pathOf(element, "rel_1"), "zweimal");
            }
            record.setSize("abrz[0].rel", element + 1);
            store("abrz[0].rel#", std::to_string(element + 1));
        }
        if (burst % 2 == 1) {
            for (int element = 0; element < kElements; element += 13) {
                record.setValue(pathOf(element, "rel_2").c_str(), static_cast<Integer>(element));
                store(pathOf(element, "rel_2"), std::to_string(element));
            }
        }
        read("abrz[0].rel#");
        for (int element = 0; element < kElements; ++element)
            for (const char* name : kFields) read(pathOf(element, name));
        for (const char* name : kFields)
            for (int element = 0; element < kElements; ++element) read(pathOf(element, name));
        for (int step = 0; step < 20000; ++step) {
            const Long indices[] = {static_cast<Long>(random() % 5000), -1};
            field.setIndices(indices);
            const std::string path = field.getHierarchy();
            switch (random() % 4) {
            case 0:
                record.setEmpty(&field);
                expected.erase(Util::getHashCode(path.c_str()));
                break;
            case 1:
                record.setValue(path.c_str(), "neu");
                store(path, "neu");
                break;
            default:
                EXPECT_EQ(expected.count(Util::getHashCode(path.c_str())) == 0, record.isEmpty(&field)) << path;
                read(path);
            }
            read(pathOf(static_cast<int>(random() % kElements), kFields[random() % 4]));
        }
    }
}

// Keys with the same name hash are the same key, whatever their text.
TEST(RecordTable, EqualHashesAreTheSameKey) {
    SimpleDataRecord record;
    // "Aa" and "BB" have the same name hash.
    ASSERT_EQ(Util::getHashCode("Aa"), Util::getHashCode("BB"));
    record.setValue("Aa", "erster");
    record.setValue("BB", "zweiter");
    ASSERT_NE(nullptr, record.getValue("Aa"));
    EXPECT_STREQ("zweiter", record.getValue("Aa")->asString());
}

// Storing by the hash of a path is storing by the path text: the same key
// for texts and for counts, and a replaced value is the newer one.
TEST(RecordTable, PathHashKeysAreThePathTextKeys) {
    SimpleDataRecord record;
    record.setValueForPathHash(Util::getHashCode("abrz[0].rel[3].rel_1"), "vierter");
    record.setSizeForPathHash(Util::getHashCode("abrz[0].rel"), 4);
    ASSERT_NE(nullptr, record.getValue("abrz[0].rel[3].rel_1"));
    EXPECT_STREQ("vierter", record.getValue("abrz[0].rel[3].rel_1")->asString());
    ASSERT_NE(nullptr, record.getValue("abrz[0].rel#"));
    EXPECT_EQ(4, record.getValue("abrz[0].rel#")->asInteger());
    record.setValue("abrz[0].rel[3].rel_1", "neu");
    record.setValueForPathHash(Util::getHashCode("abrz[0].rel[3].rel_1"), "neuer");
    EXPECT_STREQ("neuer", record.getValue("abrz[0].rel[3].rel_1")->asString());
}

// The check module's texts and counts are kept compactly; every reading
// still answers as the StringValue or NumberValue they stand for, a long
// text included, and a removed text is gone.
TEST(RecordTable, CompactTextsAndCountsReadLikeTheirValues) {
    SimpleDataRecord record;
    TypeDescriptor type{nullptr, nullptr, "f", "f", FT_TEXT, nullptr, 0};
    Field field{&type, nullptr};
    const std::string longText(100000, 'x');
    record.setValue("f", longText.c_str());
    record.setValue("g", "vor");
    EXPECT_EQ(longText, record.getString(&field));
    record.setValue("f", "42");
    EXPECT_EQ(42, record.getInteger(&field));
    EXPECT_DOUBLE_EQ(42.0, record.getReal(&field));
    EXPECT_STREQ("42", record.findString(&field));
    EXPECT_STREQ("vor", record.getValue("g")->asString());
    record.setSize("h", 7);
    ASSERT_NE(nullptr, record.getValue("h#"));
    EXPECT_STREQ("7", record.getValue("h#")->asString());
    record.setEmpty(&field);
    EXPECT_TRUE(record.isEmpty(&field));
    EXPECT_EQ(nullptr, record.findString(&field));
    EXPECT_THROW(record.getString(&field), PlausiException);
}

// Elements are made once per index list and found again, for small dense
// keys and for keys outside that range alike.
TEST(ElementCache, HandsOutTheSameElementForTheSameIndices) {
    TypeDescriptor type{nullptr, nullptr, "f", "f", FT_TEXT, nullptr, 1, 0};
    FieldArray array{&type, nullptr};
    SimpleDataRecord record;
    PlausiContext plausi(&record);
    RuntimeContext context(&plausi, nullptr);
    std::vector<Field*> first;
    for (Long index : {0, 1, 5, 65535, 65536, 2000000000}) {
        const Long indices[] = {index, -1};
        first.push_back(array.getElement(&context, indices));
        EXPECT_EQ(indices[0], first.back()->getIndices()[0]);
    }
    int i = 0;
    for (Long index : {0, 1, 5, 65535, 65536, 2000000000}) {
        const Long indices[] = {index, -1};
        EXPECT_EQ(first[static_cast<std::size_t>(i++)], array.getElement(&context, indices));
    }
}

// A section entered after another was left starts empty: no accessed field
// and no check-procedure state carried over.
TEST(SectionReuse, AReusedSectionStartsEmpty) {
    SimpleDataRecord record;
    PlausiContext plausi(&record);
    RuntimeContext context(&plausi, nullptr);
    TypeDescriptor type{nullptr, nullptr, "f", "f", FT_TEXT, nullptr, 0};
    Field field{&type, nullptr};

    context.startNewSection("Pruefung A", true);
    field.get(&context);
    ASSERT_EQ(1, context.getCurrentSection()->getNumOfAccessedFields());
    context.createStringValue("bleibt nicht");
    context.leaveCurrentSection();

    context.startNewSection("Funktion B", false);
    PlausiSection* reused = context.getCurrentSection();
    EXPECT_STREQ("Funktion B", reused->getName());
    EXPECT_FALSE(reused->isCheckProc());
    EXPECT_EQ(0, reused->getNumOfAccessedFields());
    field.get(&context);
    // Not below a check procedure: the read is noted here.
    EXPECT_EQ(1, reused->getNumOfAccessedFields());
    context.leaveCurrentSection();
}

// A section keeps each field it read once, in the order of first reading,
// also past the length up to which it scans its list; a section reused after
// a long list starts without any of it.
TEST(SectionReuse, EachFieldIsKeptOnceInTheOrderOfFirstReading) {
    SimpleDataRecord record;
    PlausiContext plausi(&record);
    RuntimeContext context(&plausi, nullptr);
    TypeDescriptor type{nullptr, nullptr, "f", "f", FT_TEXT, nullptr, 0};
    std::vector<std::unique_ptr<Field>> fields;
    for (int i = 0; i < 40; ++i) fields.push_back(std::make_unique<Field>(&type, nullptr));

    for (int round = 0; round < 2; ++round) {
        context.startNewSection("Pruefung", true);
        PlausiSection* section = context.getCurrentSection();
        // Every field, then every second one again, then all once more backwards.
        for (auto& field : fields) field->get(&context);
        for (std::size_t i = 0; i < fields.size(); i += 2) fields[i]->get(&context);
        for (auto it = fields.rbegin(); it != fields.rend(); ++it) (*it)->get(&context);
        ASSERT_EQ(40, section->getNumOfAccessedFields()) << "round " << round;
        for (int i = 0; i < 40; ++i) EXPECT_EQ(fields[static_cast<std::size_t>(i)].get(), section->getAccessedField(i));
        context.leaveCurrentSection();
    }
}

// A loop pass lets go of the values it made: those made before stay and
// keep their contents, the section's count stays flat over the passes, and
// the reads the passes made are still noted for a problem.
TEST(SectionReuse, ReleasingFromAMarkKeepsWhatCameBefore) {
    SimpleDataRecord record;
    record.setValue("f", "gelesen");
    PlausiContext plausi(&record);
    RuntimeContext context(&plausi, nullptr);
    TypeDescriptor type{nullptr, nullptr, "f", "f", FT_TEXT, nullptr, 0};
    Field field{&type, nullptr};

    context.startNewSection("Funktion Schleife", false);
    PlausiSection* section = context.getCurrentSection();
    Value* before = context.createStringValue("vorher");
    const std::size_t mark = section->getNumOfLocalObjects();
    for (int pass = 0; pass < 1000; ++pass) {
        EXPECT_STREQ("gelesen", field.get(&context)->asString());
        context.createNumberValue(static_cast<Real>(pass));
        section->releaseLocalObjectsFrom(mark);
        ASSERT_EQ(mark, section->getNumOfLocalObjects());
    }
    EXPECT_STREQ("vorher", before->asString());
    EXPECT_EQ(1, section->getNumOfAccessedFields());
    section->releaseLocalObjectsFrom(mark + 5);
    EXPECT_EQ(mark, section->getNumOfLocalObjects());
    context.leaveCurrentSection();
}

// Reads in a function called from a check are noted in the outermost check
// procedure, however deep the calls go.
TEST(SectionReuse, ReadsBelowACheckGoToTheOutermostCheck) {
    SimpleDataRecord record;
    PlausiContext plausi(&record);
    RuntimeContext context(&plausi, nullptr);
    TypeDescriptor type{nullptr, nullptr, "f", "f", FT_TEXT, nullptr, 0};
    Field field{&type, nullptr};

    context.startNewSection("Ablauf", false);
    context.startNewSection("Pruefung aussen", true);
    PlausiSection* outer = context.getCurrentSection();
    context.startNewSection("Funktion", false);
    context.startNewSection("Pruefung innen", true);
    PlausiSection* inner = context.getCurrentSection();
    EXPECT_TRUE(inner->isCalledFromCheckProc());
    field.get(&context);
    EXPECT_EQ(0, inner->getNumOfAccessedFields());
    EXPECT_EQ(1, outer->getNumOfAccessedFields());
    context.leaveCurrentSection();
    context.leaveCurrentSection();
    context.leaveCurrentSection();
    context.leaveCurrentSection();
}

// Values made and deleted in bursts keep their contents apart, whichever
// freed block they come from.
TEST(ObjectBlocks, ValuesFromFreedBlocksKeepTheirOwnContents) {
    for (int round = 0; round < 3; ++round) {
        std::vector<Value*> values;
        for (int i = 0; i < 5000; ++i) {
            const std::string text = "Wert " + std::to_string(round) + "/" + std::to_string(i) +
                                     (i % 3 == 0 ? std::string(40, 'x') : std::string());
            values.push_back(new StringValue(text.c_str()));
            values.push_back(new NumberValue(static_cast<Real>(i)));
        }
        for (int i = 0; i < 5000; ++i) {
            const std::string text = "Wert " + std::to_string(round) + "/" + std::to_string(i) +
                                     (i % 3 == 0 ? std::string(40, 'x') : std::string());
            EXPECT_EQ(text, values[static_cast<std::size_t>(2 * i)]->asString());
            EXPECT_EQ(i, values[static_cast<std::size_t>(2 * i + 1)]->asInteger());
        }
        for (Value* value : values) delete value;
    }
}
