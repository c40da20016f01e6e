// kavrun with a rule library that the dynamic linker's search finds but that
// cannot serve: the run fails with 255 and the report's fixed text, and the
// log names the file it came from and why. No other library stands in for it.
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Where the library lies and how LD_LIBRARY_PATH leads to it.
enum class Place {
    Built,       // <build>/brokenlib/<folder>, on LD_LIBRARY_PATH
    Junk,        // a file of junk in a folder on LD_LIBRARY_PATH
    JunkHere,    // a file of junk in the folder kavrun runs in, reached
                 // through the empty entry "<folder>:" leaves
};

struct LoaderCase {
    const char* name;
    Place place;
    const char* folder;      // below <build>/brokenlib, for Place::Built
    const char* reportText;  // the error file's text_kurz after "Kritischer Fehler! ..."
    std::string logEntry;    // what the log says after "FATAL: ", with <lib> for the file
};

const char kNotLoaded[] = "Plausi-Modul kavrel.dll konnte nicht geladen werden.";

const std::vector<LoaderCase> kCases = {
    {"junk", Place::Junk, nullptr, kNotLoaded, "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: <lib>: "},
    {"junk through an empty entry", Place::JunkHere, nullptr, kNotLoaded,
     "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: <lib>: "},
    {"unresolved symbol", Place::Built, "unresolved", kNotLoaded,
     "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: <lib>: undefined symbol: kavrelGibtEsNicht)"},
    {"missing dependency", Place::Built, "missing-dependency", kNotLoaded,
     "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: <lib>: libkavmissing.so.1: cannot open shared "
     "object file: No such file or directory)"},
    {"no version function", Place::Built, "no-version", "Die Plausi-Version konnte nicht ermittelt werden.",
     "Plausi-Version konnte nicht ermittelt werden. (<lib>: kavrelLoadString nicht gefunden)"},
    {"other version", Place::Built, "other-version",
     "Es konnte keine Plausi-Klasse ermittelt werden! Bitte überprüfen Sie, ob das Element unh_2 den "
     "korrekten Nachrichtennamen und die korrekte Version aufweist!",
     "Plausi-Klasse konnte nicht geladen werden. (TEST_23_1_01 in <lib>)"},
};

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

TEST(KavrunLoader, ALibraryFoundButUnusableFailsTheRunAndTheLogNamesIt) {
    for (const LoaderCase& c : kCases) {
        TempDir tmp;
        std::string folder = tmp.make("junk");
        std::string searchPath = folder;
        std::string library = folder + "/libkavrel.so.1";
        const std::string work = tmp.make("work");
        switch (c.place) {
        case Place::Built:
            folder = binDir() + "/../brokenlib/" + c.folder;
            searchPath = folder;
            library = folder + "/libkavrel.so.1";
            ASSERT_TRUE(fileExists(library)) << c.name;
            break;
        case Place::Junk:
            writeFile(library, std::string(4096, 'x'));
            break;
        case Place::JunkHere:
            writeFile(work + "/libkavrel.so.1", std::string(4096, 'x'));
            searchPath = folder + ":";
            library = "./libkavrel.so.1";
            break;
        }
        const std::string log = tmp.path() + "/check.log";
        writeFile(work + "/kavrel.ini", "Eingabeverzeichnis=" + testDataDir() + "/check/data\r\n"
                                        "Ausgabeverzeichnis=" + work + "\r\n"
                                        "Log-Datei=" + log + "\r\nLog-Level=1\r\n");
        ProcessResult r = runProgram(binDir() + "/kavrun", {"test_clean.xml"}, work,
                                     {{"LD_LIBRARY_PATH", searchPath},
                                      {"KAVREL_REGISTRY", tmp.path() + "/reg"},
                                      {"LC_ALL", "C"}});
        EXPECT_EQ(r.exitCode, 255) << c.name;
        const std::string errors = readFile(work + "/test_clean.xml_error.xml");
        EXPECT_NE(errors.find("<pruefschluessel>1</pruefschluessel>"), std::string::npos) << c.name << errors;
        const std::string text = std::string("<text_kurz>Kritischer Fehler! Bitte wenden Sie sich an Ihr "
                                             "Softwarehaus! ") + c.reportText + "</text_kurz>";
        EXPECT_NE(errors.find(text), std::string::npos)
            << c.name << errors;
        const std::string entry = "\nFATAL: " + replaced(c.logEntry, "<lib>", library);
        EXPECT_NE(readFile(log).find(entry), std::string::npos) << c.name << ": " << readFile(log);
    }
}

}  // namespace
