#include "voltammetry/profile_layer.h"

#include "shell/graphics.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <thread>

namespace cyclic {

namespace {

struct Layer
{
    QImage image;
    // The pictures of the parts after the first, kept with the picture: made
    // anew for every drawing they cost more than the drawing (each is a block
    // of megabytes the system hands out and zeroes page by page).
    std::vector<QImage> scratch;
    // The list of the profiles' polylines, kept for the same reason: up to
    // 10 MB with 20 series of all three species, grown piece by piece and
    // page by page when made anew, which took longer than listing them.
    PolylineList list;
    ProfileLayerKey key;
    bool valid = false;
    long long draws = 0;
};

Layer &layer()
{
    static Layer kept;
    return kept;
}

// Draws lines [first, last) of list onto picture, which is transparent.
void drawLines(QImage &picture, const PolylineList &list, std::size_t first, std::size_t last)
{
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    for (std::size_t i = first; i < last; ++i) {
        const PolylineList::Polyline &line = list.lines[i];
        if (line.count >= 2) {
            p.setPen(Graphics::linePen(line.colour, line.pen));
            p.drawPolyline(list.points.data() + line.first, line.count);
        }
    }
}

// Scratch pictures of the parts of one drawing: at most this many bytes
// together, so that a large surface is drawn in fewer parts.
constexpr qsizetype kScratchBytes = 32LL * 1024 * 1024;

// Draws list onto image (transparent) in consecutive parts of about equal
// numbers of points, one thread each: the first part straight into image,
// every other into a scratch picture of its own (kept in scratch from one
// drawing to the next); then, in row bands on the same threads, each scratch
// picture over image in the order of the parts, so that a later line lies
// over an earlier one as when drawn in one go.
void drawInParts(QImage &image, std::vector<QImage> &scratch, const PolylineList &list)
{
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const qsizetype bytes = std::max<qsizetype>(image.sizeInBytes(), 1);
    const int parts = static_cast<int>(
        std::clamp<qsizetype>(std::min<qsizetype>(threads, 1 + kScratchBytes / bytes), 1,
                              static_cast<qsizetype>(std::max<std::size_t>(list.lines.size(), 1))));
    if (parts == 1) {
        drawLines(image, list, 0, list.lines.size());
        return;
    }

    // Where each part's lines start: equal shares of the points.
    std::vector<std::size_t> starts(static_cast<std::size_t>(parts) + 1, list.lines.size());
    starts[0] = 0;
    {
        const double share = static_cast<double>(list.points.size()) / parts;
        std::size_t points = 0;
        int part = 1;
        for (std::size_t i = 0; i < list.lines.size() && part < parts; ++i) {
            if (static_cast<double>(points) >= share * part) {
                starts[static_cast<std::size_t>(part++)] = i;
            }
            points += static_cast<std::size_t>(list.lines[i].count);
        }
    }

    if (scratch.size() < static_cast<std::size_t>(parts)) {
        scratch.resize(static_cast<std::size_t>(parts));
    }
    const auto draw = [&](int part) {
        const auto k = static_cast<std::size_t>(part);
        QImage *target = &image;
        if (part > 0) {
            if (scratch[k].size() != image.size() || scratch[k].format() != image.format()) {
                scratch[k] = QImage(image.size(), image.format());
            }
            scratch[k].setDevicePixelRatio(image.devicePixelRatio());
            scratch[k].fill(Qt::transparent);
            target = &scratch[k];
        }
        drawLines(*target, list, starts[k], starts[k + 1]);
    };
    // Rows [top, top + rows) of every scratch picture over the same rows of
    // image, pixel for pixel (each view at one device pixel per pixel).
    uchar *bits = image.bits();
    const auto composite = [&](int band) {
        const int height = image.height();
        const int rows = (height + parts - 1) / parts;
        const int top = band * rows;
        if (top >= height) {
            return;
        }
        const int count = std::min(rows, height - top);
        QImage view(bits + static_cast<qsizetype>(top) * image.bytesPerLine(), image.width(), count,
                    image.bytesPerLine(), image.format());
        QPainter p(&view);
        for (std::size_t k = 1; k < static_cast<std::size_t>(parts); ++k) {
            const QImage &from = scratch[k];
            const QImage rowsOf(from.constBits()
                                    + static_cast<qsizetype>(top) * from.bytesPerLine(),
                                from.width(), count, from.bytesPerLine(), from.format());
            p.drawImage(QPoint(0, 0), rowsOf);
        }
    };

    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(parts - 1));
    for (int part = 1; part < parts; ++part) {
        workers.emplace_back(draw, part);
    }
    draw(0);
    for (std::thread &w : workers) {
        w.join();
    }
    workers.clear();
    for (int band = 1; band < parts; ++band) {
        workers.emplace_back(composite, band);
    }
    composite(0);
    for (std::thread &w : workers) {
        w.join();
    }
}

// Whether every point is finite and within the range the drawing calls clamp
// to, so that the parts may go to QPainter as they are; any other list is
// drawn through Graphics, which leaves such points out.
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
        PolylineList list;
        collect(list);
        drawPolylines(g, list);
        return;
    }
    if (!kept.valid || !(kept.key == key)) {
        kept.valid = false; // until the new picture is complete
        PolylineList &list = kept.list;
        list.clear();
        collect(list);
        const QSize size(static_cast<int>(deviceWidth), static_cast<int>(deviceHeight));
        if (kept.image.size() != size) {
            kept.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        }
        kept.image.setDevicePixelRatio(ratio);
        kept.image.fill(Qt::transparent);
        if (plain(list) && !key.clipped) {
            drawInParts(kept.image, kept.scratch, list);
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
    kept.scratch = {};
    kept.list = {};
    kept.valid = false;
}

void redrawProfileLayerNext()
{
    layer().valid = false;
}

} // namespace cyclic
