// What the other-metal formation constants window draws itself: the captions
// of the constant rows (with subscripts and the log prefix by the series'
// flag) and the data note Module1.name(5) at the bottom.

#include "metal/window_buffer_kf.h"

#include "metal/window_kf.h"
#include "plot/data_note.h"
#include "shell/graphics.h"
#include "shell/platform.h"
#include "shell/shared_state.h"

#include <QPainter>

void WindowBufferKf::refresh()
{
    Module1.trackmessage(QStringLiteral("WindowBufferKf.Paint"));
}

void WindowBufferKf::paintForm(QPainter &painter)
{
    Graphics g(painter, formSize().width(), formSize().height());
    const bool dark = platform().darkMode();
    g.setForeColor(dark ? QColor(255, 255, 255) : palette().color(QPalette::WindowText));

    drawDataNote(g, Module1.name(5), 208.0, formSize().height());
    // No acid constant row for an other ligand (codes 11 and 12).
    const KfLayout layout = kfLayout(Module1.itype);
    const bool buffer = layout != KfLayout::Distribution && layout != KfLayout::LogConc;
    Module1.label(g, buffer ? QStringLiteral("Ka") : QString(), 1, QStringLiteral("Kf"), 6,
                  Module1.Kflog(Module1.no2));
}
