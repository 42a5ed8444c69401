#include "redox/redox_titration_series.h"

namespace redox {

zorva::RedoxTitrationSeries redoxTitrationSeries(const SharedState &, Integer)
{
    return {};
}

bool titrationDrawn(const SharedState &, Integer)
{
    return false;
}

double titrationEquivalence(const SharedState &, Integer)
{
    return 0.0;
}

float titrationExtent(const SharedState &)
{
    return 0.0f;
}

zorva::TitrationPotentialRange titrationPotentialRange(const SharedState &)
{
    return {};
}

} // namespace redox
