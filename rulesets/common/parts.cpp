// The parts of parts.h: rows, checks and their conditions.
#include "parts.h"

#include "rules.h"
#include "shapes.h"

namespace kavrel {
namespace common {

using namespace tables;

namespace {

// ---------------------------------------------------------------------------
// Invoice

constexpr const char* kR1 = "#RECHNUNGSTYP.'R1 (niedergel. D-Arzt/ allgemein Arzt)'";
constexpr const char* kR2 = "#RECHNUNGSTYP.'R2 (im Krankenhaus)'";
constexpr const char* kR3 = "#RECHNUNGSTYP.'R3 (im Krankenhaus mit Besonderheiten)'";
const char* const kInvoiceValueKeys[] = {kR1, kR2, kR3};

// ---------------------------------------------------------------------------
// Rule functions and conditions of the body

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
            if (s.empty(s.value("rel", counter - 1, field))) {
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

bool ALL50_kto_sri_2_R1(CheckScope& s)
{
    return s.ne(s.count("kto"), s.number(1)) && oneSriWithType(s) && invoiceTypeIs(s, kR1);
}

bool ALL50_kto_sri_2_R2_R3(CheckScope& s)
{
    return s.ne(s.count("kto"), s.number(2)) && oneSriWithType(s) &&
           (invoiceTypeIs(s, kR2) || invoiceTypeIs(s, kR3));
}

bool ALL01_rel_5_sri_2(CheckScope& s)
{
    return oneSriWithType(s) && (invoiceTypeIs(s, kR1) || invoiceTypeIs(s, kR2)) &&
           s.eq(rel_5_leer(s), s.number(1));
}

bool ALL01_rel_6_sri_2(CheckScope& s)
{
    return oneSriWithType(s) && invoiceTypeIs(s, kR3) && s.eq(rel_6_leer(s), s.number(1));
}

bool ALL01_rel_7_sri_2(CheckScope& s)
{
    return oneSriWithType(s) && invoiceTypeIs(s, kR3) && s.eq(rel_7_leer(s), s.number(1));
}

const SegmentRow kInvoiceSegments[] = {segment("rel"), segment("sri")};

const FieldRow kInvoiceFields[] = {
    dateField("rel", "rel_1", "Leistungsdatum").required(),
    decimalField("rel", "rel_2", "Gebühr").required(),
    textField("rel", "rel_3", "Leistungsposition", 15).required(),
    codedField("rel", "rel_4", "Leistungsposition Schlüssel", 1, "#LEISTUNGSPOSITION_SCHLUESSEL").required(),
    decimalField("rel", "rel_5", "Besondere Kosten"),
    decimalField("rel", "rel_6", "Allgemeine Kosten"),
    decimalField("rel", "rel_7", "Sachkosten Kosten"),
    textField("rel", "rel_8", "Bemerkungen", 100),

    codedField("sri", "sri_1", "Art der Heilbehandlung", 1, "#ART_DER_BEHANDLUNG").required(),
    codedField("sri", "sri_2", "Rechnungstyp", 1, "#RECHNUNGSTYP").required(),
    decimalField("sri", "sri_4", "Summe Gebühr").required(),
    decimalField("sri", "sri_5", "Summe Besondere Kosten"),
    decimalField("sri", "sri_6", "Summe Allgemeine Kosten"),
    decimalField("sri", "sri_7", "Summe Sachkosten"),
};

const ValueListEntry kArtDerBehandlung[] = {
    {"1", "allgemeine"},
    {"2", "besondere"},
    {"3", "keine Behandlung zu Lasten der UV."},
};

const ValueListEntry kLeistungspositionSchluessel[] = {
    {"1", "GOÄ-Nr."},
    {"2", "Leit-Nr. (Ärzteabkom.)"},
    {"3", "Sonstige (z.B. Fahrgeld)"},
};

const ValueListEntry kRechnungstyp[] = {
    {"1", "R1 (niedergel. D-Arzt/ allgemein Arzt)"},
    {"2", "R2 (im Krankenhaus)"},
    {"3", "R3 (im Krankenhaus mit Besonderheiten)"},
};

const ValueListRow kInvoiceLists[] = {
    {"ART_DER_BEHANDLUNG", false, false, kArtDerBehandlung, countOf(kArtDerBehandlung)},
    {"LEISTUNGSPOSITION_SCHLUESSEL", false, false, kLeistungspositionSchluessel,
     countOf(kLeistungspositionSchluessel)},
    {"RECHNUNGSTYP", false, false, kRechnungstyp, countOf(kRechnungstyp)},
};

const ProblemRow kInvoiceProblems[] = {
    ruleProblem("ALL01_rel_5_sri_2", 1, kBodyTopic,
        "ALL01#2 Besondere Kosten müssen angegeben werden, wenn der Rechnungstyp R1 oder R2 ist."),
    ruleProblem("ALL01_rel_6_sri_2", 1, kBodyTopic,
        "ALL01#2 allgemeine Kosten müssen angegeben werden, wenn der Rechnungstyp R3 ist."),
    ruleProblem("ALL01_rel_7_sri_2", 1, kBodyTopic,
        "ALL01#2 Sachkosten müssen angegeben werden, wenn der Rechnungstyp R3 ist."),
    ruleProblem("ALL50_kto", 1, kBodyTopic,
        "ALL50#2 Das Segment Konto (kto) muss 1 bis 2 Mal vorkommen."),
    ruleProblem("ALL50_kto_sri_2_R1", 1, kBodyTopic,
        "ALL50#2 Segment KTO muss genau 1 x (für Arzt) vorkommen, wenn <sri_2> = 1."),
    ruleProblem("ALL50_kto_sri_2_R2_R3", 1, kBodyTopic,
        "ALL50#2 Segment KTO muss genau 2 x (für Arzt und Krankenhaus) vorkommen, wenn <sri_2> = 2 oder 3."),
    ruleProblem("ALL50_rel", 1, kBodyTopic,
        "ALL50#2 Das Segment Rechnung (rel) muss mindestens ein Mal vorkommen."),
    ruleProblem("ALL50_sri", 1, kBodyTopic,
        "ALL50#2 Das Segment Sonstige Rechnungsinfo (sri) muss genau ein Mal vorkommen."),
    fieldProblem("rel_1", "REL_1#2 Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("rel_2", "REL_2#2 Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("rel_3", "REL_3#2 Die Eingabe darf höchstens 15 Zeichen enthalten."),
    fieldProblem("rel_4", "REL_4#2 Die Eingabe muß eine einstellige Zahl sein.", "'1' - GOÄ-Nr., '2' - Leit-Nr. (Ärzteabkom.), '3' - Sonstige (z.B. Fahrgeld)"),
    fieldProblem("rel_5", "REL_5#2 Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("rel_6", "REL_6#2 Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("rel_7", "REL_7#2 Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("rel_8", "REL_8#2 Die Eingabe darf höchstens 100 Zeichen enthalten."),
    fieldProblem("sri_1", "SRI_1#2 Die Eingabe muß eine einstellige Zahl sein.", "'1' - allgemeine, '2' - besondere, '3' - keine Behandlung zu Lasten der UV."),
    fieldProblem("sri_2", "SRI_2#2 Die Eingabe muß eine einstellige Zahl sein.", "'1' - R1, '2' - R2, '3' - R3"),
    fieldProblem("sri_4", "SRI_4#2 Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("sri_5", "SRI_5#2 Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("sri_6", "SRI_6#2 Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("sri_7", "SRI_7#2 Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."),
};

const RuleCheck kInvoiceBodyChecks[] = {
    indexedCheck("ALL01_rel_5_sri_2", "rel", "rel_5", ALL01_rel_5_sri_2),
    indexedCheck("ALL01_rel_6_sri_2", "rel", "rel_6", ALL01_rel_6_sri_2),
    indexedCheck("ALL01_rel_7_sri_2", "rel", "rel_7", ALL01_rel_7_sri_2),
    currentFieldCheck("ALL50_kto", shapes::countOutside, "kto", 1, 2),
    indexedCheck("ALL50_kto_sri_2_R1", "sri", "sri_2", ALL50_kto_sri_2_R1),
    indexedCheck("ALL50_kto_sri_2_R2_R3", "sri", "sri_2", ALL50_kto_sri_2_R2_R3),
    currentFieldCheck("ALL50_rel", shapes::countBelow, "rel", 1),
    currentFieldCheck("ALL50_sri", shapes::countNotExactly, "sri", 1),
};

// ---------------------------------------------------------------------------
// Responsible physician

bool ALL01_abs_8(CheckScope& s) { return s.empty(s.value("abs", 0, "abs_8")); }

const ProblemRow kAbsResponsibleProblems[] = {
    ruleProblem("ALL01_abs_8", 1, kBodyTopic, "ALL01#2 Verantwortlicher D-Arzt muß angegeben werden."),
};

// The body flow calls it only when ALL50_abs let the abs loop run, so
// exactly one abs element is there.
const RuleCheck kAbsResponsibleBodyChecks[] = {
    currentFieldCheck("ALL01_abs_8", ALL01_abs_8),
};

}  // namespace

const RuleSetPart kInvoice = {
    kInvoiceSegments, kInvoiceFields, kInvoiceLists, kInvoiceProblems, {}, kInvoiceBodyChecks, {},
    kInvoiceValueKeys,
};

const RuleSetPart kAbsResponsible = {
    {}, {}, {}, kAbsResponsibleProblems, {}, kAbsResponsibleBodyChecks, {},
};

}  // namespace common
}  // namespace kavrel
