// Blocks of lines that several keep record layouts share: the constant block
// of an acid or of a metal-ligand series, and the activity block.

#include "plot/core/fractions.h"
#include "plot/field_values.h"
#include "records/record.h"
#include "shell/numtext.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace {

bool refused(Single K)
{
    return std::abs(K) == std::numeric_limits<Single>::max()
        || std::abs(K) == std::numeric_limits<Single>::denorm_min();
}

bool refused(Double K)
{
    return std::abs(K) == std::numeric_limits<Double>::max()
        || std::abs(K) == std::numeric_limits<Double>::denorm_min();
}

QString logConstantText(double K, bool refusedK)
{
    if (refusedK) {
        return refusedText();
    }
    return K > 0.0 ? Str(Module1.log10(K)) : QString();
}

} // namespace

QString recordLogConstant(Single K)
{
    return logConstantText(K, refused(K));
}

QString recordLogConstant(Double K)
{
    return logConstantText(K, refused(K));
}

void textfileKa(Integer i, Record &record)
{
    const Integer n = constantRows(i);
    const bool logForm = Module1.Kalog(i) == 1;
    for (Integer j = 1; j <= n; ++j) {
        if (logForm) {
            record.writeLine(QStringLiteral("Log Ka") + Str(j) + QStringLiteral(" = ")
                             + recordLogConstant(Module1.Ka(j, i)));
        } else {
            record.writeLine(QStringLiteral("Ka") + Str(j) + QStringLiteral(" = ")
                             + (refused(Module1.Ka(j, i)) ? refusedText() : Str(Module1.Ka(j, i))));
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
                             + recordLogConstant(Module1.Kf(j, i)));
        } else {
            record.writeLine(QStringLiteral("Kf") + Str(j) + QStringLiteral(" = ")
                             + (refused(Module1.Kf(j, i)) ? refusedText() : Str(Module1.Kf(j, i))));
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
