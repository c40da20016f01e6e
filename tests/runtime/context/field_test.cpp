/*
 * Tests how fields, local variables, arrays, iterators and topics read and write through a
 * RuntimeContext over the toy tree from toytree.h. Reads go through the SimpleDataRecord by
 * instance path and are logged at DEBUG with their outcome, and a masked field or a FeatureField
 * changes how text becomes a value. Array accessors take a count of indices followed by the
 * indices themselves, and an index count that does not fit the array throws a bad-access
 * exception. TopicArray and FieldArray cache one element per index list. Iterators take their
 * sizes from the record's count entries and throw an overflow exception when called past the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "pl/array.h"
#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/exception.h"
#include "pl/field.h"
#include "pl/range.h"
#include "pl/topic.h"
#include "pl/value.h"
#include "toytree.h"
#include "thrown_by.h"

using namespace pl;

namespace {

// A run over the toy tree with its first body and segment elements at hand.
struct ToyRun {
    // Declaration order matters: record and plausi precede context, and log precedes logger,
    // because each member uses the ones before it.
    SimpleDataRecord record;
    PlausiContext plausi{&record};
    std::ostringstream log;
    // DEBUG level is needed for the Field::get and FeatureField::get entries that the tests search
    // for.
    Logger logger{&log, LOG_LEVEL_DEBUG};
    toy::TB_toy_file* root = toy::makeRoot();
    RuntimeContext context{&plausi, nullptr};
    toy::TB_toy* body;
    toy::TB_seg* seg;

    // The logger is attached before any read, so the element fetches are logged as well.
    ToyRun() {
        plausi.setLogger(&logger);
        // The arguments are one index followed by the index 0, giving the elements at toy[0] and
        // toy[0].seg[0].
        body = root->toy->getElement(&context, 1, 0);
        seg = body->seg->getElement(&context, 1, 0);
    }
    // The root from makeRoot is handed back to destroyRoot, which outlives every element fetched
    // through context.
    ~ToyRun() { toy::destroyRoot(root); }

    bool logHas(const std::string& text) const { return log.str().find(text) != std::string::npos; }
};


} // namespace

// A fresh ToyRun for each case keeps stored values from carrying over. A missing value reads as
// invalid, and its text is empty.
TEST(Field, WholeNumberWithoutMask) {
    struct Case {
        const char* stored; // NULL: nothing stored
        OperatorLevel level;
        const char* text;
    };
    const Case cases[] = {
        {"12", OPERATOR_LEVEL_NUMBER, "12"},
        {"1a", OPERATOR_LEVEL_INCONVERTIBLE, nullptr},
        {nullptr, OPERATOR_LEVEL_INVALID, ""},
    };
    for (const Case& c : cases) {
        ToyRun r;
        if (c.stored) r.record.setValue("toy[0].seg[0].seg_2", c.stored);
        Value* value = r.seg->seg_2->get(&r.context);
        EXPECT_EQ(value->getOperatorLevel(), c.level) << (c.stored ? c.stored : "(none)");
        if (c.text) {
            EXPECT_STREQ(value->asString(), c.text);
        }
    }
}

// The conversion message is first taken from the record directly, so the test can check that the
// inconvertible value and the log entry carry the same text.
TEST(Field, InconvertibleCarriesTheConversionMessageAndIsLogged) {
    ToyRun r;
    r.record.setValue("toy[0].seg[0].seg_2", "1a");
    std::string message;
    try {
        r.record.getInteger(r.seg->seg_2);
    } catch (const PlausiException& e) {
        message = e.getMessage();
    }
    ASSERT_FALSE(message.empty());
    Value* value = r.seg->seg_2->get(&r.context);
    // Asking the inconvertible value for its text throws, and the message is a fixed prefix
    // followed by the conversion message.
    PlausiException e = thrownBy([&] { value->asString(); });
    EXPECT_EQ(std::string(e.getMessage()), "Dieser Wert ist nicht verfügbar: " + message);
    EXPECT_TRUE(r.logHas("DEBUG: Field::get(toy[0].seg[0].seg_2) => wrongType (Exception: " + message + ")"));
}

// A read logs the field's instance path and either the quoted value or "empty" when nothing is
// stored.
TEST(Field, DebugEntriesOfReads) {
    ToyRun r;
    r.record.setValue("toy[0].seg[0].seg_1", "Hallo");
    r.seg->seg_1->get(&r.context);
    r.body->toy_1->get(&r.context);
    EXPECT_TRUE(r.logHas("\nDEBUG: Field::get(toy[0].seg[0].seg_1) => value = \"Hallo\""));
    EXPECT_TRUE(r.logHas("\nDEBUG: Field::get(toy[0].toy_1) => empty"));
}

// With a mask the field keeps the text as it is and reports it at number level, so "1a" raises no
// conversion error.
TEST(Field, MaskedNumberKeepsTheTextAndReadsWithoutError) {
    ToyRun r;
    r.record.setValue("toy[0].seg[0].seg_3", "1a");
    Value* value = r.seg->seg_3->get(&r.context);
    EXPECT_EQ(value->getOperatorLevel(), OPERATOR_LEVEL_NUMBER);
    EXPECT_STREQ(value->asString(), "1a");
}

// The decimal field reads "2,5" with a comma as 2.5, and the date field parses "31.12.2020" into a
// tm with day 31.
TEST(Field, DecimalAndDateReads) {
    ToyRun r;
    r.record.setValue("toy[0].seg[0].seg_5", "2,5");
    r.record.setValue("toy[0].seg[0].seg_4", "31.12.2020");
    EXPECT_DOUBLE_EQ(r.seg->seg_5->get(&r.context)->asReal(), 2.5);
    Value* date = r.seg->seg_4->get(&r.context);
    EXPECT_EQ(date->getOperatorLevel(), OPERATOR_LEVEL_DATE);
    EXPECT_EQ(date->asDate()->tm_mday, 31);
}

// Setting nil leaves the stored text alone, while setting invalid removes the entry from the
// record.
TEST(Field, SetStoresByTypeAndRemovesOnInvalid) {
    ToyRun r;
    Field* text = r.seg->seg_1;
    r.record.setValue("toy[0].seg[0].seg_1", "alt");
    text->set(&r.context, r.context.createNilValue());
    EXPECT_STREQ(r.record.getValue("toy[0].seg[0].seg_1")->asString(), "alt");
    text->set(&r.context, r.context.createInvalidValue());
    EXPECT_EQ(r.record.getValue("toy[0].seg[0].seg_1"), nullptr);

    // A whole-number field stores -2.7 as -2, so the fraction is cut toward zero.
    r.seg->seg_2->set(&r.context, r.context.createNumberValue(-2.7));
    EXPECT_EQ(r.record.getValue("toy[0].seg[0].seg_2")->asInteger(), -2);

    tm date{};
    date.tm_mday = 7;
    date.tm_mon = 10;
    date.tm_year = 126;
    // The tm holds 7 November 2026, because the month is zero-based and the year counts from 1900.
    // The record gets "07.11.2026" regardless of the mask passed with the value.
    r.seg->seg_4->set(&r.context, r.context.createDateValue(&date, "JJJJ-MM-TT"));
    EXPECT_STREQ(r.record.getValue("toy[0].seg[0].seg_4")->asString(), "07.11.2026");
}

// A FeatureField wraps an existing field. For a number it returns the raw text at number level and
// notes no access, but reading the text field notes the wrapped field in the check section.
TEST(FeatureField, NumbersComeAsRawTextWithoutNotingAccess) {
    ToyRun r;
    r.record.setValue("toy[0].seg[0].seg_5", "1.234,50");
    r.record.setValue("toy[0].seg[0].seg_1", "x");
    r.context.startNewSection("Merkmal", true);
    PlausiSection* section = r.context.getCurrentSection();

    FeatureField decimal(r.seg->seg_5);
    Value* value = decimal.get(&r.context);
    EXPECT_EQ(value->getOperatorLevel(), OPERATOR_LEVEL_NUMBER);
    EXPECT_STREQ(value->asString(), "1.234,50");
    EXPECT_EQ(section->getNumOfAccessedFields(), 0);
    EXPECT_TRUE(r.logHas("DEBUG: FeatureField::get(toy[0].seg[0].seg_5) => value = \"1.234,50\""));

    FeatureField missing(r.seg->seg_2);
    EXPECT_FALSE(missing.get(&r.context)->isValid());
    EXPECT_TRUE(r.logHas("DEBUG: FeatureField::get(toy[0].seg[0].seg_2) => empty"));

    FeatureField text(r.seg->seg_1);
    EXPECT_STREQ(text.get(&r.context)->asString(), "x");
    ASSERT_EQ(section->getNumOfAccessedFields(), 1);
    EXPECT_EQ(section->getAccessedField(0), r.seg->seg_1);
}

// A fresh variable reads as nil, and one built from a value holds its own copy, so the stack
// string is not referenced.
TEST(LocalVariable, HoldsItsOwnCopy) {
    ToyRun r;
    LocalVariable fresh;
    EXPECT_TRUE(fresh.get(&r.context)->isNil());

    StringValue start("eins");
    LocalVariable variable(&start);
    // Setting nil is ignored, so "eins" stays.
    variable.set(&r.context, r.context.createNilValue());
    Value* got = variable.get(&r.context);
    EXPECT_STREQ(got->asString(), "eins");
    variable.set(&r.context, r.context.createStringValue("zwei"));
    // get returns a copy, so a later set does not change a value already handed out.
    EXPECT_STREQ(got->asString(), "eins"); // the copy handed out stays as it was
    EXPECT_STREQ(variable.get(&r.context)->asString(), "zwei");
}

// LocalArray(2, 3, 0) has two dimensions with sizes 3 and 0. With no index the size is 3, and a
// row of the second dimension with declared size 0 gives 0. Two indices address one element, size
// 1, and three indices exceed the dimensions.
TEST(LocalArray, SizesAndElements) {
    ToyRun r;
    LocalArray array(2, 3, 0);
    EXPECT_EQ(array.getSize(&r.context, 0), 3);
    EXPECT_EQ(array.getSize(&r.context, 1, 2), 0);
    EXPECT_EQ(array.getSize(&r.context, 2, 1, 1), 1);
    PlausiException e = thrownBy([&] { array.getSize(&r.context, 3, 0, 0, 0); });
    EXPECT_EQ(e.getType(), EXCEPTION_BAD_ACCESS);
    EXPECT_STREQ(e.getMessage(), "Ungültiger Arrayzugriff.");

    // Elements are made on first request and kept per index list, so the same indices give the
    // same object. A wrong number of indices throws an element-access exception.
    LocalVariable* element = array.getElement(&r.context, 2, 1, 2);
    EXPECT_TRUE(element->get(&r.context)->isNil());
    EXPECT_EQ(array.getElement(&r.context, 2, 1, 2), element);
    EXPECT_NE(array.getElement(&r.context, 2, 2, 1), element);
    e = thrownBy([&] { array.getElement(&r.context, 1, 1); });
    EXPECT_STREQ(e.getMessage(), "Ungültiger Elementzugriff.");
}

// Each element is cached, gets its index appended to its path, and reads the record at that path.
TEST(FieldArray, ElementsAreCachedAndCarryTheirIndices) {
    ToyRun r;
    FieldArray* array = r.seg->seg_6;
    Field* second = array->getElement(&r.context, 1, 1);
    EXPECT_EQ(array->getElement(&r.context, 1, 1), second);
    EXPECT_EQ(second->getHierarchy(), "toy[0].seg[0].seg_6[1]");
    r.record.setValue("toy[0].seg[0].seg_6[1]", "b");
    EXPECT_STREQ(second->get(&r.context)->asString(), "b");

    // Zero indices cannot name an element, and two indices ask for a size beyond the array's one
    // dimension.
    PlausiException e = thrownBy([&] { array->getElement(&r.context, 0); });
    EXPECT_EQ(e.getType(), EXCEPTION_BAD_ACCESS);
    EXPECT_STREQ(e.getMessage(), "Ungültiger Elementzugriff.");
    e = thrownBy([&] { array->getSize(&r.context, 2, 0, 0); });
    EXPECT_STREQ(e.getMessage(), "Ungültiger Arrayzugriff.");
}

// The iterator sizes itself from the count entry under the array's path. With none stored it
// yields nothing, and after the third element next() throws.
TEST(FieldArrayIterator, WalksTheCountedElements) {
    ToyRun r;
    FieldArray* array = r.seg->seg_6;
    {
        FieldArrayIterator empty(&r.context, array);
        EXPECT_FALSE(empty.hasNext());
    }
    r.record.setSize("toy[0].seg[0].seg_6", 3);
    FieldArrayIterator it(&r.context, array);
    std::vector<std::string> paths;
    while (it.hasNext()) paths.push_back(it.next()->getHierarchy());
    EXPECT_EQ(paths, (std::vector<std::string>{"toy[0].seg[0].seg_6[0]", "toy[0].seg[0].seg_6[1]",
                                               "toy[0].seg[0].seg_6[2]"}));
    EXPECT_EQ(thrownBy([&] { it.next(); }).getType(), EXCEPTION_ITERATION_OVERFLOW);
}

// Row counts are read per row from "m[i]". Row 1 has no count entry, so it contributes no
// elements, and the walk goes from m[0][0] straight to m[2][0].
TEST(FieldArrayIterator, SkipsEmptyRowsOfTwoDimensions) {
    ToyRun r;
    TypeDescriptor type(nullptr, nullptr, "m", nullptr, FT_TEXT, nullptr, 2, 0, 0);
    FieldArray matrix(&type, nullptr);
    r.record.setSize("m", 3);
    r.record.setSize("m[0]", 1);
    r.record.setSize("m[2]", 2); // row 1 is empty
    FieldArrayIterator it(&r.context, &matrix);
    std::vector<std::string> paths;
    while (it.hasNext()) paths.push_back(it.next()->getHierarchy());
    EXPECT_EQ(paths, (std::vector<std::string>{"m[0][0]", "m[2][0]", "m[2][1]"}));
}

// Elements without a stored value still take their place in the walk and read as empty text, so
// the three counted elements give "a", "", "c".
TEST(ArrayValueIterator, YieldsTheValuesOfAFieldArray) {
    ToyRun r;
    r.record.setSize("toy[0].seg[0].seg_6", 3);
    r.record.setValue("toy[0].seg[0].seg_6[0]", "a");
    r.record.setValue("toy[0].seg[0].seg_6[2]", "c");
    ValueIterator* it = r.context.createIterator(r.seg->seg_6);
    std::vector<std::string> texts;
    while (it->hasNext()) texts.push_back(it->next()->asString());
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(thrownBy([&] { it->next(); }).getType(), EXCEPTION_ITERATION_OVERFLOW);
}

// Restricting dimension 0 to the series {1, 3} visits only those indices, yielding the values 10
// and 30 set at indices 1 and 3.
TEST(ArrayValueIterator, RestrictionChoosesTheIndices) {
    ToyRun r;
    LocalArray array(1, 5);
    for (Long i = 0; i < 5; ++i) {
        array.getElement(&r.context, 1, i)->set(&r.context, r.context.createNumberValue(10 * i));
    }
    auto* it = static_cast<ArrayValueIterator*>(r.context.createIterator(&array));
    it->setRestriction(0, r.context.createRangeSeries(2, r.context.createNumberValue(1),
                                                      r.context.createNumberValue(3)));
    std::vector<Integer> values;
    while (it->hasNext()) values.push_back(it->next()->asInteger());
    EXPECT_EQ(values, (std::vector<Integer>{10, 30}));
}

// Restricting dimension 0 to 1 leaves only the second row, whose single element holds "c".
TEST(ArrayValueIterator, WalksTwoDimensionsByTheRecordsCounts) {
    struct Case {
        const char* name;
        Long restrictedDimension; // -1: none
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"unrestricted", -1, {"a", "b", "c"}},
        {"second row only", 0, {"c"}},
    };
    for (const Case& c : cases) {
        ToyRun r;
        TypeDescriptor type(nullptr, nullptr, "m", nullptr, FT_TEXT, nullptr, 2, 0, 0);
        FieldArray matrix(&type, nullptr);
        r.record.setSize("m", 2);
        r.record.setSize("m[0]", 2);
        r.record.setSize("m[1]", 1);
        r.record.setValue("m[0][0]", "a");
        r.record.setValue("m[0][1]", "b");
        r.record.setValue("m[1][0]", "c");
        auto* it = static_cast<ArrayValueIterator*>(r.context.createIterator(&matrix));
        if (c.restrictedDimension >= 0) it->setRestriction(c.restrictedDimension, r.context.createNumberValue(1));
        std::vector<std::string> texts;
        while (it->hasNext()) texts.push_back(it->next()->asString());
        EXPECT_EQ(texts, c.expected) << c.name;
    }
}

// An array with no dimensions is a single element, so the iterator yields its nil value once and
// then stops.
TEST(ArrayValueIterator, ScalarLocalArrayYieldsOnce) {
    ToyRun r;
    LocalArray scalar(0);
    ValueIterator* it = r.context.createIterator(&scalar);
    ASSERT_TRUE(it->hasNext());
    EXPECT_TRUE(it->next()->isNil());
    EXPECT_FALSE(it->hasNext());
}

// Paths are resolved through the topic arrays, and the field found is the cached one, the same
// object that the element fetched directly carries.
TEST(Topic, GetFieldResolvesPathsThroughArrays) {
    ToyRun r;
    Field* field = r.root->getField(&r.context, "toy[0].seg[1].seg_1");
    EXPECT_EQ(field->getHierarchy(), "toy[0].seg[1].seg_1");
    EXPECT_EQ(r.root->getField(&r.context, "toy[0].seg[1].seg_1"), field);
    EXPECT_EQ(r.body->seg->getElement(&r.context, 1, 1)->seg_1, field);

    // Without index text every array on the way is taken at element 0.
    EXPECT_EQ(r.root->getField(&r.context, "toy.seg.seg_1"), r.seg->seg_1);
    // Once a field is reached, the rest of the path is not looked at.
    EXPECT_EQ(r.root->getField(&r.context, "toy.toy_1.rest.wird.ignoriert"), r.body->toy_1);
    EXPECT_EQ(r.root->getField(&r.context, "toy[0].seg[0].seg_6[2]")->getHierarchy(),
              "toy[0].seg[0].seg_6[2]");
}

// Bad paths are reported by type: a missing field name, an unknown component, an index on a
// non-array, too many indices, index text that is not a number, and text after the closing
// bracket.
TEST(Topic, GetFieldFailures) {
    ToyRun r;
    struct Case {
        const char* path;
        ExceptionType type;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, EXCEPTION_INVALID_ARGUMENT, "Feldname nicht angegeben."},
        {"toy[0].seg[0]", EXCEPTION_INVALID_ARGUMENT, "Feldname nicht angegeben."},
        {"toy[0].gibtsnicht", EXCEPTION_UNKNOWN_FIELD, "gibtsnicht"},
        {"toy[0].toy_1[2]", EXCEPTION_BAD_ACCESS, "Feld ist kein Array."},
        {"toy[0][0].seg.seg_1", EXCEPTION_BAD_ACCESS, "Ungültiger Elementzugriff."},
        {"toy[x].seg.seg_1", EXCEPTION_CONVERSION, nullptr},
        {"toy[0]x.seg.seg_1", EXCEPTION_INVALID_ARGUMENT, "Fehlerhafte Indexangabe."},
    };
    for (const Case& c : cases) {
        PlausiException e = thrownBy([&] { r.root->getField(&r.context, c.path); });
        EXPECT_EQ(e.getType(), c.type) << (c.path ? c.path : "NULL");
        if (c.message) {
            EXPECT_STREQ(e.getMessage(), c.message) << (c.path ? c.path : "NULL");
        }
    }
}

// Forty indices on a one-dimensional component are reported as a bad access.
TEST(Topic, ManyIndicesInOneComponentAreRejectedSafely) {
    ToyRun r;
    std::string path = "toy";
    for (int i = 0; i < 40; ++i) path += "[0]";
    path += ".toy_1";
    EXPECT_EQ(thrownBy([&] { r.root->getField(&r.context, path.c_str()); }).getType(), EXCEPTION_BAD_ACCESS);
}

// Element 0 is the one ToyRun fetched. Other indices get a clone that is neither element 0 nor the
// prototype, and whose fields carry the new index in their paths.
TEST(TopicArray, ElementsAreClonedOnceAndCarryTheirIndex) {
    ToyRun r;
    TopicArray<toy::TB_seg>* segs = r.body->seg;
    toy::TB_seg* first = segs->getElement(&r.context, 1, 0);
    EXPECT_EQ(first, r.seg);
    toy::TB_seg* second = segs->getElement(&r.context, 1, 1);
    EXPECT_NE(second, first);
    EXPECT_NE(second, segs->getPrototype());
    EXPECT_EQ(second->seg_1->getHierarchy(), "toy[0].seg[1].seg_1");
    // Past the count: still an element, whose fields read as missing.
    toy::TB_seg* far = segs->getElement(&r.context, 1, 5);
    EXPECT_FALSE(far->seg_1->get(&r.context)->isValid());
    // The prototype's own level carries no index.
    EXPECT_EQ(segs->getPrototype()->seg_1->getHierarchy(), "toy[0].seg.seg_1");

    // Zero indices, or two on a one-dimensional array, throw a bad-access exception.
    EXPECT_EQ(thrownBy([&] { segs->getElement(&r.context, 0); }).getType(), EXCEPTION_BAD_ACCESS);
    EXPECT_STREQ(thrownBy([&] { segs->getElement(&r.context, 2, 0, 0); }).getMessage(),
                 "Ungültiger Elementzugriff.");
}

// Sizes come from the count entries "toy" and "toy[0].seg". One index addresses an element of size
// 1, and two indices exceed the array's dimension.
TEST(TopicArray, SizeComesFromTheCountEntry) {
    ToyRun r;
    EXPECT_EQ(r.root->toy->getSize(&r.context, 0), 0);
    r.record.setSize("toy", 1);
    r.record.setSize("toy[0].seg", 2);
    EXPECT_EQ(r.root->toy->getSize(&r.context, 0), 1);
    EXPECT_EQ(r.body->seg->getSize(&r.context, 0), 2);
    EXPECT_EQ(r.body->seg->getSize(&r.context, 1, 0), 1);
    EXPECT_STREQ(thrownBy([&] { r.body->seg->getSize(&r.context, 2, 0, 0); }).getMessage(),
                 "Ungültiger Arrayzugriff.");
}

// A released element's topic is bound to the next indices the array makes an
// element for: its fields then read that element's record entries, and the
// released indices get an element bound to them again when asked for.
TEST(TopicArray, ReleasedElementServesTheNextIndices) {
    ToyRun r;
    TopicArray<toy::TB_seg>* array = r.body->seg;
    const Long third[] = {2, -1};
    const Long fifth[] = {4, -1};
    r.record.setValue("toy[0].seg[2].seg_1", "drei");
    r.record.setValue("toy[0].seg[4].seg_1", "fuenf");
    EXPECT_FALSE(array->hasElement(third));
    // The element for index 2 is made on this request, and hasElement only turns true afterwards.
    toy::TB_seg* element = array->getElement(&r.context, third);
    EXPECT_TRUE(array->hasElement(third));
    EXPECT_STREQ("drei", element->seg_1->get(&r.context)->asString());

    array->releaseElement(third);
    EXPECT_FALSE(array->hasElement(third));
    // Index 4 gets the object that was released, now bound to that index, so it reads "fuenf".
    EXPECT_EQ(element, array->getElement(&r.context, fifth));
    EXPECT_EQ("toy[0].seg[4].seg_1", element->seg_1->getHierarchy());
    EXPECT_STREQ("fuenf", element->seg_1->get(&r.context)->asString());

    // Index 2 gets a new object, bound back to its own path and record entry.
    toy::TB_seg* again = array->getElement(&r.context, third);
    EXPECT_NE(element, again);
    EXPECT_EQ("toy[0].seg[2].seg_1", again->seg_1->getHierarchy());
    EXPECT_STREQ("drei", again->seg_1->get(&r.context)->asString());
    array->releaseElement(third);
    array->releaseElement(third); // no element there any more: nothing happens
}
