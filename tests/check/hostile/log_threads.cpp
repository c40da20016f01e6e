// A program whose checks on several threads log to standard output, as a
// caller's may: 8 threads check the data file 5 times each at log level 6
// without a log file, with std::cout on a string's buffer (whose text it
// prints once the checks are done), after std::ios::sync_with_stdio(false),
// or on the standard buffer. It ends with 0 when every check gave 0.
//
//   kavcheck_log_threads string|unsynchronised|standard <Datendatei>
#include <kavcheck/kavcheck.h>

#include <atomic>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string mode = argv[1];
    const char* dataFile = argv[2];
    if (mode == "unsynchronised")
        std::ios::sync_with_stdio(false);
    std::ostringstream captured;
    std::streambuf* own = mode == "string" ? std::cout.rdbuf(captured.rdbuf()) : nullptr;

    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int n = 0; n < 5; ++n) {
                KavrelReport report;
                report.setDataSource(dataFile);
                report.setLogLevel(6);
                performPlausi(&report);
                if (report.getReturnCode() != 0)
                    ++failed;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    if (own != nullptr) {
        std::cout.rdbuf(own);
        std::cout << captured.str();
    }
    std::cout.flush();
    return failed == 0 ? 0 : 1;
}
