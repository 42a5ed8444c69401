#pragma once

// Which of the four plot-dependent Options items are available for a plot type code.

#include <cstdint>

namespace zorva {

struct OptionsEnabling
{
    bool indicatorRange; // titration plot types
    bool overlay; // types that can draw several series on one plot
    bool run; // any type but nothing chosen, 29, 30 and definitions pages 40 to 50
    bool title; // the same codes as run
};

OptionsEnabling optionsEnabling(std::int64_t itype);

} // namespace zorva
