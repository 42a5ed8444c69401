#include "redox/core/redox_titration.h"

namespace zorva {

bool titratable(const RedoxTitrationSeries &, bool)
{
    return false;
}

double equivalenceVolume(const RedoxTitrationSeries &, bool)
{
    return 0.0;
}

float titrationExtent(const RedoxTitrationSeries &, bool)
{
    return 0.0f;
}

TitrationPotentialRange titrationPotentialRange(std::span<const RedoxTitrationSeries>, bool)
{
    return {-1.5f, 1.5f};
}

int titrationGridDensity(std::int64_t)
{
    return 200;
}

void titrationFractions(const RedoxTitrationSeries &, float, TitrationFractions &p)
{
    p = {};
}

double reductantElectrons(const RedoxTitrationSeries &, const TitrationFractions &)
{
    return 0.0;
}

double oxidantElectrons(const RedoxTitrationSeries &, const TitrationFractions &)
{
    return 0.0;
}

float titrationX(const RedoxTitrationSeries &, double, const TitrationFractions &)
{
    return 0.0f;
}

void redoxTitrationPoints(const RedoxTitrationSeries &, bool, float, float, int,
                          RedoxTitrationPoints &out)
{
    out.points.clear();
    out.p.clear();
}

} // namespace zorva
