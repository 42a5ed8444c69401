// Keep record of the voltammetry plot (code 36): the electrochemical
// parameters of every series as typed, "no result (...)" when a series holds
// only a refused form, then, for the voltammogram and the potential-time
// views, the results list of the simulation (step, seconds, applied volts,
// milliamps), composed from the texts just stored.

#include "records/record.h"
#include "shell/field_values.h"
#include "voltammetry/cyclic_list.h"
#include "voltammetry/cyclic_series.h"

namespace {

// Literal and field of each parameter line, in the record's order.
struct Parameter
{
    const char *label;
    Integer field;
};

constexpr Parameter kParameters[] = {
    {"Concentration, mol/L = ", 5},
    {"Eo1, volts = ", 1},
    {"n1 = ", 2},
    {"Eo2, volts = ", 3},
    {"n2 = ", 4},
    {"Scan rate, V/s = ", 12},
    {"Initial volts = ", 13},
    {"Upper volts = ", 14},
    {"Lower volts = ", 15},
    {"Scan direction = ", 16},
    {"Electrode area, cm+2 = ", 6},
    {"Diffusion coefficient, cm+2/s = ", 7},
    {"ke1 electron transfer rate, cm/s = ", 8},
    {"kc1 chemical decomposition rate, s-1 = ", 9},
    {"ke2 electron transfer rate, cm/s = ", 10},
    {"kc2 chemical decomposition rate, s-1 = ", 11},
};

} // namespace

void recordCyclic(Record &record)
{
    record.writeLine(Module1.mytitle(3));
    for (Integer i = 1; i <= recordSeriesCount(); ++i) {
        record.writeLine(seriesHeader(QStringLiteral("Cyclic voltammetry"), i));
        record.writeLine(Module1.cyclic(0, i));
        // The texts of the form taken last, each number with a point
        // ("0,100" writes "0.100"); a refused form is named at the end of
        // the record, from the windows' notes.
        for (const Parameter &p : kParameters) {
            const QString &typed = Module1.cyclic(p.field, i);
            record.writeLine(QString::fromLatin1(p.label)
                             + (p.field <= 15 ? typedText(typed) : typed));
        }
        record.writeLine(QStringLiteral(" "));
    }
    // A series that holds a refused form and none taken since it was
    // cleared has no run: the record says so and why.
    const QString none = noResultText();
    if (!none.isEmpty()) {
        record.writeLine(none);
    }
    if (Module1.icyclic < 2) {
        try {
            // The runs of the texts just stored: a text changed since the
            // last drawing is simulated now.
            cyclic::cyclicResults(Module1);
        } catch (...) {
            // The list keeps the series simulated before the failure, which
            // the plot reports.
        }
        record.write(cyclicListText());
    }
    record.writeLine(QStringLiteral(" "));
}
