#pragma once

// One paint of a plot type per benchmark iteration, as the main window paints
// at scale 1: a 1024 x 768 picture, the frame sizes from the canvas, then the
// plot routine of the code.

#include "shell/core/screen_geometry.h"
#include "shell/draw.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

// Paints code itype once per iteration. before, when given, runs ahead of
// every paint, untimed unless it is cheap enough to count (timedBefore), for
// codes whose paint rewrites the series it draws.
inline void paintEachIteration(benchmark::State &state, Integer itype,
                               const std::function<void()> &before = {}, bool timedBefore = false)
{
    const int w = 1024;
    const int h = 768;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (before) {
            if (!timedBefore) {
                state.PauseTiming();
            }
            before();
            if (!timedBefore) {
                state.ResumeTiming();
            }
        }
        Module1.canvaswidth = w;
        Module1.canvasheight = h;
        Module1.pf = 1.0f;
        Module1.bord = zorva::borderUnit(w, h);
        Module1.textfontsize = zorva::plotTextSize(static_cast<int>(Module1.bord), 1.0f, 0);
        QPainter p(&image);
        Graphics g(p, w, h);
        drawPlot(g, itype);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    // Paints leave deferred work (the indicator window's show) queued.
    QCoreApplication::processEvents();
}

} // namespace bench
