// A program that checks while it ends, as a caller may: it checks the data
// files it is given and one field in main, and again from an atexit handler
// or the destructor of a static or thread-local object, each made before its
// first check; or (only_at_exit) only from an atexit handler. Each check
// prints one line, "<when> <what>: <outcome>", so that the lines at the end
// can be held against those of main.
//
//   kavcheck_check_at_exit atexit|static|thread_local|only_at_exit <Datendatei> ...
#include <kavcheck/kavcheck.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> files;

std::string text(const char* value)
{
    return value != nullptr ? value : "-";
}

void print(const char* when, const std::string& what, const KavrelReport& report)
{
    std::string line = std::string(when) + " " + what + ": " + std::to_string(report.getReturnCode()) + " " +
                       text(report.getCheckKey());
    for (int i = 0; i < report.getNumOfErrors(); ++i) {
        const KavrelError* error = report.getError(i);
        line += " [" + text(error->getId()) + " " + text(error->getCode()) + " " + text(error->getTextShort()) + "]";
    }
    std::printf("%s\n", line.c_str());
}

void checkAll(const char* when)
{
    for (const std::string& file : files) {
        KavrelReport report;
        report.setDataSource(file.c_str());
        performPlausi(&report);
        print(when, file, report);
    }
    KavrelReport report;
    report.setPlausiName("ABRZ");
    report.setField("/abrz_file/abrz/rel[2]/rel_1");
    report.setValue("8.3.2022");
    performFieldCheck(&report);
    print(when, "rel[2]/rel_1", report);
    std::fflush(stdout);
}

struct CheckWhenDestroyed {
    CheckWhenDestroyed() = default;
    CheckWhenDestroyed(const CheckWhenDestroyed&) = delete;
    CheckWhenDestroyed& operator=(const CheckWhenDestroyed&) = delete;
    ~CheckWhenDestroyed() { checkAll("end"); }
};

void checkAtExit()
{
    checkAll("end");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "Aufruf: kavcheck_check_at_exit atexit|static|thread_local|only_at_exit <Datendatei> ...\n");
        return 2;
    }
    files.assign(argv + 2, argv + argc);
    const bool onlyAtExit = std::strcmp(argv[1], "only_at_exit") == 0;
    if (std::strcmp(argv[1], "atexit") == 0 || onlyAtExit) {
        std::atexit(checkAtExit);
    } else if (std::strcmp(argv[1], "static") == 0) {
        static CheckWhenDestroyed atEnd;
    } else if (std::strcmp(argv[1], "thread_local") == 0) {
        thread_local CheckWhenDestroyed atEnd;
        (void)atEnd;
    } else {
        std::fprintf(stderr, "unbekannt: %s\n", argv[1]);
        return 2;
    }
    if (!onlyAtExit)
        checkAll("main");
    return 0;
}
