#include "voltammetry/profile_layer.h"

#include "shell/graphics.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace cyclic {

namespace {

struct Layer
{
    QImage image;
    ProfileLayerKey key;
    bool valid = false;
    long long draws = 0;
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

// Draws the lines of list that reach columns [left, left + width) of the
// surface (device pixels) into those columns, as if onto the whole surface.
// They are drawn into scratch, a picture kMargin columns wider on each side
// (so that where a line is cut at a picture's edge lies outside the band),
// moved left by its edge, and the band's columns are copied over. A polyline
// is cut where its lines keep farther than pad pixels from the band; pixels
// of what is cut off never reach the band.
constexpr int kMargin = 8; // device pixels

void drawColumns(const Surface &s, int left, int width, int height, const PolylineList &list,
                 double pad, std::vector<QPointF> &run, QImage &scratch)
{
    scratch.fill(Qt::transparent);
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    const double shift = (left - kMargin) / s.ratio;
    const double lo = left / s.ratio - pad;
    const double hi = (left + width) / s.ratio + pad;
    for (const PolylineList::Polyline &line : list.lines) {
        const QPointF *points = list.points.data() + line.first;
        bool penSet = false;
        const auto drawRun = [&] {
            if (run.size() >= 2) {
                if (!penSet) {
                    p.setPen(penOf(line));
                    penSet = true;
                }
                p.drawPolyline(run.data(), static_cast<int>(run.size()));
            }
            run.clear();
        };
        run.clear();
        for (int i = 1; i < line.count; ++i) {
            const QPointF &a = points[i - 1];
            const QPointF &b = points[i];
            if (std::max(a.x(), b.x()) < lo || std::min(a.x(), b.x()) > hi) {
                drawRun();
                continue;
            }
            if (run.empty()) {
                run.emplace_back(a.x() - shift, a.y());
            }
            run.emplace_back(b.x() - shift, b.y());
        }
        drawRun();
    }
    p.end();
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(s.bits + static_cast<qsizetype>(y) * s.bytesPerLine
                        + static_cast<qsizetype>(left) * 4,
                    scratch.constScanLine(y) + static_cast<qsizetype>(kMargin) * 4, rowBytes);
    }
}

// Draws list onto the whole image in column bands, taken in turn by up to
// eight threads (more bands than threads, so that the steep profiles near
// the electrode do not hold one thread up).
void drawBands(QImage &image, const PolylineList &list, double pen)
{
    const Surface s {image.bits(), image.width(), image.bytesPerLine(), image.format(),
                     image.devicePixelRatio()};
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    constexpr int kNarrowest = 32; // device pixels
    const int bands = std::clamp(s.width / kNarrowest, 1, 4 * threads);
    const int columns = (s.width + bands - 1) / bands;
    // Beyond the ends of a line: half the pen, its mitred joins and the
    // antialiased fringe.
    const double pad = 2.0 * std::max(pen, 1.0) + 2.0;
    std::atomic<int> next {0};
    const auto work = [&] {
        std::vector<QPointF> run;
        QImage scratch(columns + 2 * kMargin, image.height(), s.format);
        scratch.setDevicePixelRatio(s.ratio);
        for (int b = next++; b < bands; b = next++) {
            const int left = b * columns;
            if (left < s.width) {
                drawColumns(s, left, std::min(columns, s.width - left), image.height(), list, pad,
                            run, scratch);
            }
        }
    };
    std::vector<std::thread> workers;
    const int helpers = std::min(threads, bands) - 1;
    workers.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
    for (int t = 0; t < helpers; ++t) {
        workers.emplace_back(work);
    }
    work();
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
    // The list lives for one drawing only: up to 10 MB with 20 series of all
    // three species, not worth keeping beside the picture.
    PolylineList list;
    if (!keepable || g.recording()) {
        collect(list);
        drawPolylines(g, list);
        return;
    }
    if (!kept.valid || !(kept.key == key)) {
        kept.valid = false; // until the new picture is complete
        collect(list);
        const QSize size(static_cast<int>(deviceWidth), static_cast<int>(deviceHeight));
        if (kept.image.size() != size) {
            kept.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        }
        kept.image.setDevicePixelRatio(ratio);
        kept.image.fill(Qt::transparent);
        if (plain(list) && !key.clipped) {
            double widest = 0.0;
            for (const PolylineList::Polyline &line : list.lines) {
                widest = std::max(widest, line.pen);
            }
            drawBands(kept.image, list, widest);
        } else {
            QPainter p(&kept.image);
            if (key.clipped) {
                p.setClipRegion(painter.clipRegion());
            }
            Graphics lg(p, key.width, key.height);
            drawPolylines(lg, list);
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
    kept.valid = false;
}

void redrawProfileLayerNext()
{
    layer().valid = false;
}

} // namespace cyclic
