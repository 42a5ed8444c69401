// Keep record of the Pourbaix diagram (code 39): the inputs of series 1 as
// stored, one line per reaction forming a species from the element, and the
// potential range typed for series 1.

#include "shell/field_values.h"
#include "pourbaix/pourbaix_series.h"
#include "records/record.h"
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
    // A refused number is named ("out of range"), not written.
    for (Integer k = 1; k <= rows; ++k) {
        const auto number = [&](Integer field) { return singleText(m.EHtext(field, k, 1)); };
        record.writeLine(element + QStringLiteral(" + ") + number(5) + QStringLiteral(" ") + other
                         + QStringLiteral(" + ") + number(3) + QStringLiteral(" ") + master
                         + QStringLiteral(" + ") + number(2) + QStringLiteral(" e- = ")
                         + m.speciesname(k, 1) + QStringLiteral(", Reduction half reaction Eo = ")
                         + number(4));
    }
    // The range of series 1 itself, whichever series was stored last; a
    // refusal is named after it, as the window names it.
    record.writeLine(QStringLiteral("Emax, V = ") + singleText(m.EHtext(0, 1, 1)));
    record.writeLine(QStringLiteral("Emin, V = ") + singleText(m.EHtext(0, 2, 1)));
    const QString refusal = pourbaix::pourbaixRefusal(m, 1);
    if (!refusal.isEmpty()) {
        record.writeLine(refusal);
    }
}
