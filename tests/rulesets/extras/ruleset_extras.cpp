/*
 * Helpers for rule-set tests that sit beside the end-to-end harness. One group builds expected
 * report errors and checks the clean example or single fields through the check module. Another
 * group compares xmllint's verdict on edited examples with the module's return codes, using a DTD
 * made from the rule set's structure description. ExampleRecordRun fills a data record from the
 * clean example, lets a test change it, and runs the rule set on it directly.
 */
#include "ruleset_extras.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include <kavcheck/kavcheck.h>
#include <pl/value.h>

#include <gtest/gtest.h>

namespace kavtest {

namespace {

std::string prefix(const std::vector<std::string>& path)
{
    std::string text;
    for (const std::string& level : path) {
        text += level + ".";
    }
    return text;
}

}  // namespace

ReportedError fieldError(const char* id, const char* field, const char* displayName,
                         const char* code, const char* text)
{
    // Weight 9 and the fixed 2 in the fifth place; only the texts vary between field errors.
    return {id, field, displayName, 9, 2, code, text};
}

ReportedError ruleError(const char* id, const char* field, const char* displayName,
                        const char* code, const char* text, int weight)
{
    return {id, field, displayName, weight, 2, code, text};
}

void expectCleanExample(const std::string& messageType)
{
    const FileResult result = checkFile(examplePath(messageType));
    EXPECT_EQ(0, result.returnCode);
    EXPECT_EQ(Errors{}, result.errors);
    EXPECT_EQ(30u, result.checkKey.size()) << result.checkKey;
}

void expectXmllintVerdicts(const std::string& messageType, LoadFunction load,
                           const std::vector<const std::vector<FileCase>*>& caseLists)
{
    // KAV_XMLLINT is an empty string when no xmllint is configured; GTEST_SKIP then returns from
    // this helper and marks the test skipped.
    if (std::string(KAV_XMLLINT).empty()) {
        GTEST_SKIP() << "xmllint not installed";
    }
    const std::string example = examplePath(messageType);
    TemporaryFile dtd(messageType + ".dtd", descriptionAsDtd(load));
    // The clean example must pass, but as an EXPECT its failure still lets the cases run.
    EXPECT_TRUE(xmllintAccepts(dtd.path(), example));
    for (const auto* cases : caseLists) {
        for (const FileCase& c : *cases) {
            TemporaryFile file(std::string(c.name) + ".xml", applyEdits(readFile(example), c.edits));
            // Only return code 1 means the structure check rejected the file, so a case with code
            // 3, for example, must still be valid for xmllint.
            EXPECT_EQ(c.returnCode != 1, xmllintAccepts(dtd.path(), file.path())) << c.name;
        }
    }
}

void expectFieldChecks(const char* messageType, const std::vector<FieldValueCase>& cases)
{
    for (const FieldValueCase& c : cases) {
        const FileResult result = checkField(messageType, c.field, c.value.c_str());
        EXPECT_EQ(c.returnCode, result.returnCode) << c.field << " = " << c.value;
        EXPECT_EQ(c.errors, result.errors) << c.field << " = " << c.value;
        // checkField sets the key "1" before the check, so this holds when the field check leaves
        // the key as it was.
        EXPECT_EQ("1", result.checkKey) << c.field;
    }
}

FileResult checkField(const char* messageType, const char* field, const char* value)
{
    KavrelReport report;
    report.setPlausiName(messageType);
    report.setField(field);
    report.setValue(value);
    report.setCheckKey("1");
    performFieldCheck(&report);
    return resultOf(report);
}

std::string descriptionAsDtd(LoadFunction load)
{
    pl::SimpleDataRecord record;
    pl::PlausiContext context(&record);
    std::unique_ptr<pl::Plausi> plausi(load());
    // The description comes from calling the rule set's function "strukturbeschreibung" on an
    // empty record.
    std::unique_ptr<pl::Value> text(plausi->performFunction("strukturbeschreibung", &context));
    const std::string description = text->asString();
    std::string dtd;
    std::set<std::string> declared;
    std::set<std::string> listed;
    const std::regex declaration("<!ELEMENT ([a-z0-9_]+) \\(([^)]*)\\)>");
    // Each matched declaration is copied as it stands; its name counts as declared, and every
    // lowercase name inside its parentheses counts as listed.
    for (std::sregex_iterator it(description.begin(), description.end(), declaration), end; it != end; ++it) {
        dtd += it->str() + "\n";
        declared.insert((*it)[1]);
        const std::string content = (*it)[2];
        const std::regex item("[a-z0-9_]+");
        for (std::sregex_iterator name(content.begin(), content.end(), item); name != end; ++name) {
            listed.insert(name->str());
        }
    }
    for (const std::string& name : listed) {
        if (declared.count(name) == 0) {
            // For example, "<!ELEMENT uvt (uvt_1,uvt_4)>" with no declaration of uvt_1 adds
            // "<!ELEMENT uvt_1 (#PCDATA)>".
            dtd += "<!ELEMENT " + name + " (#PCDATA)>\n";
        }
    }
    return dtd;
}

bool xmllintAccepts(const std::string& dtdFile, const std::string& dataFile)
{
    // Both paths go inside single quotes for the shell; all output is thrown away and only the
    // exit status counts.
    const std::string command = std::string(KAV_XMLLINT) + " --noout --dtdvalid '" + dtdFile + "' '" +
                                dataFile + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A signal or a non-zero exit both count as rejection.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The example is read line by line: an element with text on one line is a
// field, an element alone on its line opens a level.
ExampleRecordRun::ExampleRecordRun(const std::string& example, LoadFunction load)
    : context_(&record_), plausi_(load())
{
    std::ifstream in(example, std::ios::binary);
    const std::regex field("^\\s*<([a-z0-9_]+)>([^<]*)</[a-z0-9_]+>");
    const std::regex open("^\\s*<([a-z0-9_]+)>\\s*$");
    const std::regex close("^\\s*</([a-z0-9_]+)>");
    std::vector<std::string> path;  // levels below the root element
    std::map<std::string, int> seen;
    std::string line;
    bool root = true;
    while (std::getline(in, line)) {
        std::smatch m;
        // Checked before the opening pattern, so "<uvt_4>text</uvt_4>" is a field and "<x></x>"
        // stores ""; a repeated field under the same path keeps its last text.
        if (std::regex_search(line, m, field)) {
            values_[prefix(path) + m[1].str()] = m[2].str();
        } else if (std::regex_search(line, m, open)) {
            // The root element adds no level, so paths look like "dabe[0].uvt[0].uvt_4".
            if (root) {
                root = false;
                continue;
            }
            const std::string parent = prefix(path);
            const std::string name = m[1].str();
            const int index = seen[parent + name]++;
            counts_[parent + name] = index + 1;
            path.push_back(name + "[" + std::to_string(index) + "]");
        } else if (std::regex_search(line, m, close) && !path.empty()) {
            path.pop_back();
        }
    }
}

std::vector<std::string> ExampleRecordRun::perform()
{
    // Values and counts are written into record_ only here, so changes made by set, remove and
    // count must come before perform.
    for (const auto& v : values_) {
        record_.setValue(v.first.c_str(), v.second.c_str());
    }
    for (const auto& c : counts_) {
        record_.setSize(c.first.c_str(), c.second);
    }
    plausi_->perform(&context_);
    std::vector<std::string> problems;
    // Problems are read back from the context in index order.
    for (pl::Long i = 0; i < context_.getNumOfProblems(); ++i) {
        pl::PlausiProblem* p = context_.getProblem(i);
        problems.push_back(std::string(p->getId()) + "|" + std::to_string(p->getWeight()));
    }
    return problems;
}

}  // namespace kavtest
