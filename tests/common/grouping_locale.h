// A caller's locale that groups thousands by ".", as a German locale does:
// a number written in it reads "1.234.567".
#pragma once
#include <locale>
#include <string>

namespace kavtest {

inline std::locale groupingThousands()
{
    struct Grouping : std::numpunct<char> {
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    return std::locale(std::locale::classic(), new Grouping);
}

} // namespace kavtest
