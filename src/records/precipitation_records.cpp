// Keep record of the precipitation titrations (codes 23 and 24): for every
// titration the data-set name and the solubility constant as typed, the
// analyte and titrant molarities and, against volume, the initial volume;
// then the two curve switches of the precipitation window.
//
// The stacked titration (24) draws fifteen titrations of series 1's salt at
// falling molarity. Its record is written from series 1's texts and the
// stack's own molarities, whatever series 2 to 15 held before or what the
// last paint left in the shared state.

#include "records/record.h"
#include "shell/core/plot_types.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "solubility/master_series.h"
#include "solubility/precipitation_series.h"

namespace {

// Number of titrations of the stacked plot.
constexpr Integer kStacked = 15;

// One titration block: t is the series whose name, constant text, log flag
// and volume are written; C and B the molarities, mol/L.
void titrationBlock(Record &record, Integer i, Integer count, Integer t, Single C, Single B)
{
    record.writeLine(count >= 2 ? QStringLiteral("Precipitation Titration, series ") + Str(i)
                                : QStringLiteral("Precipitation Titration"));
    record.writeLine(Module1.Kstext(0, t));
    // A series that holds only a refused form has no titration to state.
    if (!seriesAnswers(Module1, t)) {
        record.writeLine(QStringLiteral("no result (") + refusalWarning(Module1.refusedForms.of(t))
                         + QStringLiteral(")"));
        record.writeLine(QStringLiteral(" "));
        return;
    }
    // The constant as typed, with a point as its decimal mark.
    record.writeLine(
        (Module1.Kslog(t) == 1 ? QStringLiteral("Log Ks =  ") : QStringLiteral("Ks =  "))
        + solubility::recordedConstant(Module1.Kstext(4, t), Module1.Kslog(t)));
    record.writeLine(QStringLiteral("Analyte, mol/L = ") + Str(C));
    record.writeLine(QStringLiteral("Titrant, mol/L = ") + Str(B));
    if (Module1.imL == 1) {
        record.writeLine(QStringLiteral("Initital volume, mL = ") + Str(Module1.mL(t)));
    }
    record.writeLine(QStringLiteral(" "));
}

} // namespace

void recordPrecipitationTitration(Record &record)
{
    record.writeLine(Module1.mytitle(4));
    if (zorva::isStackedTitration(Module1.itype)) {
        for (Integer i = 1; i <= kStacked; ++i) {
            const Single molarity = solubility::stackedMolarity(i);
            titrationBlock(record, i, kStacked, 1, molarity, molarity);
            if (!seriesAnswers(Module1, 1)) {
                break; // the one form of the stack was refused: said once
            }
        }
    } else {
        const Integer count = recordSeriesCount();
        for (Integer i = 1; i <= count; ++i) {
            titrationBlock(record, i, count, i, Module1.C(i), Module1.B(i));
        }
    }
    if (Module1.ianalyte == 1) {
        record.writeLine(QStringLiteral("plot analyte"));
    }
    if (Module1.ititrant == 1) {
        record.writeLine(QStringLiteral("plot titrant"));
    }
    record.writeLine(QStringLiteral(" "));
}
