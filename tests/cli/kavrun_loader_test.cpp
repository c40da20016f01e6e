// kavrun with a rule library that the dynamic linker's search finds but that
// cannot serve: the run fails with 255 and the report's fixed text, and the
// log names the file it came from and why. No other library stands in for it.
#include "test_support.h"

#include <gtest/gtest.h>

#include <gnu/libc-version.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Where the library lies and how LD_LIBRARY_PATH leads to it.
enum class Place {
    Built,    // <build>/brokenlib/<folder>, on LD_LIBRARY_PATH
    Junk,     // a file of junk in a folder on LD_LIBRARY_PATH
    JunkHere, // a file of junk in the folder kavrun runs in, reached
              // through the empty entry "<folder>:" leaves
    Below,    // the built one in a subfolder of a folder on LD_LIBRARY_PATH
              // that the dynamic linker tries before the subfolder (or the
              // folder itself) holding a good one
    Later,    // the built one in the second folder on LD_LIBRARY_PATH; the
              // first holds none, but a good one in its subfolder old/,
              // which the linker does not search
};

struct LoaderCase {
    const char* name;
    Place place;
    const char* folder;      // below <build>/brokenlib, for Place::Built and Place::Below
    const char* reportText;  // the error file's text_kurz after "Kritischer Fehler! ..."
    std::string logEntry;    // what the log says after "FATAL: ", with <lib> for the
                             // file and <dir> for its folder on LD_LIBRARY_PATH
    // Place::Below: the subfolders of the broken and the good library, the
    // linker's settings, and whether its search takes the broken one first.
    const char* brokenBelow = nullptr;
    const char* goodBelow = nullptr;
    const char* tunables = nullptr;
    bool (*linkerTriesBrokenFirst)() = nullptr;
    bool goodInFolderToo = false;  // a good one in the folder itself as well
};

const char kNotLoaded[] = "Plausi-Modul kavrel.dll konnte nicht geladen werden.";

// The log of a library refused for a dependency it lacks: the linker names
// only the dependency, so the log gives the files it may have tried, in the
// order it tries them, never one of them as the file tried.
std::string triedWithoutDependency(const std::string& candidates) {
    return "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: vom Linker versucht (Kandidaten: " +
           candidates + "): libkavmissing.so.1: cannot open shared object file: No such file or directory)";
}

// Whether the dynamic linker tries a subfolder before its folder: on x86-64,
// glibc-hwcaps/x86-64-v<n>/ where the processor runs that level and no
// tunable masks it, and before glibc 2.37 the legacy subfolders too, the
// platform's (x86_64/) among them.
#if defined(__x86_64__)
bool runsV2() { return __builtin_cpu_supports("x86-64-v2"); }
bool runsV3() { return __builtin_cpu_supports("x86-64-v3"); }
bool runsV4() { return __builtin_cpu_supports("x86-64-v4"); }
bool triesPlatformFolder() { return strverscmp(gnu_get_libc_version(), "2.37") < 0; }
#else
bool runsV2() { return false; }
bool runsV3() { return false; }
bool runsV4() { return false; }
bool triesPlatformFolder() { return false; }
#endif

const std::vector<LoaderCase> kCases = {
    {"junk", Place::Junk, nullptr, kNotLoaded, "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: <lib>: "},
    {"junk through an empty entry", Place::JunkHere, nullptr, kNotLoaded,
     "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: <lib>: "},
    {"unresolved symbol", Place::Built, "unresolved", kNotLoaded,
     "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: <lib>: undefined symbol: kavrelGibtEsNicht)"},
    {"missing dependency", Place::Built, "missing-dependency", kNotLoaded,
     triedWithoutDependency("<dir>/libkavrel.so.1")},
    {"missing dependency below glibc-hwcaps", Place::Below, "missing-dependency", kNotLoaded,
     triedWithoutDependency("<dir>/glibc-hwcaps/x86-64-v2/libkavrel.so.1, <dir>/libkavrel.so.1"),
     "glibc-hwcaps/x86-64-v2", "", nullptr, runsV2},
    {"missing dependency below x86_64", Place::Below, "missing-dependency", kNotLoaded,
     triedWithoutDependency("<dir>/x86_64/libkavrel.so.1, <dir>/libkavrel.so.1"), "x86_64", "", nullptr,
     triesPlatformFolder},
    // The tunable masks x86-64-v4: the linker passes over the good library
    // there, whatever the processor runs. Where it does run x86-64-v4, the
    // runtime cannot tell the mask: that one stays a candidate.
    {"missing dependency below x86-64-v3, x86-64-v4 masked", Place::Below, "missing-dependency", kNotLoaded,
     triedWithoutDependency(std::string(runsV4() ? "<dir>/glibc-hwcaps/x86-64-v4/libkavrel.so.1, " : "") +
                            "<dir>/glibc-hwcaps/x86-64-v3/libkavrel.so.1, <dir>/libkavrel.so.1"),
     "glibc-hwcaps/x86-64-v3", "glibc-hwcaps/x86-64-v4", "glibc.cpu.hwcaps=-AVX512F", runsV3, true},
    // A good library in a subfolder the linker never searches is no
    // candidate, and its folder is not named.
    {"missing dependency in a later folder", Place::Later, "missing-dependency", kNotLoaded,
     triedWithoutDependency("<dir>/libkavrel.so.1")},
    // The linker names the file in its reason: that reason as it is.
    {"missing symbol version", Place::Later, "missing-version", kNotLoaded,
     "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: <dir>/libkavversion.so.1: version `KAV_2' not "
     "found (required by <lib>))"},
    {"no version function", Place::Built, "no-version", "Die Plausi-Version konnte nicht ermittelt werden.",
     "Plausi-Version konnte nicht ermittelt werden. (<lib>: kavrelLoadString nicht gefunden)"},
    {"other version", Place::Built, "other-version",
     "Es konnte keine Plausi-Klasse ermittelt werden! Bitte überprüfen Sie, ob das Element unh_2 den "
     "korrekten Nachrichtennamen und die korrekte Version aufweist!",
     "Plausi-Klasse konnte nicht geladen werden. (TEST_23_1_01 in <lib>)"},
};

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

TEST(KavrunLoader, ALibraryFoundButUnusableFailsTheRunAndTheLogNamesIt) {
    for (const LoaderCase& c : kCases) {
        TempDir tmp;
        std::string folder = tmp.make("junk");
        std::string searchPath = folder;
        std::string library = folder + "/libkavrel.so.1";
        std::string unsearched;  // a folder the log must not name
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
        case Place::Below: {
            if (!c.linkerTriesBrokenFirst()) {
                std::cout << "[ row not run ] " << c.name << ": the dynamic linker here does not try "
                          << c.brokenBelow << "/ first\n";
                continue;
            }
            const std::string broken = folder + "/" + c.brokenBelow;
            const std::string good = folder + "/" + c.goodBelow;
            std::filesystem::create_directories(broken);
            std::filesystem::create_directories(good);
            std::filesystem::copy_file(binDir() + "/../brokenlib/" + c.folder + "/libkavrel.so.1",
                                       broken + "/libkavrel.so.1");
            ASSERT_EQ(::symlink((binDir() + "/../testlib/libkavrel.so.1").c_str(),
                                (good + "/libkavrel.so.1").c_str()), 0) << c.name;
            if (c.goodInFolderToo) {
                ASSERT_EQ(::symlink((binDir() + "/../testlib/libkavrel.so.1").c_str(),
                                    (folder + "/libkavrel.so.1").c_str()), 0) << c.name;
            }
            break;
        }
        case Place::Later: {
            unsearched = folder;
            std::filesystem::create_directories(folder + "/old");
            ASSERT_EQ(::symlink((binDir() + "/../testlib/libkavrel.so.1").c_str(),
                                (folder + "/old/libkavrel.so.1").c_str()), 0) << c.name;
            folder = tmp.make("later");
            searchPath = unsearched + ":" + folder;
            library = folder + "/libkavrel.so.1";
            // With what lies beside it, which its RUNPATH ($ORIGIN) finds.
            for (const auto& entry : std::filesystem::directory_iterator(binDir() + "/../brokenlib/" + c.folder))
                std::filesystem::copy_file(entry.path(), folder + "/" + entry.path().filename().string());
            break;
        }
        }
        const std::string log = tmp.path() + "/check.log";
        writeFile(work + "/kavrel.ini", "Eingabeverzeichnis=" + testDataDir() + "/check/data\r\n"
                                        "Ausgabeverzeichnis=" + work + "\r\n"
                                        "Log-Datei=" + log + "\r\nLog-Level=1\r\n");
        kavtest::Environment environment = {{"LD_LIBRARY_PATH", searchPath},
                                            {"KAVREL_REGISTRY", tmp.path() + "/reg"},
                                            {"LC_ALL", "C"}};
        if (c.tunables) environment["GLIBC_TUNABLES"] = c.tunables;
        ProcessResult r = runProgram(binDir() + "/kavrun", {"test_clean.xml"}, work, environment);
        EXPECT_EQ(r.exitCode, 255) << c.name;
        const std::string errors = readFile(work + "/test_clean.xml_error.xml");
        EXPECT_NE(errors.find("<pruefschluessel>1</pruefschluessel>"), std::string::npos) << c.name << errors;
        const std::string text = std::string("<text_kurz>Kritischer Fehler! Bitte wenden Sie sich an Ihr "
                                             "Softwarehaus! ") + c.reportText + "</text_kurz>";
        EXPECT_NE(errors.find(text), std::string::npos)
            << c.name << errors;
        const std::string entry = "\nFATAL: " + replaced(replaced(c.logEntry, "<lib>", library), "<dir>", folder);
        EXPECT_NE(readFile(log).find(entry), std::string::npos) << c.name << ": " << readFile(log);
        if (!unsearched.empty()) {
            EXPECT_EQ(readFile(log).find(unsearched), std::string::npos) << c.name << ": " << readFile(log);
        }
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
// example. kavrun runs from <build>/without-runpath, whose runtime has no
// RUNPATH, so that nothing but that fallback finds the rule library beside
// it.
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
        ProcessResult r = runProgram(binDir() + "/../without-runpath/kavrun", {"abrz-beispiel.xml"}, work,
                                     {{"LD_LIBRARY_PATH", folder},
                                      {"KAVREL_REGISTRY", tmp.path() + "/reg"},
                                      {"LC_ALL", "C"}});
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.out << readFile(work + "/check.log");
    }
}

}  // namespace
