/*
 * Tests type and field descriptors and the simple data record they read from. A TypeDescriptor
 * holds a name, an optional parent and mapping, a field type, a mask and the dimension count
 * followed by per-dimension sizes, where 0 means the size is counted by the record. A
 * FieldDescriptor joins a type with a parent field and its own index list, and from these it
 * builds instance paths such as "abrz[0].aba[0].aba_1". SimpleDataRecord stores values under these
 * path strings and sizes under the path plus "#". getSizeFor uses declared sizes first and
 * otherwise asks the record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pl/datarecord.h"
#include "pl/descriptor.h"
#include "pl/exception.h"
#include "pl/value.h"

using namespace pl;

namespace {

// The types abrz and aba are one-dimensional with size 0, so their sizes come from the record,
// while aba_1 is scalar. abaArray has no indices and stands for the whole aba array, whereas aba
// is its element 0.
struct Tree {
    TypeDescriptor abrzType{nullptr, nullptr, "abrz", "abrz", FT_TOPIC, nullptr, 1, 0};
    TypeDescriptor abaType{&abrzType, nullptr, "aba", "aba", FT_TOPIC, nullptr, 1, 0};
    TypeDescriptor fieldType{&abaType, nullptr, "aba_1", "Strasse und Nr.", FT_TEXT, nullptr, 0};
    FieldDescriptor abrz{&abrzType, nullptr};
    FieldDescriptor abaArray{&abaType, &abrz};
    FieldDescriptor aba{&abaType, &abrz};
    FieldDescriptor field{&fieldType, &aba};

    // Index lists end at the first negative entry, so {0, -1} means the single index 0.
    Tree() {
        const Long zero[] = {0, -1};
        abrz.setIndices(zero);
        aba.setIndices(zero);
    }
};

// Returns the exception thrown by getSizeFor. If nothing is thrown it records a test failure and
// returns a default exception, so callers can still read a type.
PlausiException catchException(FieldDescriptor& field, DataRecord* record, const Long* indices) {
    try {
        field.getSizeFor(record, indices);
    } catch (const PlausiException& e) {
        return e;
    }
    ADD_FAILURE() << "no exception";
    return PlausiException();
}

} // namespace

TEST(Descriptor, TypeDescriptorKeepsCopiesAndDimensions) {
    std::string name = "aba_1";
    // The constructor copies the name, so reassigning the source string afterwards leaves the
    // stored name unchanged.
    TypeDescriptor scalar(nullptr, nullptr, name.c_str(), nullptr, FT_TEXT, nullptr, 0);
    name = "xxxxx";
    EXPECT_STREQ(scalar.getFieldNameTopic(), "aba_1");
    EXPECT_EQ(scalar.getFieldNameDisplay(), nullptr);
    EXPECT_EQ(scalar.getMask(), nullptr);
    EXPECT_EQ(scalar.getFieldNameDataset(), nullptr);
    EXPECT_EQ(scalar.getDimension(), nullptr);

    // A dimension count of 2 followed by sizes 3 and 0. The stored dimension list gets -1
    // appended, giving {3, 0, -1}.
    TypeDescriptor matrix(nullptr, nullptr, "m", "Matrix", FT_INTEGER, "0##", 2, 3, 0);
    const Long* dims = matrix.getDimension();
    ASSERT_NE(dims, nullptr);
    EXPECT_EQ(dims[0], 3);
    EXPECT_EQ(dims[1], 0);
    EXPECT_EQ(dims[2], -1);
    EXPECT_STREQ(matrix.getMask(), "0##");
    EXPECT_STREQ(matrix.getFieldNameDisplay(), "Matrix");
}

// A second put for the same key replaces the first entry, and keys that were never put give null.
TEST(Descriptor, MappingGivesTheDataSetNameOfTheTypePath) {
    Mapping mapping;
    mapping.put("abrz.aba", "ABA-Satz");
    mapping.put("abrz.aba", "ABA");
    EXPECT_STREQ(mapping.get("abrz.aba"), "ABA");
    EXPECT_EQ(mapping.get("abrz"), nullptr);

    // The data-set name is looked up by the type's dotted path. "abrz.aba" is mapped, but "abrz"
    // alone is not, so the top type has none.
    TypeDescriptor abrz(nullptr, &mapping, "abrz", nullptr, FT_TOPIC, nullptr, 0);
    TypeDescriptor aba(&abrz, &mapping, "aba", nullptr, FT_TOPIC, nullptr, 0);
    EXPECT_EQ(abrz.getFieldNameDataset(), nullptr);
    EXPECT_STREQ(aba.getFieldNameDataset(), "ABA");
}

// A type path carries no indices. An instance path adds each level's index list in brackets, and a
// level without indices, as with abaArray, shows no brackets.
TEST(Descriptor, PathsOfTypeAndInstance) {
    Tree t;
    char buffer[kPathBufferSize];
    t.fieldType.getHierarchyAsString(buffer);
    EXPECT_STREQ(buffer, "abrz.aba.aba_1");
    t.field.getHierarchyAsString(buffer);
    EXPECT_STREQ(buffer, "abrz[0].aba[0].aba_1");
    t.abaArray.getHierarchyAsString(buffer);
    EXPECT_STREQ(buffer, "abrz[0].aba");

    // Several indices on one level.
    TypeDescriptor leafType(nullptr, nullptr, "aba_1", nullptr, FT_TEXT, nullptr, 0);
    FieldDescriptor outer(&t.abrzType, nullptr);
    // Two indices on one level print as two bracket pairs, giving "abrz[0][2]".
    const Long two[] = {0, 2, -1};
    outer.setIndices(two);
    FieldDescriptor leaf(&leafType, &outer);
    leaf.getHierarchyAsString(buffer);
    EXPECT_STREQ(buffer, "abrz[0][2].aba_1");
}

TEST(Descriptor, PathIsCutToTheBuffer) {
    Tree t;
    char buffer[8];
    // Filling the buffer first makes the check fail if the terminator were missing. Of eight
    // bytes, seven hold "abrz[0]" and the last holds the terminator.
    std::memset(buffer, 'x', sizeof buffer);
    t.field.getHierarchyAsString(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "abrz[0]");
}

// Copying stops at the first negative entry, so -5 ends the list even though 7 follows, and the
// stored copy is closed with -1. A list that starts negative, or null, stores nothing.
TEST(Descriptor, SetIndicesCopiesUpToTheFirstNegativeEntry) {
    Tree t;
    const Long empty[] = {-1, 4};
    t.aba.setIndices(empty);
    EXPECT_EQ(t.aba.getIndices(), nullptr);
    t.aba.setIndices(nullptr);
    EXPECT_EQ(t.aba.getIndices(), nullptr);

    Long list[] = {3, 1, -5, 7};
    t.aba.setIndices(list);
    // The indices were copied, so changing the caller's array does not affect them.
    list[0] = 9;
    const Long* kept = t.aba.getIndices();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept[0], 3);
    EXPECT_EQ(kept[1], 1);
    EXPECT_EQ(kept[2], -1);
}

// With no indices the size is the record's count under "abrz[0].aba", and 0 when none is stored.
// One index addresses an element, size 1. Two indices exceed the single dimension and throw a
// bad-access exception.
TEST(Descriptor, SizeOfOneDimensionCountedByTheRecord) {
    Tree t;
    SimpleDataRecord record;
    EXPECT_EQ(t.abaArray.getSizeFor(&record, nullptr), 0);
    record.setSize("abrz[0].aba", 2);
    EXPECT_EQ(t.abaArray.getSizeFor(&record, nullptr), 2);

    const Long one[] = {1, -1};
    EXPECT_EQ(t.abaArray.getSizeFor(&record, one), 1);
    const Long two[] = {1, 1, -1};
    PlausiException e = catchException(t.abaArray, &record, two);
    EXPECT_EQ(e.getType(), EXCEPTION_BAD_ACCESS);
    EXPECT_STREQ(e.getMessage(), "Ungültiger Arrayzugriff.");
}

TEST(Descriptor, SizeOfTwoDimensions) {
    TypeDescriptor type(nullptr, nullptr, "m", nullptr, FT_TEXT, nullptr, 2, 3, 0);
    FieldDescriptor matrix(&type, nullptr);
    SimpleDataRecord record;
    record.setSize("m[1]", 4); // count key of row 1: "m[1]#"
    // No record is consulted for a declared size.
    EXPECT_EQ(matrix.getSizeFor(nullptr, nullptr), 3);
    const Long row1[] = {1, -1};
    // The second dimension is declared 0, so each row's size comes from its count entry. Row 1 has
    // 4 stored, row 2 has none and gives 0, and a full two-index cell gives 1.
    EXPECT_EQ(matrix.getSizeFor(&record, row1), 4);
    const Long row2[] = {2, -1};
    EXPECT_EQ(matrix.getSizeFor(&record, row2), 0);
    const Long cell[] = {1, 2, -1};
    EXPECT_EQ(matrix.getSizeFor(&record, cell), 1);
}

// A scalar has size 1, and giving it any index is a bad access.
TEST(Descriptor, ScalarHasSizeOneAndNoSubArrays) {
    Tree t;
    SimpleDataRecord record;
    EXPECT_EQ(t.field.getSizeFor(&record, nullptr), 1);
    const Long one[] = {0, -1};
    EXPECT_EQ(catchException(t.field, &record, one).getType(), EXCEPTION_BAD_ACCESS);
}

// setValue has overloads for text, Integer, double and plain int. Each call replaces whatever was
// stored under the path, and an unknown path gives null.
TEST(DataRecord, StoringAgainReplacesAndDeletesTheOldValue) {
    SimpleDataRecord record;
    record.setValue("abrz[0].aba[0].aba_1", "X");
    record.setValue("abrz[0].aba[0].aba_1", "Y");
    Value* value = record.getValue("abrz[0].aba[0].aba_1");
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value->asString(), "Y");
    record.setValue("abrz[0].aba[0].aba_1", static_cast<Integer>(7));
    EXPECT_EQ(record.getValue("abrz[0].aba[0].aba_1")->asInteger(), 7);
    record.setValue("n", 2.5);
    EXPECT_DOUBLE_EQ(record.getValue("n")->asReal(), 2.5);
    record.setValue("k", 3); // a plain int is a whole number
    EXPECT_EQ(record.getValue("k")->asInteger(), 3);
    EXPECT_EQ(record.getValue("nie"), nullptr);
}

// The descriptor-based accessors read and write under the field's instance path, here
// "abrz[0].aba[0].aba_1", and convert the text "12" to 12 or 12.0 on demand.
TEST(DataRecord, DescriptorSideReadsAndWritesByInstancePath) {
    Tree t;
    SimpleDataRecord record;
    EXPECT_TRUE(record.isEmpty(&t.field));
    record.setValue("abrz[0].aba[0].aba_1", "12");
    EXPECT_FALSE(record.isEmpty(&t.field));
    EXPECT_STREQ(record.getString(&t.field), "12");
    EXPECT_EQ(record.getInteger(&t.field), 12);
    EXPECT_DOUBLE_EQ(record.getReal(&t.field), 12.0);

    record.setInteger(&t.field, 42);
    EXPECT_EQ(record.getValue("abrz[0].aba[0].aba_1")->asInteger(), 42);
    record.setReal(&t.field, 1.5);
    EXPECT_DOUBLE_EQ(record.getReal(&t.field), 1.5);
    record.setString(&t.field, "neu");
    EXPECT_STREQ(record.getValue("abrz[0].aba[0].aba_1")->asString(), "neu");

    // setEmpty removes the entry, and calling it again with nothing stored has no effect. A
    // SimpleDataRecord returns itself as the sub-record of any field.
    record.setEmpty(&t.field);
    EXPECT_TRUE(record.isEmpty(&t.field));
    record.setEmpty(&t.field); // nothing stored: no effect
    EXPECT_EQ(record.getSubDataRecord(&t.field), &record);
}

// Text that does not parse as a whole number, such as "1a", makes getInteger throw a conversion
// exception.
TEST(DataRecord, TextThatIsNoNumberRaisesTheConversionError) {
    Tree t;
    SimpleDataRecord record;
    record.setValue("abrz[0].aba[0].aba_1", "1a");
    try {
        record.getInteger(&t.field);
        FAIL() << "no exception";
    } catch (const PlausiException& e) {
        EXPECT_EQ(e.getType(), EXCEPTION_CONVERSION);
    }
}

// setSize("m[3]", 2) stores the text "2" under "m[3]#". getSize with the row index {3} finds it
// there, and without indices it reads the count stored under "m".
TEST(DataRecord, CountKeyCarriesTheLeadingIndices) {
    TypeDescriptor type(nullptr, nullptr, "m", nullptr, FT_TEXT, nullptr, 2, 0, 0);
    FieldDescriptor matrix(&type, nullptr);
    SimpleDataRecord record;
    record.setSize("m", 5);
    record.setSize("m[3]", 2);
    EXPECT_EQ(record.getSize(&matrix, nullptr), 5);
    const Long row[] = {3, -1};
    EXPECT_EQ(record.getSize(&matrix, row), 2);
    EXPECT_STREQ(record.getValue("m[3]#")->asString(), "2");
}
