#include "plot/field_values.h"

#include "plot/core/fractions.h"
#include "shell/numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr Single singleMax = std::numeric_limits<Single>::max();
constexpr Single singleTiny = std::numeric_limits<Single>::denorm_min();
constexpr Double doubleMax = std::numeric_limits<Double>::max();
constexpr Double doubleTiny = std::numeric_limits<Double>::denorm_min();

} // namespace

Single toSingle(double v)
{
    return std::isnan(v) ? 0.0f : zorva::clampToSingle(v);
}

Single singleOf(const QString &typed)
{
    return toSingle(Val(typed));
}

bool outOfSingleRange(double v)
{
    return std::isnan(v) || std::abs(v) > static_cast<double>(singleMax)
        || (toSingle(v) == 0.0f && v != 0.0);
}

QString refusedText()
{
    return QStringLiteral("out of range");
}

QString singleText(const QString &typed)
{
    const double v = Val(typed);
    return outOfSingleRange(v) ? refusedText() : Str(toSingle(v));
}

Single toSingle(double v, const QString &name, QStringList &outOfRange)
{
    if (outOfSingleRange(v)) {
        outOfRange.append(name);
    }
    return toSingle(v);
}

Single singleOf(const QString &typed, const QString &name, QStringList &outOfRange)
{
    return toSingle(Val(typed), name, outOfRange);
}

Single toSingle(double v, const QString &name, QStringList &outOfRange, Single kept)
{
    if (outOfSingleRange(v)) {
        outOfRange.append(name);
        return kept;
    }
    return toSingle(v);
}

Single singleOf(const QString &typed, const QString &name, QStringList &outOfRange, Single kept)
{
    return toSingle(Val(typed), name, outOfRange, kept);
}

Integer toCharge(double v)
{
    constexpr double limit = 1e15;
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<Integer>(std::trunc(std::clamp(v, -limit, limit)));
}

Single toConstant(double v, bool typedZeroMeansNone, bool &limited)
{
    limited = false;
    if (!std::isfinite(v) || std::abs(v) > singleMax) {
        limited = true;
        return v < 0 ? -singleMax : singleMax;
    }
    const auto k = static_cast<Single>(v);
    if (k == 0.0f && !(v == 0.0 && typedZeroMeansNone)) {
        limited = true;
        return v < 0 ? -singleTiny : singleTiny;
    }
    return k;
}

Double toDoubleConstant(double v, bool typedZeroMeansNone, bool &limited)
{
    limited = false;
    if (!std::isfinite(v)) {
        limited = true;
        return v < 0 ? -doubleMax : doubleMax;
    }
    if (v == 0.0 && !typedZeroMeansNone) {
        limited = true;
        return doubleTiny;
    }
    return v;
}
