#include "shell/core/menu_rules.h"

#include <algorithm>
#include <array>

namespace zorva {

OptionsEnabling optionsEnabling(std::int64_t itype)
{
    static constexpr std::array<std::int64_t, 11> titrations
        = {3, 4, 9, 10, 13, 14, 19, 23, 24, 33, 34};
    static constexpr std::array<std::int64_t, 19> overlays
        = {1, 2, 3, 4, 6, 11, 12, 13, 14, 21, 22, 23, 26, 31, 32, 33, 34, 35, 36};
    const auto in = [itype](const auto &codes) {
        return std::find(codes.begin(), codes.end(), itype) != codes.end();
    };
    const bool run = !(itype == 0 || itype == 29 || itype == 30 || (itype >= 40 && itype <= 50));
    return {in(titrations), in(overlays), run, run};
}

} // namespace zorva
