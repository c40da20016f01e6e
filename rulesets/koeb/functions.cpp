// KOEB's own rule functions: the blood-pressure test, the date comparison
// "on or after", and the functions of the body that count the elements
// without a time point and match the time points of bek, atm, son and bem.
//
// Loop counters and counts stay plain numbers: as values of the rule
// language they would leave several objects per pass in the function's
// section. Sizes are read anew at every loop test and every field is read as
// a value (FieldReads), so what the runtime sees is the same.
#include "koeb.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "../common/rules.h"
#include "../common/segments.h"
#include "../common/values.h"

namespace KOEB_22_2_01 {

using F = pl::Functions;
using kavrel::isTrue;
using kavrel::number;
using kavrel::part;

namespace {

// The number of elements of `segment` whose time point `field` is missing.
pl::Value* emptyTimePoints(pl::RuntimeContext* context, kavrel::Body& body, const char* name,
                           const char* segment, const char* field)
{
    return kavrel::ruleFunction(context, "Funktion", name, [&] {
        kavrel::FieldReads reads(context);
        int empty = 0;
        for (pl::Long i = 1; i <= reads.count(body, segment); ++i) {
            kavrel::LoopPass pass(context);
            if (isTrue(F::eq(context, reads.value(body, segment, i - 1, field),
                             context->createInvalidValue()))) {
                ++empty;
            }
        }
        return number(context, empty);
    });
}

// No upper bound on the elements that share a time point.
constexpr int kAnyNumber = std::numeric_limits<int>::max();

// How many elements of the inner segment share an outer element's time
// point: at least `least`, at most `most`.
struct Matching {
    const char* name;
    const char* outer;
    const char* outerField;
    const char* inner;
    const char* innerField;
    int least;
    int most;
};

bool outOfBounds(const Matching& m, int matches)
{
    return (m.least > 0 && matches == 0) || matches > m.most;
}

// The time points of one segment, kept so that a look-up counts exactly the
// ones eq calls equal to a time point: a text equals the same bytes, and the
// missing time points equal each other and no text. These are the values a
// field read gives a coded field; for any other kind of value the look-up
// cannot tell.
class TimePoints {
public:
    static bool tells(pl::Value* point)
    {
        const pl::OperatorLevel level = point->getOperatorLevel();
        return level == pl::OPERATOR_LEVEL_STRING || level == pl::OPERATOR_LEVEL_INVALID;
    }

    // The point must be one the look-up tells.
    void add(pl::Value* point)
    {
        if (point->getOperatorLevel() == pl::OPERATOR_LEVEL_STRING) {
            texts_.emplace_back(point->asString());
        } else {
            ++missing_;
        }
    }
    // Once every time point is in: sorted, the texts answer in logarithmic
    // time whatever they hold.
    void close() { std::sort(texts_.begin(), texts_.end()); }

    // The point must be one the look-up tells.
    int countEqualTo(pl::Value* point) const
    {
        if (point->getOperatorLevel() != pl::OPERATOR_LEVEL_STRING) {
            return missing_;
        }
        const auto range = std::equal_range(texts_.begin(), texts_.end(), std::string(point->asString()));
        return static_cast<int>(range.second - range.first);
    }

private:
    std::vector<std::string> texts_;
    int missing_ = 0;
};

// Every outer element's time point compared with every inner one's: the
// number of comparisons is the product of the two counts, and each reads
// both fields anew.
pl::Value* matchPairwise(pl::RuntimeContext* context, kavrel::Body& body, const Matching& m)
{
    kavrel::FieldReads reads(context);
    for (pl::Long i = 1; i <= reads.count(body, m.outer); ++i) {
        int matches = 0;
        {
            kavrel::LoopPass pass(context);
            for (pl::Long j = 1; j <= reads.count(body, m.inner); ++j) {
                kavrel::LoopPass innerPass(context);
                pl::Value* innerPoint = reads.value(body, m.inner, j - 1, m.innerField);
                pl::Value* outerPoint = reads.value(body, m.outer, i - 1, m.outerField);
                if (isTrue(F::eq(context, innerPoint, outerPoint))) {
                    ++matches;
                }
            }
        }
        if (outOfBounds(m, matches)) {
            return number(context, 1);
        }
    }
    return number(context, 0);
}

enum class IndexAnswer { inBounds, outOfBounds, cannotTell };

// The same answer with each field read once: the inner time points are
// kept, and each outer one is looked up among them. The fields are read in
// the order in which the pairwise reading first meets them (inner element 0,
// outer element 0, the other inner ones, then the outer ones up to the first
// out of bounds), so a problem names the same fields in the same order.
IndexAnswer matchThroughIndex(pl::RuntimeContext* context, kavrel::Body& body, const Matching& m)
{
    kavrel::LoopPass pass(context);
    kavrel::FieldReads reads(context);
    if (reads.count(body, m.outer) == 0) {
        return IndexAnswer::inBounds;
    }
    if (reads.count(body, m.inner) == 0) {
        // Nothing to compare, so nothing is read: every count is 0.
        return outOfBounds(m, 0) ? IndexAnswer::outOfBounds : IndexAnswer::inBounds;
    }
    TimePoints inner;
    for (pl::Long j = 1; j <= reads.count(body, m.inner); ++j) {
        kavrel::LoopPass innerPass(context);
        pl::Value* point = reads.value(body, m.inner, j - 1, m.innerField);
        if (!TimePoints::tells(point)) {
            return IndexAnswer::cannotTell;
        }
        inner.add(point);
        if (j == 1 && !TimePoints::tells(reads.value(body, m.outer, 0, m.outerField))) {
            return IndexAnswer::cannotTell;
        }
    }
    inner.close();
    for (pl::Long i = 1; i <= reads.count(body, m.outer); ++i) {
        kavrel::LoopPass outerPass(context);
        pl::Value* point = reads.value(body, m.outer, i - 1, m.outerField);
        if (!TimePoints::tells(point)) {
            return IndexAnswer::cannotTell;
        }
        if (outOfBounds(m, inner.countEqualTo(point))) {
            return IndexAnswer::outOfBounds;
        }
    }
    return IndexAnswer::inBounds;
}

// 1 at the first outer element whose count of inner elements with the same
// time point is out of bounds, else 0. Two missing time points are equal.
// At the debug level of the log every comparison reads its two fields, as
// the log is to show each read; below it each field is read once.
pl::Value* matchTimePoints(pl::RuntimeContext* context, kavrel::Body& body, const Matching& m)
{
    return kavrel::ruleFunction(context, "Funktion", m.name, [&] {
        if (!context->getLogger()->isDebugOn()) {
            const IndexAnswer answer = matchThroughIndex(context, body, m);
            if (answer != IndexAnswer::cannotTell) {
                return number(context, answer == IndexAnswer::outOfBounds ? 1 : 0);
            }
        }
        return matchPairwise(context, body, m);
    });
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers of the bek segment

TB_blutdruck::TB_blutdruck(pl::TypeDescriptor* type, pl::FieldDescriptor* parent,
                           kavrel::RuleSetCore* owner)
    : Helper(type, parent, owner, kavrel::tables::kBlutdruckHelper)
{
}

// The value splits at its first "/"; a further "/" belongs to the second
// part, and an empty part passes.
pl::Value* TB_blutdruck::pruefeBlutdruck(pl::RuntimeContext* context, pl::Value* value)
{
    return kavrel::ruleFunction(context, "Funktion", "pruefeBlutdruck", [&] {
        pl::LocalVariable v(value);
        pl::LocalVariable result(context->createBoolValue(
            isTrue(F::ne(context, v.get(context), context->createInvalidValue())) &&
            isTrue(F::le(context, F::WERTLAENGE(context, v.get(context)), number(context, 7)))));
        if (isTrue(result.get(context))) {
            pl::LocalVariable first(context->createStringValue(""));
            pl::LocalVariable second(context->createStringValue(""));
            bool slash = false;
            for (pl::Long i = 1; !isTrue(F::gt(context, number(context, static_cast<int>(i)),
                                                F::WERTLAENGE(context, v.get(context))));
                 ++i) {
                pl::Value* c = part(context, v.get(context), static_cast<int>(i), 1);
                if (!slash) {
                    if (isTrue(F::eq(context, c, context->createStringValue("/")))) {
                        slash = true;
                    } else {
                        first.set(context, F::KONKATENIEREN(context, first.get(context), c));
                    }
                } else {
                    second.set(context, F::KONKATENIEREN(context, second.get(context), c));
                }
            }
            result.set(context,
                       context->createBoolValue(
                           isTrue(F::le(context, F::WERTLAENGE(context, first.get(context)),
                                        number(context, 3))) &&
                           isTrue(F::NUMERISCH(context, first.get(context))) &&
                           isTrue(F::le(context, F::WERTLAENGE(context, second.get(context)),
                                        number(context, 3))) &&
                           isTrue(F::NUMERISCH(context, second.get(context)))));
        }
        return result.get(context);
    });
}

// Compared by the whole date, then month and year, then year: a day or
// month "00" in the text compares as 0 and never makes the date smaller.
pl::Value* pruefeDatumGroesserGleichDatumTyp1(kavrel::TB_datumtyp1&, pl::RuntimeContext* context,
                                              pl::Value* date, pl::Value* text)
{
    return kavrel::ruleFunction(context, "Funktion", "pruefeDatumGroesserGleichDatumTyp1", [&] {
        pl::LocalVariable d(date);
        pl::LocalVariable t(text);
        auto day = [&] { return F::ALS_GANZZAHL(context, part(context, t.get(context), 1, 2)); };
        auto month = [&] { return F::ALS_GANZZAHL(context, part(context, t.get(context), 4, 2)); };
        auto year = [&] { return F::ALS_GANZZAHL(context, part(context, t.get(context), 7, 4)); };
        const bool c1 = isTrue(F::ge(context, F::TAG(context, d.get(context)), day())) &&
                        isTrue(F::ge(context, F::MONAT(context, d.get(context)), month())) &&
                        isTrue(F::ge(context, F::JAHR(context, d.get(context)), year()));
        const bool c2 = !c1 && isTrue(F::gt(context, F::MONAT(context, d.get(context)), month())) &&
                        isTrue(F::ge(context, F::JAHR(context, d.get(context)), year()));
        const bool c3 = !c1 && !c2 && isTrue(F::gt(context, F::JAHR(context, d.get(context)), year()));
        return context->createBoolValue(c1 || c2 || c3);
    });
}

// ---------------------------------------------------------------------------
// Rule functions of the body

pl::Value* anzahl_leerer_atm_1(pl::RuntimeContext* context, kavrel::Body& body)
{
    return emptyTimePoints(context, body, "anzahl_leerer_atm_1", "atm", "atm_1");
}
pl::Value* anzahl_leerer_bek_1(pl::RuntimeContext* context, kavrel::Body& body)
{
    return emptyTimePoints(context, body, "anzahl_leerer_bek_1", "bek", "bek_1");
}
pl::Value* anzahl_leerer_bem_1(pl::RuntimeContext* context, kavrel::Body& body)
{
    return emptyTimePoints(context, body, "anzahl_leerer_bem_1", "bem", "bem_1");
}
pl::Value* anzahl_leerer_son_1(pl::RuntimeContext* context, kavrel::Body& body)
{
    return emptyTimePoints(context, body, "anzahl_leerer_son_1", "son", "son_1");
}

// Each atm and each son has exactly one bek, each bek exactly one atm, one
// to five son and at most one bem, each bem at least one bek; no two bek
// share a time point (a bek matches itself).
pl::Value* atm_1_passt_zu_bek_1(pl::RuntimeContext* context, kavrel::Body& body)
{
    return matchTimePoints(context, body, {"atm_1_passt_zu_bek_1", "atm", "atm_1", "bek", "bek_1", 1, 1});
}
pl::Value* bek_1_passt_zu_atm_1(pl::RuntimeContext* context, kavrel::Body& body)
{
    return matchTimePoints(context, body, {"bek_1_passt_zu_atm_1", "bek", "bek_1", "atm", "atm_1", 1, 1});
}
pl::Value* son_1_passt_zu_bek_1(pl::RuntimeContext* context, kavrel::Body& body)
{
    return matchTimePoints(context, body, {"son_1_passt_zu_bek_1", "son", "son_1", "bek", "bek_1", 1, 1});
}
pl::Value* bek_1_passt_zu_son_1(pl::RuntimeContext* context, kavrel::Body& body)
{
    return matchTimePoints(context, body, {"bek_1_passt_zu_son_1", "bek", "bek_1", "son", "son_1", 1, 5});
}
pl::Value* bem_1_passt_zu_bek_1(pl::RuntimeContext* context, kavrel::Body& body)
{
    return matchTimePoints(context, body, {"bem_1_passt_zu_bek_1", "bem", "bem_1", "bek", "bek_1", 1, kAnyNumber});
}
pl::Value* bek_1_passt_zu_bem_1(pl::RuntimeContext* context, kavrel::Body& body)
{
    return matchTimePoints(context, body, {"bek_1_passt_zu_bem_1", "bek", "bek_1", "bem", "bem_1", 0, 1});
}
pl::Value* bek_1_passt_zu_bek_1(pl::RuntimeContext* context, kavrel::Body& body)
{
    return matchTimePoints(context, body, {"bek_1_passt_zu_bek_1", "bek", "bek_1", "bek", "bek_1", 0, 1});
}

// 1 when some dis element holds the AO classification (code '2'), which
// this message type does not admit.
pl::Value* dis_4_darf_nur_0_sein(pl::RuntimeContext* context, kavrel::Body& body)
{
    return kavrel::ruleFunction(context, "Funktion", "dis_4_darf_nur_0_sein", [&] {
        kavrel::FieldReads reads(context);
        int count = 0;
        for (pl::Long i = 1; i <= reads.count(body, "dis"); ++i) {
            kavrel::LoopPass pass(context);
            pl::Value* key = context->getClassificationByValue(kavrel::common::kAoClassification);
            if (isTrue(F::eq(context, reads.value(body, "dis", i - 1, "dis_4"), key))) {
                ++count;
            }
        }
        return number(context, count > 0 ? 1 : 0);
    });
}

}  // namespace KOEB_22_2_01
