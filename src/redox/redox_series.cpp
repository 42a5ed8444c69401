#include "redox/redox_series.h"

#include "shell/field_values.h"
#include "shell/numtext.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace redox {

zorva::RedoxSeries redoxSeries(const SharedState &m, Integer s)
{
    zorva::RedoxSeries series;
    for (Integer j = 1; j <= zorva::kMaxHalfReactions; ++j) {
        series.rows[static_cast<std::size_t>(j - 1)]
            = {m.EE(0, j, s), m.EE(1, j, s), m.EE(2, j, s)};
    }
    series.nK = static_cast<int>(std::clamp<Integer>(m.nK(s), 0, zorva::kMaxHalfReactions));
    series.solid = m.iMs(s) >= 1;
    series.pH = m.pH(s);
    series.C = m.C(s);
    return series;
}

zorva::PotentialRange potentialRange(const SharedState &m)
{
    std::array<zorva::RedoxSeries, 20> set {};
    const auto n = static_cast<std::size_t>(std::clamp<Integer>(m.no, 0, 20));
    for (std::size_t i = 0; i < n; ++i) {
        set[i] = redoxSeries(m, static_cast<Integer>(i) + 1);
    }
    return zorva::potentialRange(std::span(set.data(), n));
}

void storeCoupleNumbers(const std::array<QString, 4> &texts, Integer j,
                        const std::function<Single &(int k)> &held, Refusals &refused)
{
    const QString row = Str(j);
    const std::array<QString, 4> names {QStringLiteral("E\u00b0") + row, QStringLiteral("n") + row,
                                        QStringLiteral("H+ ") + row, QStringLiteral("H2O ") + row};
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        held(k) = singleOf(texts[i], names[i], refused, held(k));
    }
}

std::optional<double> chosenPotential(const QString &typed)
{
    if (!startsWithNumber(typed)) {
        return std::nullopt;
    }
    const double E = fieldValue(typed);
    if (!std::isfinite(E)) {
        return std::nullopt;
    }
    return E;
}

std::array<QString, zorva::kMaxRedoxSpecies> redoxTableTexts(const SharedState &m, Integer s,
                                                             const QString &chosen)
{
    std::array<QString, zorva::kMaxRedoxSpecies> texts;
    const std::optional<double> E = chosenPotential(chosen);
    if (!E) {
        return texts;
    }
    zorva::RedoxTable table;
    zorva::redoxTable(redoxSeries(m, s), zorva::clampToSingle(*E), table);
    for (std::size_t r = 0; r < texts.size(); ++r) {
        if (r == 0 && table.solidRow) {
            texts[r] = QStringLiteral("solid");
        } else if (table.fraction[r]) {
            texts[r] = StrSignificant(*table.fraction[r], 7);
        }
    }
    return texts;
}

} // namespace redox
