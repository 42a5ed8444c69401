// Keep records of the metal-ligand plot and solve types (codes 11 to 19): the
// distribution and log concentration diagrams, the titrations, the solved
// free ligand and the delta fractions at a chosen pL.
//
// A series block repeats what three windows hold for one series: the
// metal-ligand window (constants, concentrations, charges), the other-metal
// window (the other ligand of the diagrams, the pH buffer of the titrations;
// its texts exactly as typed, Kfbtext) and, for the titrations, the acid
// constants of the titrant ligand from the acid-base window.

#include "acidbase/window_alpha.h"
#include "records/record.h"
#include "shell/core/plot_types.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"

#include <cmath>

namespace {

// The formation constants of the other-metal window's last taken form,
// Kfbtext(4..9): one line per typed field, numbered by its field, so a gap
// stays a gap. The texts are written as typed, in whatever form the window
// held them, with a point as the decimal mark.
void fieldConstantLines(Record &record, const QString &prefix, Integer i)
{
    for (Integer k = 1; k <= 6; ++k) {
        const QString &typed = Module1.Kfbtext(k + 3, i);
        if (!typed.isEmpty()) {
            record.writeLine(prefix + Str(k) + QStringLiteral(" = ") + typedText(typed));
        }
    }
}

// What a series block states in place of its values when series i holds a
// refused form and none taken since it was cleared, as noResultText words it
// ("no result (Kf1: not a number)"); empty when the series answers. The
// stacked titrations are all made from the first series' form.
QString seriesNoResult(Integer i)
{
    const Integer from = zorva::isStackedTitration(Module1.itype) ? 1 : i;
    if (seriesAnswers(Module1, from)) {
        return {};
    }
    return QStringLiteral("no result (") + refusalWarning(Module1.refusedForms.of(from))
        + QStringLiteral(")");
}

// Codes 11 and 12: the metal-ligand series and its other ligand.
void metalDiagram(Record &record, const QString &heading, bool totalMetalLine)
{
    record.writeLine(Module1.mytitle(1));
    for (Integer i = 1; i <= recordSeriesCount(); ++i) {
        const bool corrected = Module1.iDavies(i) == 1;
        record.writeLine(seriesHeader(heading, i));
        record.writeLine(Module1.Kftext(0, i));
        if (const QString none = seriesNoResult(i); !none.isEmpty()) {
            record.writeLine(none);
            record.writeLine(QStringLiteral(" "));
            continue;
        }
        if (totalMetalLine) {
            record.writeLine(QStringLiteral("Total metal, mol/L = ") + Str(Module1.CM(i)));
        }
        textfileKf(i, record);
        if (corrected) {
            record.writeLine(QStringLiteral("metal charge = ") + Str(Module1.chargeM(i)));
            record.writeLine(QStringLiteral("ligand charge = ") + Str(Module1.chargeL(i)));
            textfileDavies(i, record);
        }
        record.writeLine(Module1.Kfbtext(0, i));
        record.writeLine(QStringLiteral("Other formation function = ")
                         + recordNumber(Module1.F0prime(i)));
        record.writeLine(QStringLiteral("Other ligand, mol/L = ")
                         + typedText(Module1.Kfbtext(1, i)));
        fieldConstantLines(record, QStringLiteral("Other Log Kf"), i);
        if (corrected) {
            record.writeLine(QStringLiteral("other ligand charge = ")
                             + typedText(Module1.Kfbtext(11, i)));
        }
        record.writeLine(QStringLiteral(" "));
    }
}

// The inputs and the delta fractions of series s at its free ligand L(s),
// shared by the Solve ligand and Solve delta records. The fractions are
// recomputed with the activity coefficients of series s itself (the shared
// ones may belong to the series computed last); d, F0, nL(s) and f keep the
// values of this series afterwards. After a solve that found no free ligand
// (or a chosen [L] that is no positive number) the inputs stand with the
// solve's message and nothing else: L(s) still holds an earlier answer.
void ligandSolveLines(Record &record, Integer s)
{
    for (Integer k = 1; k <= constantRows(s); ++k) {
        // Always logarithms; a gap (0) is written blank.
        record.writeLine(QStringLiteral("Log Kf") + Str(k) + QStringLiteral(" = ")
                         + recordLogConstant(Module1.Kf(k, s), typedLogKf(k, s)));
    }
    const Single L = Module1.L(s);
    const Single CM = Module1.CM(s);
    const Single aN = Module1.aN(s);
    record.writeLine(QStringLiteral("CM = ") + Str(CM));
    // A series holding a refused form and none taken has no free ligand: the
    // record says so and why, in place of the solve's message.
    const QString none = noResultText();
    if (Module1.icursor == 2 || !none.isEmpty()) {
        record.writeLine(QStringLiteral("aN = ") + Str(aN));
        record.writeLine(QStringLiteral("F0prime = ") + recordNumber(Module1.F0prime(s)));
        record.writeLine(QString());
        record.writeLine(none.isEmpty() ? Module1.cursor_pos.trimmed() : none);
        record.writeLine(QStringLiteral(" "));
        return;
    }
    // pL of the single L: seven significant digits (4.566, not the 4.5660005
    // of the single's rounding).
    record.writeLine(QStringLiteral("pL = ") + recordNumber(-std::log10(static_cast<double>(L))));
    record.writeLine(QStringLiteral("aN = ") + Str(aN));
    record.writeLine(QStringLiteral("F0prime = ") + recordNumber(Module1.F0prime(s)));
    Module1.davies(s);
    Module1.delta(L, s);
    record.writeLine(QString());

    const AlphaRecordTexts chosen = alphaRecordTexts();
    record.writeLine(chosen.caption + QStringLiteral(" = ") + chosen.value);
    for (Integer k = 0; k <= constantRows(s); ++k) {
        const double dk = Module1.d(k);
        record.writeLine(QStringLiteral("d") + Str(k) + QStringLiteral(" ") + recordNumber(dk)
                         + QStringLiteral("    ML") + Str(k) + QStringLiteral(" ")
                         + recordNumber(singleDecimal(CM) * dk));
    }
    record.writeLine(QStringLiteral("Formation function = ") + recordNumber(Module1.F0));
    const Single nL = Module1.nL(s);
    // Free ligand in all its acid forms, mol/L, and the ligand held by the
    // metal, from the inputs as the record prints them (a typed [L] of 0.1
    // gives 0.1, not the 0.10000000149011612 of its single).
    const double uncomplexed = singleDecimal(L) / singleDecimal(aN);
    const double bound = singleDecimal(CM) * singleDecimal(nL);
    record.writeLine(QStringLiteral("Ligands gained = ") + recordNumber(nL));
    record.writeLine(QStringLiteral("Total L = ") + recordNumber(uncomplexed + bound));
    record.writeLine(QStringLiteral("Uncomplexed L = ") + recordNumber(uncomplexed));
    record.writeLine(QStringLiteral("[L] = ") + recordNumber(L));
    record.writeLine(QStringLiteral(" "));
}

void chargeLines(Record &record, Integer s)
{
    record.writeLine(QStringLiteral("Metal charge = ") + Str(Module1.chargeM(s)));
    record.writeLine(QStringLiteral("Ligand charge = ") + Str(Module1.chargeL(s)));
}

} // namespace

void recordMetalDistribution(Record &record)
{
    metalDiagram(record, QStringLiteral("Metal Ligand Distribution"), false);
}

void recordMetalLogConc(Record &record)
{
    metalDiagram(record, QStringLiteral("Metal Ligand Logarithmic Concentration Diagram"), true);
}

void recordMetalTitration(Record &record)
{
    record.writeLine(Module1.mytitle(1));
    for (Integer i = 1; i <= recordSeriesCount(); ++i) {
        const bool corrected = Module1.iDavies(i) == 1;
        record.writeLine(seriesHeader(QStringLiteral("Metal Ligand Titration"), i));
        record.writeLine(Module1.Kftext(0, i));
        if (const QString none = seriesNoResult(i); !none.isEmpty()) {
            record.writeLine(none);
            record.writeLine(QStringLiteral(" "));
            continue;
        }
        record.writeLine(QStringLiteral("initial metal, mol/L = ") + Str(Module1.CM(i)));
        record.writeLine(QStringLiteral("ligand titrant, mol/L = ") + Str(Module1.CL(i)));
        record.writeLine(QStringLiteral("Titrant"));
        textfileKf(i, record);
        if (corrected) {
            chargeLines(record, i);
            textfileDavies(i, record);
        }
        record.writeLine(QStringLiteral(" "));

        // The pH buffer of the titration flask, as typed in the other-metal window.
        record.writeLine(QStringLiteral("Buffer pH"));
        record.writeLine(Module1.Kfbtext(0, i));
        record.writeLine(QStringLiteral("Buffer Log Ka = ") + typedText(Module1.Kfbtext(3, i)));
        record.writeLine(QStringLiteral("Buffer base form, mol/L = ")
                         + typedText(Module1.Kfbtext(1, i)));
        record.writeLine(QStringLiteral("Buffer acid form, mol/L = ")
                         + typedText(Module1.Kfbtext(2, i)));
        if (corrected) {
            record.writeLine(QStringLiteral("Buffer ligand charge = ")
                             + typedText(Module1.Kfbtext(11, i)));
        }
        // [H+] is worked out from the single buffer inputs: seven significant
        // digits of its pH.
        record.writeLine(QStringLiteral("Buffer -log[H+] = ")
                         + recordNumber(-std::log10(Module1.H(i))));
        record.writeLine(QStringLiteral(" "));

        // The buffer base as a second ligand of the metal.
        record.writeLine(QStringLiteral("Buffer complexation"));
        record.writeLine(Module1.Kfbtext(0, i));
        fieldConstantLines(record, QStringLiteral("Buffer Log Kf"), i);
        record.writeLine(QStringLiteral("Buffer formation function = ")
                         + recordNumber(Module1.F0prime(i)));
        record.writeLine(QStringLiteral(" "));

        // The acid forms of the titrant ligand at the fixed pH.
        record.writeLine(QStringLiteral("Titrant acid dissociation"));
        record.writeLine(Module1.Katext(0, i));
        for (Integer k = 1; k <= 6; ++k) {
            const Single Ka = Module1.Ka(k, i);
            if (Ka > 0.0f) { // 0, negative or undefined: no constant
                record.writeLine(QStringLiteral("Titrant Log Ka") + Str(k) + QStringLiteral(" = ")
                                 + recordLogConstant(Ka, typedLogKa(k, i)));
            }
        }
        // The block ends in a carriage return and no separator line follows.
        record.writeLine(QStringLiteral("Fraction full deprotonated = ") + Str(Module1.aN(i))
                         + Module1.CR);
    }
}

void recordSolveLigand(Record &record)
{
    record.writeLine(Module1.mytitle(1));
    record.writeLine(QStringLiteral("Solve ligand"));
    for (Integer i = 1; i <= recordSeriesCount(); ++i) {
        record.writeLine(Module1.Kftext(0, i));
        if (Module1.iDavies(i) == 1) {
            chargeLines(record, i);
            textfileDavies(i, record);
        }
        ligandSolveLines(record, i);
    }
}

void recordSolveDelta(Record &record)
{
    // Series 1 at its chosen free ligand, whatever the number of series; the
    // activity block stands before the charge lines here.
    record.writeLine(Module1.mytitle(1));
    record.writeLine(QStringLiteral("Solve delta"));
    record.writeLine(Module1.name(1));
    if (Module1.iDavies(1) == 1) {
        textfileDavies(1, record);
        chargeLines(record, 1);
    }
    ligandSolveLines(record, 1);
}
