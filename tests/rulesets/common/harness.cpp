#include "harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include <kavcheck/kavcheck.h>
#include <pl/value.h>

#include "record.h"

namespace kavtest {

bool ReportedError::operator==(const ReportedError& other) const
{
    return id == other.id && field == other.field && displayName == other.displayName &&
           weight == other.weight && level == other.level && code == other.code && text == other.text;
}

std::ostream& operator<<(std::ostream& out, const ReportedError& e)
{
    return out << "{" << e.id << " | " << e.field << " | " << e.displayName << " | " << e.weight << " | "
               << e.level << " | " << e.code << " | " << e.text << "}";
}

ReportedError xmlError(const std::string& text) { return {"XML-Fehler", "", "", -1, 1, "", text}; }

ReportedError fieldError(const std::string& id, const std::string& field, const std::string& display,
                         const std::string& code, const std::string& text)
{
    return {id, field, display, 9, 2, code, text};
}

ReportedError ruleError(const std::string& id, const std::string& field, const std::string& display,
                        const std::string& code, const std::string& text, int weight)
{
    return {id, field, display, weight, 2, code, text};
}

ReportedError tooLongError(const std::string& id, const std::string& field, const std::string& display,
                           int length)
{
    return fieldError(id, field, display, "ALL16",
                      "Das Feld enthält mehr als die zulässigen " + std::to_string(length) + " Zeichen.");
}

Edit set(const std::string& path, const std::string& text) { return {Edit::Kind::Set, path, text}; }
Edit removeElement(const std::string& path) { return {Edit::Kind::Remove, path, ""}; }
Edit duplicate(const std::string& path) { return {Edit::Kind::Duplicate, path, ""}; }
Edit moveAfter(const std::string& path, const std::string& target) { return {Edit::Kind::MoveAfter, path, target}; }
Edit moveBefore(const std::string& path, const std::string& target)
{
    return {Edit::Kind::MoveBefore, path, target};
}
Edit insertAfter(const std::string& path, const std::string& fragment)
{
    return {Edit::Kind::InsertAfter, path, fragment};
}
Edit insertBefore(const std::string& path, const std::string& fragment)
{
    return {Edit::Kind::InsertBefore, path, fragment};
}
Edit renameElement(const std::string& path, const std::string& name) { return {Edit::Kind::Rename, path, name}; }

// ---------------------------------------------------------------------------
// The data files as element trees. They hold elements and text only, one
// element per line, indented by two blanks a level; written back unchanged,
// a file gives its own bytes.

namespace {

struct Element {
    std::string name;
    std::string text;  // raw, entities left as they are
    bool container = false;
    std::vector<Element> children;
};

class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    // The elements from the current position up to an end tag or the end.
    std::vector<Element> elements()
    {
        std::vector<Element> list;
        for (;;) {
            skipBlanksAndComments();
            if (pos_ >= text_.size() || text_.compare(pos_, 2, "</") == 0) {
                return list;
            }
            list.push_back(element());
        }
    }

    std::size_t position() const { return pos_; }
    void seek(std::size_t pos) { pos_ = pos; }

private:
    void skipBlanksAndComments()
    {
        for (;;) {
            while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
                ++pos_;
            }
            if (text_.compare(pos_, 4, "<!--") != 0) {
                return;
            }
            pos_ = text_.find("-->", pos_);
            pos_ = pos_ == std::string::npos ? text_.size() : pos_ + 3;
        }
    }

    Element element()
    {
        if (text_[pos_] != '<') {
            throw std::invalid_argument("XML: element expected at " + std::to_string(pos_));
        }
        const std::size_t close = text_.find('>', pos_);
        if (close == std::string::npos) {
            throw std::invalid_argument("XML: unterminated tag");
        }
        Element e;
        std::string tag = text_.substr(pos_ + 1, close - pos_ - 1);
        const bool selfClosing = !tag.empty() && tag.back() == '/';
        if (selfClosing) {
            tag.pop_back();
        }
        e.name = tag;
        pos_ = close + 1;
        if (selfClosing) {
            return e;
        }
        const std::size_t contentStart = pos_;
        skipBlanksAndComments();
        if (text_.compare(pos_, 1, "<") == 0 && text_.compare(pos_, 2, "</") != 0) {
            e.container = true;
            e.children = elements();
        } else {
            pos_ = contentStart;
            const std::size_t end = text_.find("</", pos_);
            if (end == std::string::npos) {
                throw std::invalid_argument("XML: no end tag for " + e.name);
            }
            e.text = text_.substr(pos_, end - pos_);
            e.container = e.text.find('\n') != std::string::npos &&
                          std::all_of(e.text.begin(), e.text.end(),
                                      [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
            if (e.container) {
                e.text.clear();
            }
            pos_ = end;
        }
        const std::string endTag = "</" + e.name + ">";
        if (text_.compare(pos_, endTag.size(), endTag) != 0) {
            throw std::invalid_argument("XML: expected " + endTag);
        }
        pos_ += endTag.size();
        return e;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

void write(std::string& out, const Element& e, int depth)
{
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + "<" + e.name + ">";
    if (e.container) {
        out += "\n";
        for (const Element& child : e.children) {
            write(out, child, depth + 1);
        }
        out += indent;
    } else {
        out += e.text;
    }
    out += "</" + e.name + ">\n";
}

struct Document {
    std::string prolog;  // up to the root element
    Element root;
    std::string epilog;  // after it
};

Document parse(const std::string& text)
{
    std::size_t start = 0;
    for (;;) {
        start = text.find('<', start);
        if (start == std::string::npos) {
            throw std::invalid_argument("XML: no root element");
        }
        if (start + 1 < text.size() && text[start + 1] != '?' && text[start + 1] != '!') {
            break;
        }
        ++start;
    }
    Document document;
    document.prolog = text.substr(0, start);
    Reader reader(text);
    reader.seek(start);
    std::vector<Element> roots = reader.elements();
    if (roots.size() != 1) {
        throw std::invalid_argument("XML: one root element expected");
    }
    document.root = std::move(roots.front());
    const std::size_t rootEnd = text.rfind("</" + document.root.name + ">");
    document.epilog = text.substr(rootEnd + document.root.name.size() + 3);
    return document;
}

std::vector<Element> parseFragment(const std::string& fragment)
{
    Reader reader(fragment);
    return reader.elements();
}

// Where a path leads: the list that holds the element, and its place.
struct Place {
    std::vector<Element>* siblings;
    std::size_t index;
    Element& element() const { return (*siblings)[index]; }
};

Place find(Element& root, const std::string& path)
{
    std::vector<Element>* siblings = &root.children;
    std::size_t index = 0;
    std::stringstream steps(path);
    std::string step;
    bool first = true;
    while (std::getline(steps, step, '/')) {
        if (!first) {
            siblings = &(*siblings)[index].children;
        }
        first = false;
        std::string name = step;
        int wanted = 0;
        const std::size_t bracket = step.find('[');
        if (bracket != std::string::npos) {
            name = step.substr(0, bracket);
            wanted = std::atoi(step.c_str() + bracket + 1);
        }
        int seen = 0;
        bool found = false;
        for (std::size_t i = 0; i < siblings->size(); ++i) {
            if ((*siblings)[i].name == name && seen++ == wanted) {
                index = i;
                found = true;
                break;
            }
        }
        if (!found) {
            throw std::invalid_argument("no element " + path);
        }
    }
    if (first) {
        throw std::invalid_argument("empty path");
    }
    return Place{siblings, index};
}

void apply(Document& document, const Edit& edit)
{
    Place place = find(document.root, edit.path);
    switch (edit.kind) {
    case Edit::Kind::Set:
        place.element().text = edit.argument;
        place.element().children.clear();
        place.element().container = false;
        break;
    case Edit::Kind::Remove:
        place.siblings->erase(place.siblings->begin() + static_cast<long>(place.index));
        break;
    case Edit::Kind::Duplicate: {
        Element copy = place.element();
        place.siblings->insert(place.siblings->begin() + static_cast<long>(place.index) + 1, copy);
        break;
    }
    case Edit::Kind::MoveAfter:
    case Edit::Kind::MoveBefore: {
        Element moved = place.element();
        place.siblings->erase(place.siblings->begin() + static_cast<long>(place.index));
        Place target = find(document.root, edit.argument);
        const long at = static_cast<long>(target.index) + (edit.kind == Edit::Kind::MoveAfter ? 1 : 0);
        target.siblings->insert(target.siblings->begin() + at, moved);
        break;
    }
    case Edit::Kind::InsertAfter:
    case Edit::Kind::InsertBefore: {
        const std::vector<Element> inserted = parseFragment(edit.argument);
        const long at = static_cast<long>(place.index) + (edit.kind == Edit::Kind::InsertAfter ? 1 : 0);
        place.siblings->insert(place.siblings->begin() + at, inserted.begin(), inserted.end());
        break;
    }
    case Edit::Kind::Rename:
        place.element().name = edit.argument;
        break;
    }
}

}  // namespace

std::string applyEdits(const std::string& xml, const std::vector<Edit>& edits)
{
    Document document = parse(xml);
    for (const Edit& edit : edits) {
        apply(document, edit);
    }
    std::string out = document.prolog;
    write(out, document.root, 0);
    out.pop_back();  // the epilog holds what followed the root's end tag
    return out + document.epilog;
}

namespace {

void collect(const std::vector<Element>& elements, const std::string& prefix, RecordEntries& entries)
{
    std::map<std::string, int> seen;
    for (const Element& e : elements) {
        const int index = seen[e.name]++;
        if (e.container) {
            entries.counts[prefix + e.name] = index + 1;
            collect(e.children, prefix + e.name + "[" + std::to_string(index) + "].", entries);
        } else if (!e.text.empty()) {
            entries.values[prefix + e.name] = e.text;
        }
    }
}

}  // namespace

RecordEntries recordOf(const std::string& xml)
{
    RecordEntries entries;
    collect(parse(xml).root.children, "", entries);
    return entries;
}

// ---------------------------------------------------------------------------
// Files and checks

std::string sourcePath(const std::string& relative)
{
    const char* root = std::getenv("KAV_SOURCE_DIR");
    return std::string(root != nullptr && *root != '\0' ? root : KAV_DEFAULT_SOURCE_DIR) + "/" + relative;
}

std::string binDir()
{
    const char* dir = std::getenv("KAV_BIN_DIR");
    return dir != nullptr && *dir != '\0' ? dir : KAV_DEFAULT_BIN_DIR;
}

std::string examplePath(const std::string& messageType)
{
    std::string lower = messageType;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return sourcePath("examples/" + lower + "-beispiel.xml");
}

FileResult checkFile(const std::string& path)
{
    KavrelReport report;
    report.setDataSource(path.c_str());
    performPlausi(&report);
    return resultOf(report);
}

FileResult resultOf(const KavrelReport& report)
{
    FileResult result;
    result.returnCode = report.getReturnCode();
    result.checkKey = report.getCheckKey() != nullptr ? report.getCheckKey() : "";
    auto text = [](const char* t) { return std::string(t != nullptr ? t : ""); };
    for (int i = 0; i < report.getNumOfErrors(); ++i) {
        KavrelError* e = report.getError(i);
        result.errors.push_back({text(e->getId()), text(e->getFieldName()), text(e->getFieldDisplayName()),
                                 e->getWeight(), e->getLevel(), text(e->getCode()), text(e->getTextShort())});
    }
    return result;
}

namespace {

std::string unescape(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& entity : entities) {
        for (std::size_t at = text.find(entity.first); at != std::string::npos;
             at = text.find(entity.first, at + 1)) {
            text.replace(at, std::string(entity.first).size(), entity.second);
        }
    }
    return text;
}

std::string elementText(const std::string& block, const std::string& name)
{
    const std::string open = "<" + name + ">";
    const std::size_t start = block.find(open);
    if (start == std::string::npos) {
        return "";
    }
    const std::size_t end = block.find("</" + name + ">", start);
    return unescape(block.substr(start + open.size(), end - start - open.size()));
}

}  // namespace

FileResult checkFileWithKavrun(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string directory = path.substr(0, slash);
    const std::string name = path.substr(slash + 1);
    std::ofstream(directory + "/kavrel.ini") << "Eingabeverzeichnis=" << directory << "\n"
                                              << "Ausgabeverzeichnis=" << directory << "\n"
                                              << "Log-Datei=" << directory << "/kavrel.log\n"
                                              << "Log-Level=3\n";
    const std::string command = "LD_LIBRARY_PATH='" + binDir() + "' '" + binDir() + "/kavrun' '" + name +
                                "' -ini '" + directory + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    FileResult result;
    result.returnCode = WIFEXITED(status) ? static_cast<signed char>(WEXITSTATUS(status)) : -2;
    const std::string log = readFile(path + "_error.xml");
    result.checkKey = elementText(log, "pruefschluessel");
    for (std::size_t start = log.find("<fehler>"); start != std::string::npos;
         start = log.find("<fehler>", start + 1)) {
        const std::string block = log.substr(start, log.find("</fehler>", start) - start);
        result.errors.push_back({elementText(block, "id"), elementText(block, "feldname"),
                                 elementText(block, "feldbeschriftung"),
                                 // the log leaves out a weight the error does not have
                                 block.find("<gewicht>") == std::string::npos
                                     ? -1
                                     : std::atoi(elementText(block, "gewicht").c_str()),
                                 std::atoi(elementText(block, "stufe").c_str()), elementText(block, "code"),
                                 elementText(block, "text_kurz")});
    }
    return result;
}

std::string descriptionAsDtd(const std::string& description)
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

FileResult checkField(const std::string& messageType, const std::string& field, const std::string& value)
{
    KavrelReport report;
    report.setPlausiName(messageType.c_str());
    report.setField(field.c_str());
    report.setValue(value.c_str());
    // A key left from before does not survive the field check, which makes none.
    report.setCheckKey("1");
    performFieldCheck(&report);
    return resultOf(report);
}

void expectCases(const std::string& messageType, const std::vector<FileCase>& cases, Route route)
{
    if (route == Route::Kavrun) {
        ASSERT_EQ(0, access((binDir() + "/kavrun").c_str(), X_OK)) << binDir() << "/kavrun is not built";
    }
    const std::string clean = readFile(examplePath(messageType));
    for (const FileCase& c : cases) {
        SCOPED_TRACE(messageType + ": " + c.name);
        std::string edited;
        try {
            edited = applyEdits(clean, c.edits);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        TemporaryFile file(messageType + "-case.xml", edited);
        FileResult result =
            route == Route::Kavrun ? checkFileWithKavrun(file.path()) : checkFile(file.path());
        if (route == Route::Kavrun) {
            // The error log words a field's error behind a prefix that names
            // the field; the report's own text ends it.
            for (std::size_t i = 0; i < result.errors.size() && i < c.errors.size(); ++i) {
                std::string& text = result.errors[i].text;
                const std::string& expected = c.errors[i].text;
                if (text.size() >= expected.size() &&
                    text.compare(text.size() - expected.size(), expected.size(), expected) == 0) {
                    text = expected;
                }
            }
        }
        EXPECT_EQ(c.returnCode, result.returnCode);
        EXPECT_EQ(c.errors, result.errors);
        EXPECT_EQ(c.returnCode == 0 ? 30u : 1u, result.checkKey.size()) << result.checkKey;
    }
}

void expectCleanExample(const std::string& messageType, Route route)
{
    expectCases(messageType, {FileCase{"clean example", {}, 0, {}}}, route);
}

std::vector<FileCase> casesOf(std::initializer_list<std::vector<FileCase>> tables)
{
    std::vector<FileCase> cases;
    for (const std::vector<FileCase>& table : tables) {
        cases.insert(cases.end(), table.begin(), table.end());
    }
    return cases;
}

// ---------------------------------------------------------------------------
// Structure cross-check

namespace {

bool xmllintAccepts(const std::string& dtdFile, const std::string& dataFile)
{
    const std::string command =
        std::string(KAV_XMLLINT) + " --noout --dtdvalid '" + dtdFile + "' '" + dataFile + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void expectXmllintAgrees(const std::string& messageType, const std::vector<FileCase>& cases)
{
    if (std::string(KAV_XMLLINT).empty()) {
        GTEST_SKIP() << "xmllint not installed";
    }
    std::string description;
    {
        RecordRun run(messageType, 0, RecordRun::Start::Empty);
        std::unique_ptr<pl::Value> text(run.plausi().performFunction("strukturbeschreibung", &run.context()));
        description = text->asString();
    }
    TemporaryFile dtd(messageType + ".dtd", descriptionAsDtd(description));
    const std::string clean = readFile(examplePath(messageType));
    std::vector<FileCase> files{FileCase{"clean example", {}, 0, {}}};
    files.insert(files.end(), cases.begin(), cases.end());
    for (const FileCase& c : files) {
        SCOPED_TRACE(messageType + ": " + c.name);
        TemporaryFile data(messageType + "-case.xml", applyEdits(clean, c.edits));
        const bool valid = c.returnCode != 1;
        EXPECT_EQ(valid, xmllintAccepts(dtd.path(), data.path()));
        EXPECT_EQ(valid, checkFile(data.path()).returnCode != 1);
    }
}

void expectFieldChecks(const std::string& messageType, const std::vector<FieldCase>& cases)
{
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(messageType + ": " + c.field + " = " + c.value);
        const FileResult result = checkField(messageType, c.field, c.value);
        EXPECT_EQ(c.returnCode, result.returnCode);
        EXPECT_EQ(c.errors, result.errors);
        EXPECT_EQ("", result.checkKey);
    }
}

}  // namespace kavtest
