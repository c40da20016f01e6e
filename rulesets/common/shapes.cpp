// The shared condition shapes. Like every condition they read a field anew
// each time they name it, so that the debug log shows each read.
#include "shapes.h"

#include <utility>

namespace kavrel {
namespace shapes {

namespace {

pl::Value* mainField(CheckScope& s) { return s.value(s.check().refField); }

}  // namespace

bool fieldEmpty(CheckScope& s) { return s.empty(mainField(s)); }

bool notNumeric(CheckScope& s) { return s.filled(mainField(s)) && !s.numeric(mainField(s)); }

bool notWholeNumber(CheckScope& s)
{
    return s.filled(mainField(s)) && !s.typeConform(mainField(s), pl::FT_INTEGER, s.check().mask);
}

bool invalidIkNumber(CheckScope& s)
{
    return s.filled(mainField(s)) &&
           !CheckScope::isTrue(
               s.segment().ikNummer()->pruefeIKNummerOhneFehlnummern(s.context(), mainField(s)));
}

bool invalidTyp1Date(CheckScope& s)
{
    return s.filled(mainField(s)) &&
           !CheckScope::isTrue(s.segment().datumtyp1()->pruefeDatumTyp1(s.context(), mainField(s)));
}

bool invalidTime(CheckScope& s)
{
    return s.filled(mainField(s)) &&
           !CheckScope::isTrue(
               s.segment().uhrzeit()->pruefeUhrzeitNurDoppelpunkt(s.context(), mainField(s)));
}

bool holds(CheckScope& s, const char* field, const char* key)
{
    return s.filled(s.value(field)) && s.isCode(s.value(field), key);
}

bool detailMissing(CheckScope& s)
{
    return holds(s, s.check().subject, s.check().entry) && s.empty(mainField(s));
}

bool pairDetailMissing(CheckScope& s)
{
    const RuleCheck& check = s.check();
    return s.filled(s.value(check.subject)) && s.filled(s.value(check.otherQuestion)) &&
           s.eq(s.value(check.subject), s.classificationByValue(check.entry)) &&
           s.eq(s.value(check.otherQuestion), s.classificationByValue(check.entry)) && s.empty(mainField(s));
}

bool birthAfterAccident(CheckScope& s)
{
    pl::RuntimeContext* context = s.context();
    return s.eq(s.count("uvt"), s.number(1)) && s.eq(s.count("vin"), s.number(1)) &&
           s.filled(s.value("uvt", 0, "uvt_4")) && s.filled(s.value("vin", 0, "vin_9")) &&
           CheckScope::isTrue(s.element("uvt", 0).datumtyp1()->pruefeDatumTyp1(
               context, s.value("uvt", 0, "uvt_4"))) &&
           s.typeConform(s.value("vin", 0, "vin_9"), pl::FT_DATE, tables::kDateMask) &&
           s.eq(s.element("uvt", 0).datumtyp1()->pruefeDatumGroesserDatumTyp1(
                    context, s.value("vin", 0, "vin_9"), s.value("uvt", 0, "uvt_4")),
                s.number(1));
}

bool accidentAfter(CheckScope& s, const char* segment, const char* field, ReadFirst first)
{
    using F = pl::Functions;
    using DatePart = pl::Value* (*)(pl::RuntimeContext*, pl::Value*);
    pl::RuntimeContext* context = s.context();
    // One part of both dates, read in the order `first` names.
    auto parts = [&](pl::Integer start, pl::Integer length, DatePart datePart) {
        pl::Value* accident = nullptr;
        pl::Value* date = nullptr;
        auto readAccident = [&] {
            accident = F::ALS_GANZZAHL(context, s.part(s.value("uvt", 0, "uvt_4"), start, length));
        };
        auto readDate = [&] { date = datePart(context, s.value(segment, 0, field)); };
        if (first == ReadFirst::AccidentDay) {
            readAccident();
            readDate();
        } else {
            readDate();
            readAccident();
        }
        return std::make_pair(accident, date);
    };
    auto later = [&](pl::Integer start, pl::Integer length, DatePart datePart) {
        const auto [accident, date] = parts(start, length, datePart);
        return s.gt(accident, date);
    };
    auto notEarlier = [&](pl::Integer start, pl::Integer length, DatePart datePart) {
        const auto [accident, date] = parts(start, length, datePart);
        return accident->ge(date);
    };
    return (later(1, 2, F::TAG) && notEarlier(4, 2, F::MONAT) && notEarlier(7, 4, F::JAHR)) ||
           (later(4, 2, F::MONAT) && notEarlier(7, 4, F::JAHR)) || later(7, 4, F::JAHR);
}

bool onlyElementLacksField(CheckScope& s)
{
    const RuleCheck& check = s.check();
    return s.eq(s.count(check.refSegment), s.number(1)) && s.empty(s.value(check.refSegment, 0, check.refField));
}

bool countNotExactly(CheckScope& s)
{
    return s.ne(s.count(s.check().subject), s.number(s.check().low));
}

bool countOutside(CheckScope& s)
{
    return s.lt(s.count(s.check().subject), s.number(s.check().low)) ||
           s.gt(s.count(s.check().subject), s.number(s.check().high));
}

bool countBelow(CheckScope& s) { return s.lt(s.count(s.check().subject), s.number(s.check().low)); }

namespace {

constexpr const char* kR1 = kInvoiceTypeR1;
constexpr const char* kR2 = kInvoiceTypeR2;
constexpr const char* kR3 = kInvoiceTypeR3;

// ---------------------------------------------------------------------------
// The invoice segments: the rule functions rel_5_leer, rel_6_leer and
// rel_7_leer and what the invoice checks share

// 1 when there is no rel element or some rel element lacks the field, else 0.
// The counter and the size stay plain numbers: as values of the rule language
// they would leave several objects per pass in the function's section, some
// eight for each of thousands of rel elements. The size is still read anew for
// every pass and each field still read as a value, so the log shows the same.
pl::Value* relFieldMissing(CheckScope& s, const char* name, const char* field)
{
    pl::RuntimeContext* context = s.context();
    return kavrel::ruleFunction(context, "Funktion", name, [&] {
        if (s.elementCount("rel") == 0) {
            return s.number(1);
        }
        for (pl::Long counter = 1; counter <= s.elementCount("rel"); ++counter) {
            bool missing;
            {
                LoopPass pass(context);
                missing = s.empty(s.value("rel", counter - 1, field));
            }
            if (missing) {
                return s.number(1);
            }
        }
        return s.number(0);
    });
}

pl::Value* rel_5_leer(CheckScope& s) { return relFieldMissing(s, "rel_5_leer", "rel_5"); }
pl::Value* rel_6_leer(CheckScope& s) { return relFieldMissing(s, "rel_6_leer", "rel_6"); }
pl::Value* rel_7_leer(CheckScope& s) { return relFieldMissing(s, "rel_7_leer", "rel_7"); }

// The one sri element holds an invoice type.
bool oneSriWithType(CheckScope& s)
{
    return s.eq(s.count("sri"), s.number(1)) && s.filled(s.value("sri", 0, "sri_2"));
}

bool invoiceTypeIs(CheckScope& s, const char* type)
{
    return s.eq(s.value("sri", 0, "sri_2"), s.classificationByValue(type));
}

}  // namespace

bool ktoCountForR1(CheckScope& s)
{
    return s.ne(s.count("kto"), s.number(1)) && oneSriWithType(s) && invoiceTypeIs(s, kR1);
}

bool ktoCountForR2R3(CheckScope& s)
{
    return s.ne(s.count("kto"), s.number(2)) && oneSriWithType(s) &&
           (invoiceTypeIs(s, kR2) || invoiceTypeIs(s, kR3));
}

bool specialCostsMissing(CheckScope& s)
{
    return oneSriWithType(s) && (invoiceTypeIs(s, kR1) || invoiceTypeIs(s, kR2)) &&
           s.eq(rel_5_leer(s), s.number(1));
}

bool generalCostsMissing(CheckScope& s)
{
    return oneSriWithType(s) && invoiceTypeIs(s, kR3) && s.eq(rel_6_leer(s), s.number(1));
}

bool materialCostsMissing(CheckScope& s)
{
    return oneSriWithType(s) && invoiceTypeIs(s, kR3) && s.eq(rel_7_leer(s), s.number(1));
}

pl::Value* countNotOneProperty(CheckScope& s, const char* property, const char* segment)
{
    return kavrel::ruleFunction(s.context(), "Eigenschaft", property, [&] {
        return s.context()->createBoolValue(s.ne(s.count(segment), s.number(1)));
    });
}

}  // namespace shapes
}  // namespace kavrel
