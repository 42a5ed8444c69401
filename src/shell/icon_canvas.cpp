// A canvas with the application icon as its backdrop, for the intro and help windows.

#include "shell/icon_canvas.h"

#include <QImage>
#include <QPainter>

IconCanvas::IconCanvas(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void IconCanvas::paintEvent(QPaintEvent *)
{
    // Loaded once for the run.
    static const QImage icon(QStringLiteral(":/zorva64.png"));
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), icon);
}
