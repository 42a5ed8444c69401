// Keep record of the Pourbaix diagram (code 39): the inputs of series 1 as
// stored, one line per reaction forming a species from the element, and the
// potential range typed for series 1.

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
    for (Integer k = 1; k <= rows; ++k) {
        record.writeLine(element + QStringLiteral(" + ") + Str(m.EH(3, k, 1)) + QStringLiteral(" ")
                         + other + QStringLiteral(" + ") + Str(m.EH(2, k, 1)) + QStringLiteral(" ")
                         + master + QStringLiteral(" + ") + Str(m.EH(1, k, 1))
                         + QStringLiteral(" e- = ") + m.speciesname(k, 1)
                         + QStringLiteral(", Reduction half reaction Eo = ") + Str(m.EH(0, k, 1)));
    }
    // The range of series 1 itself, whichever series was stored last.
    const pourbaix::PotentialRange range = pourbaix::storedRange(m, 1);
    record.writeLine(QStringLiteral("Emax, V = ") + Str(range.emax));
    record.writeLine(QStringLiteral("Emin, V = ") + Str(range.emin));
}
