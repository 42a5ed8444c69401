// Number text on what fields and records hold: Val runs in every change
// handler, Str and Format whenever a field or record is written.

#include "shell/numtext.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <array>

namespace {

// Measures parsing and writing of number text by cycling through small fixed tables, one
// conversion per iteration. The inputs mix short and long, signed, exponent, blank and non-numeric
// cases, so a time is an average over the mix and not the cost of one text. The tables are built
// outside the timed loops.
const std::array<QString, 8> &fieldTexts()
{
    static const std::array<QString, 8> texts = {
        QStringLiteral("0.1"),       QStringLiteral("14"),        QStringLiteral("-9.244"),
        QStringLiteral("5.702e-10"), QStringLiteral("  7.2"),     QStringLiteral(""),
        QStringLiteral("abc"),       QStringLiteral("0.0000125"),
    };
    return texts;
}

void BM_Val(benchmark::State &state)
{
    const auto &texts = fieldTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Val(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_Val);

void BM_ValLongText(benchmark::State &state)
{
    // Fifty decimals, far more than the 17 significant digits that identify a double, so this
    // shows what surplus digits cost.
    const QString text = QStringLiteral("3.14159265358979323846264338327950288419716939937510");
    for (auto _ : state)
        benchmark::DoNotOptimize(Val(text));
}
BENCHMARK(BM_ValLongText);

constexpr std::array<double, 6> values
    = {0.1, 14.0, -9.244, 5.702e-10, 0.30000000000000004, 1.5e20};

void BM_StrDouble(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Str(values[i]));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_StrDouble);

void BM_StrFloat(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        // Narrowing changes the digits to write: 0.30000000000000004 becomes the float nearest
        // 0.3. The largest value, 1.5e20, still fits a float.
        benchmark::DoNotOptimize(Str(static_cast<float>(values[i])));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_StrFloat);

void BM_Format(benchmark::State &state)
{
    const std::array<QString, 4> patterns = {QStringLiteral("-0.000"), QStringLiteral("+##.000"),
                                             QStringLiteral("#.00e"), QStringLiteral("0.0")};
    std::size_t i = 0;
    for (auto _ : state) {
        // The tables have six and four entries, so i runs on and is reduced separately for each: i
        // = 6 pairs values[0] with patterns[2]. The pairs repeat after 12 calls.
        benchmark::DoNotOptimize(Format(values[i % values.size()], patterns[i % patterns.size()]));
        ++i;
    }
}
BENCHMARK(BM_Format);

} // namespace
