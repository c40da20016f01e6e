// A whole check (performPlausi) against a bare SAX parse of the same file,
// on the quick-start example, on two large generated ABRZ invoices and on
// large files of the other message types with invoice positions (DABE,
// RE13, VERB).
//
// Per file it reports checks per second and MB/s; the large files are
// written to the temporary directory with the type's example content and as
// many rel segments as make them about 1 MB or 11 MB, so that time per byte
// can be compared between the sizes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <kavcheck/kavcheck.h>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "read_file.h"

namespace {

using kavtest::readFile;

std::string examplePath(const std::string& type)
{
    const char* root = std::getenv("KAV_SOURCE_DIR");
    return std::string(root != nullptr && *root != '\0' ? root : KAV_DEFAULT_SOURCE_DIR) + "/examples/" + type +
           "-beispiel.xml";
}

// The example with its rel segments repeated until the file has about
// `targetBytes`; every repetition is a valid rel, so the file stays clean.
std::vector<std::string> madeFiles;

std::string writeLargeFile(const std::string& type, std::size_t targetBytes)
{
    const std::string example = readFile(examplePath(type));
    const std::string open = "    <rel>";
    const std::string close = "</rel>\n";
    const std::size_t first = example.find(open);
    const std::size_t end = example.rfind(close) + close.size();
    const std::string rels = example.substr(first, end - first);
    std::string body;
    while (example.size() + body.size() < targetBytes) {
        body += rels;
    }
    const std::string path = "/tmp/check-bench-" + type + "-" + std::to_string(targetBytes) + "-" +
                             std::to_string(getpid()) + ".xml";
    std::ofstream(path, std::ios::binary) << example.substr(0, first) << body << example.substr(first);
    madeFiles.push_back(path);
    return path;
}

// The type's example for 0 bytes, else a file of about that size, made on
// first use (before the timing starts) and removed at the end.
const std::string& fileOf(const std::string& type, std::size_t bytes)
{
    static std::map<std::pair<std::string, std::size_t>, std::string> made;
    auto it = made.find({type, bytes});
    if (it == made.end())
        it = made.emplace(std::make_pair(type, bytes), bytes == 0 ? examplePath(type) : writeLargeFile(type, bytes))
                 .first;
    return it->second;
}

constexpr std::size_t kExample = 0;
constexpr std::size_t kLarge = 1024 * 1024;
constexpr std::size_t kHuge = 11 * 1024 * 1024;

void saxParse(const std::string& path)
{
    xercesc::SAXParser parser;
    xercesc::HandlerBase handler;
    parser.setDocumentHandler(&handler);
    parser.setErrorHandler(&handler);
    parser.parse(path.c_str());
}

void check(const std::string& path)
{
    KavrelReport report;
    report.setDataSource(path.c_str());
    performPlausi(&report);
    if (report.getReturnCode() != 0) {
        std::fprintf(stderr, "%s: return code %d\n", path.c_str(), report.getReturnCode());
        std::abort();
    }
}

void setCounters(benchmark::State& state, const std::string& path)
{
    const double bytes = static_cast<double>(readFile(path).size());
    state.SetBytesProcessed(static_cast<int64_t>(bytes * static_cast<double>(state.iterations())));
    state.counters["checks/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes"] = bytes;
}

void BM_Sax(benchmark::State& state, const char* type, std::size_t bytes)
{
    xercesc::XMLPlatformUtils::Initialize();
    const std::string& path = fileOf(type, bytes);
    for (auto _ : state) {
        saxParse(path);
    }
    setCounters(state, path);
}

void BM_Check(benchmark::State& state, const char* type, std::size_t bytes)
{
    const std::string& path = fileOf(type, bytes);
    for (auto _ : state) {
        check(path);
    }
    setCounters(state, path);
}

BENCHMARK_CAPTURE(BM_Sax, Example, "abrz", kExample)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Check, Example, "abrz", kExample)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Sax, Large, "abrz", kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, Large, "abrz", kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sax, Huge, "abrz", kHuge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, Huge, "abrz", kHuge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, DabeHuge, "dabe", kHuge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, Re13Huge, "re13", kHuge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, VerbHuge, "verb", kHuge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& path : madeFiles) {
        std::remove(path.c_str());
    }
    return 0;
}
