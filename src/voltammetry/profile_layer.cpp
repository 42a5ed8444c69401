// The thin concentration profiles of the C(x) view, kept as one picture between paints.

#include "voltammetry/profile_layer.h"

#include "plot/core/kept_threads.h"
#include "shell/graphics.h"
#include "voltammetry/profile_raster.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <thread>

namespace cyclic {

namespace {

struct Layer
{
    QImage image;
    // Each drawing thread's work space for its strokes (profile_raster.h),
    // kept with the picture.
    std::vector<StrokeScratch> strokes;
    std::vector<std::vector<std::uint32_t>> tiles; // each thread's tile memory
    std::vector<StrokeShape> shapes; // of the polylines in list
    std::vector<StripReach> reaches; // of the polylines in list, strip by strip
    // The list of the profiles' polylines, kept between drawings with its
    // memory: up to 10 MB with 20 series of all three species, grown piece
    // by piece and page by page when made anew, which took longer than
    // listing them.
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

QImage (*imageMaker)(QSize) = nullptr;

QImage makeImage(QSize size)
{
    return imageMaker != nullptr ? imageMaker(size)
                                 : QImage(size, QImage::Format_ARGB32_Premultiplied);
}

// Rows of a tile of the thin profiles' picture (see drawInTiles).
constexpr int kTileRows = 128;

// Whether every line's pen is drawn by strokeBehind.
bool rasterPens(const PolylineList &list)
{
    return std::all_of(list.lines.begin(), list.lines.end(),
                       [](const PolylineList::Polyline &line) { return rasterPen(line.pen); });
}

// Draws list onto image (format ARGB32_Premultiplied, every pixel written),
// each line over the ones before it: in tiles, the threads taking the next
// tile as they finish one, and in each tile the lines from the last to the
// first, each behind what is there.
void drawInTiles(QImage &image, std::vector<StrokeScratch> &strokes,
                 std::vector<std::vector<std::uint32_t>> &tileMemory,
                 std::vector<StrokeShape> &shapes, std::vector<StripReach> &reaches,
                 const PolylineList &list)
{
    const PixelSurface surface {reinterpret_cast<std::uint32_t *>(image.bits()),
                                image.bytesPerLine() / 4, image.width(), image.height(),
                                image.devicePixelRatio()};
    // A picture whose memory could not be had (or that is not of the format
    // written here) is a failure of the drawing, reported by the view.
    if (surface.bits == nullptr || image.format() != QImage::Format_ARGB32_Premultiplied) {
        throw std::bad_alloc();
    }
    // Tiles of a strip's width and kTileRows rows: the profiles' steep
    // starts make the columns near the electrode far busier than the rest,
    // and tiles share that out among the threads.
    const int columns = (surface.width + kStripColumns - 1) / kStripColumns;
    // Each line's shape and, per strip, the segments and rows it reaches
    // (so that a tile passes over the lines that miss it at a glance).
    const int lines = static_cast<int>(list.lines.size());
    shapes.resize(list.lines.size());
    reaches.resize(list.lines.size() * static_cast<std::size_t>(columns));
    constexpr int kLinesPerItem = 64; // a line alone is too little work to hand out
    zorva::forEachOnThreads((lines + kLinesPerItem - 1) / kLinesPerItem, [&](int item, int) {
        const int end = std::min(lines, (item + 1) * kLinesPerItem);
        for (int i = item * kLinesPerItem; i < end; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const PolylineList::Polyline &line = list.lines[k];
            const QPointF *points = list.points.data() + line.first;
            shapes[k] = shapeOf(points, line.count);
            stripReaches(points, line.count, shapes[k], surface.ratio, line.pen, kStripColumns,
                         columns, reaches.data() + k * static_cast<std::size_t>(columns));
        }
    });
    const int tiles = columns * ((surface.height + kTileRows - 1) / kTileRows);
    const auto threads = static_cast<std::size_t>(zorva::keptThreads().threads());
    if (strokes.size() < threads) {
        strokes.resize(threads);
    }
    if (tileMemory.size() < threads) {
        tileMemory.resize(threads);
    }
    zorva::forEachOnThreads(tiles, [&](int t, int thread) {
        StrokeScratch &scratch = strokes[static_cast<std::size_t>(thread)];
        // Each tile is drawn in memory of its own, row after row, and then
        // copied into the picture: drawn in place, its rows lie a power of two
        // apart in memory, which the processor's caches hold only a few of.
        // The tile's pixels come first, then its rows' opaque columns
        // (PixelSurface).
        std::vector<std::uint32_t> &memory = tileMemory[static_cast<std::size_t>(thread)];
        memory.resize(static_cast<std::size_t>(kStripColumns + 1) * kTileRows);
        Tile tile;
        tile.left = (t % columns) * kStripColumns;
        tile.right = std::min(tile.left + kStripColumns, surface.width);
        tile.top = (t / columns) * kTileRows;
        tile.bottom = std::min(tile.top + kTileRows, surface.height);
        std::fill(memory.begin(), memory.end(), 0U); // transparent
        PixelSurface part = surface;
        part.bits = memory.data();
        part.stride = kStripColumns;
        part.left = tile.left;
        part.top = tile.top;
        part.opaque = memory.data() + static_cast<std::size_t>(kStripColumns) * kTileRows;
        const int strip = t % columns;
        for (std::size_t i = list.lines.size(); i-- > 0;) {
            const StripReach &reach
                = reaches[i * static_cast<std::size_t>(columns) + static_cast<std::size_t>(strip)];
            if (reach.to < reach.from || reach.bottom < tile.top || reach.top >= tile.bottom) {
                continue;
            }
            const PolylineList::Polyline &line = list.lines[i];
            strokeBehind(part, tile, list.points.data() + line.first, line.count, shapes[i],
                         line.colour, line.pen, scratch, &reach);
        }
        for (int r = tile.top; r < tile.bottom; ++r) {
            std::copy_n(memory.data() + static_cast<std::size_t>(r - tile.top) * kStripColumns,
                        tile.right - tile.left,
                        surface.bits + static_cast<long long>(r) * surface.stride + tile.left);
        }
    });
}

// Whether every point is finite and within the range the drawing calls clamp
// to, so that the lines may be stroked as they are; any other list is drawn
// through Graphics, which leaves such points out. Looked at in pieces on the
// drawing threads: the list is megabytes long.
bool pointsInRange(const PolylineList &list)
{
    constexpr std::size_t kPiece = 16384; // points
    const std::size_t points = list.points.size();
    std::atomic<bool> all {true};
    zorva::forEachOnThreads(static_cast<int>((points + kPiece - 1) / kPiece), [&](int piece, int) {
        const auto begin = list.points.begin() + static_cast<std::ptrdiff_t>(piece * kPiece);
        const auto end = list.points.begin()
            + static_cast<std::ptrdiff_t>(std::min(points, (piece + 1) * kPiece));
        if (!std::all_of(begin, end, [](const QPointF &p) {
                return std::fabs(p.x()) <= 1.0e6 && std::fabs(p.y()) <= 1.0e6;
            })) {
            all = false;
        }
    });
    return all;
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
            kept.image = QImage(); // the old memory is given back first
            kept.image = makeImage(size);
        }
        if (kept.image.isNull()) {
            // No memory for the picture: the view reports it as a failure of
            // its drawing, and the next paint tries again.
            throw std::bad_alloc();
        }
        kept.image.setDevicePixelRatio(ratio);
        if (pointsInRange(list) && !key.clipped && rasterPens(list)) {
            drawInTiles(kept.image, kept.strokes, kept.tiles, kept.shapes, kept.reaches, list);
        } else {
            kept.image.fill(Qt::transparent);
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
    kept.strokes = {};
    kept.shapes = {};
    kept.reaches = {};
    kept.tiles = {};
    kept.list = {};
    kept.valid = false;
}

void redrawProfileLayerNext()
{
    layer().valid = false;
}

void setProfileImageMaker(QImage (*make)(QSize))
{
    imageMaker = make;
}

} // namespace cyclic
