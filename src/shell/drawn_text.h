#pragma once

// Where a painting puts its text: the lines of text a paint routine draws,
// as boxes, without drawing a pixel. A window that draws its own captions
// beside its fields (a formula typeset in pieces, its counts lowered and its
// charges raised) tells through this where a user reads them.

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;

// A piece of text drawn: its text and the box from the ascent to the descent
// of its font and across its advance, surface pixels. A paint draws a
// formula in pieces: "E°" and its lowered "1" are two.
struct TextPiece
{
    QString text;
    QRectF box;
};

// The pieces of text `paint` draws on a surface of `size` pixels with the
// resolution of `like`, in the order drawn: a piece whose middle the
// painter's clip cuts away is not drawn, and one it cuts in part is where
// the clip leaves it.
std::vector<TextPiece> textPiecesDrawn(const std::function<void(QPainter &)> &paint, QSize size,
                                       const QPaintDevice &like);

// A line of text drawn: the box from the ascent to the descent of its font
// and across its advance, surface pixels, and its text, its pieces in order.
struct TextLine
{
    QRect box;
    QString text;
};

// The lines of text `paint` draws (textPiecesDrawn): pieces drawn one after
// another on a line (a caption, its subscripts and superscripts) join into
// one (continuesLine).
std::vector<TextLine> textLinesDrawn(const std::function<void(QPainter &)> &paint, QSize size,
                                     const QPaintDevice &like);

// Whether the text in box `piece` goes on with the line of text in box
// `line`, as one reads them: their heights overlap by at least half the
// shorter one, and the piece starts between the line's start and half a
// line's height right of its end. Pieces typeset one after another touch;
// two captions on one row stand further apart.
bool continuesLine(const QRectF &line, const QRectF &piece);
