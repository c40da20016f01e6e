// The cross-check of the structure check with xmllint: a rule set's structure
// description written as a DTD, and xmllint's verdict on a data file.
#pragma once
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "process.h"

namespace kavtest {

// The structure description as a DTD: its declarations, and a (#PCDATA)
// declaration for every element it only lists.
inline std::string descriptionAsDtd(const std::string& description)
{
    std::string dtd;
    std::set<std::string> declared;
    std::set<std::string> listed;
    const std::regex declaration("<!ELEMENT ([a-z0-9_]+) \\(([^)]*)\\)>");
    const std::regex item("[a-z0-9_]+");
    for (std::sregex_iterator it(description.begin(), description.end(), declaration), end; it != end; ++it) {
        dtd += it->str() + "\n";
        declared.insert((*it)[1]);
        const std::string content = (*it)[2];
        for (std::sregex_iterator name(content.begin(), content.end(), item); name != end; ++name) {
            listed.insert(name->str());
        }
    }
    for (const std::string& name : listed) {
        if (declared.count(name) == 0) {
            dtd += "<!ELEMENT " + name + " (#PCDATA)>\n";
        }
    }
    return dtd;
}

// xmllint validates the data file against the DTD file (xmllintProgram()
// must name it: a test skips without).
inline bool xmllintAccepts(const std::string& dtdFile, const std::string& dataFile)
{
    const std::vector<std::string> args{"--noout", "--dtdvalid", dtdFile, dataFile};
    return runProgram(xmllintProgram(), args, "", {}, StandardError::Discarded).exitCode == 0;
}

}  // namespace kavtest
