#include "voltammetry/profile_layer.h"

#include "shell/graphics.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <thread>

namespace cyclic {

namespace {

struct Layer
{
    QImage image;
    ProfileLayerKey key;
    bool valid = false;
    long long draws = 0;
    PolylineList list; // reused from drawing to drawing
};

Layer &layer()
{
    static Layer kept;
    return kept;
}

// The pen Graphics sets for a colour and size: flat ends, mitred joins, a
// hairline below one pixel.
QPen penOf(const PolylineList::Polyline &line)
{
    QPen pen(line.colour);
    pen.setWidthF(line.pen >= 1.0 ? line.pen : 0.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The memory of the picture that the bands draw into, taken once on the
// calling thread.
struct Surface
{
    uchar *bits;
    int width;
    qsizetype bytesPerLine;
    QImage::Format format;
    double ratio;
};

// Draws list into rows [top, top + rows) of the surface (device pixels), as
// if onto the whole of it: each band is a picture of its own over the same
// memory, moved up by its top.
void drawBand(const Surface &s, int top, int rows, const PolylineList &list, const QRegion *clip)
{
    QImage band(s.bits + static_cast<qsizetype>(top) * s.bytesPerLine, s.width, rows,
                s.bytesPerLine, s.format);
    band.setDevicePixelRatio(s.ratio);
    QPainter p(&band);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(0.0, -top / s.ratio);
    if (clip != nullptr) {
        p.setClipRegion(*clip);
    }
    p.setBrush(Qt::NoBrush);
    for (const PolylineList::Polyline &line : list.lines) {
        if (line.count < 2) {
            continue;
        }
        p.setPen(penOf(line));
        p.drawPolyline(list.points.data() + line.first, line.count);
    }
}

// Draws list onto the whole image in bands, one thread each.
void drawBands(QImage &image, const PolylineList &list, const QRegion *clip)
{
    const Surface s {image.bits(), image.width(), image.bytesPerLine(), image.format(),
                     image.devicePixelRatio()};
    const int height = image.height();
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const int bands = std::clamp(height / 64, 1, threads);
    const int rows = (height + bands - 1) / bands;
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(bands));
    for (int b = 1; b < bands; ++b) {
        const int top = b * rows;
        if (top < height) {
            workers.emplace_back(drawBand, std::cref(s), top, std::min(rows, height - top),
                                 std::cref(list), clip);
        }
    }
    drawBand(s, 0, std::min(rows, height), list, clip);
    for (std::thread &w : workers) {
        w.join();
    }
}

// Points a surface can take: finite, and within the range the drawing
// calls clamp to. Lists only ever hold such points.
bool plain(const PolylineList &list)
{
    return std::all_of(list.points.begin(), list.points.end(), [](const QPointF &p) {
        return std::fabs(p.x()) <= 1.0e6 && std::fabs(p.y()) <= 1.0e6;
    });
}

} // namespace

void drawPolylines(Graphics &g, const PolylineList &list)
{
    const double pen = g.penSize();
    const QColor colour = g.foreColor();
    for (const PolylineList::Polyline &line : list.lines) {
        g.setPenSize(line.pen);
        g.setForeColor(line.colour);
        g.drawPolyline(list.points.data() + line.first, line.count);
    }
    g.setPenSize(pen);
    g.setForeColor(colour);
}

void drawProfileLayer(Graphics &g, const ProfileLayerKey &key,
                      const std::function<void(PolylineList &)> &collect)
{
    QPainter &painter = g.painter();
    QPaintDevice *device = painter.device();
    const double ratio = key.ratio;
    const long long deviceWidth = std::llround(key.width * ratio);
    const long long deviceHeight = std::llround(key.height * ratio);
    const bool keepable = device != nullptr && device->devType() != QInternal::Printer
        && device->devType() != QInternal::Picture && painter.transform().isIdentity()
        && deviceWidth > 0 && deviceHeight > 0 && deviceWidth * deviceHeight <= kMaxLayerPixels;
    Layer &kept = layer();
    // A recorded drawing lists every line it draws, each time.
    if (!keepable || g.recording()) {
        kept.list.clear();
        collect(kept.list);
        drawPolylines(g, kept.list);
        return;
    }
    if (!kept.valid || !(kept.key == key)) {
        kept.valid = false; // until the new picture is complete
        kept.list.clear();
        collect(kept.list);
        const QSize size(static_cast<int>(deviceWidth), static_cast<int>(deviceHeight));
        if (kept.image.size() != size) {
            kept.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        }
        kept.image.setDevicePixelRatio(ratio);
        kept.image.fill(Qt::transparent);
        if (plain(kept.list)) {
            const QRegion clip = key.clipped ? painter.clipRegion() : QRegion();
            drawBands(kept.image, kept.list, key.clipped ? &clip : nullptr);
        } else {
            QPainter p(&kept.image);
            if (key.clipped) {
                p.setClipRegion(painter.clipRegion());
            }
            Graphics lg(p, key.width, key.height);
            drawPolylines(lg, kept.list);
        }
        kept.key = key;
        kept.valid = true;
        ++kept.draws;
    }
    painter.drawImage(QPointF(0.0, 0.0), kept.image);
}

long long profileLayerDrawCount()
{
    return layer().draws;
}

void forgetProfileLayer()
{
    Layer &kept = layer();
    kept.image = QImage();
    kept.list = PolylineList();
    kept.valid = false;
}

} // namespace cyclic
