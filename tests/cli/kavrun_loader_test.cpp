// kavrun with a rule library that the dynamic linker's search finds but that
// cannot serve: the run fails with 255 and the report's fixed text, and the
// log names the file it came from and why. No other library stands in for it.
#include "test_support.h"

#include <gtest/gtest.h>

#include <gnu/libc-version.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Where the library lies and how LD_LIBRARY_PATH leads to it.
enum class Place {
    Built,    // <build>/brokenlib/<folder>, on LD_LIBRARY_PATH
    Junk,     // a file of junk in a folder on LD_LIBRARY_PATH
    JunkHere, // a file of junk in the folder kavrun runs in, reached
              // through the empty entry "<folder>:" leaves
    Here,     // the built one, with what lies beside it, in the folder kavrun
              // runs in, reached through an empty entry of the row's
              // LD_LIBRARY_PATH
    Below,    // the built one in a folder on LD_LIBRARY_PATH or a subfolder of
              // it, good ones in other subfolders or the folder itself
    Later,    // the built one in the second folder on LD_LIBRARY_PATH; the
              // first holds none, but a good one in its subfolder old/,
              // which the linker does not search
    Cached,   // the built one in a folder that only the linker's cache names:
              // a cache of the test's own, bound over /etc/ld.so.cache in a
              // mount namespace, and a kavrun whose runtime's folder the
              // search does not reach (<build>/without-runpath)
};

struct LoaderCase {
    const char* name;
    Place place;
    const char* folder;      // below <build>/brokenlib, for Place::Built, Place::Below and Place::Here
    const char* reportText;  // the error file's text_kurz after "Kritischer Fehler! ..."
    std::string logEntry;    // what the log says after "FATAL: ", with <lib> for the
                             // file and <dir> for its folder on LD_LIBRARY_PATH
    // Place::Below: the subfolders of the broken and the good libraries
    // ("." the folder itself), the linker's settings, and whether its search
    // takes the broken one first.
    const char* brokenBelow = nullptr;
    std::vector<const char*> goodBelow = {};
    const char* tunables = nullptr;
    bool (*linkerTriesBrokenFirst)() = nullptr;
    // Place::Here: LD_LIBRARY_PATH, with <dir> for an empty folder.
    const char* searchPath = nullptr;
};

// A row for Place::Here.
LoaderCase here(const char* name, const char* folder, const char* reportText, std::string logEntry,
                const char* searchPath) {
    LoaderCase c{name, Place::Here, folder, reportText, std::move(logEntry)};
    c.searchPath = searchPath;
    return c;
}

const char kNotLoaded[] = "Plausi-Modul kavrel.dll konnte nicht geladen werden.";

// The log of a library refused for a dependency it lacks: the linker names
// only the dependency, so the log gives the file its search must have taken
// as a candidate, or says that it is not known (with what follows "nicht
// bekannt").
std::string triedWithoutDependency(const std::string& candidate) {
    return "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: vom Linker versucht (Kandidat: " +
           candidate + "): libkavmissing.so.1: cannot open shared object file: No such file or directory)";
}
std::string notKnownWithoutDependency(const std::string& note = "") {
    return "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: vom Linker versuchte Datei nicht bekannt" +
           note + ": libkavmissing.so.1: cannot open shared object file: No such file or directory)";
}

// Whether the dynamic linker tries a subfolder before its folder: on x86-64,
// glibc-hwcaps/x86-64-v<n>/ where the processor runs that level and no
// tunable masks it, and before glibc 2.37 the legacy subfolders too, the
// platform's (x86_64/) among them.
#if defined(__x86_64__)
bool runsV2() { return __builtin_cpu_supports("x86-64-v2"); }
bool runsV3() { return __builtin_cpu_supports("x86-64-v3"); }
bool triesPlatformFolder() { return strverscmp(gnu_get_libc_version(), "2.37") < 0; }
bool intel() { return __builtin_cpu_is("intel"); }
// glibc names the platform xeon_phi only where the processor has AVX512ER.
bool searchesNoXeonPhi() { return !intel() || !__builtin_cpu_supports("avx512er"); }
#else
bool runsV2() { return false; }
bool runsV3() { return false; }
bool triesPlatformFolder() { return false; }
bool intel() { return false; }
bool searchesNoXeonPhi() { return true; }
#endif

const std::vector<LoaderCase> kCases = {
    {"junk", Place::Junk, nullptr, kNotLoaded, "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: <lib>: "},
    // A file in the current folder, found through an empty entry, is named
    // bare, as the linker names it in its reasons and in "trying file=": in
    // front of its reason, as the candidate, after "required by" and in the
    // runtime's own messages alike. Through a "." entry it is "./<file>".
    {"junk through an empty entry", Place::JunkHere, nullptr, kNotLoaded,
     "Plausi-Modul konnte nicht geladen werden. (<lib>: invalid ELF header)"},
    here("unresolved symbol in the current folder", "unresolved", kNotLoaded,
         "Plausi-Modul konnte nicht geladen werden. (<lib>: undefined symbol: kavrelGibtEsNicht)", ":"),
    here("missing dependency in the current folder", "missing-dependency", kNotLoaded,
         triedWithoutDependency("<lib>"), ":"),
    here("missing dependency in the current folder, the empty entry between two folders", "missing-dependency",
         kNotLoaded, triedWithoutDependency("<lib>"), "<dir>::<dir>/fehlt"),
    here("missing dependency in the current folder through a dot entry first", "missing-dependency", kNotLoaded,
         triedWithoutDependency("./<lib>"), ".:"),
    here("missing symbol version in the current folder", "missing-version", kNotLoaded,
         "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: libkavversion.so.1: version `KAV_2' not "
         "found (required by <lib>))", ":"),
    here("no version function in the current folder", "no-version",
         "Die Plausi-Version konnte nicht ermittelt werden.",
         "Plausi-Version konnte nicht ermittelt werden. (<lib>: kavrelLoadString nicht gefunden)", ":"),
    here("other version in the current folder", "other-version",
         "Es konnte keine Plausi-Klasse ermittelt werden! Bitte überprüfen Sie, ob das Element unh_2 den "
         "korrekten Nachrichtennamen und die korrekte Version aufweist!",
         "Plausi-Klasse konnte nicht geladen werden. (TEST_23_1_01 in <lib>)", ":"),
    {"unresolved symbol", Place::Built, "unresolved", kNotLoaded,
     "Plausi-Modul konnte nicht geladen werden. (libkavrel.so.1: <lib>: undefined symbol: kavrelGibtEsNicht)"},
    {"missing dependency", Place::Built, "missing-dependency", kNotLoaded,
     triedWithoutDependency("<dir>/libkavrel.so.1")},
    // The search ends at the first file it takes: the good one after it is
    // none the linker tried.
    {"missing dependency below glibc-hwcaps", Place::Below, "missing-dependency", kNotLoaded,
     triedWithoutDependency("<dir>/glibc-hwcaps/x86-64-v2/libkavrel.so.1"), "glibc-hwcaps/x86-64-v2", {"."},
     nullptr, runsV2},
    // The legacy subfolders are not worked out: where one that the linker
    // may search holds the file, the search is given up before it.
    {"missing dependency below x86_64", Place::Below, "missing-dependency", kNotLoaded,
     notKnownWithoutDependency(), "x86_64", {"."}, nullptr, triesPlatformFolder},
    // The tunable masks x86-64-v4: the linker passes over the good library
    // there, whatever the processor runs. The runtime cannot tell the mask,
    // so it gives up at the first file in any level.
    {"missing dependency below x86-64-v3, x86-64-v4 masked", Place::Below, "missing-dependency", kNotLoaded,
     notKnownWithoutDependency(), "glibc-hwcaps/x86-64-v3", {"glibc-hwcaps/x86-64-v4", "."},
     "glibc.cpu.hwcaps=-AVX512F", runsV3},
    // Good copies in legacy subfolders the linker forms only on Intel
    // processors (there the runtime takes them for ones it may search, and
    // gives up), and in one no glibc forms.
    {"missing dependency beside good ones in subfolders not searched here", Place::Below, "missing-dependency",
     kNotLoaded, intel() ? notKnownWithoutDependency() : triedWithoutDependency("<dir>/libkavrel.so.1"), ".",
     {"xeon_phi", "x86_64/avx512_1", "glibc-hwcaps/x86-64-v1"}, nullptr, searchesNoXeonPhi},
    // Nothing before the linker's cache: the file is the one the cache
    // names, or one in the system's folders after it.
    {"missing dependency named by the linker's cache", Place::Cached, "missing-dependency", kNotLoaded,
     notKnownWithoutDependency(", vielleicht eine, die der Cache des Linkers nennt")},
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

// The dynamic linker's own account of its search for libkavrel.so.1, from
// what LD_DEBUG=libs wrote to <folder>/linker.<pid>: from "find
// library=libkavrel.so.1" to the next search.
std::string linkersSearch(const std::string& folder) {
    std::string account;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        account += readFile(entry.path().string());
    const std::size_t at = account.find("find library=libkavrel.so.1 ");
    if (at == std::string::npos) return {};
    return account.substr(at, account.find("find library=", at + 1) - at);
}

// The files a log names as the candidate, one a line.
std::vector<std::string> candidatesIn(const std::string& log) {
    std::vector<std::string> files;
    const std::string tag = "(Kandidat: ";
    for (std::size_t at = log.find(tag); at != std::string::npos; at = log.find(tag, at + 1)) {
        const std::size_t from = at + tag.size();
        files.push_back(log.substr(from, log.find("): ", from) - from));
    }
    return files;
}

// Whether this process can bind a file over another in a mount namespace of
// a child's own (root, and unshare).
bool bindsInMountNamespaces() {
    return ::geteuid() == 0 &&
           runProgram("unshare", {"-m", "true"}, "", {}, kavtest::StandardError::Discarded).exitCode == 0;
}

// Each row of the table is a test of its own, so that a row this machine
// cannot run is skipped and says why, while the others count.
class KavrunLoaderRow : public ::testing::TestWithParam<LoaderCase> {};

void PrintTo(const LoaderCase& c, std::ostream* out) { *out << c.name; }

TEST_P(KavrunLoaderRow, ALibraryFoundButUnusableFailsTheRunAndTheLogNamesIt) {
    const LoaderCase& c = GetParam();
    TempDir tmp;
    std::string folder = tmp.make("junk");
    std::string searchPath = folder;
    std::string library = folder + "/libkavrel.so.1";
    std::string unsearched;  // a folder the log must not name
    std::string program = binDir() + "/kavrun";
    std::vector<std::string> args = {"test_clean.xml"};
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
        library = "libkavrel.so.1";
        break;
    case Place::Here:
        for (const auto& entry : std::filesystem::directory_iterator(binDir() + "/../brokenlib/" + c.folder))
            std::filesystem::copy_file(entry.path(), work + "/" + entry.path().filename().string());
        searchPath = replaced(c.searchPath, "<dir>", folder);
        library = "libkavrel.so.1";
        break;
    case Place::Below: {
        if (!c.linkerTriesBrokenFirst()) {
            GTEST_SKIP() << c.name << ": the dynamic linker here does not try " << c.brokenBelow << "/ first";
        }
        const std::string broken = folder + "/" + c.brokenBelow;
        std::filesystem::create_directories(broken);
        std::filesystem::copy_file(binDir() + "/../brokenlib/" + c.folder + "/libkavrel.so.1",
                                   broken + "/libkavrel.so.1");
        for (const char* below : c.goodBelow) {
            const std::string good = folder + "/" + below;
            std::filesystem::create_directories(good);
            ASSERT_EQ(::symlink((binDir() + "/../testlib/libkavrel.so.1").c_str(),
                                (good + "/libkavrel.so.1").c_str()), 0) << c.name;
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
    case Place::Cached: {
        if (!bindsInMountNamespaces()) {
            GTEST_SKIP() << c.name << ": no file can be bound over /etc/ld.so.cache here (needs root and "
                         << "unshare)";
        }
        // LD_LIBRARY_PATH names the empty folder "junk".
        unsearched = tmp.make("cached");
        std::filesystem::copy_file(binDir() + "/../brokenlib/" + c.folder + "/libkavrel.so.1",
                                   unsearched + "/libkavrel.so.1");
        writeFile(tmp.path() + "/ld.so.conf", unsearched + "\n");
        // ldconfig also writes its own cache of what it read, under
        // /var/cache: there a folder of the namespace's own.
        program = "unshare";
        args = {"-m", "sh", "-c",
                "mount -t tmpfs tmpfs /var/cache && /sbin/ldconfig -X -C \"$0\" -f \"$1\" 2>/dev/null && "
                "mount --bind \"$0\" /etc/ld.so.cache && shift && exec \"$@\"",
                tmp.path() + "/ld.so.cache", tmp.path() + "/ld.so.conf",
                binDir() + "/../without-runpath/kavrun", "test_clean.xml"};
        break;
    }
    }
    const std::string log = tmp.path() + "/check.log";
    writeFile(work + "/kavrel.ini", "Eingabeverzeichnis=" + testDataDir() + "/check/data\r\n"
                                    "Ausgabeverzeichnis=" + work + "\r\n"
                                    "Log-Datei=" + log + "\r\nLog-Level=1\r\n");
    const std::string linker = tmp.make("linker");
    kavtest::Environment environment = {{"LD_LIBRARY_PATH", searchPath},
                                        {"KAVREL_REGISTRY", tmp.path() + "/reg"},
                                        {"LC_ALL", "C"},
                                        {"LD_DEBUG", "libs"},
                                        {"LD_DEBUG_OUTPUT", linker + "/linker"}};
    if (c.tunables) environment["GLIBC_TUNABLES"] = c.tunables;
    ProcessResult r = runProgram(program, args, work, environment);
    EXPECT_EQ(r.exitCode, 255) << c.name;
    const std::string errors = readFile(work + "/test_clean.xml_error.xml");
    EXPECT_NE(errors.find("<pruefschluessel>1</pruefschluessel>"), std::string::npos) << c.name << errors;
    const std::string text = std::string("<text_kurz>Kritischer Fehler! Bitte wenden Sie sich an Ihr "
                                         "Softwarehaus! ") + c.reportText + "</text_kurz>";
    EXPECT_NE(errors.find(text), std::string::npos)
        << c.name << errors;
    const std::string logText = readFile(log);
    const std::string entry = "\nFATAL: " + replaced(replaced(c.logEntry, "<lib>", library), "<dir>", folder);
    EXPECT_NE(logText.find(entry), std::string::npos) << c.name << ": " << logText;
    if (!unsearched.empty()) {
        EXPECT_EQ(logText.find(unsearched), std::string::npos) << c.name << ": " << logText;
    }
    // The linker itself is the judge: every candidate is a file it
    // tried, and the cache is named only where its search reached it.
    const std::string search = linkersSearch(linker);
    for (const std::string& candidate : candidatesIn(logText))
        EXPECT_NE(search.find("trying file=" + candidate + "\n"), std::string::npos)
            << c.name << ": " << candidate << " is no file the linker tried:\n" << search;
    if (logText.find("Cache des Linkers") != std::string::npos) {
        EXPECT_NE(search.find("search cache="), std::string::npos) << c.name << ":\n" << search;
    }
}

// A row's name in the test's, its words run together.
std::string rowName(const ::testing::TestParamInfo<LoaderCase>& info) {
    std::string name;
    bool upper = true;
    for (const char* at = info.param.name; *at; ++at) {
        if (*at == '\'') continue;  // "linker's" stays one word
        if (!std::isalnum(static_cast<unsigned char>(*at))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*at))) : *at;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, KavrunLoaderRow, ::testing::ValuesIn(kCases), rowName);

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
