// The drawing words of the plot routines over a QPainter: texts at their baseline, pens, fills and
// the tracked lines.

#include "shell/graphics.h"

#include "shell/core/segment_clip.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace {

// Coordinates far outside any surface are clipped to keep QPainter's fixed-point
// arithmetic away from overflow.
double safe(double v)
{
    if (!std::isfinite(v)) {
        // Zero stands in for NaN or an infinity, because std::clamp would hand a NaN straight
        // back. The drawing methods test allFinite first, so this is a last guard.
        return 0.0;
    }
    return std::clamp(v, -1.0e6, 1.0e6);
}

// A primitive with a coordinate that is not a number has no place on the
// surface: it is left out rather than drawn to a clamped corner.
bool allFinite(std::initializer_list<double> values)
{
    for (const double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

} // namespace

QString Graphics::fontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

// Takes over the painter's font, render hints, pen and brush, and does not put them back at the
// end. The painter is held by reference and must outlive this object, as the destructor may still
// switch its clipping off.
Graphics::Graphics(QPainter &p, int width, int height)
    : painter_(p)
    , width_(width)
    , height_(height)
{
    font_.setFamily(fontFamily());
    // If the family is not installed, the hint steers Qt's substitute to another sans serif face.
    font_.setStyleHint(QFont::SansSerif);
    font_.setPixelSize(static_cast<int>(textSize_));
    painter_.setFont(font_);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    applyPen();
}

Graphics::~Graphics()
{
    clearCurveClip();
}

void Graphics::setCurveClip(const QRectF &frame)
{
    // A frame that is not finite leaves the clip set before, if there is one, in force.
    if (!allFinite({frame.left(), frame.top(), frame.right(), frame.bottom()})) {
        return;
    }
    // Whole pixels: a clip on a fractional edge would be antialiased on some
    // surfaces and not on others.
    const QRectF r = frame.normalized();
    // Rounding outward never cuts into the frame: edges from 10.3 to 20.2 clip from 10 to 21.
    const double left = std::floor(safe(r.left()));
    const double top = std::floor(safe(r.top()));
    const double right = std::ceil(safe(r.right()));
    const double bottom = std::ceil(safe(r.bottom()));
    // ReplaceClip rather than an intersection, so a second frame may be set without clearing the
    // first.
    painter_.setClipRect(QRectF(left, top, right - left, bottom - top), Qt::ReplaceClip);
    clipped_ = true;
}

void Graphics::clearCurveClip()
{
    // Only clipping that setCurveClip switched on is switched off; a clip the painter got
    // elsewhere stays.
    if (clipped_) {
        painter_.setClipping(false);
        clipped_ = false;
    }
}

void Graphics::record(DrawRecord::Kind kind, const QString &text, double x1, double y1, double x2,
                      double y2)
{
    // Callers pass their coordinates as given, before safe() clamps them, so a record can hold
    // values beyond the painted range. The text size, pen, style and colour are the ones in force
    // at this moment.
    if (records_ != nullptr) {
        records_->push_back(
            {kind, text, x1, y1, x2, y2, textSize_, pen_, font_.bold(), font_.italic(), color_});
    }
}

QPen Graphics::linePen(const QColor &c, double size)
{
    QPen pen(c);
    // Width 0 is Qt's cosmetic pen, one device pixel wide under any transform. A NaN size fails
    // the comparison and ends up here too.
    pen.setWidthF(size >= 1.0 ? size : 0.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void Graphics::applyPen()
{
    painter_.setPen(linePen(color_, pen_));
    // Without a brush, drawRect and drawOval paint outlines only.
    painter_.setBrush(Qt::NoBrush);
}

void Graphics::setForeColor(const QColor &c)
{
    color_ = c;
    applyPen();
}

void Graphics::setPenSize(double size)
{
    pen_ = std::isfinite(size) ? std::clamp(size, 0.0, 1000.0) : 1.0;
    applyPen();
}

void Graphics::setTextSize(double pixels)
{
    textSize_ = std::isfinite(pixels) ? std::clamp(pixels, 1.0, 10000.0) : 12.0;
    // Qt takes whole pixels only, while textSize_ keeps the fraction for textSize() and the
    // records: 12.5 selects a 13 pixel font but still reports 12.5.
    font_.setPixelSize(std::max(1, static_cast<int>(std::lround(textSize_))));
    painter_.setFont(font_);
}

void Graphics::setBold(bool on)
{
    font_.setBold(on);
    painter_.setFont(font_);
}

void Graphics::setItalic(bool on)
{
    font_.setItalic(on);
    painter_.setFont(font_);
}

void Graphics::drawString(const QString &text, double x, double y)
{
    QString lines = text;
    // CR LF pairs go first; otherwise the next replacement would turn each into two line breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const double step = textHeight();
    double baseline = y;
    for (const QString &line : lines.split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && allFinite({x, baseline})) {
            record(DrawRecord::Text, line, x, baseline, x + stringWidth(line), baseline);
            painter_.drawText(QPointF(safe(x), safe(baseline)), line);
        }
        // Empty lines draw and record nothing but still take their height: with a step of 14, the
        // "b" of "a\n\nb" stands 28 below y.
        baseline += step;
    }
}

double Graphics::stringWidth(const QString &text) const
{
    // Measures the text as a single line; drawString splits at line breaks first and asks for each
    // line's width separately.
    return QFontMetricsF(font_).horizontalAdvance(text);
}

QString Graphics::elidedText(const QString &text, double width) const
{
    return QFontMetricsF(font_).elidedText(text, Qt::ElideRight, std::max(width, 0.0));
}

double Graphics::textHeight() const
{
    return QFontMetricsF(font_).height();
}

double Graphics::textAscent() const
{
    return QFontMetricsF(font_).ascent();
}

QRectF Graphics::inkBounds(const QString &text) const
{
    return QFontMetricsF(font_).tightBoundingRect(text);
}

void Graphics::drawLine(double x1, double y1, double x2, double y2)
{
    if (!allFinite({x1, y1, x2, y2})) {
        return;
    }
    record(DrawRecord::Line, QString(), x1, y1, x2, y2);
    if (tracking_) {
        markLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    painter_.drawLine(QPointF(safe(x1), safe(y1)), QPointF(safe(x2), safe(y2)));
}

void Graphics::drawPolyline(const QPointF *points, int count)
{
    if (count < 2) {
        return;
    }
    bool plain = true; // every point finite and inside the clamping range
    for (int i = 0; i < count; ++i) {
        const QPointF &p = points[i];
        // Written as a negated "inside" test because every comparison with NaN is false, so a NaN
        // point also clears plain.
        if (!(std::fabs(p.x()) <= 1.0e6 && std::fabs(p.y()) <= 1.0e6)) {
            plain = false;
        }
        if (i > 0 && records_ != nullptr && allFinite({p.x(), p.y()})
            && allFinite({points[i - 1].x(), points[i - 1].y()})) {
            record(DrawRecord::Line, QString(), points[i - 1].x(), points[i - 1].y(), p.x(), p.y());
        }
        if (i > 0 && tracking_ && allFinite({p.x(), p.y()})
            && allFinite({points[i - 1].x(), points[i - 1].y()})) {
            markLine(points[i - 1], p);
        }
    }
    // The usual case hands the caller's array to the painter without a copy.
    if (plain) {
        painter_.drawPolyline(points, count);
        return;
    }
    // Runs of finite points, clamped, each drawn as one polyline.
    std::vector<QPointF> run;
    run.reserve(static_cast<std::size_t>(count));
    // Ends the current run: with point 2 of 0 to 4 not finite, 0-1 and 3-4 become two polylines. A
    // run of one point has no line and is dropped.
    const auto drawRun = [&] {
        if (run.size() >= 2) {
            painter_.drawPolyline(run.data(), static_cast<int>(run.size()));
        }
        run.clear();
    };
    for (int i = 0; i < count; ++i) {
        const QPointF &p = points[i];
        if (!allFinite({p.x(), p.y()})) {
            drawRun();
            continue;
        }
        run.emplace_back(safe(p.x()), safe(p.y()));
    }
    drawRun();
}

void Graphics::trackLines(const QRectF &area)
{
    // The test is on the cell size, not the area's size, because markLine and linesCross divide by
    // it: a width so tiny that its 64th part underflows to zero is refused like an empty or
    // negative one.
    tracking_ = allFinite({area.x(), area.y(), area.width(), area.height()})
        && area.width() / kCells > 0.0 && area.height() / kCells > 0.0;
    tracked_ = tracking_ ? area : QRectF();
    // Marks belong to one area, so a new one starts clean. stopTracking leaves them, and
    // linesCross can still be asked afterwards.
    cells_.reset();
}

// Reached from drawLine and drawPolyline only; outlines of rectangles and ovals leave no marks.
void Graphics::markLine(QPointF a, QPointF b)
{
    if (!allFinite({a.x(), a.y(), b.x(), b.y()})) {
        return;
    }
    // The part of the line inside the area (cut by its four edges), then
    // steps of at most half a cell along it. The line is m + s·h for s in
    // [-1, 1], m its middle and h half of it: halves of finite points never
    // overflow, where b - a can (a line from -1e308 to 1e308).
    const QPointF m = a * 0.5 + b * 0.5;
    const QPointF h = b * 0.5 - a * 0.5;
    double s0 = -1.0;
    double s1 = 1.0;
    if (!zorva::clipHalves(m.x(), m.y(), h.x(), h.y(), tracked_.left(), tracked_.top(),
                           tracked_.right(), tracked_.bottom(), s0, s1)) {
        return;
    }
    // The ends of the part inside, within the area but for rounding.
    const QPointF p0 = m + s0 * h;
    const QPointF p1 = m + s1 * h;
    const double cw = tracked_.width() / kCells;
    const double ch = tracked_.height() / kCells;
    const double cellsAlong
        = std::max(std::fabs(p1.x() - p0.x()) / cw, std::fabs(p1.y() - p0.y()) / ch);
    const int steps
        = cellsAlong > 0.0 ? static_cast<int>(std::min(2.0 * cellsAlong, 4.0 * kCells)) + 1 : 1;
    // Rounding can put a point just outside the area, and one on the right or bottom edge computes
    // as 64; both are pulled into cells 0 to 63. The limit applies before the cast, which would be
    // undefined for a value too large for int.
    const auto cellOf
        = [](double at) { return at >= 1.0 ? static_cast<int>(std::min(at, kCells - 1.0)) : 0; };
    for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        const QPointF p = p0 + (p1 - p0) * t;
        const int col = cellOf((p.x() - tracked_.left()) / cw);
        const int row = cellOf((p.y() - tracked_.top()) / ch);
        // Cells are stored row by row, so row 2, column 5 is bit 133; linesCross reads with the
        // same formula.
        cells_.set(static_cast<std::size_t>(row * kCells + col));
    }
}

bool Graphics::linesCross(const QRectF &box) const
{
    if (!(tracked_.width() / kCells > 0.0 && tracked_.height() / kCells > 0.0)
        || !allFinite({box.x(), box.y(), box.width(), box.height()})) {
        return false;
    }
    const double cw = tracked_.width() / kCells;
    const double ch = tracked_.height() / kCells;
    // Unlike cellOf in markLine, this keeps "outside" apart: -1 before the area, 64 past it. After
    // the limits below, a box wholly to the left gives columns 0 to -1 and one wholly to the right
    // 64 to 63, so the loops do not run.
    const auto cell = [](double at) {
        return at >= 0.0 ? static_cast<int>(std::min(std::floor(at), double(kCells))) : -1;
    };
    const int c0 = std::max(cell((box.left() - tracked_.left()) / cw), 0);
    const int c1 = std::min(cell((box.right() - tracked_.left()) / cw), kCells - 1);
    const int r0 = std::max(cell((box.top() - tracked_.top()) / ch), 0);
    const int r1 = std::min(cell((box.bottom() - tracked_.top()) / ch), kCells - 1);
    // With 10 x 5 cells from the origin, a box at (95, 12) sized 20 x 10 tests columns 9 to 11 and
    // rows 2 to 4.
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (cells_.test(static_cast<std::size_t>(r * kCells + c))) {
                return true;
            }
        }
    }
    return false;
}

void Graphics::drawRect(double x, double y, double w, double h)
{
    if (!allFinite({x, y, w, h})) {
        return;
    }
    record(DrawRecord::Rect, QString(), x, y, w, h);
    painter_.drawRect(QRectF(safe(x), safe(y), safe(w), safe(h)));
}

void Graphics::fillRect(double x, double y, double w, double h)
{
    if (!allFinite({x, y, w, h})) {
        return;
    }
    record(DrawRecord::FilledRect, QString(), x, y, w, h);
    // Paints with color_ directly, so the pen and the empty brush of applyPen play no part.
    painter_.fillRect(QRectF(safe(x), safe(y), safe(w), safe(h)), color_);
}

void Graphics::drawOval(double x, double y, double w, double h)
{
    if (!allFinite({x, y, w, h})) {
        return;
    }
    record(DrawRecord::Oval, QString(), x, y, w, h);
    painter_.drawEllipse(QRectF(safe(x), safe(y), safe(w), safe(h)));
}

void Graphics::fillOval(double x, double y, double w, double h)
{
    if (!allFinite({x, y, w, h})) {
        return;
    }
    record(DrawRecord::FilledOval, QString(), x, y, w, h);
    // The save and restore bring back the pen and empty brush of applyPen, which later outlines
    // rely on. NoPen keeps the oval from growing by half a pen width.
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(color_);
    painter_.drawEllipse(QRectF(safe(x), safe(y), safe(w), safe(h)));
    painter_.restore();
}

void Graphics::drawPicture(const QImage &picture, double x, double y, double w, double h)
{
    // The negated comparisons also turn away a NaN size; an infinite one is caught by allFinite.
    if (picture.isNull() || !(w > 0) || !(h > 0) || !allFinite({x, y, w, h})) {
        return;
    }
    record(DrawRecord::Picture, QString(), x, y, w, h);
    painter_.save();
    // Smooth scaling applies to this picture alone, since restore drops the hint again.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_.drawImage(QRectF(safe(x), safe(y), safe(w), safe(h)), picture);
    painter_.restore();
}
