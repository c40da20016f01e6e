/*
 * Exercises KavrelReport and KavrelError directly: a new report's empty state, setters that copy
 * their text, and the four factories for fixed errors. It also covers the return-code rule, the
 * MAX_ERRORS cap, prior-version detection, both sorts and deep copies. Errors for noteError are
 * made on the heap by errorWith.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kavcheck/kavcheck.h"

namespace {

// The tests pass the result to noteError and never delete it themselves.
KavrelError* errorWith(int number, const char* fieldName, int level)
{
    KavrelError* error = new KavrelError(number);
    error->setFieldName(fieldName);
    error->setLevel(level);
    return error;
}

TEST(KavrelReport, NewReportIsEmptyAndOk)
{
    KavrelReport report;
    EXPECT_EQ(report.getNumOfErrors(), 0);
    EXPECT_EQ(report.getReturnCode(), 0);
    EXPECT_TRUE(report.isOk());
    EXPECT_EQ(report.getCheckKey(), nullptr);
    EXPECT_EQ(report.getLogLevel(), 0);
}

// Changing the caller's buffer afterwards must not show, and the value must survive being set from
// the report's own text.
TEST(KavrelReport, SettersCopyAndAcceptOwnText)
{
    KavrelReport report;
    char text[] = "abc";
    report.setDataSource(text);
    text[0] = 'x';
    EXPECT_STREQ(report.getDataSource(), "abc");
    report.setDataSource(report.getDataSource());
    EXPECT_STREQ(report.getDataSource(), "abc");
    report.setDataSource(nullptr);
    EXPECT_EQ(report.getDataSource(), nullptr);
}

// Each factory adds one critical error with level 1, weight -1, number 0 and a fixed id. Only
// noteXmlError adds the reference XML-Validierung and yields return code 1; the others yield -1.
TEST(KavrelReport, FactoriesMakeCriticalLevelOneErrors)
{
    struct Case {
        void (KavrelReport::*factory)(const char*);
        const char* id;
        const char* reference;
        int returnCode;
    } cases[] = {
        {&KavrelReport::noteParameterError, "Parameterfehler", nullptr, -1},
        {&KavrelReport::noteXmlError, "XML-Fehler", "XML-Validierung", 1},
        {&KavrelReport::notePlausiLoadError, "Plausi-Ermittlungsfehler", nullptr, -1},
        {&KavrelReport::noteException, "Ausnahmefehler", nullptr, -1},
    };
    for (const Case& c : cases) {
        KavrelReport report;
        (report.*c.factory)("Text");
        ASSERT_EQ(report.getNumOfErrors(), 1) << c.id;
        KavrelError* error = report.getError(0);
        EXPECT_STREQ(error->getId(), c.id);
        EXPECT_STREQ(error->getTextShort(), "Text");
        EXPECT_EQ(error->getReferenceStructure() == nullptr, c.reference == nullptr);
        if (c.reference != nullptr) {
            EXPECT_STREQ(error->getReferenceStructure(), c.reference);
        }
        EXPECT_EQ(error->getLevel(), 1);
        EXPECT_EQ(error->getWeight(), -1);
        EXPECT_TRUE(error->isCritical());
        EXPECT_EQ(error->getNumber(), 0);
        EXPECT_EQ(report.getReturnCode(), c.returnCode) << c.id;
    }
}

// The return code is the lowest level noted, but -1 sticks once reached. The sequence is 2, then 1
// from the XML error, 1 again after a level 2, -1 after a level -1, and still -1 after another XML
// error. getNumOfErrors with a level counts only that level.
TEST(KavrelReport, ReturnCodeIsLowestLevelAndKeepsMinusOne)
{
    KavrelReport report;
    report.noteError(errorWith(0, nullptr, 2));
    EXPECT_EQ(report.getReturnCode(), 2);
    report.noteXmlError("x");
    EXPECT_EQ(report.getReturnCode(), 1);
    report.noteError(errorWith(2, nullptr, 2));
    EXPECT_EQ(report.getReturnCode(), 1);
    report.noteError(errorWith(3, nullptr, -1));
    EXPECT_EQ(report.getReturnCode(), -1);
    report.noteXmlError("y");
    EXPECT_EQ(report.getReturnCode(), -1);
    EXPECT_EQ(report.getNumOfErrors(1), 2);
    EXPECT_EQ(report.getNumOfErrors(2), 2);
    EXPECT_EQ(report.getNumOfErrors(-1), 1);
    EXPECT_FALSE(report.isOk());
}

// The loop fills MAX_ERRORS entries, expected to be 1024. Later errors are not stored, yet they
// still lower the return code, first to 1 and then to -1.
TEST(KavrelReport, FullReportDropsErrorsButNotTheirReturnCode)
{
    KavrelReport report;
    for (int i = 0; i < KavrelReport::MAX_ERRORS; ++i)
        report.noteError(errorWith(i, nullptr, 2));
    EXPECT_EQ(report.getNumOfErrors(), 1024);
    report.noteXmlError("dropped");
    EXPECT_EQ(report.getNumOfErrors(), 1024);
    EXPECT_EQ(report.getReturnCode(), 1);
    report.noteError(errorWith(1025, nullptr, -1));
    EXPECT_EQ(report.getNumOfErrors(), 1024);
    EXPECT_EQ(report.getReturnCode(), -1);
    report.noteParameterError("dropped");
    EXPECT_EQ(report.getNumOfErrors(), 1024);
    EXPECT_EQ(report.getReturnCode(), -1);
}

// Prior means version 05_1_00 or a name starting with LONA, so LONA1 counts and LON does not. Such
// a name makes even a current version prior.
TEST(KavrelReport, PriorVersion)
{
    struct Case {
        const char* version;
        const char* name;
        bool prior;
    } cases[] = {
        {"05_1_00", nullptr, true}, {"0", nullptr, false},     {"22_2_01", nullptr, false},
        {nullptr, "LONA1", true},   {nullptr, "LON", false},   {"22_2_01", "LONA", true},
        {"0", "LONA", true},        {nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        KavrelReport report;
        report.setPlausiVersion(c.version);
        report.setPlausiName(c.name);
        EXPECT_EQ(report.isPriorVersion(), c.prior)
            << (c.version ? c.version : "none") << " / " << (c.name ? c.name : "none");
    }
}

TEST(KavrelReport, SortsComeOutDescending)
{
    KavrelReport report;
    report.noteError(errorWith(0, "b", 2));
    report.noteError(errorWith(1, "a", 2));
    report.noteError(errorWith(2, "c", 2));
    report.noteError(errorWith(3, "a", 2));
    report.noteError(errorWith(4, nullptr, 2));
    report.sortErrorsByFieldName();
    std::string order;
    for (int i = 0; i < report.getNumOfErrors(); ++i)
        order += std::to_string(report.getError(i)->getNumber());
    // c, b, the two a with the higher number first; the unnamed error with
    // the highest number stays last.
    EXPECT_EQ(order, "20314");

    // This sort puts higher levels first and, within a level, field names descending, so b at
    // level 2 comes first, then a at level 2, then a at level 1.
    KavrelReport levels;
    levels.noteError(errorWith(0, "a", 1));
    levels.noteError(errorWith(1, "a", 2));
    levels.noteError(errorWith(2, "b", 2));
    levels.sortErrorsByLevelAndFieldName();
    EXPECT_EQ(levels.getError(0)->getNumber(), 2);
    EXPECT_EQ(levels.getError(1)->getNumber(), 1);
    EXPECT_EQ(levels.getError(2)->getNumber(), 0);
}

TEST(KavrelReport, CopiesAreDeep)
{
    KavrelReport report;
    report.setDataSource("datei.xml");
    report.noteXmlError("Fehlertext");
    // Copy construction and assignment copy the texts and errors, so later changes to the source
    // do not reach them. Assignment also drops the target's earlier parameter error.
    KavrelReport copy(report);
    report.setDataSource("andere.xml");
    report.getError(0)->setTextShort("geändert");
    EXPECT_STREQ(copy.getDataSource(), "datei.xml");
    EXPECT_STREQ(copy.getError(0)->getTextShort(), "Fehlertext");
    EXPECT_EQ(copy.getReturnCode(), 1);

    KavrelReport assigned;
    assigned.noteParameterError("alt");
    assigned = report;
    EXPECT_EQ(assigned.getNumOfErrors(), 1);
    EXPECT_STREQ(assigned.getError(0)->getTextShort(), "geändert");

    KavrelError error(7);
    error.setCode("ALL50");
    KavrelError errorCopy = error;
    error.setCode("ALL01");
    EXPECT_STREQ(errorCopy.getCode(), "ALL50");
    EXPECT_EQ(errorCopy.getNumber(), 7);
}

} // namespace
