// One paint of the Log C plot (code 2) into a 1024 x 768 picture with a plot
// title of the given length in characters, typed as chemical formulas up to
// the field's limit of 32,767. A title is right-aligned with the frame, so a
// long one starts far left of the surface and only its end is seen. Target:
// a paint within one 60 Hz frame (16 ms) at any length; the time should not
// grow much with the length.

#include "acidbase_bench_setup.h"
#include "shell/core/screen_geometry.h"
#include "shell/draw.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using acidbase_bench::ensureApplication;

QString longTitle(qsizetype length)
{
    QString title;
    while (title.size() < length) {
        title += QStringLiteral("C6H3(COOH)3 Fe(CN)6-3 0.01 ");
    }
    return title.left(length);
}

void BM_PaintWithLongTitle(benchmark::State &state)
{
    ensureApplication();
    resetModule1();
    const int w = 1024;
    const int h = 768;
    Module1.itype = 2;
    Module1.no = 1;
    Module1.nK(1) = 3;
    Module1.Ka(1, 1) = 1.32e-3f;
    Module1.Ka(2, 1) = 1.78e-5f;
    Module1.Ka(3, 1) = 7.4e-8f;
    Module1.Kw(1) = 1e-14;
    Module1.C(1) = 0.1f;
    Module1.mytitle(0) = longTitle(static_cast<qsizetype>(state.range(0)));
    Module1.canvaswidth = w;
    Module1.canvasheight = h;
    Module1.pf = 1.0f;
    Module1.bord = zorva::borderUnit(w, h);
    Module1.textfontsize = zorva::plotTextSize(static_cast<int>(Module1.bord), 1.0f,
                                               static_cast<int>(Module1.ifont));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        Graphics g(p, w, h);
        drawPlot(g, Module1.itype);
    }
}

} // namespace

BENCHMARK(BM_PaintWithLongTitle)->Arg(20)->Arg(3000)->Arg(32767)->Unit(benchmark::kMillisecond);
