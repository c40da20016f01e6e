// kavrun with a rule library that the dynamic linker's search finds but that
// cannot serve: the run fails with 255 and the report's fixed text, and the
// log names the file it came from and why. No other library stands in for it.
#include "test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Where the library lies and how LD_LIBRARY_PATH leads to it.
enum class Place {
    Built,       // <build>/brokenlib/<folder>, on LD_LIBRARY_PATH
    Junk,        // a file of junk in a folder on LD_LIBRARY_PATH
    JunkHere,    // a file of junk in the folder kavrun runs in, reached
                 // through the empty entry "<folder>:" leaves
    BelowHwcaps, // the built one in <folder>/glibc-hwcaps/x86-64-v2, which
                 // the dynamic linker tries before a good one in <folder>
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
    {"missing dependency below glibc-hwcaps", Place::BelowHwcaps, "missing-dependency", kNotLoaded,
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
        case Place::BelowHwcaps:
            if (!__builtin_cpu_supports("x86-64-v2")) {
                std::cout << "[ row not run ] " << c.name << ": this processor runs no x86-64-v2 code, so the "
                          << "dynamic linker skips that folder\n";
                continue;
            }
            library = folder + "/glibc-hwcaps/x86-64-v2/libkavrel.so.1";
            std::filesystem::create_directories(folder + "/glibc-hwcaps/x86-64-v2");
            std::filesystem::copy_file(binDir() + "/../brokenlib/" + c.folder + "/libkavrel.so.1", library);
            ASSERT_EQ(::symlink((binDir() + "/../testlib/libkavrel.so.1").c_str(),
                                (folder + "/libkavrel.so.1").c_str()), 0) << c.name;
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

// The first 64 bytes of an ELF shared object of the given class and machine.
std::string elfHeader(unsigned char elfClass, std::uint16_t machine) {
    std::string header(64, '\0');
    header.replace(0, 4, "\x7f" "ELF");
    header[4] = static_cast<char>(elfClass);
    header[5] = 1;  // little-endian
    header[6] = 1;  // the ELF version, in e_ident and in e_version
    header[20] = 1;
    header[16] = 3;  // a shared object
    header[18] = static_cast<char>(machine & 0xff);
    header[19] = static_cast<char>(machine >> 8);
    return header;
}

// A libkavrel.so.1 that the dynamic linker's search passes over (it cannot
// run in this process) is no rule library found: with none found after it,
// the runtime's own folder serves, and the real rule library checks an
// example.
TEST(KavrunLoader, AFileTheSearchPassesOverLeavesTheRuntimesOwnFolder) {
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"another machine (AArch64)", elfHeader(2, 183)},
        {"32 bits (i386)", elfHeader(1, 3)},
    };
    for (const auto& c : cases) {
        TempDir tmp;
        const std::string folder = tmp.make("other");
        const std::string work = tmp.make("work");
        writeFile(folder + "/libkavrel.so.1", c.content);
        writeFile(work + "/abrz-beispiel.xml", readFile(testDataDir() + "/../examples/abrz-beispiel.xml"));
        writeFile(work + "/kavrel.ini", "Eingabeverzeichnis=" + work + "\r\nAusgabeverzeichnis=" + work +
                                            "\r\nLog-Datei=" + work + "/check.log\r\nLog-Level=1\r\n");
        ProcessResult r = runProgram(binDir() + "/kavrun", {"abrz-beispiel.xml"}, work,
                                     {{"LD_LIBRARY_PATH", folder},
                                      {"KAVREL_REGISTRY", tmp.path() + "/reg"},
                                      {"LC_ALL", "C"}});
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.out << readFile(work + "/check.log");
    }
}

}  // namespace
