#pragma once

// What an input window draws on its form (captions, reactions, lines), as
// the recorded calls of one drawForm onto a white picture of the window's
// size.

#include "shell/graphics.h"

#include <QImage>
#include <QPainter>

#include <vector>

template<class Window> std::vector<DrawRecord> formDrawing(const Window &w)
{
    QImage image(w.width(), w.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    Graphics g(painter, w.width(), w.height());
    std::vector<DrawRecord> records;
    g.setRecorder(&records);
    w.drawForm(g);
    g.setRecorder(nullptr);
    return records;
}
