// The seed corpus of a rule set's fuzz target: one-fault edits of its clean
// example, so that the fuzzer starts from every field check's and every
// cardinality check's faults instead of one clean file. Each text element
// emptied, set to a short wrong text, set to an over-long one and taken out;
// each element with children taken out and doubled.
//
//   fuzz_seeds <example.xml> <folder>     writes <folder>/<n>-<edit>-<path>.xml
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "edits.h"
#include "read_file.h"
#include "temp_dir.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <example.xml> <folder>\n");
        return 2;
    }
    try {
        const std::string example = kavtest::readFile(argv[1]);
        const std::string folder = argv[2];
        struct Seed {
            const char* name;
            kavtest::Edit edit;
        };
        int written = 0;
        for (const kavtest::ElementPath& element : kavtest::elementsOf(example)) {
            std::vector<Seed> seeds;
            if (element.container) {
                seeds = {{"removed", kavtest::removeElement(element.path)},
                         {"doubled", kavtest::duplicate(element.path)}};
            } else {
                seeds = {{"empty", kavtest::set(element.path, "")},
                         {"wrong", kavtest::set(element.path, "x")},
                         {"long", kavtest::set(element.path, std::string(300, '9'))},
                         {"removed", kavtest::removeElement(element.path)}};
            }
            std::string name = element.path;
            std::replace(name.begin(), name.end(), '/', '.');
            for (const Seed& seed : seeds) {
                kavtest::writeFile(folder + "/" + std::to_string(++written) + "-" + seed.name + "-" + name + ".xml",
                                   kavtest::applyEdits(example, {seed.edit}));
            }
        }
        std::printf("%s: %d seeds\n", argv[1], written);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
