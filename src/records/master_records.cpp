// Keep records of the master-ion plot and solve types (codes 21, 22 and 25 to
// 28): the distribution and log concentration diagrams, the solved master ion
// and the species concentrations at a chosen pX.
//
// The records restate the equations of a series as typed in the master-ion
// window, [S] = K x [X]^n x [C]^m, one line per equation row; the solve
// records add the found pX or the concentrations the species table shows,
// computed here with the table's own functions (the table is never opened).

#include "records/record.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "solubility/master_series.h"

#include <algorithm>

namespace {

// A series index within the series arrays (1..20).
Integer seriesWithin(Integer s)
{
    return std::clamp<Integer>(s, 1, 20);
}

// The last equation row of series s: nK(s) within the rows 0..9 of Ktext.
Integer lastRow(Integer s)
{
    return std::clamp<Integer>(Module1.nK(s), 0, 9);
}

// The species block of series s: the constant species line when one is
// named, then for every row 0..nK(s) (row 0 always, empty rows too) the
// number-in-distribution line when asked for and the species equation line.
void speciesBlock(Record &record, Integer s, bool numberLines)
{
    const QString &master = Module1.masterion(s);
    const QString &constant = Module1.constantspeciesname(s);
    const QString equals
        = Module1.Kslog(s) == 1 ? QStringLiteral("] = 10^") : QStringLiteral("] = ");
    if (!constant.isEmpty()) {
        record.writeLine(QStringLiteral("[") + constant + QStringLiteral("] = ")
                         + Str(Module1.constantspeciesvalue(s)));
    }
    for (Integer k = 0; k <= lastRow(s); ++k) {
        if (numberLines) {
            // A refused weight is named, not written as typed.
            record.writeLine(QStringLiteral("number in distribution: ")
                             + typedText(Module1.Ktext(1, k, s)));
        }
        // A refused number is named, not written as typed.
        const auto number = [&](Integer c) { return typedText(Module1.Ktext(c, k, s)); };
        // As typed, with a point as its decimal mark.
        const QString K = solubility::recordedConstant(Module1.Ktext(3, k, s), Module1.Kslog(s));
        QString line = QStringLiteral("[") + Module1.Ktext(2, k, s) + equals + K
            + QStringLiteral(" x [") + master + QStringLiteral("]^") + number(4);
        if (!constant.isEmpty()) {
            line += QStringLiteral(" x [") + constant + QStringLiteral("]^") + number(5);
        }
        record.writeLine(line);
    }
}

// The x quantity of a diagram heading for series i: "p" + stem, or
// "-log[" + stem + "]" with activity corrections on; X in place of an
// unnamed master ion.
QString headingQuantity(Integer i)
{
    const QString &master = Module1.masterion(i);
    const QString stem
        = master.isEmpty() ? QStringLiteral("X") : solubility::masterStem(Module1, master);
    return Module1.iDavies(i) == 1 ? QStringLiteral("-log[") + stem + QStringLiteral("]")
                                   : QStringLiteral("p") + stem;
}

// What a series that holds only a refused form (seriesAnswers) writes in
// place of its equations: "no result (K1: not a number)"; empty when it
// answers.
QString seriesNoResult(Integer i)
{
    if (seriesAnswers(Module1, i)) {
        return {};
    }
    return QStringLiteral("no result (") + refusalWarning(Module1.refusedForms.of(i))
        + QStringLiteral(")");
}

// Codes 21 and 22: one block per series, each with its own heading.
void masterDiagram(Record &record, const QString &heading, bool numberLines)
{
    record.writeLine(Module1.mytitle(2));
    for (Integer i = 1; i <= recordSeriesCount(); ++i) {
        record.writeLine(seriesHeader(heading + headingQuantity(i), i));
        if (const QString none = seriesNoResult(i); !none.isEmpty()) {
            record.writeLine(none);
        } else {
            record.writeLine(Module1.Ktext(0, 0, i));
            speciesBlock(record, i, numberLines);
        }
        record.writeLine(QString());
    }
}

// The caption of the species table's chosen-value field for the shown
// series, as the table shows it: "Chosen p" + stem, or "Chosen -log[" + stem
// + "]" (a plain hyphen) with corrections on; X in place of an unnamed master
// ion.
QString chosenCaption(Integer shown)
{
    const QString &master = Module1.masterion(shown);
    const QString stem
        = master.isEmpty() ? QStringLiteral("X") : solubility::masterStem(Module1, master);
    return Module1.iDavies(shown) == 1 ? QStringLiteral("Chosen -log[") + stem + QStringLiteral("]")
                                       : QStringLiteral("Chosen p") + stem;
}

} // namespace

void recordMasterDistribution(Record &record)
{
    masterDiagram(record, QStringLiteral("Distribution diagram vs "), true);
}

void recordMasterLogConc(Record &record)
{
    masterDiagram(record, QStringLiteral("Logarithmic concentration vs "), false);
}

void recordSolveMaster(Record &record)
{
    // The series shown in the master-ion window, whose pX the latest solve
    // found: its equations, its master ion and its result.
    const Integer shown = seriesWithin(Module1.no2);
    const QString &master = Module1.masterion(shown);
    record.writeLine(Module1.mytitle(2));
    record.writeLine(QStringLiteral("Solve master ion, ") + master);
    record.writeLine(Module1.name(2));
    speciesBlock(record, shown, false);
    // No answer while a series holds only a refused form.
    const QString none = noResultText();
    record.writeLine(QStringLiteral("Found p") + solubility::masterStem(Module1, master)
                     + QStringLiteral(" = ")
                     + (none.isEmpty() ? foundPositionText(Module1.cursor_pos) : none));
    record.writeLine(QString());
}

void recordSolveSpecies(Record &record)
{
    // The species table computes series no, the last of the overlay set, at
    // the chosen pX (cursor_pos, as typed); the master ion is named from the
    // shown series (every series holds the same one).
    const Integer s = seriesWithin(Module1.no);
    const Integer shown = seriesWithin(Module1.no2);
    record.writeLine(Module1.mytitle(2));
    record.writeLine(QStringLiteral("Solve species concentrations"));
    record.writeLine(Module1.name(2));
    speciesBlock(record, s, false);
    record.writeLine(QString());
    // The chosen pX with a point as its decimal mark; no result, and no
    // concentrations, while a series holds only a refused form.
    const QString none = noResultText();
    if (!none.isEmpty()) {
        record.writeLine(chosenCaption(shown) + QStringLiteral(" = ") + none);
        return;
    }
    record.writeLine(chosenCaption(shown) + QStringLiteral(" = ")
                     + takenText(Module1.cursor_pos, Module1.cursor_pos));
    const auto rows = solubility::masterTableTexts(Module1, s, Module1.cursor_pos);
    const Integer last = lastRow(s);
    for (Integer k = 0; k <= last; ++k) {
        record.writeLine(QStringLiteral("[") + Module1.Ktext(2, k, s) + QStringLiteral("] = ")
                         + rows[static_cast<std::size_t>(k)]);
    }
    record.writeLine(QStringLiteral("[") + Module1.masterion(shown) + QStringLiteral("] = ")
                     + rows[static_cast<std::size_t>(last + 1)]);
}
