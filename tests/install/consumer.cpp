// A program of its own that calls the installed kavcheck, as a caller would:
// scripts/check-install builds it outside the source tree, once through the
// CMake package and once through pkg-config. It checks the clean data file
// named on its command line and one faulty field, and ends with 0 when both
// come out as expected.
#include <kavcheck/kavcheck.h>

#include <cstdio>
#include <cstring>

namespace {

const char* text(const char* value)
{
    return value != nullptr ? value : "(none)";
}

void printErrors(const KavrelReport& report)
{
    for (int i = 0; i < report.getNumOfErrors(); ++i) {
        const KavrelError* error = report.getError(i);
        std::printf("  %s %s: %s\n", text(error->getId()), text(error->getCode()), text(error->getTextShort()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: consumer <ABRZ-Datendatei ohne Fehler>\n");
        return 2;
    }

    KavrelReport file;
    file.setDataSource(argv[1]);
    performPlausi(&file);
    const char* key = file.getCheckKey();
    std::printf("performPlausi: return code %d, check key %s\n", file.getReturnCode(), text(key));
    printErrors(file);
    const bool fileOk = file.getReturnCode() == 0 && key != nullptr && std::strlen(key) == 30;

    // A date without its leading zeros, in the second invoice position.
    KavrelReport field;
    field.setPlausiName("ABRZ");
    field.setField("/abrz_file/abrz/rel[2]/rel_1");
    field.setValue("1.1.2022");
    performFieldCheck(&field);
    std::printf("performFieldCheck: return code %d, %d error(s)\n", field.getReturnCode(), field.getNumOfErrors());
    printErrors(field);
    const KavrelError* error = field.getNumOfErrors() == 1 ? field.getError(0) : nullptr;
    const bool fieldOk = field.getReturnCode() == 2 && error != nullptr && error->getCode() != nullptr &&
                         std::strcmp(error->getCode(), "ALL03") == 0 && error->getId() != nullptr &&
                         std::strcmp(error->getId(), "abrz[0].rel[1].rel_1#rel_1") == 0;

    if (!fileOk)
        std::printf("expected: return code 0 and a check key of 30 characters\n");
    if (!fieldOk)
        std::printf("expected: return code 2 and the one error abrz[0].rel[1].rel_1#rel_1 ALL03\n");
    return fileOk && fieldOk ? 0 : 1;
}
