// The Pourbaix bridge: the window's series read out of Module1 into core values.

#include "pourbaix/pourbaix_series.h"

#include "shell/field_values.h"
#include "shell/input_window.h"
#include "shell/numtext.h"

#include <algorithm>

namespace pourbaix {

namespace {

// A series index within the series arrays (1..20).
Integer seriesWithin(Integer s)
{
    // An index outside the range falls on the nearest end, so 0 reads series 1 and 25 reads series
    // 20.
    return std::clamp<Integer>(s, 1, 20);
}

} // namespace

zorva::PourbaixSet pourbaixSet(const SharedState &m, Integer s)
{
    s = seriesWithin(s);
    zorva::PourbaixSet set;
    // The cut keeps last a valid index into rows: a count of 9 gives 7, and a negative one gives
    // 0, which leaves only the element in the map.
    set.last = static_cast<int>(std::clamp<Integer>(m.nK(s), 0, zorva::kPourbaixRows - 1));
    // Rows past last are copied too, since takesPart skips them. Starting at 1 leaves row 0 at its
    // zero defaults.
    for (Integer j = 1; j < zorva::kPourbaixRows; ++j) {
        zorva::PourbaixReaction &r = set.rows[static_cast<std::size_t>(j)];
        r.E0 = m.EH(0, j, s);
        r.n = m.EH(1, j, s);
        r.h = m.EH(2, j, s);
    }
    return set;
}

PotentialRange storedRange(const SharedState &m, Integer s)
{
    s = seriesWithin(s);
    // The order must match the fields of PotentialRange: text 1 is Emax, text 2 is Emin.
    return {singleOf(m.EHtext(0, 1, s)), singleOf(m.EHtext(0, 2, s))};
}

bool namesSpecies(const SharedState &m, Integer s)
{
    s = seriesWithin(s);
    // The master ion's name, number 8, lies outside this loop, so a series that names only its ion
    // counts as unnamed.
    for (Integer k = 0; k < zorva::kPourbaixRows; ++k) {
        if (!m.speciesname(k, s).trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

RowFieldNames rowFieldNames(const QString &masterName, const QString &otherName, Integer j)
{
    const QString row = QStringLiteral(" (row %1)").arg(j);
    const auto species = [&row](const QString &name, const QString &caption) {
        const QString shown = visibleText(name).trimmed();
        return (shown.isEmpty() ? caption : shown) + row;
    };
    return {QStringLiteral("E\u00b0") + row, QStringLiteral("e-") + row,
            species(masterName, QStringLiteral("master ion")),
            species(otherName, QStringLiteral("other"))};
}

QString pourbaixRefusal(const SharedState &m, Integer s)
{
    s = seriesWithin(s);
    Refusals refused;
    const auto check
        = [&](const QString &typed, const QString &name) { nameRefused(typed, name, refused); };
    // Every row: a refused number on a row with no species is named too.
    for (Integer j = 1; j < zorva::kPourbaixRows; ++j) {
        // The master ion's name is name 8, the other species' name 9.
        const RowFieldNames names = rowFieldNames(m.EHtext(1, 8, s), m.EHtext(1, 9, s), j);
        // The texts are numbered differently from the values pourbaixSet reads: E° is text 4 but
        // value 0, electrons text 2 but value 1, master ions text 3 but value 2.
        check(m.EHtext(4, j, s), names.e0);
        check(m.EHtext(2, j, s), names.electrons);
        check(m.EHtext(3, j, s), names.master);
        check(m.EHtext(5, j, s), names.other);
    }
    check(m.EHtext(0, 1, s), QStringLiteral("Emax"));
    check(m.EHtext(0, 2, s), QStringLiteral("Emin"));
    // The ends are compared only after every text has passed, so the message about Emax and Emin
    // never rests on a refused number.
    if (!refused.isEmpty()) {
        return refusalWarning(refused);
    }
    const PotentialRange range = storedRange(m, s);
    if (range.emax < range.emin) {
        // No cell lies between them. (Equal ends, as two blank fields, draw
        // the default range.)
        return QStringLiteral("Emax must be above Emin.");
    }
    return {};
}

PotentialRange drawnRange(const SharedState &m, Integer s, bool refused)
{
    return refused ? PotentialRange {} : storedRange(m, s);
}

bool drawsWaterLines(const SharedState &m, Integer s, bool refused)
{
    return !refused
        && m.speciesname(8, seriesWithin(s)).compare(QStringLiteral("H+"), Qt::CaseInsensitive)
        == 0;
}

QString pXTitle(const SharedState &m)
{
    QString name = m.speciesname(8, 1);
    // A plus wins even over an earlier minus. With neither sign the result is -1, and the name
    // stays whole.
    const qsizetype sign = [&name] {
        const qsizetype plus = name.indexOf(QLatin1Char('+'));
        return plus >= 0 ? plus : name.indexOf(QLatin1Char('-'));
    }();
    // "H+" has its sign at 1 and gives "pH". A sign at 0 is not cut, as that would leave nothing
    // of the name.
    if (sign >= 1) {
        name = name.left(sign);
    }
    if (name.isEmpty()) {
        name = QStringLiteral("X");
    }
    return QStringLiteral("p") + name;
}

} // namespace pourbaix
