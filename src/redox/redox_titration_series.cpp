// The redox titration bridge: titration series read out of Module1 into core values.

#include "redox/redox_titration_series.h"

#include "shell/form_store.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace redox {

namespace {

bool mLmode(const SharedState &m)
{
    return m.imL == 1;
}

} // namespace

zorva::RedoxTitrationSeries redoxTitrationSeries(const SharedState &m, Integer s)
{
    zorva::RedoxTitrationSeries series;
    // Both couple sets share ER, the oxidant three rows below the reductant: j = 2 fills entry 1
    // of each set, from rows 2 and 5.
    for (Integer j = 1; j <= zorva::kMaxTitrationCouples; ++j) {
        const auto i = static_cast<std::size_t>(j - 1);
        series.reductant[i] = {m.ER(0, j, s), m.ER(1, j, s), m.ER(2, j, s)};
        series.oxidant[i] = {m.ER(0, j + 3, s), m.ER(1, j + 3, s), m.ER(2, j + 3, s)};
    }
    // The cut also keeps the plot's fraction places apart: it reads the reductant species at 0..nK
    // and the oxidant species from 4 on, so a count above 3 would run into them.
    series.nK = static_cast<int>(std::clamp<Integer>(m.nK(s), 0, zorva::kMaxTitrationCouples));
    series.nK2 = static_cast<int>(std::clamp<Integer>(m.nK2(s), 0, zorva::kMaxTitrationCouples));
    series.solid = m.iMs(s) >= 1;
    series.oxidantInFlask = m.ior(s) == 1;
    series.pH = m.pH(s);
    series.ref = m.ref(s);
    series.C = m.C(s);
    series.B = m.B(s);
    series.mL = m.mL(s);
    return series;
}

bool titrationDrawn(const SharedState &m, Integer s)
{
    return seriesAnswers(m, s) && zorva::titratable(redoxTitrationSeries(m, s), mLmode(m));
}

double titrationEquivalence(const SharedState &m, Integer s)
{
    if (!seriesAnswers(m, s)) {
        return 0.0;
    }
    return zorva::equivalenceVolume(redoxTitrationSeries(m, s), mLmode(m));
}

float titrationExtent(const SharedState &m)
{
    // Stays 0 when no series answers; drawTitrations then puts 1 in its place to keep the x range
    // finite.
    float maxx = 0.0f;
    for (Integer s = 1; s <= std::min<Integer>(m.no, 20); ++s) {
        if (seriesAnswers(m, s)) {
            maxx = std::max(maxx, zorva::titrationExtent(redoxTitrationSeries(m, s), mLmode(m)));
        }
    }
    return maxx;
}

zorva::TitrationPotentialRange titrationPotentialRange(const SharedState &m)
{
    std::array<zorva::RedoxTitrationSeries, 20> set {};
    std::size_t count = 0;
    // The clamp to 20 keeps count within the array. Answering series are packed without holes: if
    // only 1 and 3 answer, they take entries 0 and 1.
    for (Integer s = 1; s <= std::clamp<Integer>(m.no, 0, 20); ++s) {
        if (seriesAnswers(m, s)) {
            set[count++] = redoxTitrationSeries(m, s);
        }
    }
    // Only the filled entries are passed, so the default ones behind them cannot affect the range.
    return zorva::titrationPotentialRange(std::span(set.data(), count), mLmode(m));
}

} // namespace redox
