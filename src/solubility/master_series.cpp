// The master-ion bridge: master series read out of Module1 into core values, and the master-ion
// solve written back.

#include "solubility/master_series.h"

#include "plot/chosen_value.h"
#include "plot/corrections.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

const QString &notFound()
{
    static const QString text = QStringLiteral(" No answer found.");
    return text;
}

// Rows of a master-ion series: 0..9.
constexpr Integer kLastRow = zorva::kMaxMasterRows - 1;

int chargeOf(SharedState &m, const QString &formula)
{
    // formulacharge holds a charge within +-1e9, which an int holds.
    return static_cast<int>(m.formulacharge(formula));
}

} // namespace

namespace solubility {

std::optional<Single> typedConstant(const QString &typed, Integer logFlag, bool &limited)
{
    limited = false;
    const double v = fieldValue(typed);
    if (logFlag == 1) {
        // A power beyond the double range is infinite or 0; toConstant holds
        // both within the single range (a log value never means "none").
        return toConstant(std::pow(10.0, v), false, limited);
    }
    if (v < 0.0) {
        limited = true; // no concentration follows from a negative constant
        return std::nullopt;
    }
    return toConstant(v, true, limited);
}

bool refusedConstant(const QString &typed, Integer logFlag)
{
    if (TypedNumber(typed).marks() != Refusal::None) {
        return true;
    }
    bool limited = false;
    return typedConstant(typed, logFlag, limited).has_value() && limited;
}

QString recordedConstant(const QString &typed, Integer logFlag)
{
    if (refusedConstant(typed, logFlag)) {
        return refusedConstantText(typed);
    }
    const TypedNumber number(typed);
    bool limited = false;
    const std::optional<Single> K = typedConstant(typed, logFlag, limited);
    if (number.taken() || !K || !(*K > 0.0f)) {
        return number.text();
    }
    return StrSignificant(std::log10(static_cast<double>(*K)), 7);
}

bool isSpeciesRow(const SharedState &m, Integer i, Integer s)
{
    const QString &typed = m.Ktext(3, i, s);
    if (typed.trimmed().isEmpty()) {
        return false;
    }
    bool limited = false;
    return typedConstant(typed, m.Kslog(s), limited).has_value();
}

void clearBlankRows(SharedState &m, Integer s)
{
    for (Integer i = 0; i <= kLastRow; ++i) {
        if (isSpeciesRow(m, i, s)) {
            continue;
        }
        for (Integer k = 0; k <= 3; ++k) {
            m.Ks(k, i, s) = 0.0f;
        }
        m.speciesname(i, s).clear();
    }
}

zorva::MasterSeries masterSeries(SharedState &m, Integer s)
{
    zorva::MasterSeries r;
    r.nK = static_cast<int>(std::clamp<Integer>(m.nK(s), 0, kLastRow));
    r.chargeX = chargeOf(m, m.masterion(s));
    r.C = m.constantspeciesvalue(s);
    for (Integer i = 0; i <= r.nK; ++i) {
        zorva::MasterRow &row = r.rows[static_cast<std::size_t>(i)];
        row.species = isSpeciesRow(m, i, s);
        row.weight = m.Ks(0, i, s);
        row.K = m.Ks(1, i, s);
        row.n = m.Ks(2, i, s);
        row.m = m.Ks(3, i, s);
        row.charge = chargeOf(m, m.Ktext(2, i, s));
    }
    return r;
}

bool formConditionalConstants(SharedState &m)
{
    bool limitedAny = false;
    for (Integer i = 1; i <= m.no; ++i) {
        clearBlankRows(m, i);
        const Integer last = std::clamp<Integer>(m.nK(i), 0, kLastRow);
        for (Integer j = 0; j <= kLastRow; ++j) {
            const QString &typed = m.Ktext(3, j, i);
            if (typed.trimmed().isEmpty()) {
                continue;
            }
            // A negative plain constant gives none: clearBlankRows has
            // cleared its row, and `limited` tells the window to warn of it.
            bool limited = false;
            const std::optional<Single> K = typedConstant(typed, m.Kslog(i), limited);
            limitedAny = limitedAny || limited;
            // A refused constant: the row keeps the constant it held.
            if (K && j <= last && !refusedConstant(typed, m.Kslog(i))) {
                m.Ks(1, j, i) = *K;
            }
        }
        if (m.iDavies(i) != 1) {
            continue;
        }
        const zorva::MasterSeries typedSeries = masterSeries(m, i);
        if (!zorva::chargesWithinTable(typedSeries)) {
            switchCorrectionsOff(m, i);
            continue;
        }
        m.davies(i);
        const zorva::ActivityCoefficients f = sharedCoefficients(m);
        for (Integer j = 0; j <= last; ++j) {
            const zorva::MasterRow &row = typedSeries.rows[static_cast<std::size_t>(j)];
            if (row.species && !refusedConstant(m.Ktext(3, j, i), m.Kslog(i))) {
                m.Ks(1, j, i) = zorva::conditionalConstant(row, typedSeries.chargeX, f);
            }
        }
    }
    return limitedAny;
}

bool masterAnswers(const SharedState &m)
{
    for (Integer k = 1; k <= m.no; ++k) {
        if (!seriesAnswers(m, k)) {
            return false;
        }
    }
    return true;
}

zorva::MasterAnswer solveMasterIon(SharedState &m)
{
    m.maxx = 14.0f;
    // A series whose form was refused before any was taken has no
    // constants to solve with: no answer, no marker.
    if (!masterAnswers(m)) {
        m.icursor = 0;
        m.cursor_pos.clear();
        return {};
    }
    const zorva::MasterAnswer answer = zorva::solveMaster(masterSeries(m, m.no2), m.maxx);
    if (answer.found) {
        // The grid point's own pX (a whole number of thousandths).
        m.icursor = 1;
        m.cursor_pos = Str(static_cast<Single>(answer.step) / 1000.0f);
    } else {
        m.icursor = 2;
        m.cursor_pos = notFound();
    }
    return answer;
}

std::optional<double> chosenPX(const QString &typed)
{
    // The whole text is one number or it chooses nothing: "2abc" is no pX 2.
    const TypedNumber read(typed);
    if (read.empty() || !read.taken() || !std::isfinite(read.value())) {
        return std::nullopt;
    }
    return read.value();
}

Refusal chooseMasterPosition(SharedState &m, const QString &typed)
{
    const Refusal why = takeChosen(m, typed);
    if (why == Refusal::None) {
        m.icursor = chosenPX(typed) ? 1 : 0;
    }
    return why;
}

std::array<QString, zorva::kMasterTableRows> masterTableTexts(SharedState &m, Integer s,
                                                              const QString &chosen)
{
    std::array<QString, zorva::kMasterTableRows> texts;
    const std::optional<double> pX = chosenPX(chosen);
    if (!pX || !masterAnswers(m)) {
        return texts;
    }
    zorva::MasterTable table;
    zorva::masterTable(masterSeries(m, s), *pX, table);
    for (std::size_t r = 0; r < texts.size(); ++r) {
        if (table.rows[r]) {
            // Seven significant digits, what a single-precision constant
            // carries: 2.0e-4 x [Cl-]^3 at pCl 2 reads 2e-10, not the
            // 1.9999999e-10 of the single's rounding, and the whole number,
            // exponent included, fits the table's field.
            texts[r] = StrSignificant(*table.rows[r], 7);
        }
    }
    return texts;
}

QString masterStem(SharedState &m, const QString &formula)
{
    const Integer c = m.cpos(formula + QLatin1Char(' '), QStringLiteral("+- "), 1);
    return formula.left(static_cast<qsizetype>(std::max<Integer>(c - 1, 0)));
}

} // namespace solubility
