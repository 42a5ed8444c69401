// A typed number read whole (TypedNumber) runs in every change handler of a
// field that recomputes while it is typed; a form stored whole or not at all
// (FormStore) copies the shared state before each store and puts it back when
// a field is refused. Both must stay far below a keystroke's budget (a frame,
// 16.7 ms).

#include "acidbase_bench_setup.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/shared_state.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <array>

namespace {

void BM_TypedNumber(benchmark::State &state)
{
    static const std::array<QString, 8> texts = {
        QStringLiteral("0.1"),    QStringLiteral("-4,266"), QStringLiteral("5.702e-10"),
        QStringLiteral(" 7.2 "),  QStringLiteral(""),       QStringLiteral("1.000,5"),
        QStringLiteral("12,500"), QStringLiteral("abc"),
    };
    const DecimalMark mark = state.range(0) == 0 ? DecimalMark::Point : DecimalMark::Comma;
    std::size_t i = 0;
    for (auto _ : state) {
        const TypedNumber read(texts[i], mark);
        benchmark::DoNotOptimize(read.value());
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_TypedNumber)->Arg(0)->Arg(1);

// One refused store of a form into a shared state filled with texts in every
// series, as after twenty overlaid series: the copy before the store and the
// state put back after it.
void BM_FormStoreRefused(benchmark::State &state)
{
    acidbase_bench::ensureApplication();
    resetModule1();
    for (Integer s = 1; s <= 20; ++s) {
        for (Integer k = 0; k <= 13; ++k) {
            Module1.Katext(k, s) = QStringLiteral("-4.757");
        }
        for (Integer k = 0; k <= 5; ++k) {
            for (Integer j = 0; j <= 9; ++j) {
                Module1.Ktext(k, j, s) = QStringLiteral("1.8e-10");
            }
        }
    }
    Refusals refused;
    refused.append(QStringLiteral("Ka1"), Refusal::GroupingComma);
    for (auto _ : state) {
        FormStore form(QStringLiteral("WindowKa"), 1);
        Module1.C(1) = 0.02f;
        benchmark::DoNotOptimize(form.finish(refused));
    }
    resetModule1();
}
BENCHMARK(BM_FormStoreRefused)->Unit(benchmark::kMicrosecond);

} // namespace
