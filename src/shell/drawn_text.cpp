#include "shell/drawn_text.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A paint engine that draws nothing and keeps the box of every piece of text
// handed to it, surface pixels. It takes every feature, so that the painter
// hands it transformed text as it is, never as paths.
class TextBoxEngine : public QPaintEngine
{
public:
    TextBoxEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }

    std::vector<TextPiece> pieces;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        if (box.isEmpty() || item.text().trimmed().isEmpty()) {
            return;
        }
        // The painter's clip, set in its own coordinates as the text is: a
        // form with its warning band open is drawn twice, each part in its
        // clip.
        if (painter()->hasClipping()) {
            const QRectF clip = painter()->clipBoundingRect();
            if (!clip.contains(box.center())) {
                return;
            }
            box &= clip;
        }
        pieces.push_back({item.text(), state->transform().mapRect(box)});
    }

    // Nothing else leaves a mark.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawImage(const QRectF &, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    { }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { }
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { }
    void drawLines(const QLineF *, int) override { }
    void drawLines(const QLine *, int) override { }
    void drawRects(const QRectF *, int) override { }
    void drawRects(const QRect *, int) override { }
    void drawEllipse(const QRectF &) override { }
    void drawEllipse(const QRect &) override { }
    void drawPoints(const QPointF *, int) override { }
    void drawPoints(const QPoint *, int) override { }
};

// A surface of a given size and resolution that only measures.
class TextBoxDevice : public QPaintDevice
{
public:
    TextBoxDevice(QSize size, const QPaintDevice &like)
        : size_(size)
        , dpiX_(like.logicalDpiX())
        , dpiY_(like.logicalDpiY())
    { }

    // paintEngine() is const, and the painter draws through it.
    mutable TextBoxEngine engine;

    QPaintEngine *paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return static_cast<int>(std::lround(size_.width() * 25.4 / dpiX_));
        case PdmHeightMM:
            return static_cast<int>(std::lround(size_.height() * 25.4 / dpiY_));
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return dpiX_;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return dpiY_;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
    int dpiX_;
    int dpiY_;
};

} // namespace

bool continuesLine(const QRectF &line, const QRectF &piece)
{
    const double overlap
        = std::min(line.bottom(), piece.bottom()) - std::max(line.top(), piece.top());
    const double shorter = std::min(line.height(), piece.height());
    const double gap = piece.left() - line.right();
    return overlap >= 0.5 * shorter && piece.left() >= line.left() - 0.5
        && gap <= 0.5 * std::max(line.height(), piece.height());
}

std::vector<TextPiece> textPiecesDrawn(const std::function<void(QPainter &)> &paint, QSize size,
                                       const QPaintDevice &like)
{
    TextBoxDevice device(size.expandedTo({1, 1}), like);
    {
        QPainter painter(&device);
        paint(painter);
    }
    return std::move(device.engine.pieces);
}

std::vector<TextLine> textLinesDrawn(const std::function<void(QPainter &)> &paint, QSize size,
                                     const QPaintDevice &like)
{
    std::vector<TextPiece> pieces = textPiecesDrawn(paint, size, like);
    // Left to right, so that each piece meets the line it goes on with.
    std::stable_sort(pieces.begin(), pieces.end(), [](const TextPiece &a, const TextPiece &b) {
        return a.box.left() < b.box.left();
    });
    std::vector<TextPiece> lines;
    for (const TextPiece &piece : pieces) {
        const auto line = std::find_if(lines.begin(), lines.end(), [&piece](const TextPiece &l) {
            return continuesLine(l.box, piece.box);
        });
        if (line != lines.end()) {
            line->box |= piece.box;
            line->text += piece.text;
        } else {
            lines.push_back(piece);
        }
    }
    std::vector<TextLine> out;
    out.reserve(lines.size());
    for (const TextPiece &l : lines) {
        out.push_back({l.box.toAlignedRect(), l.text});
    }
    return out;
}
