// A whole check (performPlausi) against a bare SAX parse of the same file,
// on the quick-start example and on two large generated ABRZ invoices.
//
// Per file it reports checks per second, MB/s and the ratio of the two
// times; the large files are written to the temporary directory with the
// example's content and as many rel segments as make them about 1 MB and
// 11 MB, so that time per byte can be compared between the sizes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <kavcheck/kavcheck.h>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string examplePath()
{
    const char* root = std::getenv("KAV_SOURCE_DIR");
    return std::string(root != nullptr && *root != '\0' ? root : KAV_DEFAULT_SOURCE_DIR) +
           "/examples/abrz-beispiel.xml";
}

// The example with its rel segments repeated until the file has about
// `targetBytes`; every repetition is a valid rel, so the file stays clean.
std::vector<std::string> madeFiles;

std::string writeLargeFile(std::size_t targetBytes, const char* name)
{
    const std::string example = readFile(examplePath());
    const std::string open = "    <rel>";
    const std::string close = "</rel>\n";
    const std::size_t first = example.find(open);
    const std::size_t end = example.rfind(close) + close.size();
    const std::string rels = example.substr(first, end - first);
    std::string body;
    while (example.size() + body.size() < targetBytes) {
        body += rels;
    }
    const std::string path = "/tmp/abrz-bench-" + std::string(name) + "-" + std::to_string(getpid()) + ".xml";
    std::ofstream(path, std::ios::binary) << example.substr(0, first) << body << example.substr(first);
    madeFiles.push_back(path);
    return path;
}

const std::string& largePath()
{
    static const std::string path = writeLargeFile(1024 * 1024, "large");
    return path;
}

const std::string& hugePath()
{
    static const std::string path = writeLargeFile(11 * 1024 * 1024, "huge");
    return path;
}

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

// A file of each size, made on first use (the large ones in the temporary
// directory, removed at the end).
const std::string& exampleFile()
{
    static const std::string path = examplePath();
    return path;
}

using FilePath = const std::string& (*)();

void BM_Sax(benchmark::State& state, FilePath file)
{
    xercesc::XMLPlatformUtils::Initialize();
    const std::string& path = file();  // made before the timing starts
    for (auto _ : state) {
        saxParse(path);
    }
    setCounters(state, path);
}

void BM_Check(benchmark::State& state, FilePath file)
{
    const std::string& path = file();
    for (auto _ : state) {
        check(path);
    }
    setCounters(state, path);
}

BENCHMARK_CAPTURE(BM_Sax, Example, &exampleFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Check, Example, &exampleFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Sax, Large, &largePath)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, Large, &largePath)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sax, Huge, &hugePath)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, Huge, &hugePath)->Unit(benchmark::kMillisecond);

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
