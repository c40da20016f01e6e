// A program that checks while it ends, as a caller may: it checks the data
// files it is given and two fields in main, and again from an atexit handler
// or the destructor of a static or thread-local object, each made before its
// first check; or (only_at_exit) only from an atexit handler; or
// (worker_thread_local) on a thread of its own that checks and ends, again
// from the destructor of that thread's thread-local object. Each check
// prints one line, "<when> <what>: <outcome>", so that the lines at the end
// can be held against those of main.
//
//   kavcheck_check_at_exit atexit|static|thread_local|only_at_exit|worker_thread_local <Datendatei> ...
#include <kavcheck/kavcheck.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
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
    // Last a number under a mask: the thread ends with that mask read.
    const struct {
        const char* field;
        const char* value;
    } fields[] = {{"/abrz_file/abrz/rel[2]/rel_1", "8.3.2022"}, {"/abrz_file/abrz/kto/kto_1", "12,3"}};
    for (const auto& field : fields) {
        KavrelReport report;
        report.setPlausiName("ABRZ");
        report.setField(field.field);
        report.setValue(field.value);
        performFieldCheck(&report);
        print(when, field.field, report);
    }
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
        std::fprintf(stderr, "Aufruf: kavcheck_check_at_exit "
                             "atexit|static|thread_local|only_at_exit|worker_thread_local <Datendatei> ...\n");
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
    } else if (std::strcmp(argv[1], "worker_thread_local") == 0) {
        // The worker's own objects of its checks are made after this one
        // and so go first as the thread ends.
        std::thread worker([] {
            thread_local CheckWhenDestroyed atEnd;
            (void)atEnd;
            checkAll("main");
        });
        worker.join();
        return 0;
    } else {
        std::fprintf(stderr, "unbekannt: %s\n", argv[1]);
        return 2;
    }
    if (!onlyAtExit)
        checkAll("main");
    return 0;
}
