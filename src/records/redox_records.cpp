// Keep records of the reduction equilibria types (codes 31, 32, 35, 37 and
// 38): the distribution, log concentration and Frost diagrams, and the
// species fractions at a chosen potential.
//
// The diagram records restate every series as typed in the reduction
// equilibria window: the species from the lowest oxidation state up and one
// half-reaction line per couple. The fraction record adds the fractions the
// species table shows, computed here with the table's own function (the
// table is never read or opened).

#include "records/record.h"
#include "redox/redox_series.h"
#include "shell/field_values.h"
#include "shell/numtext.h"

#include <algorithm>

namespace {

// A series index within the series arrays (1..20).
Integer seriesWithin(Integer s)
{
    return std::clamp<Integer>(s, 1, 20);
}

// The couples of series s: nK(s) cut to the six rows of the window, so that
// species k + 1 stays within the seven species cells and the table's rows.
Integer coupleRows(Integer s)
{
    return std::clamp<Integer>(Module1.nK(s), 0, 6);
}

enum class Diagram { Distribution, LogConc, Frost };

// A name as a record writes it: no control character reaches the file.
QString name(const QString &stored)
{
    return visibleText(stored);
}

// Codes 31, 32 and 35: one block per series; a series that holds a refused
// form and none taken states that it has no result, and why.
void redoxDiagram(Record &record, Diagram kind, const QString &heading)
{
    record.writeLine(name(Module1.mytitle(3)));
    for (Integer i = 1; i <= recordSeriesCount(); ++i) {
        const Integer rows = coupleRows(i);
        record.writeLine(seriesHeader(heading, i));
        if (const QString none = redox::seriesNoResult(Module1, i); !none.isEmpty()) {
            record.writeLine(none);
            record.writeLine(QStringLiteral(" "));
            continue;
        }
        record.writeLine(name(Module1.EEtext(0, 0, i)));
        record.writeLine(QStringLiteral("Lowest to highest oxidation state"));
        for (Integer k = 1; k <= rows + 1; ++k) {
            record.writeLine(name(Module1.EEtext(1, k, i)));
        }
        for (Integer k = 1; k <= rows; ++k) {
            record.writeLine(halfReactionLine(Module1.EEtext, i, k + 1, k, k));
        }
        if (kind != Diagram::Frost) {
            record.writeLine(QStringLiteral(" "));
        }
        record.writeLine(QStringLiteral("pH  = ") + Str(Module1.pH(i)));
        if (kind == Diagram::LogConc) {
            record.writeLine(QStringLiteral("Concentration  = ") + Str(Module1.C(i)));
        }
        record.writeLine(QStringLiteral(" "));
    }
}

} // namespace

QString halfReactionLine(const StringArray<5, 8, 20> &cells, Integer s, Integer u, Integer r,
                         Integer l)
{
    // A refused number is named (refusalOf), not written as typed.
    const auto number = [&](Integer k) { return typedText(cells(k, r, s)); };
    return name(cells(1, u, s)) + QStringLiteral(" + ") + number(2) + QStringLiteral(" e- + ")
        + number(3) + QStringLiteral(" H+ = ") + name(cells(1, l, s)) + QStringLiteral(" + ")
        + number(5) + QStringLiteral(" H2O, Eo = ") + number(4);
}

void recordRedoxDistribution(Record &record)
{
    redoxDiagram(record, Diagram::Distribution, QStringLiteral("Redox distribution"));
}

void recordRedoxLogConc(Record &record)
{
    redoxDiagram(record, Diagram::LogConc,
                 QStringLiteral("Redox Logarithmic Concentration Diagram"));
}

void recordFrost(Record &record)
{
    redoxDiagram(record, Diagram::Frost, QStringLiteral("Frost Oxidation State Diagram"));
}

void recordSolveRedox(Record &record)
{
    // One set: series no, the last of the overlay set, which the species
    // table computes at the chosen potential (cursor_pos). A set with a
    // series that holds a refused form and none taken has no result: the
    // record says so and why, in place of the chosen E and the fractions.
    const Integer s = seriesWithin(Module1.no);
    record.writeLine(name(Module1.mytitle(3)));
    record.writeLine(QStringLiteral("Solve redox fractions"));
    record.writeLine(name(Module1.name(3)));
    const QString none = noResultText();
    // The chosen E with a point; a text that is no number (a message another
    // window's solve left) as it stands.
    const QString chosen = redox::chosenPotential(Module1.cursor_pos)
        ? typedText(Module1.cursor_pos)
        : Module1.cursor_pos;
    record.writeLine(QStringLiteral("E = ") + (none.isEmpty() ? chosen : none));
    record.writeLine(QStringLiteral("pH = ") + Str(Module1.pH(s)));
    if (!none.isEmpty()) {
        return;
    }
    const auto rows = redox::redoxTableTexts(Module1, s, Module1.cursor_pos);
    for (Integer k = 0; k <= coupleRows(s); ++k) {
        record.writeLine(name(Module1.speciesname(k, s)) + QStringLiteral(" = ")
                         + rows[static_cast<std::size_t>(k)]);
    }
}
