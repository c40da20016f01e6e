// A program of its own that calls the installed kavcheck, as a caller would:
// scripts/check-install builds it outside the source tree, through the CMake
// package and through pkg-config (as C++11), alone and with names of its own
// that the rule runtime has too (own_names.cpp). One report checks a faulty
// data file, then the clean one, then one field and one the rule set does
// not have, then every further clean file it is given, and each check must
// come out with its own results; the program ends with 0 when all do.
#include <kavcheck/kavcheck.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const char* text(const char* value)
{
    return value != nullptr ? value : "(none)";
}

bool is(const char* value, const char* expected)
{
    return value != nullptr && std::strcmp(value, expected) == 0;
}

void show(const char* what, const KavrelReport& report)
{
    std::printf("%s: return code %d, %d error(s), check key %s\n", what, report.getReturnCode(),
                report.getNumOfErrors(), text(report.getCheckKey()));
    // std::min binds MAX_ERRORS to a reference: the library defines it.
    const int shown = std::min(report.getNumOfErrors(), KavrelReport::MAX_ERRORS);
    for (int i = 0; i < shown; ++i) {
        const KavrelError* error = report.getError(i);
        std::printf("  %s %s: %s\n", text(error->getId()), text(error->getCode()), text(error->getTextShort()));
    }
}

// The one error of the second invoice position's date, as the file check and
// the field check both report it.
bool dateError(const KavrelReport& report)
{
    const KavrelError* error = report.getNumOfErrors() == 1 ? report.getError(0) : nullptr;
    return report.getReturnCode() == 2 && error != nullptr && is(error->getCode(), "ALL03") &&
           is(error->getId(), "abrz[0].rel[1].rel_1#rel_1");
}

bool expect(bool ok, const char* what)
{
    if (!ok)
        std::printf("expected: %s\n", what);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: consumer <ABRZ-Datendatei ohne Fehler> <dieselbe mit rel[2]/rel_1 8.3.2022> "
                             "[<weitere Datendatei ohne Fehler> ...]\n");
        return 2;
    }
    KavrelReport report;

    report.setDataSource(argv[2]);
    performPlausi(&report);
    show("faulty file", report);
    bool ok = expect(dateError(report) && is(report.getCheckKey(), "1"),
                     "faulty file: return code 2, the one error abrz[0].rel[1].rel_1#rel_1 ALL03, check key 1");

    report.setDataSource(argv[1]);
    performPlausi(&report);
    show("clean file", report);
    const char* key = report.getCheckKey();
    ok &= expect(report.getReturnCode() == 0 && report.getNumOfErrors() == 0 && key != nullptr &&
                     std::strlen(key) == 30 && is(report.getPlausiName(), "ABRZ"),
                 "clean file: return code 0, no error, a check key of 30 characters");

    // The message type stays from the file check; a date without its
    // leading zeros, in the second invoice position.
    report.setField("/abrz_file/abrz/rel[2]/rel_1");
    report.setValue("1.1.2022");
    performFieldCheck(&report);
    show("field check", report);
    ok &= expect(dateError(report) && report.getCheckKey() == nullptr,
                 "field check: return code 2, the one error abrz[0].rel[1].rel_1#rel_1 ALL03, no check key");

    // A field ABRZ does not have: the rule library throws, the check module
    // catches the runtime's exception by its type.
    report.setField("/abrz_file/abrz/rel[2]/rel_99");
    performFieldCheck(&report);
    show("unknown field", report);
    ok &= expect(report.getReturnCode() == -1 && report.getNumOfErrors() == 1 &&
                     is(report.getError(0)->getId(), "Parameterfehler") &&
                     is(report.getError(0)->getTextShort(), "Das angegebene Feld ist in der Plausi nicht definiert!"),
                 "unknown field: return code -1, the one parameter error of a field the rule set does not define");

    for (int i = 3; i < argc; ++i) {
        report.setDataSource(argv[i]);
        performPlausi(&report);
        show(argv[i], report);
        key = report.getCheckKey();
        ok &= expect(report.getReturnCode() == 0 && report.getNumOfErrors() == 0 && key != nullptr &&
                         std::strlen(key) == 30,
                     "a further clean file: return code 0, no error, a check key of 30 characters");
    }
    return ok ? 0 : 1;
}
