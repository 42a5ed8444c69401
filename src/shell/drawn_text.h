#pragma once

// Where a painting puts its text: the lines of text a paint routine draws,
// as boxes, without drawing a pixel. A window that draws its own captions
// beside its fields (a formula typeset in pieces, its counts lowered and its
// charges raised) tells through this where a user reads them.

#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;

// The lines of text `paint` draws on a surface of `size` pixels with the
// resolution of `like`, surface pixels: each the box from the ascent to the
// descent of its font and across its advance, clipped to what the painter's
// clip leaves; pieces drawn one after another on a line (a caption, its
// subscripts and superscripts) join into one box.
std::vector<QRect> textLinesDrawn(const std::function<void(QPainter &)> &paint, QSize size,
                                  const QPaintDevice &like);
