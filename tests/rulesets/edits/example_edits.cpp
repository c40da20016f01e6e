/*
 * Builds rule-set test inputs from a clean example file. editedExample applies text edits and
 * writes a temporary file, which expectCase checks through checkFile and then deletes.
 * descriptionAsDtd turns the rule set's structure description into a DTD, and xmllintAccepts hands
 * that DTD to the external xmllint. RecordRun parses the example into values and counts keyed by
 * path, lets a test change them, and perform copies them into its record before one run of the
 * rule set.
 */
#include "example_edits.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include <pl/value.h>

namespace edits {

namespace {

std::string readFile(const std::string& path)
{
    // A file that cannot be opened yields an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string prefix(const std::vector<std::string>& path)
{
    // Each level is followed by a dot, so {"dabe[0]", "uvt[0]"} gives "dabe[0].uvt[0]." and an
    // empty path gives "", ready for a name to be appended.
    std::string text;
    for (const std::string& level : path) {
        text += level + ".";
    }
    return text;
}

}  // namespace

std::string editedExample(const std::string& example, const EditCase& c)
{
    std::string text = readFile(example);
    for (const Edit& e : c.edits) {
        // Edits apply in order to the text as already edited, and each replaces only the first
        // occurrence, so a later edit can match text that an earlier one produced.
        const std::size_t at = text.find(e.from);
        if (at == std::string::npos) {
            // No file is written when any edit's text is missing.
            return "";
        }
        text.replace(at, std::strlen(e.from), e.to);
    }
    // The file is named after the case, so two cases with the same name write the same file.
    const std::string path = ::testing::TempDir() + "edit-" + c.name + ".xml";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void expectCase(const std::string& example, const EditCase& c)
{
    const std::string path = editedExample(example, c);
    ASSERT_FALSE(path.empty()) << c.name << ": text to replace not in the example";
    const auto result = abrztest::checkFile(path);
    EXPECT_EQ(c.returnCode, result.returnCode) << c.name;
    EXPECT_EQ(c.errors, result.errors) << c.name;
    // A return code of 0 must come with a 30-character key; any other code must come with a
    // 1-character one.
    EXPECT_EQ(c.returnCode == 0 ? 30u : 1u, result.checkKey.size()) << c.name;
    std::remove(path.c_str());
}

std::string descriptionAsDtd(LoadFunction load)
{
    pl::SimpleDataRecord record;
    pl::PlausiContext context(&record);
    std::unique_ptr<pl::Plausi> plausi(load());
    std::unique_ptr<pl::Value> text(plausi->performFunction("strukturbeschreibung", &context));
    const std::string description = text->asString();
    std::string dtd;
    std::set<std::string> declared;
    std::set<std::string> listed;
    const std::regex declaration("<!ELEMENT ([a-z0-9_]+) \\(([^)]*)\\)>");
    for (std::sregex_iterator it(description.begin(), description.end(), declaration), end; it != end; ++it) {
        dtd += it->str() + "\n";
        declared.insert((*it)[1]);
        const std::string content = (*it)[2];
        // Only lowercase names match, so the uppercase #PCDATA of a text element is never listed;
        // "(uvt_1,uvt_4)" lists uvt_1 and uvt_4.
        const std::regex item("[a-z0-9_]+");
        for (std::sregex_iterator name(content.begin(), content.end(), item); name != end; ++name) {
            listed.insert(name->str());
        }
    }
    // Names that are listed but never declared are appended after all declarations as text
    // elements.
    for (const std::string& name : listed) {
        if (declared.count(name) == 0) {
            dtd += "<!ELEMENT " + name + " (#PCDATA)>\n";
        }
    }
    return dtd;
}

bool xmllintAccepts(const std::string& dtdFile, const std::string& dataFile)
{
    const std::string command = std::string(KAV_XMLLINT) + " --noout --dtdvalid '" + dtdFile + "' '" +
                                dataFile + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // True only for a normal exit with status 0; xmllint's output is discarded.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The example is read line by line: an element with text on one line is a
// field, an element alone on its line opens a level.
RecordRun::RecordRun(const std::string& example, LoadFunction load)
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
        if (std::regex_search(line, m, field)) {
            values_[prefix(path) + m[1].str()] = m[2].str();
        } else if (std::regex_search(line, m, open)) {
            // The first opening line is the root element; it adds no level, so paths start below
            // it.
            if (root) {
                root = false;
                continue;
            }
            const std::string parent = prefix(path);
            const std::string name = m[1].str();
            // Indexes count per parent path and name: a second uvt under dabe[0] becomes uvt[1]
            // and sets counts_["dabe[0].uvt"] to 2.
            const int index = seen[parent + name]++;
            counts_[parent + name] = index + 1;
            path.push_back(name + "[" + std::to_string(index) + "]");
        } else if (std::regex_search(line, m, close) && !path.empty()) {
            path.pop_back();
        }
    }
}

std::vector<std::string> RecordRun::perform()
{
    // Values and counts reach record_ only here, so set, remove and count must come before
    // perform.
    for (const auto& v : values_) {
        record_.setValue(v.first.c_str(), v.second.c_str());
    }
    for (const auto& c : counts_) {
        record_.setSize(c.first.c_str(), c.second);
    }
    plausi_->perform(&context_);
    std::vector<std::string> problems;
    for (pl::Long i = 0; i < context_.getNumOfProblems(); ++i) {
        pl::PlausiProblem* p = context_.getProblem(i);
        problems.push_back(std::string(p->getId()) + "|" + std::to_string(p->getWeight()));
    }
    return problems;
}

}  // namespace edits
