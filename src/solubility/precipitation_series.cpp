// The precipitation bridge: titration series read out of Module1 into core values.

#include "solubility/precipitation_series.h"

namespace solubility {

zorva::PrecipitationSeries precipitationSeries(const SharedState &m, Integer s)
{
    return {m.Ks(1, 1, s), m.C(s), m.B(s), m.mL(s)};
}

Single stackedMolarity(Integer k)
{
    return zorva::stackedPrecipitationMolarity(static_cast<int>(k));
}

void stackPrecipitationSeries(SharedState &m)
{
    m.no = 15;
    for (Integer s = 1; s <= 15; ++s) {
        m.B(s) = stackedMolarity(s);
        m.C(s) = m.B(s);
        m.Ks(1, 1, s) = m.Ks(1, 1, 1);
        m.mL(s) = m.mL(1);
    }
}

} // namespace solubility
