// Keep record of the redox titrations (codes 33 and 34, one layout): for
// every titration the two sets as typed in the redox titration window, the
// reductant (species from the lowest oxidation state up, its molarity and its
// couples) and the oxidant (species from the highest state down, its molarity
// and its couples), then pH, the reference electrode and, against volume, the
// initial volume. Which set is in the flask is not written.
//
// Everything printed is stored; nothing is computed here. A titration that
// holds a refused form and none taken states that it has no result, and why,
// in place of its sets. Names are written without control characters.

#include "records/record.h"
#include "redox/redox_series.h"
#include "shell/field_values.h"
#include "shell/numtext.h"

#include <algorithm>

namespace {

// A couple count (nK or nK2) cut to the three rows of a set, so that the
// species listed, 1..count + 1 (5..count + 5 for the oxidant), stay within the
// set's four species cells.
Integer setRows(Integer count)
{
    return std::clamp<Integer>(count, 0, 3);
}

// The oxidant's couple lines of series i. Row 4 always joins the oxidant's
// two lowest states, so the species a row names depend on the last species
// typed, looked for from species 8 down to 6 (species 5 alone has no couple):
// row 4 + j joins species lowest - j - 1 (oxidised) to lowest - j.
void oxidantCouples(Record &record, Integer i)
{
    const auto typed = [i](Integer species) { return !Module1.ERtext(1, species, i).isEmpty(); };
    Integer lowest = 5; // species 5 alone: no couple
    for (const Integer species : {8, 7, 6}) {
        if (typed(species)) {
            lowest = species;
            break;
        }
    }
    for (Integer j = 0; j < lowest - 5; ++j) {
        const Integer lower = lowest - j;
        record.writeLine(halfReactionLine(Module1.ERtext, i, lower - 1, 4 + j, lower));
    }
}

} // namespace

void recordRedoxTitration(Record &record)
{
    const auto name = [](const QString &stored) { return visibleText(stored); };
    record.writeLine(name(Module1.mytitle(3)));
    const QString separator = QStringLiteral(" ");
    for (Integer i = 1; i <= recordSeriesCount(); ++i) {
        record.writeLine(seriesHeader(QStringLiteral("Redox titration"), i));
        if (const QString none = redox::seriesNoResult(Module1, i); !none.isEmpty()) {
            record.writeLine(none);
            record.writeLine(separator);
            record.writeLine(separator);
            continue;
        }
        record.writeLine(name(Module1.ERtext(0, 0, i)));

        const Integer reductantRows = setRows(Module1.nK(i));
        record.writeLine(QStringLiteral("Reductant (gets oxidized)"));
        for (Integer k = 1; k <= reductantRows + 1; ++k) {
            record.writeLine(name(Module1.ERtext(1, k, i)));
        }
        record.writeLine(QStringLiteral("Concentration  = ") + Str(Module1.C(i)));
        for (Integer k = 1; k <= reductantRows; ++k) {
            record.writeLine(halfReactionLine(Module1.ERtext, i, k + 1, k, k));
        }
        record.writeLine(separator);

        const Integer oxidantRows = setRows(Module1.nK2(i));
        record.writeLine(QStringLiteral("Oxidant (gets reduced)"));
        for (Integer k = 1; k <= oxidantRows + 1; ++k) {
            record.writeLine(name(Module1.ERtext(1, k + 4, i)));
        }
        record.writeLine(QStringLiteral("Concentration  = ") + Str(Module1.B(i)));
        oxidantCouples(record, i);
        record.writeLine(separator);

        record.writeLine(QStringLiteral("pH  = ") + Str(Module1.pH(i)));
        record.writeLine(QStringLiteral("reference voltage  = ") + Str(Module1.ref(i)));
        if (Module1.imL == 1) {
            record.writeLine(QStringLiteral("initial mL  = ") + Str(Module1.mL(i)));
        }
        record.writeLine(separator);
        record.writeLine(separator);
    }
}
