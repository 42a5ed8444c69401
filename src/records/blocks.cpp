// Blocks of lines that several keep record layouts share: the constant block
// of an acid or of a metal-ligand series, and the activity block.

#include "plot/core/fractions.h"
#include "records/record.h"
#include "shell/field_values.h"
#include "shell/numtext.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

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

// Whether typedLog, a constant's field text in log form, gives K as the
// window stores it: 10^value in the constant's own precision. A refused text
// gives nothing (the series kept its earlier constant).
template<typename F> bool typedLogGives(const QString &typedLog, F K)
{
    if (typedLog.trimmed().isEmpty() || !refusalOf(typedLog).isEmpty()) {
        return false;
    }
    const double v = std::pow(10.0, fieldValue(typedLog));
    if constexpr (std::is_same_v<F, Single>) {
        return toSingle(v) == K; // beyond the single range: never a held constant
    } else {
        return v == K;
    }
}

template<typename F> QString logConstantText(F K, const QString &typedLog)
{
    if (refused(K)) {
        return refusedText();
    }
    if (!(K > 0)) {
        return QString();
    }
    if (typedLogGives(typedLog, K)) {
        // The typed digits, with a point as the decimal mark ("-4,757"
        // writes "-4.757").
        return typedText(typedLog);
    }
    return StrSignificant(std::log10(static_cast<double>(K)), 7);
}

} // namespace

QString recordLogConstant(Single K, const QString &typedLog)
{
    return logConstantText(K, typedLog);
}

QString recordLogConstant(Double K, const QString &typedLog)
{
    return logConstantText(K, typedLog);
}

QString typedLogKa(Integer j, Integer i)
{
    return Module1.Kalog(i) == 1 ? Module1.Katext(j + 1, i) : QString();
}

QString typedLogKf(Integer j, Integer i)
{
    return Module1.Kflog(i) == 1 ? Module1.Kftext(j + 1, i) : QString();
}

void textfileKa(Integer i, Record &record)
{
    const Integer n = constantRows(i);
    const bool logForm = Module1.Kalog(i) == 1;
    for (Integer j = 1; j <= n; ++j) {
        if (logForm) {
            record.writeLine(QStringLiteral("Log Ka") + Str(j) + QStringLiteral(" = ")
                             + recordLogConstant(Module1.Ka(j, i), Module1.Katext(j + 1, i)));
        } else {
            record.writeLine(QStringLiteral("Ka") + Str(j) + QStringLiteral(" = ")
                             + (refused(Module1.Ka(j, i)) ? refusedText() : Str(Module1.Ka(j, i))));
        }
    }
    if (n == 0) {
        record.writeLine(QStringLiteral("No valid Ka"));
    }
    const Double Kw = Module1.Kw(i);
    if (logForm && Kw > 0.0 && std::isfinite(Kw)) {
        record.writeLine(QStringLiteral("Log Kw = ")
                         + recordLogConstant(Kw, Module1.Katext(13, i)));
    } else if (logForm) {
        // No water constant held (a series no form was taken into): it has
        // no logarithm to write.
        record.writeLine(QStringLiteral("Log Kw = no value"));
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
                             + recordLogConstant(Module1.Kf(j, i), Module1.Kftext(j + 1, i)));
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
