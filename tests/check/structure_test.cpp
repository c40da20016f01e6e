/*
 * Tests StructureDescription, which parses the ELEMENT declarations of a DOCTYPE into a tree of
 * StructureElement nodes with names, occurrence marks and children. It also tests the structure
 * check that HandlerRun from handler_harness drives over an XML text. A run collects the error
 * texts, the report, a digest, and the values stored under paths such as abrz[0].rel[1].rel_1,
 * with counts under a trailing #. The check functions are also called directly to compare their
 * verdict with and without a message. Most XML cases are the abrz sample from abrzSegments, varied
 * by the without, replaced and inserted helpers.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "handler_harness.h"
#include "structure.h"

namespace {

using kavcheck::StructureDescription;
using kavcheck::StructureElement;
using kavtest::abrzDescription;
using kavtest::abrzFile;
using kavtest::abrzSegments;
using kavtest::HandlerRun;
using Errors = std::vector<std::string>;

// Joins the child names with commas, each followed by the mark for its occurrence, such as dis* or
// tab?. The occurrence value indexes marks directly, so the table order must follow the occurrence
// values.
std::string contentOf(const StructureElement& element)
{
    static const char* const marks[] = {"?", "*", "", "+"};
    std::string list;
    for (const StructureElement* child : element.children)
        list += (list.empty() ? "" : ",") + child->name + marks[child->occurrence];
    return list;
}

const StructureElement* childNamed(const StructureElement& parent, const char* name)
{
    return kavcheck::findChild(parent, name);
}

// unh_2 must be a text element, the kind allowed to hold character content.
TEST(StructureDescription, ParsesTheAbrzDescription)
{
    StructureDescription description(abrzDescription());
    const StructureElement* root = description.getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "abrz_file");
    EXPECT_EQ(contentOf(*root), "unb,abrz");
    const StructureElement* abrz = childNamed(*root, "abrz");
    ASSERT_NE(abrz, nullptr);
    EXPECT_EQ(contentOf(*abrz), "unh,uvt,vin,ufb,dis*,tab?,sri,rel+,kto+,aba,abs,not?,swh,swi*");
    EXPECT_EQ(contentOf(*childNamed(*abrz, "dis")), "dis_4?,dis_3?");
    EXPECT_TRUE(childNamed(*childNamed(*abrz, "unh"), "unh_2")->isTextElement());
    // Root, unb and its 6 fields, the body, 14 segments and their 69 fields.
    EXPECT_EQ(description.dump().size(), 1u + 7 + 1 + 14 + 69);
}

// A null text or one without DOCTYPE gives no root. Blanks and #PCDATA drop out of the list,
// comments and ATTLIST are skipped, and EMPTY yields no children. A second DOCTYPE replaces the
// first root, and text ending mid-declaration keeps what was read.
TEST(StructureDescription, SyntaxVariants)
{
    struct Case {
        const char* name;
        const char* text;
        const char* rootContent; // nullptr: no root
    } cases[] = {
        {"no text", nullptr, nullptr},
        {"no DOCTYPE", "<!ELEMENT r (a, b)>", nullptr},
        {"blanks around items", "<!DOCTYPE r [<!ELEMENT r ( a ,  b? , c+ )>]>", "a,b?,c+"},
        {"PCDATA ignored", "<!DOCTYPE r [<!ELEMENT r (#PCDATA, a)>]>", "a"},
        {"other declarations skipped", "<!DOCTYPE r [<!-- x --><!ATTLIST r a CDATA #IMPLIED><!ELEMENT r (a)>]>", "a"},
        {"EMPTY content", "<!DOCTYPE r [<!ELEMENT r EMPTY>]>", ""},
        {"later DOCTYPE replaces the root", "<!DOCTYPE q [<!ELEMENT q (x)>]><!DOCTYPE r [<!ELEMENT r (y)>]>", "y"},
        {"text ends inside a list", "<!DOCTYPE r [<!ELEMENT r (a, b", "a,b"},
        {"ends after element name", "<!DOCTYPE r [<!ELEMENT r", ""},
    };
    for (const Case& c : cases) {
        StructureDescription description(c.text);
        if (c.rootContent == nullptr) {
            EXPECT_EQ(description.getRoot(), nullptr) << c.name;
            continue;
        }
        ASSERT_NE(description.getRoot(), nullptr) << c.name;
        EXPECT_EQ(contentOf(*description.getRoot()), c.rootContent) << c.name;
    }
}

// Both parents must point to one shared x object. After x?, x* and an unmarked x its occurrence is
// ANY_NUMBER, so the unmarked use does not reset the mark.
TEST(StructureDescription, SharedElementKeepsLastMark)
{
    StructureDescription description("<!DOCTYPE r [<!ELEMENT r (a, b)><!ELEMENT a (x?)><!ELEMENT b (x*, x)>]>");
    const StructureElement* a = childNamed(*description.getRoot(), "a");
    const StructureElement* b = childNamed(*description.getRoot(), "b");
    EXPECT_EQ(a->children[0], b->children[0]);
    EXPECT_EQ(a->children[0]->occurrence, kavcheck::ANY_NUMBER);
}

// A 300-character name is stored with its first 255 characters.
TEST(StructureDescription, OverlongNamesAreCut)
{
    std::string name(300, 'n');
    StructureDescription description(("<!DOCTYPE r [<!ELEMENT r (" + name + ")>]>").c_str());
    EXPECT_EQ(description.getRoot()->children.at(0)->name.size(), 255u);
}

TEST(StructureCheck, CleanAbrzFileFillsTheRecord)
{
    std::vector<std::string> segments = abrzSegments();
    segments.insert(segments.begin() + 6, "<rel><rel_1>zwei</rel_1><rel_2/><rel_3/><rel_4/></rel>");
    segments.insert(segments.begin() + 7, "<rel><rel_1>drei</rel_1><rel_2/><rel_3/><rel_4/></rel>");
    HandlerRun run;
    run.parse(abrzDescription(), abrzFile(segments));
    EXPECT_EQ(run.errors(), Errors{});
    EXPECT_EQ(run.report.getReturnCode(), 0);
    EXPECT_EQ(run.value("abrz[0].unh[0].unh_2"), "ABRZ:22:2:01");
    EXPECT_EQ(run.value("unb[0].unb_9"), "9");
    EXPECT_EQ(run.value("abrz[0].rel[0].rel_1"), "r1");
    EXPECT_EQ(run.value("abrz[0].rel[1].rel_1"), "zwei");
    EXPECT_EQ(run.value("abrz[0].rel[2].rel_1"), "drei");
    EXPECT_EQ(run.value("abrz[0].rel[1].rel_2"), "<none>");
    EXPECT_EQ(run.value("abrz[0].rel#"), "3");
    EXPECT_EQ(run.value("abrz[0].kto#"), "1");
    EXPECT_EQ(run.value("abrz#"), "1");
    EXPECT_EQ(run.value("unb#"), "1");
}

struct StructureCase {
    const char* name;
    std::string xml;
    Errors errors;
};

// Removes only the first segment that starts with prefix; rfind at position 0 is the starts-with
// test.
std::vector<std::string> without(const char* prefix)
{
    std::vector<std::string> segments = abrzSegments();
    for (auto it = segments.begin(); it != segments.end(); ++it) {
        if (it->rfind(prefix, 0) == 0) {
            segments.erase(it);
            break;
        }
    }
    return segments;
}

// Replaces every segment that starts with prefix, not just the first.
std::vector<std::string> replaced(const char* prefix, const std::string& segment)
{
    std::vector<std::string> segments = abrzSegments();
    for (std::string& s : segments)
        if (s.rfind(prefix, 0) == 0)
            s = segment;
    return segments;
}

std::vector<std::string> inserted(size_t position, const std::string& segment)
{
    std::vector<std::string> segments = abrzSegments();
    // The new segment lands before the one at position, so 0 puts it first.
    segments.insert(segments.begin() + static_cast<long>(position), segment);
    return segments;
}

// A tab right after unh yields two errors: one for tab's place and one for the uvt that now
// follows tab. A foreign element repeated three times is reported once, and two extra kto pass
// since kto may repeat. Attributes are listed as name=value without quotes. By the case names, the
// unh_2 version is only checked when the value is long enough, so ABRZ:22 passes while
// ABRZ:22:1:01 fails.
TEST(StructureCheck, AbrzStructureErrors)
{
    std::vector<std::string> tabAfterUnh = abrzSegments();
    tabAfterUnh.insert(tabAfterUnh.begin() + 1, "<tab/>");
    std::vector<std::string> foreignThrice = abrzSegments();
    for (int i = 0; i < 3; ++i)
        foreignThrice.insert(foreignThrice.begin() + 2, "<foo><unbekannt>x</unbekannt></foo>");
    std::vector<std::string> twoTab = inserted(4, "<tab/>");
    twoTab.insert(twoTab.begin() + 4, "<tab/>");

    StructureCase cases[] = {
        {"second unh", abrzFile(inserted(1, abrzSegments()[0])), {"unh muss genau ein Mal vorkommen."}},
        {"second tab", abrzFile(twoTab), {"tab darf höchstens ein Mal vorkommen."}},
        {"tab directly after unh", abrzFile(tabAfterUnh),
         {"tab darf nur nach dis, ufb stehen.", "uvt darf nur nach unh stehen."}},
        {"unh_3 alone", abrzFile(replaced("<unh>", "<unh><unh_3>1</unh_3></unh>")),
         {"unh_3 darf nur nach unh_2 stehen."}},
        {"kto with kto_1 only", abrzFile(replaced("<kto>", "<kto><kto_1>1</kto_1></kto>")),
         {"kto muss kto_3 als letztes Element haben. kto_1 ist nicht als letztes Element für kto erlaubt."}},
        {"empty abs", abrzFile(replaced("<abs>", "<abs></abs>")),
         {"abs muss die Elemente abs_1, abs_4, abs_7 beinhalten."}},
        {"empty tab", abrzFile(inserted(4, "<tab></tab>")), {}},
        {"dis_3 before dis_4", abrzFile(inserted(4, "<dis><dis_3>3</dis_3><dis_4>4</dis_4></dis>")),
         {"dis_4 darf nur als erstes Element stehen."}},
        {"no rel", abrzFile(without("<rel>")), {"kto darf nur nach kto, rel stehen."}},
        {"foreign element thrice", abrzFile(foreignThrice), {"foo ist nicht als Element für abrz erlaubt."}},
        {"field in a text element", abrzFile(replaced("<tab>", "")), {}},
        {"text before an element",
         abrzFile(replaced("<uvt>", "Text<uvt><uvt_1>1</uvt_1><uvt_2>2</uvt_2><uvt_3>3</uvt_3><uvt_4>4</uvt_4></uvt>")),
         {"Textinhalt ist nicht außerhalb von Textelementen erlaubt (hier vor Element uvt)."}},
        {"text at the end of an element", abrzFile(replaced("<aba>", "<aba><aba_1>1</aba_1><aba_4>4</aba_4>Rest</aba>")),
         {"Textinhalt ist nicht außerhalb von Textelementen erlaubt (hier am Ende von Element aba)."}},
        {"white space between elements", abrzFile(replaced("<aba>", "<aba>\n  <aba_1>1</aba_1>\r\n\t<aba_4>4</aba_4> </aba>")),
         {}},
        {"three kto", abrzFile(inserted(6, abrzSegments()[6] + abrzSegments()[6])), {}},
        {"attributes",
         abrzFile(replaced("<kto>", "<kto a=\"1\" b='zwei'><kto_1>1</kto_1><kto_3>3</kto_3></kto>")),
         {"Es sind keine Attribute für XML-Tags zugelassen. Das Element kto hat folgende Attribute: a=1, b=zwei"}},
        {"wrong unh_2 version",
         abrzFile(replaced("<unh>", "<unh><unh_2>ABRZ:22:1:01</unh_2><unh_3>1</unh_3></unh>")),
         {"Das Element unh_2 enthält nicht die gültige Version."}},
        {"short unh_2 is not checked", abrzFile(replaced("<unh>", "<unh><unh_2>ABRZ:22</unh_2><unh_3>1</unh_3></unh>")),
         {}},
    };
    for (const StructureCase& c : cases) {
        HandlerRun run;
        run.parse(abrzDescription(), c.xml);
        EXPECT_EQ(run.errors(), c.errors) << c.name;
    }
}

// The order texts name every element allowed before the one in question, latest declared first.
// They add als erstes Element when all that precede it are optional, so c may be first or follow
// c, b or a. p must end in y or z since z is optional. A wrong root gives one error, with nothing
// about its children.
TEST(StructureCheck, OrderAndLastElementTexts)
{
    const char* description = "<!DOCTYPE r [<!ELEMENT r (a?, b?, c*, p?)><!ELEMENT p (x, y, z?)>]>";
    StructureCase cases[] = {
        {"only optional before", "<r><c/><b/></r>", {"b darf nur als erstes Element oder nach a stehen."}},
        {"repeatable element named", "<r><b/><c/><a/></r>", {"a darf nur als erstes Element stehen."}},
        {"repeated after other", "<r><c/><p><x/><y/></p><c/></r>",
         {"c darf nur als erstes Element oder nach c, b, a stehen."}},
        {"one of several last", "<r><p><x/></p></r>",
         {"p muss eines der Elemente y, z als letztes Element haben. x ist nicht als letztes Element für p erlaubt."}},
        {"required children", "<r><p/></r>", {"p muss die Elemente x, y beinhalten."}},
        {"root mismatch", "<q><a/><unbekannt/></q>",
         {"Das Wurzelelement q in der Datei passt nicht zu dem Wurzelelement r in der DTD."}},
    };
    for (const StructureCase& c : cases) {
        HandlerRun run;
        run.parse(description, c.xml);
        EXPECT_EQ(run.errors(), c.errors) << c.name;
    }
}

// Past a full report the checks are asked for their verdict alone: it is the
// verdict they give when they word the message, for every pair of elements.
TEST(StructureCheck, VerdictAloneIsTheWordedVerdict)
{
    // Each check is run for every child and every pair of children of r and of p, including pairs
    // that break the order, so both passing and failing verdicts are compared.
    StructureDescription description("<!DOCTYPE r [<!ELEMENT r (a?, b, c*, p+)><!ELEMENT p (x, y, z?)>]>");
    std::vector<const StructureElement*> parents = {description.getRoot(),
                                                   childNamed(*description.getRoot(), "p")};
    for (const StructureElement* parent : parents) {
        std::string message;
        EXPECT_EQ(kavcheck::checkRequiredChildren(*parent, &message), kavcheck::checkRequiredChildren(*parent, nullptr));
        for (const StructureElement* child : parent->children) {
            SCOPED_TRACE(child->name);
            EXPECT_EQ(kavcheck::checkOccurrence(*child, &message), kavcheck::checkOccurrence(*child, nullptr));
            EXPECT_EQ(kavcheck::checkOrderAsFirst(*parent, child->name, &message),
                      kavcheck::checkOrderAsFirst(*parent, child->name, nullptr));
            EXPECT_EQ(kavcheck::checkLastElement(*child, *parent, &message),
                      kavcheck::checkLastElement(*child, *parent, nullptr));
            for (const StructureElement* previous : parent->children) {
                EXPECT_EQ(kavcheck::checkOrderAfter(*previous, *parent, child->name, &message),
                          kavcheck::checkOrderAfter(*previous, *parent, child->name, nullptr))
                    << "after " << previous->name;
            }
        }
    }
}

// With version 05_1_00 the msg wrapper drops out of the paths, so unb is stored as unb[0] and not
// under msg. The version attribute on unb raises no error.
TEST(StructureCheck, PriorVersionRemapsInterchangePathsAndAllowsAttributes)
{
    HandlerRun run;
    run.report.setPlausiVersion("05_1_00");
    run.parse("<!DOCTYPE abrz_file [<!ELEMENT abrz_file (msg, unh)><!ELEMENT msg (unb)><!ELEMENT unb (unb_2)>"
              "<!ELEMENT unh (unh_2)>]>",
              "<abrz_file><msg><unb version=\"1\"><unb_2>u</unb_2></unb></msg><unh><unh_2>h</unh_2></unh></abrz_file>");
    EXPECT_EQ(run.errors(), Errors{});
    EXPECT_EQ(run.value("unb[0].unb_2"), "u");
    EXPECT_EQ(run.value("unb#"), "1");
    EXPECT_EQ(run.value("abrz[0].unh[0].unh_2"), "h");
    EXPECT_EQ(run.value("abrz[0].unh#"), "1");
    EXPECT_EQ(run.value("msg[0].unb[0].unb_2"), "<none>");
}

// Both a null description and one without DOCTYPE yield a single error with return code 1, and no
// value reaches the record.
TEST(StructureCheck, WithoutDescriptionOneErrorAndNothingStored)
{
    for (const char* description : {static_cast<const char*>(nullptr), "<!ELEMENT abrz_file (unb)>"}) {
        HandlerRun run;
        run.parse(description, abrzFile(abrzSegments()));
        EXPECT_EQ(run.errors(),
                  Errors{"Das Dokument konnte nicht geprüft werden, da keine oder eine fehlerhafte DTD angegeben wurde."});
        EXPECT_EQ(run.report.getReturnCode(), 1);
        EXPECT_EQ(run.value("abrz[0].unh[0].unh_2"), "<none>");
        EXPECT_EQ(run.value("abrz#"), "<none>");
    }
}

// Content below an element the description does not know is not stored. A root that does not match
// gives one error and stores nothing below it.
TEST(StructureCheck, NothingStoredBelowUnmatchedElements)
{
    HandlerRun run;
    run.parse(abrzDescription(), abrzFile(inserted(4, "<foo><kto_1>geheim</kto_1></foo>")));
    EXPECT_EQ(run.value("abrz[0].foo[0].kto_1"), "<none>");
    EXPECT_EQ(run.value("abrz[0].foo#"), "<none>");

    HandlerRun rootRun;
    rootRun.parse(abrzDescription(), "<x_file><abrz><kto><kto_1>1</kto_1></kto></abrz></x_file>");
    EXPECT_EQ(rootRun.errors().size(), 1u);
    EXPECT_EQ(rootRun.value("abrz[0].kto[0].kto_1"), "<none>");
}

TEST(StructureCheck, SyntaxErrorTextInTestMode)
{
    ::setenv("kavrel.client.test", "true", 1);
    HandlerRun run;
    run.parse(abrzDescription(), "<abrz_file>\n<unb></abrz_file>");
    ::unsetenv("kavrel.client.test");
    ASSERT_FALSE(run.errors().empty());
    const std::string testText = run.errors().back();
    EXPECT_EQ(testText.rfind("(Zeile: 2, Spalte: ", 0), 0u) << testText;
    EXPECT_EQ(testText.back(), ')');
    EXPECT_EQ(run.report.getReturnCode(), 1);

    HandlerRun normal;
    normal.parse(abrzDescription(), "<abrz_file>\n<unb></abrz_file>");
    ASSERT_FALSE(normal.errors().empty());
    const std::string text = normal.errors().back();
    ASSERT_GT(text.size(), testText.size() + 1);
    // The normal text must end with a blank followed by the test-mode text, so the test text is
    // the tail of the normal one.
    EXPECT_EQ(text.substr(text.size() - testText.size() - 1), " " + testText);
}

// Texts are cut to 4095 characters, character and entity references are resolved, and characters
// outside Latin-1 are expected as ?.
TEST(StructureCheck, TextsAreLatin1AndBounded)
{
    std::string longText(5000, 'y');
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><a>Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80</a>"
                      "<b>" + longText + "</b><c>&#228;&amp;&lt;</c></r>";
    HandlerRun run;
    run.parse("<!DOCTYPE r [<!ELEMENT r (a, b, c)>]>", xml);
    EXPECT_EQ(run.errors(), Errors{});
    EXPECT_EQ(run.value("a"), "Grüß ? ?");
    EXPECT_EQ(run.value("b"), std::string(4095, 'y'));
    EXPECT_EQ(run.value("c"), "ä&<");
}

// Leading white space is trimmed, but it counts toward the text bound as the
// characters it stands before do; a text split by references keeps its parts.
TEST(StructureCheck, LeadingWhiteSpaceCountsTowardTheBound)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><a>" + std::string(100, ' ') + "\n\t" +
                      std::string(5000, 'y') + "</a><b>" + std::string(4095, ' ') + "zu viel</b>"
                      "<c> \n &#32;&amp;x &lt; </c><d>  \xF0\x9F\x98\x80 z</d></r>";
    HandlerRun run;
    run.parse("<!DOCTYPE r [<!ELEMENT r (a, b, c, d)>]>", xml);
    EXPECT_EQ(run.errors(), Errors{});
    // The 100 blanks, the newline and the tab are 102 trimmed characters that still count, leaving
    // 4095 - 102 = 3993 y. In b the 4095 blanks use the whole bound, so nothing is left and no
    // value is stored.
    EXPECT_EQ(run.value("a"), std::string(4095 - 102, 'y'));
    EXPECT_EQ(run.value("b"), "<none>");
    // The blank from &#32; is leading white space too and goes, while the referenced characters
    // and the blank after &x stay.
    EXPECT_EQ(run.value("c"), "&x <");
    EXPECT_EQ(run.value("d"), "? z");
}

TEST(StructureCheck, DigestIgnoresLayoutKeyAndSwi)
{
    std::vector<std::string> base = abrzSegments();
    base.push_back("<swi><swi_1>eins</swi_1></swi>");
    std::vector<std::string> other = replaced("<swh>", "<swh><swh_4>4</swh_4><swh_5>5</swh_5><swh_6>6</swh_6><swh_7>7</swh_7>"
                                                        "<swh_8>ABCDEFGHIJKLMNOPQRSTUVWXYZ0123</swh_8></swh>");
    other.push_back("<swi>\n  <swi_2>anders</swi_2>\n</swi>");
    std::string indented = abrzFile(abrzSegments());
    // Puts a newline and indent between every pair of adjacent tags. Advancing by 4 moves past the
    // inserted text, so the same gap is not found again.
    for (size_t pos = 0; (pos = indented.find("><", pos)) != std::string::npos; pos += 4)
        indented.replace(pos, 2, ">\n  <");
    std::vector<std::string> textChanged = replaced("<kto>", "<kto><kto_1>k2</kto_1><kto_3>k3</kto_3></kto>");
    std::vector<std::string> nameChanged = inserted(4, "<tab/>");

    auto digestOf = [](const std::string& xml) {
        HandlerRun run;
        run.parse(abrzDescription(), xml);
        return run.digest;
    };
    // The digest is 18 characters and stays the same when swi content or swh fields 4 to 8 change
    // or the layout gains white space. It changes with the kto text or an added tab element.
    std::string reference = digestOf(abrzFile(abrzSegments()));
    EXPECT_EQ(reference.size(), 18u);
    EXPECT_EQ(digestOf(abrzFile(base)), reference);
    EXPECT_EQ(digestOf(abrzFile(other)), reference);
    EXPECT_EQ(digestOf(indented), reference);
    EXPECT_NE(digestOf(abrzFile(textChanged)), reference);
    EXPECT_NE(digestOf(abrzFile(nameChanged)), reference);
}

TEST(StructureCheck, DebugLogShowsTheStructure)
{
    std::ostringstream log;
    {
        pl::Logger logger(&log, pl::LOG_LEVEL_DEBUG);
        HandlerRun run;
        run.parse("<!DOCTYPE r [<!ELEMENT r (a+, p?)><!ELEMENT p (x*)>]>", "<r><a/></r>", &logger);
        HandlerRun none;
        none.parse(nullptr, "<r/>", &logger);
    }
    std::string text = log.str();
    // Each tree level is indented three more blanks and each name carries its occurrence mark. The
    // run without a description logs an ERROR line instead.
    EXPECT_NE(text.find("\nDEBUG: r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nDEBUG:    a+\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nDEBUG:       x*\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nERROR: DTD ist fehlerhaft oder konnte nicht ermittelt werden."), std::string::npos) << text;
}

} // namespace
