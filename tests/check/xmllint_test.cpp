// Independent cross-check: the structure check's verdict (errors or none)
// agrees with xmllint's DTD validation on the same file, with a DTD written
// from the structure description.
#include <gtest/gtest.h>

#include <string>

#include "handler_harness.h"
#include "temp_dir.h"
#include "xmllint.h"

namespace {

using kavtest::abrzDescription;
using kavtest::abrzFile;
using kavtest::abrzSegments;

TEST(XmllintCrossCheck, VerdictsAgree)
{
    // Without the reference validator there is nothing to compare against, so the test is skipped
    // instead of failed.
    if (kavtest::xmllintProgram().empty())
        GTEST_SKIP() << "xmllint not installed";
    const kavtest::TempDir scratch("kavcheck-xmllint");
    const std::string xmlPath = scratch.path() + "/abrz.xml";
    // The DTD is written once. The XML file is rewritten at the same path for every case before
    // xmllint reads it.
    const std::string dtdPath = scratch.write("abrz.dtd", kavtest::descriptionAsDtd(abrzDescription()));

    // Builds a body from indexes into abrzSegments. Repeating an index duplicates a segment,
    // leaving one out drops it, and a negative index adds an empty string.
    auto segments = [](std::initializer_list<int> order) {
        std::vector<std::string> all = abrzSegments();
        std::vector<std::string> picked;
        for (int i : order)
            picked.push_back(i < 0 ? std::string() : all[static_cast<size_t>(i)]);
        return picked;
    };
    struct Case {
        const char* name;
        std::vector<std::string> body;
    } cases[] = {
        {"clean", segments({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"second unh", segments({0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"missing rel", segments({0, 1, 2, 3, 4, 6, 7, 8, 9})},
        {"three rel and kto", segments({0, 1, 2, 3, 4, 5, 5, 5, 6, 6, 6, 7, 8, 9})},
        {"sri before ufb", segments({0, 1, 2, 4, 3, 5, 6, 7, 8, 9})},
        {"missing swh", segments({0, 1, 2, 3, 4, 5, 6, 7, 8})},
        {"missing unh", segments({1, 2, 3, 4, 5, 6, 7, 8, 9})},
    };
    // The later cases edit the base list by insertion or replacement at fixed positions: "Text"
    // adds character data between elements, "<foo/>" adds an element that the description does not
    // know, and index 8 holds the segment that is replaced by an empty abs.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    std::vector<std::string> body = abrzSegments();
    body.insert(body.begin() + 1, "<tab/>");
    all.push_back({"tab after unh", body});
    body = abrzSegments();
    body.insert(body.begin() + 4, "<dis><dis_3>3</dis_3><dis_4>4</dis_4></dis><tab/>");
    all.push_back({"dis_3 before dis_4", body});
    body = abrzSegments();
    body.insert(body.begin() + 4, "<dis><dis_4>4</dis_4></dis><dis/><tab><tab_1>1</tab_1></tab>");
    body.push_back("<swi/><swi><swi_2>2</swi_2></swi>");
    all.push_back({"optional segments", body});
    body = abrzSegments();
    body[6] = "<kto><kto_1>1</kto_1></kto>";
    all.push_back({"kto_1 only", body});
    body = abrzSegments();
    body[8] = "<abs/>";
    all.push_back({"empty abs", body});
    body = abrzSegments();
    body.insert(body.begin() + 3, "<foo/>");
    all.push_back({"foreign element", body});
    body = abrzSegments();
    body.insert(body.begin() + 3, "Text");
    all.push_back({"text between elements", body});

    for (const Case& c : all) {
        std::string xml = abrzFile(c.body);
        kavtest::writeFile(xmlPath, xml);
        kavtest::HandlerRun run;
        run.parse(abrzDescription(), xml);
        // A case passes when both checkers accept the file or both reject it. The test checks that
        // the verdicts agree, not which verdict each case gets.
        bool ourVerdict = run.report.getNumOfErrors() == 0;
        EXPECT_EQ(ourVerdict, kavtest::xmllintAccepts(dtdPath, xmlPath)) << c.name;
    }
}

} // namespace
