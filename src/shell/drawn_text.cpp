#include "shell/drawn_text.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <cmath>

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

    std::vector<QRectF> pieces;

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
        // The painter's clip (set in its own coordinates, as the text is).
        if (painter()->hasClipping()) {
            box &= painter()->clipBoundingRect();
            if (box.isEmpty()) {
                return;
            }
        }
        pieces.push_back(state->transform().mapRect(box));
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

// Whether piece b goes on with the line of box a: their heights overlap by
// at least half the shorter one, and b starts no further right of a's end
// than half a line's height: pieces typeset one after another touch, two
// captions on one row stand further apart.
bool goesOn(const QRectF &a, const QRectF &b)
{
    const double overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    const double shorter = std::min(a.height(), b.height());
    const double gap = b.left() - a.right();
    return overlap >= 0.5 * shorter && gap <= 0.5 * std::max(a.height(), b.height());
}

} // namespace

std::vector<QRect> textLinesDrawn(const std::function<void(QPainter &)> &paint, QSize size,
                                  const QPaintDevice &like)
{
    TextBoxDevice device(size.expandedTo({1, 1}), like);
    {
        QPainter painter(&device);
        paint(painter);
    }
    std::vector<QRectF> pieces = std::move(device.engine.pieces);
    // Left to right, so that each piece meets the line it goes on with.
    std::sort(pieces.begin(), pieces.end(),
              [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    std::vector<QRectF> lines;
    for (const QRectF &piece : pieces) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&piece](const QRectF &l) { return goesOn(l, piece); });
        if (line != lines.end()) {
            *line |= piece;
        } else {
            lines.push_back(piece);
        }
    }
    std::vector<QRect> out;
    out.reserve(lines.size());
    for (const QRectF &l : lines) {
        out.push_back(l.toAlignedRect());
    }
    return out;
}
