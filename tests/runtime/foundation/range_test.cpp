/*
 * Tests the runtime's range values: closed and open intervals, stepped sequences, series that
 * chain ranges and single values, classification lists, the value set and the chained iterator.
 * Each kind is checked for membership through contains, its text form, the conversions it allows
 * or refuses with a PlausiException, its walk through asRange, and element-wise comparison, where
 * a comparison with a range holds only if it holds for every element. elementsOf turns a walk into
 * texts so that expected elements read as a list.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "pl/range.h"
#include "plausi_assert.h"

using namespace pl;

namespace {

// Owns the iterator that asRange returns and collects each element's text; only for ranges that
// can be walked, since an interval throws on asRange.
std::vector<std::string> elementsOf(Value& range) {
    std::unique_ptr<ValueIterator> it(range.asRange());
    std::vector<std::string> texts;
    while (it->hasNext())
        texts.push_back(it->next()->asString());
    return texts;
}

using Texts = std::vector<std::string>;

} // namespace

// ---- IntervalRange --------------------------------------------------------------------

TEST(IntervalRange, MembershipByType) {
    // "5,5" uses the comma as decimal separator, the form in which the text converts to the number
    // 5.5.
    NumberValue one(1), eleven(11), five(5);
    StringValue fiveAndAHalf("5,5"), zero("0");
    const struct {
        IntervalType type;
        bool containsOne;
        bool containsEleven;
    } cases[] = {
        {INTERVAL_CLOSED, true, true},
        {INTERVAL_RIGHT_OPEN, true, false},
        {INTERVAL_LEFT_OPEN, false, true},
        {INTERVAL_OPEN, false, false},
    };
    for (const auto& c : cases) {
        // The interval type only decides whether the bounds 1 and 11 belong; the inner values and
        // the outside value 0 answer the same for all four types.
        IntervalRange interval(&one, &eleven, c.type);
        EXPECT_EQ(interval.contains(&one), c.containsOne) << c.type;
        EXPECT_EQ(interval.contains(&eleven), c.containsEleven) << c.type;
        EXPECT_TRUE(interval.contains(&five));
        EXPECT_TRUE(interval.contains(&fiveAndAHalf)); // the text converts through the number's dispatch
        EXPECT_FALSE(interval.contains(&zero));
    }
}

TEST(IntervalRange, TextAndRefusedConversions) {
    NumberValue one(1), eleven(11);
    IntervalRange interval(&one, &eleven, INTERVAL_CLOSED);
    // Closed bounds are joined with "++" and open ones with "--".
    EXPECT_STREQ(interval.asString(), "1++11");
    EXPECT_STREQ(IntervalRange(&one, &eleven, INTERVAL_OPEN).asString(), "1--11");
    const int conversion = EXCEPTION_CONVERSION;
    EXPECT_TRUE(throwsPlausi([&] { interval.asInteger(); }, conversion,
                             "Ein Interval kann nicht in eine ganze Zahl umgewandelt werden."));
    EXPECT_TRUE(throwsPlausi([&] { interval.asReal(); }, conversion,
                             "Ein Interval kann nicht in eine Zahl umgewandelt werden."));
    EXPECT_TRUE(throwsPlausi([&] { interval.asBool(); }, conversion,
                             "Ein Interval kann nicht in einen boolschen Wert umgewandelt werden."));
    // The delete keeps the lambda from leaking an iterator should asRange return one instead of
    // throwing.
    EXPECT_TRUE(throwsPlausi([&] { delete interval.asRange(); }, conversion, "Ein Interval kann nicht iteriert werden."));
    EXPECT_TRUE(throwsPlausi([&] { interval.asDate(); }, conversion,
                             "Eine Reihe kann nicht in einen Datumswert umgewandelt werden."));
    // The copy is a separate owned Value that still contains a fresh 11 and reports the range
    // operator level.
    std::unique_ptr<Value> copy(interval.copy());
    NumberValue eleven2(11);
    EXPECT_TRUE(copy->contains(&eleven2));
    EXPECT_EQ(copy->getOperatorLevel(), OPERATOR_LEVEL_RANGE);
}

// ---- SequenceRange --------------------------------------------------------------------

TEST(SequenceRange, AscendingMembershipTextAndWalk) {
    NumberValue one(1), three(3), nine(9), five(5), four(4), eleven(11);
    // First 1, second 3, last 9: the step is 3 - 1 = 2, giving 1, 3, 5, 7, 9. So 4 is off the grid
    // and 11 is past the end.
    SequenceRange sequence(&one, &three, &nine);
    EXPECT_TRUE(sequence.contains(&five));
    EXPECT_TRUE(sequence.contains(&nine));
    EXPECT_FALSE(sequence.contains(&four));
    EXPECT_FALSE(sequence.contains(&eleven));
    EXPECT_STREQ(sequence.asString(), "1, 3..9");
    EXPECT_EQ(elementsOf(sequence), (Texts{"1", "3", "5", "7", "9"}));
    // As integer and as real a sequence gives the sum of its elements: 1 + 3 + 5 + 7 + 9 = 25.
    EXPECT_EQ(sequence.asInteger(), 25);
    EXPECT_DOUBLE_EQ(sequence.asReal(), 25.0);
    EXPECT_TRUE(throwsPlausi([&] { sequence.asBool(); }, EXCEPTION_CONVERSION,
                             "Eine Sequenz kann nicht in einen boolschen Wert umgewandelt werden."));

    // After the five elements a sixth next throws ITERATION_OVERFLOW instead of returning null.
    std::unique_ptr<ValueIterator> it(sequence.asRange());
    for (int i = 0; i < 5; ++i)
        it->next();
    EXPECT_TRUE(throwsPlausi([&] { it->next(); }, EXCEPTION_ITERATION_OVERFLOW, "Iterationsüberlauf."));
}

TEST(SequenceRange, DescendingAndFractionalSteps) {
    NumberValue nine(9), seven(7), one(1), three(3), four(4);
    // Step 7 - 9 = -2 walks down from 9 to 1; 4 lies between the bounds but off the grid.
    SequenceRange down(&nine, &seven, &one);
    EXPECT_TRUE(down.contains(&three));
    EXPECT_FALSE(down.contains(&four));
    EXPECT_EQ(elementsOf(down), (Texts{"9", "7", "5", "3", "1"}));

    NumberValue start(0), tenth(0.1), end(1);
    // 0.1 has no exact binary form, so membership is checked against the grid with a tolerance:
    // 0.7 counts, while 0.75 lies halfway between 0.7 and 0.8.
    SequenceRange tenths(&start, &tenth, &end);
    NumberValue point7(0.7), point75(0.75);
    EXPECT_TRUE(tenths.contains(&point7)); // on the grid within the tolerance
    EXPECT_FALSE(tenths.contains(&point75));
}

TEST(SequenceRange, InvalidSequences) {
    NumberValue one(1), two(2), three(3);
    const int invalid = EXCEPTION_INVALID_ARGUMENT;
    // The constructor itself throws when the step from first to second points away from the last,
    // or is zero because first equals second.
    EXPECT_TRUE(throwsPlausi([&] { SequenceRange(&one, &three, &two); }, invalid,
                             "Ungültige Sequenz: Der letzte Wert ist kleiner als der zweite."));
    EXPECT_TRUE(throwsPlausi([&] { SequenceRange(&three, &one, &two); }, invalid,
                             "Ungültige Sequenz: Der letzte Wert ist grösser als der zweite."));
    EXPECT_TRUE(throwsPlausi([&] { SequenceRange(&one, &one, &three); }, invalid,
                             "Ungültige Sequenz: Die Schrittweite ist 0."));
}

// Lifetimes: a number returned by next stays valid after its iterator is released while the
// sequence lives, and an iterator stays usable after its sequence is destroyed.
TEST(SequenceRange, NumbersOutliveIteratorAndSequence) {
    NumberValue one(1), two(2), three(3);
    Value* last = nullptr;
    {
        std::unique_ptr<SequenceRange> sequence(new SequenceRange(&one, &two, &three));
        std::unique_ptr<ValueIterator> it(sequence->asRange());
        it->next();
        // The caller may keep a number after releasing the iterator, as long
        // as the sequence lives.
        Value* kept = it->next();
        it.reset();
        EXPECT_STREQ(kept->asString(), "2");
        // An iterator may also outlive its sequence.
        it.reset(sequence->asRange());
        // From here on the iterator must not depend on the sequence object.
        sequence.reset();
        while (it->hasNext())
            last = it->next();
        EXPECT_STREQ(last->asString(), "3");
    }
}

TEST(SequenceRange, ElementWiseComparison) {
    NumberValue one(1), two(2), three(3), four(4), zero(0);
    SequenceRange sequence(&one, &two, &three);
    SequenceRange same(&one, &two, &three);
    // Same start and step, but last value 4 gives 1, 2, 3, 4, one element more than sequence.
    SequenceRange longer(&one, &two, &four);
    EXPECT_TRUE(four.gt(&sequence)); // every element below 4
    // 3 is not greater than the element 3, so the element-wise gt fails.
    EXPECT_FALSE(three.gt(&sequence));
    // With the sequence on the left, each element 1, 2, 3 must exceed 0.
    EXPECT_TRUE(sequence.gt(&zero));
    EXPECT_TRUE(sequence.eq(&same));
    EXPECT_FALSE(sequence.eq(&longer)); // the walks end apart
    // ne is element-wise too: 4 differs from each of 1, 2 and 3.
    EXPECT_TRUE(sequence.ne(&four));
    EXPECT_FALSE(sequence.ne(&two)); // not every element differs from 2
}

// ---- RangeSeries -------------------------------------------------------------------------

TEST(RangeSeries, EmptySeries) {
    // An empty series reads as 0 and false and has a fixed placeholder text; it contains nothing,
    // yet eq holds because no element contradicts.
    RangeSeries series;
    EXPECT_STREQ(series.asString(), "'lehre Wertebereichs-Reihe'");
    EXPECT_EQ(series.asInteger(), 0);
    EXPECT_FALSE(series.asBool());
    NumberValue five(5);
    EXPECT_TRUE(series.eq(&five)); // vacuously every element
    EXPECT_FALSE(series.contains(&five));
    // The count constructor with 0 reads no value pointers and gives an empty series like the
    // default one.
    EXPECT_TRUE(RangeSeries(0).getNumOfRanges() == 0);
}

TEST(RangeSeries, TextsContainsAndElementWiseEquality) {
    StringValue abga("ABGA"), dabe("DABE"), kneb("KNEB");
    // The leading 2 tells the constructor how many value pointers follow.
    RangeSeries series(2, &abga, &dabe);
    EXPECT_EQ(series.getNumOfRanges(), 2);
    EXPECT_STREQ(series.asString(), "[ABGA][DABE]");
    EXPECT_TRUE(series.contains(&dabe));
    EXPECT_FALSE(series.contains(&kneb));
    // DABE is only one of the two elements, and element-wise eq would also need it to equal ABGA.
    EXPECT_FALSE(dabe.eq(&series));

    std::unique_ptr<Value> copy(series.copy());
    EXPECT_STREQ(copy->asString(), "[ABGA][DABE]");
}

TEST(RangeSeries, MixedMembers) {
    NumberValue one(1), two(2), three(3), ten(10), twenty(20), fifteen(15), seven(7);
    SequenceRange sequence(&one, &two, &three);
    IntervalRange interval(&ten, &twenty, INTERVAL_CLOSED);
    RangeSeries series;
    // The walk flattens members: the sequence gives 1, 2, 3 and the single value gives 7, so
    // asInteger sums to 13.
    series.addRange(&sequence);
    series.addRange(&seven);
    EXPECT_EQ(elementsOf(series), (Texts{"1", "2", "3", "7"}));
    EXPECT_EQ(series.asInteger(), 13);
    EXPECT_TRUE(series.asBool()); // the element 1 reads as true

    // With an interval as member, contains still works by asking each member, but anything that
    // walks the series, such as asString or asInteger, throws the interval's iteration error.
    series.addRange(&interval);
    EXPECT_TRUE(series.contains(&fifteen)); // members answer contains
    EXPECT_TRUE(series.contains(&two));
    EXPECT_TRUE(throwsPlausi([&] { series.asString(); }, EXCEPTION_CONVERSION,
                             "Ein Interval kann nicht iteriert werden."));
    EXPECT_TRUE(throwsPlausi([&] { series.asInteger(); }, EXCEPTION_CONVERSION,
                             "Ein Interval kann nicht iteriert werden."));
}

TEST(RangeSeries, EmptyMemberDoesNotEndTheWalk) {
    // An empty member must be skipped while walking and not taken as the end of the series, so "a"
    // is still reached.
    RangeSeries empty;
    StringValue a("a");
    RangeSeries series;
    series.addRange(&empty);
    series.addRange(&a);
    EXPECT_EQ(elementsOf(series), (Texts{"a"}));
}

// ---- Classification ------------------------------------------------------------------------

TEST(Classification, EntryComparesItsCode) {
    StringValue code("1"), other("2");
    // The text form is the code "1", while getValue returns the description; contains and eq
    // compare the code.
    Classification entry(&code, "allgemeine");
    EXPECT_STREQ(entry.getValue(), "allgemeine");
    EXPECT_STREQ(entry.asString(), "1");
    EXPECT_EQ(entry.getOperatorLevel(), OPERATOR_LEVEL_CLASSIFICATION);
    EXPECT_TRUE(entry.contains(&code));
    EXPECT_FALSE(entry.contains(&other));
    EXPECT_TRUE(entry.eq(&code));
    EXPECT_TRUE(code.eq(&entry)); // level 4 beats 1
    NumberValue one(1);
    EXPECT_TRUE(entry.eq(&one)); // the code "1" against a number: the number decides
    // A null description stays null and is not replaced by an empty text.
    EXPECT_EQ(Classification(&code, nullptr).getValue(), nullptr);
}

TEST(Classification, ListContainsOneOfItsEntries) {
    StringValue listName("M_W_D_X");
    // The list is itself a Classification whose code and description are both the list name; its
    // entries are added afterwards.
    Classification list(&listName, "M_W_D_X");
    const char* codes[] = {"m", "w", "d", "x"};
    for (const char* code : codes) {
        // value and entry die at the end of each pass, so the checks below only work because the
        // list holds its own copies.
        StringValue value(code);
        Classification entry(&value, "Text");
        list.addClassification(&entry); // the list keeps a copy
    }
    ASSERT_EQ(list.getNumOfClassifications(), 4);
    // Entries keep insertion order: index 2 is the third code, "d".
    EXPECT_STREQ(list.getClassification(2)->asString(), "d");
    StringValue w("w"), q("q");
    EXPECT_TRUE(list.contains(&w));
    EXPECT_FALSE(list.contains(&q));
    EXPECT_FALSE(list.contains(&listName)); // with children only the children count

    // Copying the list also copies its entries: the copy's first entry is another object, while
    // membership stays the same.
    std::unique_ptr<Value> copy(list.copy());
    auto* copiedList = static_cast<Classification*>(copy.get());
    EXPECT_EQ(copiedList->getNumOfClassifications(), 4);
    EXPECT_NE(copiedList->getClassification(0), list.getClassification(0));
    EXPECT_TRUE(copiedList->contains(&w));
}

// ---- containers and iterators -------------------------------------------------------------

TEST(ValueSet, StoresCopies) {
    // a and two are gone after the inner scope, so reading them back proves the set stores copies.
    ValueSet set;
    {
        StringValue a("a");
        NumberValue two(2);
        set.addValue(&a);
        set.addValue(&two);
    }
    ASSERT_EQ(set.getNumOfValues(), 2);
    EXPECT_STREQ(set.getValue(0)->asString(), "a");
    EXPECT_EQ(set.getValue(1)->asInteger(), 2);
}

TEST(IteratorIterator, ChainsMembersAndOwnsThem) {
    StringValue a("a"), b("b");
    // An empty chain has nothing to yield, and next on it throws the overflow error instead of
    // returning null.
    IteratorIterator chain;
    EXPECT_FALSE(chain.hasNext());
    EXPECT_TRUE(throwsPlausi([&] { chain.next(); }, EXCEPTION_ITERATION_OVERFLOW, "Iterationsüberlauf."));
    // The chain takes ownership of each iterator given and walks them in the order added.
    chain.addIterator(new SingleValueIterator(&a));
    chain.addIterator(new SingleValueIterator(&b));
    chain.addIterator(new SingleValueIterator(&a)); // left unwalked: released with the chain
    EXPECT_EQ(chain.next(), &a);
    EXPECT_EQ(chain.next(), &b);
    // hasNext looks ahead into the third iterator, which has not been walked yet.
    EXPECT_TRUE(chain.hasNext());
}
