// The redox bridge: reduction sets read out of Module1 into core values, and the redox table
// texts.

#include "redox/redox_series.h"

#include "shell/field_values.h"
#include "shell/form_store.h"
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
    std::size_t n = 0;
    for (Integer s = 1; s <= std::clamp<Integer>(m.no, 0, 20); ++s) {
        if (seriesAnswers(m, s)) {
            set[n++] = redoxSeries(m, s);
        }
    }
    if (n == 0) {
        n = 1; // nothing answers: the frame of an empty set, -1..1 V
    }
    return zorva::potentialRange(std::span(set.data(), n));
}

void storeCoupleNumbers(const std::array<QString, 4> &texts, Integer j,
                        const std::function<Single &(int k)> &held, Refusals &refused)
{
    // Each by the text the form shows beside it ("E\u00b0 =" before the
    // potential; "e-", "H+" and "H2O" after their coefficients) and the row
    // as the user counts them down the form, the first row being 1.
    const QString row = Str(j);
    const std::array<QString, 4> names {QStringLiteral("E\u00b0") + row,
                                        QStringLiteral("e- ") + row, QStringLiteral("H+ ") + row,
                                        QStringLiteral("H2O ") + row};
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        held(k) = singleOf(texts[i], names[i], refused, held(k));
    }
}

std::optional<double> chosenPotential(const QString &typed)
{
    const TypedNumber read(typed);
    if (read.empty() || !read.taken() || !std::isfinite(read.value())) {
        return std::nullopt;
    }
    return read.value();
}

bool setAnswers(const SharedState &m)
{
    for (Integer s = 1; s <= std::clamp<Integer>(m.no, 0, 20); ++s) {
        if (!seriesAnswers(m, s)) {
            return false;
        }
    }
    return true;
}

QString seriesNoResult(const SharedState &m, Integer s)
{
    if (seriesAnswers(m, s)) {
        return {};
    }
    return QStringLiteral("no result (") + refusalWarning(m.refusedForms.of(s))
        + QStringLiteral(")");
}

std::array<QString, zorva::kMaxRedoxSpecies> redoxTableTexts(const SharedState &m, Integer s,
                                                             const QString &chosen)
{
    std::array<QString, zorva::kMaxRedoxSpecies> texts;
    const std::optional<double> E = chosenPotential(chosen);
    if (!E || !seriesAnswers(m, s)) {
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
