// Keep record of the Pourbaix diagram (code 39): the inputs of series 1 as
// stored, one line per reaction forming a species from the element, and the
// potential range typed for series 1.

#include "pourbaix/pourbaix_series.h"
#include "records/record.h"
#include "shell/field_values.h"
#include "shell/numtext.h"

#include <algorithm>

void recordPourbaix(Record &record)
{
    const SharedState &m = Module1;
    const Integer rows = std::clamp<Integer>(m.nK(1), 0, 7);
    const QString &element = m.speciesname(0, 1);
    const QString &master = m.speciesname(8, 1);
    const QString &other = m.speciesname(9, 1);

    record.writeLine(m.mytitle(3));
    record.writeLine(QStringLiteral("EH vs pH (Pourbaix diagrams)"));
    record.writeLine(m.EHtext(0, 0, 1));
    record.writeLine(QStringLiteral("Element = ") + element);
    record.writeLine(QStringLiteral("Other species containing that element"));
    for (Integer k = 1; k <= rows; ++k) {
        record.writeLine(m.speciesname(k, 1));
    }
    record.writeLine(QStringLiteral("Master ion = ") + master);
    record.writeLine(QStringLiteral("Other = ") + other);
    record.writeLine(QStringLiteral("Balanced redox equations "));
    // Every coefficient follows a literal " + " with its own sign, so a
    // negative one reads "+ -2"; a 0 keeps its species in the line.
    // Numbers are the typed digits with a point ("0,100" writes "0.100"); a
    // blank field, which the map reads as 0, writes 0.
    const auto typed = [](const QString &text) {
        return TypedNumber(text).empty() ? QStringLiteral("0") : typedText(text);
    };
    for (Integer k = 1; k <= rows; ++k) {
        const auto number = [&](Integer field) { return typed(m.EHtext(field, k, 1)); };
        record.writeLine(element + QStringLiteral(" + ") + number(5) + QStringLiteral(" ") + other
                         + QStringLiteral(" + ") + number(3) + QStringLiteral(" ") + master
                         + QStringLiteral(" + ") + number(2) + QStringLiteral(" e- = ")
                         + m.speciesname(k, 1) + QStringLiteral(", Reduction half reaction Eo = ")
                         + number(4));
    }
    // The range of series 1 itself, whichever series was stored last; what
    // stops its map is said after it, as the window says it. A form refused
    // is named at the end of the record, from the windows' notes.
    record.writeLine(QStringLiteral("Emax, V = ") + typed(m.EHtext(0, 1, 1)));
    record.writeLine(QStringLiteral("Emin, V = ") + typed(m.EHtext(0, 2, 1)));
    const QString refusal = pourbaix::pourbaixRefusal(m, 1);
    if (!refusal.isEmpty()) {
        record.writeLine(refusal);
    }
    // A series that holds only a refused form (after clear) has no map.
    const QString none = noResultText();
    if (!none.isEmpty()) {
        record.writeLine(none);
    }
}
