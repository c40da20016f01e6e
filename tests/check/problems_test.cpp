/*
 * Checks how kavcheck::noteProblem turns a pl::PlausiProblem into a KavrelError of a KavrelReport,
 * and how noteProblems does so for every problem of a context. The message is read as code#level,
 * then an optional #K mark, then the short text after the first blank. For missing, type, length
 * and value-space problems the info type chooses a fixed code and text instead. The current format
 * reports level 2, while a report set to plausi version 05_1_00 takes the level from the message
 * and uses other codes. Each case gets its own ProblemFixture, so errors and the return code start
 * empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "kavcheck/kavcheck.h"
#include "problems.h"

#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/descriptor.h"
#include "pl/problem.h"

namespace {

// A table row holds the problem's message, info type, field type, mask and value space, then the
// expected code, level, short text and critical flag. A null code or text expects a null pointer.
struct ProblemCase {
    const char* name;
    const char* message;
    pl::ProblemInfoType infoType;
    pl::FieldType fieldType;
    const char* mask;
    const char* valueSpace;
    // Expected:
    const char* code;
    int level;
    const char* text;
    bool critical;
};

// Members are built in declaration order, and context is given the record's address and field the
// type's address, so record and type must stay declared first. The type gives field name uvt_4 and
// display name Unfalltag, which the reference field passes on to the error.
struct ProblemFixture {
    pl::SimpleDataRecord record;
    pl::PlausiContext context{&record};
    pl::TypeDescriptor type{nullptr, nullptr, "uvt_4", "Unfalltag", pl::FT_DATE, nullptr, 0};
    pl::FieldDescriptor field{&type, nullptr};
    KavrelReport report;

    // Fills a problem of weight 9 with a fixed id and reference topic and sets field length 12,
    // which the length texts quote. Returns the last error of the report, the one this call added.
    // A null reference leaves the problem without a reference field.
    KavrelError* note(const ProblemCase& c, pl::FieldDescriptor* reference)
    {
        pl::PlausiProblem* problem = context.createProblem(pl::PT_ERROR, 9);
        problem->setId("abrz[0].uvt[0].uvt_4#uvt_4");
        problem->setShortDescription(c.message);
        problem->setReferenceTopic("Merkmalpruefung");
        problem->setReferenceField(reference);
        problem->setInfoType(c.infoType);
        problem->setFieldType(c.fieldType);
        problem->setFieldMask(c.mask);
        problem->setFieldLength(12);
        problem->setFieldValueSpace(c.valueSpace);
        kavcheck::noteProblem(&report, problem);
        return report.getError(report.getNumOfErrors() - 1);
    }
};

// ASSERT_NE leaves the function on a null error, so the getters below are never called through it.
void expectError(const KavrelError* error, const ProblemCase& c)
{
    ASSERT_NE(error, nullptr) << c.name;
    if (c.code == nullptr)
        EXPECT_EQ(error->getCode(), nullptr) << c.name;
    else
        EXPECT_STREQ(error->getCode(), c.code) << c.name;
    if (c.text == nullptr)
        EXPECT_EQ(error->getTextShort(), nullptr) << c.name;
    else
        EXPECT_STREQ(error->getTextShort(), c.text) << c.name;
    EXPECT_EQ(error->getLevel(), c.level) << c.name;
    EXPECT_EQ(error->isCritical(), c.critical) << c.name;
}

// ALL50_kto gives code ALL50 while ABS_10 stays whole, by the case name because its underscore
// sits at index 3. ALL10#1 still gives level 2, and a null message gives level -1 and no code. A
// #K right after the level marks the error critical, but a #K after the blank does not.
TEST(Problems, CurrentFormat)
{
    // Type errors without a mask build Feldinhalt muss ... sein! from the field type, with an
    // empty name for FT_BOOL. With a mask, the message text after the first blank is kept, or the
    // whole message when it has no blank. In decimal value spaces commas become semicolons and a
    // dot between digits becomes a comma, so 0.5,1.5 reads 0,5;1,5. A #KFZ mark is not critical.
    const ProblemCase cases[] = {
        {"rule check", "ALL50#2 Das Segment Konto (kto) muss 1 bis 2 Mal vorkommen.", pl::PIT_RULE, pl::FT_TEXT,
         nullptr, nullptr, "ALL50", 2, "Das Segment Konto (kto) muss 1 bis 2 Mal vorkommen.", false},
        {"rule id with segment", "ALL50_kto#2 Text.", pl::PIT_RULE, pl::FT_TEXT, nullptr, nullptr, "ALL50", 2,
         "Text.", false},
        {"critical mark", "UNH_2#2#K Die Eingabe darf höchstens 15 Zeichen enthalten.", pl::PIT_RULE, pl::FT_TEXT,
         nullptr, nullptr, "UNH_2", 2, "Die Eingabe darf höchstens 15 Zeichen enthalten.", true},
        {"underscore at 3 keeps longer code", "ABS_10#2 Text.", pl::PIT_RULE, pl::FT_TEXT, nullptr, nullptr,
         "ABS_10", 2, "Text.", false},
        {"mark after the blank is not seen", "ALL10#2 Text #K", pl::PIT_RULE, pl::FT_TEXT, nullptr, nullptr, "ALL10",
         2, "Text #K", false},
        {"level of current format is always 2", "ALL10#1 Text", pl::PIT_RULE, pl::FT_TEXT, nullptr, nullptr,
         "ALL10", 2, "Text", false},
        {"no message", nullptr, pl::PIT_RULE, pl::FT_TEXT, nullptr, nullptr, nullptr, -1, nullptr, false},
        {"no code", "Ohne_Code", pl::PIT_RULE, pl::FT_TEXT, nullptr, nullptr, nullptr, 2, "Ohne_Code", false},
        {"missing field", "UVT_4#2 x", pl::PIT_MISSING, pl::FT_DATE, nullptr, nullptr, "ALL01", 2,
         "Das Datenfeld muss gefüllt sein.", false},
        {"type error of a truth value", "X#2 y", pl::PIT_TYPE, pl::FT_BOOL, nullptr, nullptr, "ALL03", 2,
         "Feldinhalt muss  sein!", false},
        {"type error of a whole number", "X#2 y", pl::PIT_TYPE, pl::FT_INTEGER, nullptr, nullptr, "ALL03", 2,
         "Feldinhalt muss Ganzzahl sein!", false},
        {"type error of a date", "X#2 y", pl::PIT_TYPE, pl::FT_DATE, nullptr, nullptr, "ALL03", 2,
         "Feldinhalt muss Datum sein!", false},
        {"type error with mask", "UVT_4#2 Das Datum ist ungültig.", pl::PIT_TYPE, pl::FT_DATE, "TT.MM.JJJJ", nullptr,
         "ALL03", 2, "Das Datum ist ungültig.", false},
        {"type error with mask, message without blank", "UVT_4#2", pl::PIT_TYPE, pl::FT_DATE, "TT.MM.JJJJ", nullptr,
         "ALL03", 2, "UVT_4#2", false},
        {"too long", "X#2 y", pl::PIT_LENGTH, pl::FT_TEXT, nullptr, nullptr, "ALL16", 2,
         "Das Feld enthält mehr als die zulässigen 12 Zeichen.", false},
        {"country code", "VIN_8#2#KFZ Ungültiges Länderkennzeichen.", pl::PIT_VALUE_SPACE, pl::FT_CODE, nullptr,
         nullptr, "ALL15", 2, "Ungültiges Länderkennzeichen.", false},
        {"decimal value space", "X#2 y", pl::PIT_VALUE_SPACE, pl::FT_DECIMAL, nullptr, "0.5,1.5", "ALL15", 2,
         "Der Wert liegt nicht im Wertebereich 0,5;1,5.", false},
        {"decimal value space with thousands", "X#2 y", pl::PIT_VALUE_SPACE, pl::FT_DECIMAL, nullptr, "1.000,5",
         "ALL15", 2, "Der Wert liegt nicht im Wertebereich 1,000;5.", false},
        {"dots at the edges stay", "X#2 y", pl::PIT_VALUE_SPACE, pl::FT_DECIMAL, nullptr, ".5,a.b,5.", "ALL15", 2,
         "Der Wert liegt nicht im Wertebereich .5;a.b;5..", false},
        {"text value space unchanged", "X#2 y", pl::PIT_VALUE_SPACE, pl::FT_TEXT, nullptr, "1.000,5", "ALL15", 2,
         "Der Wert liegt nicht im Wertebereich 1.000,5.", false},
    };
    for (const ProblemCase& c : cases) {
        ProblemFixture fixture;
        expectError(fixture.note(c, &fixture.field), c);
    }
}

// In the prior format the digits after the first # give the level: #3#K gives 3 and critical, #x
// gives 0. A#123456789012345678 T gives -1 with code A, the blank being too far from the code as
// the case name says. Length, country-code and value-space problems map to ALL17, ALL27 and ALL07,
// and the value space is quoted unchanged.
TEST(Problems, PriorFormat)
{
    const ProblemCase cases[] = {
        {"level from message", "ALL50#1 Text", pl::PIT_RULE, pl::FT_TEXT, nullptr, nullptr, "ALL50", 1, "Text",
         false},
        {"level before a mark", "ALL50#3#K Text", pl::PIT_RULE, pl::FT_TEXT, nullptr, nullptr, "ALL50", 3, "Text",
         true},
        {"no digits", "ALL50#x Text", pl::PIT_RULE, pl::FT_TEXT, nullptr, nullptr, "ALL50", 0, "Text", false},
        {"code too far from blank", "A#123456789012345678 T", pl::PIT_RULE, pl::FT_TEXT, nullptr, nullptr, "A", -1,
         "T", false},
        {"missing", "X#1 y", pl::PIT_MISSING, pl::FT_TEXT, nullptr, nullptr, "ALL01", 1,
         "Das Datenfeld muss gefüllt sein.", false},
        {"type", "X#1 y", pl::PIT_TYPE, pl::FT_CODE, nullptr, nullptr, "ALL15", 1, "Feldinhalt muss Kategorie sein!",
         false},
        {"length", "X#1 y", pl::PIT_LENGTH, pl::FT_TEXT, nullptr, nullptr, "ALL17", 1,
         "Das Feld enthält mehr als die zulässigen 12 Zeichen.", false},
        {"country code", "X#1#KFZ y", pl::PIT_VALUE_SPACE, pl::FT_CODE, nullptr, nullptr, "ALL27", 1,
         "Ungültiges Länderkennzeichen.", false},
        {"value space", "X#1 y", pl::PIT_VALUE_SPACE, pl::FT_TEXT, nullptr, "a,b", "ALL07", 1,
         "Der Wert liegt nicht im Wertebereich a,b.", false},
    };
    for (const ProblemCase& c : cases) {
        ProblemFixture fixture;
        // Set before noting so the report already counts as prior version when noteProblem reads
        // the message.
        fixture.report.setPlausiVersion("05_1_00");
        expectError(fixture.note(c, &fixture.field), c);
    }
}

// Besides code and text, the error carries the problem id, the field name and display name from
// the reference field's type, the reference topic as reference structure, and the weight. Numbers
// count up from 0 in the order errors are noted.
TEST(Problems, FieldNamesIdAndReturnCode)
{
    const ProblemCase plain = {"plain", "ALL01#2 Text", pl::PIT_RULE, pl::FT_TEXT, nullptr, nullptr,
                               "ALL01", 2, "Text", false};
    ProblemFixture fixture;
    KavrelError* error = fixture.note(plain, &fixture.field);
    EXPECT_STREQ(error->getId(), "abrz[0].uvt[0].uvt_4#uvt_4");
    EXPECT_STREQ(error->getFieldName(), "uvt_4");
    EXPECT_STREQ(error->getFieldDisplayName(), "Unfalltag");
    EXPECT_STREQ(error->getReferenceStructure(), "Merkmalpruefung");
    EXPECT_EQ(error->getWeight(), 9);
    EXPECT_EQ(error->getNumber(), 0);

    // Without a reference field the first accessed field names the error.
    pl::PlausiProblem* accessed = fixture.context.createProblem(pl::PT_ERROR, 1);
    accessed->addAccessedField(&fixture.field);
    kavcheck::noteProblem(&fixture.report, accessed);
    EXPECT_STREQ(fixture.report.getError(1)->getFieldName(), "uvt_4");
    EXPECT_EQ(fixture.report.getError(1)->getNumber(), 1);

    // With neither a reference field nor an accessed field, both names stay null.
    KavrelError* bare = fixture.note(plain, nullptr);
    EXPECT_EQ(bare->getFieldName(), nullptr);
    EXPECT_EQ(bare->getFieldDisplayName(), nullptr);
    // The problem without message (level -1) makes the return code -1.
    EXPECT_EQ(fixture.report.getReturnCode(), -1);

    ProblemFixture ordered;
    // noteProblems notes the context's problems in creation order, so the third error holds code
    // C, and with all at level 2 the return code is 2.
    for (const char* message : {"A#2 eins", "B#2 zwei", "C#2 drei"})
        ordered.context.createProblem(pl::PT_ERROR, 1)->setShortDescription(message);
    kavcheck::noteProblems(&ordered.report, &ordered.context);
    ASSERT_EQ(ordered.report.getNumOfErrors(), 3);
    EXPECT_STREQ(ordered.report.getError(2)->getCode(), "C");
    EXPECT_EQ(ordered.report.getReturnCode(), 2);
}

} // namespace
