// Blocks of lines that several keep record layouts share: the constant block
// of an acid or of a metal-ligand series, and the activity block.

#include "plot/core/fractions.h"
#include "records/record.h"
#include "shell/numtext.h"

#include <cstddef>

void textfileKa(Integer i, Record &record)
{
    const Integer n = constantRows(i);
    const bool logForm = Module1.Kalog(i) == 1;
    for (Integer j = 1; j <= n; ++j) {
        if (logForm) {
            record.writeLine(QStringLiteral("Log Ka") + Str(j) + QStringLiteral(" = ")
                             + Str(Module1.log10(Module1.Ka(j, i))));
        } else {
            record.writeLine(QStringLiteral("Ka") + Str(j) + QStringLiteral(" = ")
                             + Str(Module1.Ka(j, i)));
        }
    }
    if (n == 0) {
        record.writeLine(QStringLiteral("No valid Ka"));
    }
    if (logForm) {
        record.writeLine(QStringLiteral("Log Kw = ") + Str(Module1.log10(Module1.Kw(i))));
    } else {
        record.writeLine(QStringLiteral("Kw = ") + Str(Module1.Kw(i)));
    }
}

void textfileKf(Integer i, Record &record)
{
    const Integer n = constantRows(i);
    const bool logForm = Module1.Kflog(i) == 1;
    for (Integer j = 1; j <= n; ++j) {
        if (logForm) {
            record.writeLine(QStringLiteral("Log Kf") + Str(j) + QStringLiteral(" = ")
                             + Str(Module1.log10(Module1.Kf(j, i))));
        } else {
            record.writeLine(QStringLiteral("Kf") + Str(j) + QStringLiteral(" = ")
                             + Str(Module1.Kf(j, i)));
        }
    }
    if (n == 0) {
        record.writeLine(QStringLiteral("No valid Kf"));
    }
}

void textfileDavies(Integer i, Record &record)
{
    // The coefficients of this series' own ionic strength: the shared
    // Module1.f holds those of whichever series was computed last.
    const Single I = Module1.ionicstrength(i);
    const zorva::ActivityCoefficients f = zorva::daviesCoefficients(I);
    record.writeLine(QStringLiteral("Chosen ionic strength = ") + Str(I));
    for (int z = 1; z <= 5; ++z) {
        record.writeLine(QStringLiteral("f") + Str(z) + QStringLiteral(" = ")
                         + Str(f[static_cast<std::size_t>(z)]));
    }
}
