// Which plot-dependent Options items a plot type code enables.

#include "shell/core/menu_rules.h"

#include "shell/core/plot_types.h"

namespace zorva {

OptionsEnabling optionsEnabling(std::int64_t itype)
{
    const PlotType &t = plotType(itype);
    return {isTitration(itype), t.overlay, t.run, t.run};
}

} // namespace zorva
