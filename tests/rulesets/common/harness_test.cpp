// The harness's edits: the clean example written back unchanged is the
// example byte for byte, and each kind of edit changes exactly its element.
#include "harness.h"

#include <pl/value.h>

#include <stdexcept>

#include <gtest/gtest.h>

#include "record.h"

namespace {

const char* const kSmall =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<m_file>\n"
    "  <unb>\n"
    "    <unb_2>1</unb_2>\n"
    "  </unb>\n"
    "  <m>\n"
    "    <rel>\n"
    "      <rel_1>a</rel_1>\n"
    "      <rel_2>b</rel_2>\n"
    "    </rel>\n"
    "    <rel>\n"
    "      <rel_1>c</rel_1>\n"
    "    </rel>\n"
    "  </m>\n"
    "</m_file>\n";

// The body of kSmall from <m> on, with its two rel elements replaced.
std::string withBody(const std::string& rels)
{
    return std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                       "<m_file>\n"
                       "  <unb>\n"
                       "    <unb_2>1</unb_2>\n"
                       "  </unb>\n"
                       "  <m>\n") +
           rels + "  </m>\n</m_file>\n";
}

const char* const kRel0 = "    <rel>\n      <rel_1>a</rel_1>\n      <rel_2>b</rel_2>\n    </rel>\n";
const char* const kRel1 = "    <rel>\n      <rel_1>c</rel_1>\n    </rel>\n";

TEST(RuleSetHarness, ExamplesWrittenBackAreTheirOwnBytes)
{
    const std::string example = kavtest::readFile(kavtest::examplePath("ABRZ"));
    EXPECT_EQ(example, kavtest::applyEdits(example, {}));
    EXPECT_EQ(kSmall, kavtest::applyEdits(kSmall, {}));
}

TEST(RuleSetHarness, EachEditChangesItsElement)
{
    using namespace kavtest;
    const struct {
        const char* name;
        Edit edit;
        std::string expected;
    } cases[] = {
        {"set", set("m/rel[1]/rel_1", "x"), withBody(std::string(kRel0) + "    <rel>\n      <rel_1>x</rel_1>\n    </rel>\n")},
        {"set empty", set("m/rel/rel_2", ""),
         withBody("    <rel>\n      <rel_1>a</rel_1>\n      <rel_2></rel_2>\n    </rel>\n" + std::string(kRel1))},
        {"remove", removeElement("m/rel[0]"), withBody(kRel1)},
        {"duplicate", duplicate("m/rel[1]"), withBody(std::string(kRel0) + kRel1 + kRel1)},
        {"move after", moveAfter("m/rel[0]", "m/rel[0]"), withBody(std::string(kRel1) + kRel0)},
        {"move before", moveBefore("m/rel[0]/rel_2", "m/rel[0]/rel_1"),
         withBody("    <rel>\n      <rel_2>b</rel_2>\n      <rel_1>a</rel_1>\n    </rel>\n" + std::string(kRel1))},
        {"insert after", insertAfter("m/rel[1]/rel_1", "<rel_9>z</rel_9>"),
         withBody(std::string(kRel0) + "    <rel>\n      <rel_1>c</rel_1>\n      <rel_9>z</rel_9>\n    </rel>\n")},
        {"insert before", insertBefore("m/rel", "<tab><tab_1>T</tab_1></tab>"),
         withBody("    <tab>\n      <tab_1>T</tab_1>\n    </tab>\n" + std::string(kRel0) + kRel1)},
        {"rename", renameElement("m/rel[1]/rel_1", "rel_3"),
         withBody(std::string(kRel0) + "    <rel>\n      <rel_3>c</rel_3>\n    </rel>\n")},
        {"remove every child", removeElement("unb/unb_2"),
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<m_file>\n  <unb>\n  </unb>\n  <m>\n" +
             std::string(kRel0) + kRel1 + "  </m>\n</m_file>\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, applyEdits(kSmall, {c.edit})) << c.name;
    }
}

TEST(RuleSetHarness, PathWithoutElementIsReported)
{
    for (const char* path : {"m/rel[2]", "m/kto", "m/rel/rel_5", ""}) {
        EXPECT_THROW(kavtest::applyEdits(kSmall, {kavtest::removeElement(path)}), std::invalid_argument) << path;
    }
}

// A record run's record is the check module's record of the example: the
// non-empty texts under their field paths and the number of the elements
// with children under their paths without index, named by the handler; the
// changes on top, a field taken out in whichever order it was set.
TEST(RuleSetHarness, RecordRunsReadTheExampleThroughTheCheckModule)
{
    kavtest::RecordRun run("MAHB");
    run.remove("mahb[0].kdi[0].kdi_8");
    run.set("mahb[0].vin[0].vin_4", "q");
    run.remove("mahb[0].vin[0].vin_4");
    run.set("mahb[0].abs[0].abs_8", "x");
    run.remove("mahb[0].vin[0].vin_5");
    run.set("mahb[0].vin[0].vin_5", "y");
    run.count("mahb[0].kdi", 3);
    run.storeEntries();
    auto text = [&](const char* path) {
        pl::Value* value = run.record().getValue(path);
        return value != nullptr ? value->asString() : std::string("<none>");
    };
    const std::string example = kavtest::readFile(kavtest::examplePath("MAHB"));
    EXPECT_NE(std::string::npos, example.find("<unb_2>" + text("unb[0].unb_2") + "</unb_2>"));
    EXPECT_NE(std::string::npos, example.find("<kdi_9>" + text("mahb[0].kdi[0].kdi_9") + "</kdi_9>"));
    EXPECT_EQ("<none>", text("mahb[0].kdi[0].kdi_8"));
    EXPECT_EQ("<none>", text("mahb[0].vin[0].vin_4"));
    EXPECT_EQ("x", text("mahb[0].abs[0].abs_8"));
    EXPECT_EQ("y", text("mahb[0].vin[0].vin_5"));
    EXPECT_EQ(1, run.record().getValue("unb#")->asInteger());
    EXPECT_EQ(1, run.record().getValue("mahb#")->asInteger());
    EXPECT_EQ(1, run.record().getValue("mahb[0].vin#")->asInteger());
    EXPECT_EQ(3, run.record().getValue("mahb[0].kdi#")->asInteger());
}

// The same edit gives the same errors through the check module and through
// the console program.
TEST(RuleSetHarness, BothRoutesReportAlike)
{
    const kavtest::FileCase cases[] = {
        {"clean", {}, 0, {}},
        {"vin_4 not in its list", {kavtest::set("abrz/vin/vin_4", "q")}, 2,
         {{"abrz[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", 9, 2, "ALL15",
           "Der Wert liegt nicht im Wertebereich m, w, d, x."}}},
        {"two tab", {kavtest::insertAfter("abrz/dis", "<tab><tab_1>T</tab_1></tab>"), kavtest::duplicate("abrz/tab")},
         1, {kavtest::xmlError("tab darf höchstens ein Mal vorkommen.")}},
    };
    kavtest::expectCases("ABRZ", cases, kavtest::Route::PerformPlausi);
    kavtest::expectCases("ABRZ", cases, kavtest::Route::Kavrun);
}

// Every declared element keeps its declaration; every element only listed
// becomes a text element, once.
TEST(RuleSetHarness, DescriptionBecomesADtd)
{
    EXPECT_EQ("<!ELEMENT m_file (unb, m)>\n<!ELEMENT m (rel*)>\n<!ELEMENT rel (rel_1,rel_2?)>\n"
              "<!ELEMENT rel_1 (#PCDATA)>\n<!ELEMENT rel_2 (#PCDATA)>\n<!ELEMENT unb (#PCDATA)>\n",
              kavtest::descriptionAsDtd("<!DOCTYPE m_file [<!ELEMENT m_file (unb, m)><!ELEMENT m (rel*)>"
                                        "<!ELEMENT rel (rel_1,rel_2?)>]>"));
}

}  // namespace
