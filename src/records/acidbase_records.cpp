// Keep records of the acid-base plot and solve types (codes 1 to 10): the
// distribution and log concentration diagrams, the titrations, the solved
// hydrogen ion and the alpha fractions at a chosen pH.

#include "acidbase/acid_series.h"
#include "acidbase/window_alpha.h"
#include "records/record.h"
#include "shell/field_values.h"
#include "shell/numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Codes 1 and 2: one block per series with the name, the constants and, for
// the log concentration diagram, the total acid.
void acidDiagram(Record &record, const QString &heading, bool totalAcidLine)
{
    record.writeLine(Module1.mytitle(0));
    for (Integer i = 1; i <= recordSeriesCount(); ++i) {
        record.writeLine(seriesHeader(heading, i));
        record.writeLine(Module1.Katext(0, i));
        textfileKa(i, record);
        if (totalAcidLine) {
            record.writeLine(QStringLiteral("Total acid, mol/L = ") + Str(Module1.C(i)));
        }
        if (Module1.iDavies(i) == 1) {
            textfileDavies(i, record);
        }
        record.writeLine(QStringLiteral(" "));
    }
}

} // namespace

void recordAcidDistribution(Record &record)
{
    acidDiagram(record, QStringLiteral("Acid Base Distribution"), false);
}

void recordAcidLogConc(Record &record)
{
    acidDiagram(record, QStringLiteral("Acid Base Logarithmic Concentration Diagram"), true);
}

void recordAcidTitration(Record &record)
{
    record.writeLine(Module1.mytitle(0));
    for (Integer i = 1; i <= recordSeriesCount(); ++i) {
        record.writeLine(seriesHeader(QStringLiteral("Acid Base Titration"), i));
        record.writeLine(Module1.Katext(0, i));
        record.writeLine(QStringLiteral("Initial analyte, mol/L = ") + Str(Module1.C(i)));
        record.writeLine(QStringLiteral("Titrant, mol/L = ") + Str(Module1.B(i)));
        record.writeLine(Module1.ab(i) == 1 ? QStringLiteral("Titrate with strong base")
                                            : QStringLiteral("Titrate with strong acid"));
        textfileKa(i, record);
        record.writeLine(QStringLiteral("Fully protonated charge = ") + Str(Module1.chargeH(i)));
        record.writeLine(QStringLiteral("Spectator ion charge = ") + Str(Module1.counter(i)));
        if (Module1.imL == 1) {
            record.writeLine(QStringLiteral("Initial volume, mL = ") + Str(Module1.mL(i)));
        }
        if (Module1.iDavies(i) == 1) {
            textfileDavies(i, record);
        }
        record.writeLine(QStringLiteral(" "));
    }
}

void recordSolvePH(Record &record)
{
    // Every series is one solute of a single solution; the activity
    // coefficients of the solution are those of the last series.
    record.writeLine(Module1.mytitle(0));
    record.writeLine(QStringLiteral("Solve pH"));
    for (Integer i = 1; i <= recordSeriesCount(); ++i) {
        record.writeLine(Module1.no >= 2 ? QStringLiteral("Acid, series  ") + Str(i)
                                         : QStringLiteral("Acid "));
        record.writeLine(Module1.Katext(0, i));
        textfileKa(i, record);
        record.writeLine(QStringLiteral("CA = ") + Str(Module1.C(i)));
        record.writeLine(QStringLiteral("Fully protonated charge = ") + Str(Module1.chargeH(i)));
        record.writeLine(QStringLiteral("Spectator ion charge = ") + Str(Module1.counter(i)));
        record.writeLine(QStringLiteral(" "));
    }
    const Integer n = std::max<Integer>(recordSeriesCount(), 0);
    const QString none = noResultText();
    const QString found = none.isEmpty() ? foundPositionText(Module1.cursor_pos) : none;
    if (Module1.iDavies(n) == 1) {
        textfileDavies(n, record);
        record.writeLine(QStringLiteral("Found -log[H+] = ") + found);
    } else {
        record.writeLine(QStringLiteral("Found pH = ") + found);
    }
}

void recordSolveAlpha(Record &record)
{
    // Series 1 at the chosen pH, whatever the number of series. The values
    // are those the series and the table hold: a refused text in either is
    // never written, and the record names it at its end.
    const QString chosen = Format(fieldValue(alphaRecordTexts().value), QStringLiteral("-0.000"));
    record.writeLine(Module1.mytitle(0));
    record.writeLine(QStringLiteral("Solve alpha"));
    record.writeLine(Module1.name(0));
    textfileKa(1, record);
    record.writeLine(QStringLiteral("CA = ") + Str(Module1.C(1)));
    record.writeLine(QStringLiteral("Fully protonated charge = ") + Str(Module1.chargeH(1)));
    if (Module1.iDavies(1) == 1) {
        record.writeLine(QStringLiteral("Chosen -log[H+] = ") + chosen);
        textfileDavies(1, record);
    } else {
        record.writeLine(QStringLiteral("Chosen pH = ") + chosen);
    }
    record.writeLine(QStringLiteral(" "));
    // A series that holds no taken form has no fractions.
    const QString none = noResultText();
    if (!none.isEmpty()) {
        record.writeLine(QStringLiteral("Fractions = ") + none);
        record.writeLine(QStringLiteral(" "));
        return;
    }

    // The fractions at the chosen [H+] with the coefficients of series 1 (the
    // shared ones may belong to another series), and the species labels of
    // series 1 as the fraction table composes them.
    // The [H+] is the one of the chosen pH written above (a blank one counts
    // as pH 0, as in the table), not H(1): with the table closed that holds
    // whatever pH the table showed last.
    const double H
        = Module1.cursor_pos.isEmpty() ? 1.0 : std::pow(10.0, -fieldValue(Module1.cursor_pos));
    Module1.davies(1);
    Module1.alpha(H > std::numeric_limits<Single>::max() ? std::numeric_limits<Single>::infinity()
                                                         : static_cast<Single>(H),
                  1);
    acidbase::composeAcidLabels(Module1, 1);
    const Integer n = constantRows(1);
    // The total as typed (0.1, not the 0.10000000149011612 its single holds),
    // so that a fraction times CA agrees with the concentration as printed.
    const double total = singleDecimal(Module1.C(1));
    for (Integer k = 0; k <= n; ++k) {
        const double a = Module1.a(k);
        record.writeLine(QStringLiteral("a") + Str(k) + QStringLiteral(" = ") + recordNumber(a)
                         + QStringLiteral("    [") + Module1.HA(n - k, 1) + QStringLiteral("] = ")
                         + recordNumber(total * a));
    }
    // At [H+] = 0 (a chosen pH beyond the double range) the function has no
    // finite value: a dash, as the fraction table shows it.
    record.writeLine(QStringLiteral("Dissociation function = ") + recordNumber(Module1.D0));
    record.writeLine(QStringLiteral("Protons lost = ") + Str(Module1.nH(1)));
    record.writeLine(QStringLiteral(" "));
}
