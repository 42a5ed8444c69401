// The y axes of the plot frame and what stands around them:
//   Module1.axes2  p-scale and Log C axes, the colour legend with the fraction
//                  axis at the right of the titration distributions, the species
//                  legend of the Log C plots, the plot title and the Solve marker;
//   Module1.axes3  volts, current and concentration axes with their species
//                  legends, and the fraction axes of the distribution plots;
//   Module1.axes4  the buffer-capacity axis beside the right edge of the frame.
//
// Positions follow the placement conventions of the frame: TW and TH are the
// measured width and line height of the current font; a label right-aligned
// against the frame keeps one blank of gap; a label centred on a tick at y has
// its baseline at y + TH / 4.

#include "plot/core/frame.h"
#include "plot/core/ticks.h"
#include "shell/field_values.h"
#include "shell/core/plot_types.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"

#include <QColor>
#include <QRectF>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using zorva::AxisKind;
using zorva::LegendKind;

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool startsWith(const QString &text, QChar c)
{
    return !text.isEmpty() && text.at(0).toLower() == c.toLower();
}

// Zero written at the precision of value, a scale's other end: as many
// decimals as a plain decimal value has ("0.00" for "1.58", "0.0000" for
// "0.0158"), "0" for a whole number or one written with an exponent.
QString zeroLike(const QString &value)
{
    const qsizetype point = value.indexOf(QLatin1Char('.'));
    const bool plain = !value.contains(QLatin1Char('e'), Qt::CaseInsensitive);
    if (point < 0 || !plain) {
        return QStringLiteral("0");
    }
    return QStringLiteral("0.") + QString(value.size() - point - 1, QLatin1Char('0'));
}

// Species names are kept for indices 0..9 of a series.
constexpr Integer kLastSpecies = decltype(SharedState::speciesname)::ubound(0);

Integer lastSpeciesIndex(Integer count)
{
    return std::min(count, kLastSpecies);
}

// What every step of the axes draws with: the shared state, the surface and
// the tick length in pixels.
struct Pen
{
    SharedState &m;
    Graphics &g;
    double tl;

    double TH() const { return g.textHeight(); }
    double TW(const QString &s) const { return g.stringWidth(s); }
    // The right end of a legend set against the right edge of the surface with
    // one blank after it: that blank, or 3 pixels where a small text's blank is
    // narrower, stays free at the edge.
    double rightEdge() const
    {
        return static_cast<double>(m.canvaswidth) - std::max(0.0, 3.0 - TW(QStringLiteral(" ")));
    }
    // A legend row whose baseline is y does not stand whole beside the frame:
    // its descenders and subscripts (a quarter line below the baseline each)
    // would reach the x axis labels under the frame's right end, or be cut at
    // the bottom of the surface. Such rows are left out rather than half drawn
    // or drawn over the labels.
    bool pastFrameBottom(double y) const { return y + TH() * 0.5 > m.yh(1); }
    // Sets a legend row " " + name beside the frame's right edge. A name too
    // wide for the margin is set in smaller type (not below 6 pixels) and,
    // only if it still does not fit, gives up its leading blank, so that its
    // charge is never cut off at the edge of the surface; the text size is
    // restored afterwards.
    void legendRow(const QString &name, double y) const
    {
        const QString row = QStringLiteral(" ") + name;
        const double size = g.textSize();
        const double room = rightEdge() - m.xw(1);
        double x = m.xw(1);
        for (double s = size - 1.0; s >= 6.0 && TW(row) > room; s -= 1.0) {
            g.setTextSize(s);
        }
        if (TW(row) > room) {
            x = std::max(m.xw(1) - TW(QStringLiteral(" ")), rightEdge() - TW(row));
        }
        m.subscript(g, row, static_cast<Single>(x), static_cast<Single>(y));
        g.setTextSize(size);
    }
    // Titles set in the left margin beside the tick labels: a tick label
    // that would run into one is left out (its tick stays), so the margin
    // never shows two texts on top of each other.
    mutable std::array<QRectF, 2> titles {};
    mutable std::size_t titleCount = 0;
    void marginTitle(const QString &text, double x, double baseline) const
    {
        if (titleCount < titles.size()) {
            titles[titleCount++]
                = QRectF(x, baseline - g.textAscent(), TW(text), TH()).adjusted(0, 1, 0, -1);
        }
    }
    // The box of a label right-aligned one blank left of the frame, centred
    // on y, in the current text size.
    QRectF leftLabelBox(const QString &label, double y) const
    {
        const double x = m.xw(0) - TW(label + QStringLiteral(" "));
        const double baseline = y + TH() * 0.25;
        return QRectF(x, baseline - g.textAscent(), TW(label), TH()).adjusted(0, 1, 0, -1);
    }
    // The text size at which a margin caption set at (x, baseline), and a
    // blank after it, clears every label box: the current size, or smaller,
    // down to 6 pixels, where its letters would run into a tick label. The
    // current size is kept.
    double clearCaptionSize(const QString &text, double x, double baseline,
                            const std::vector<QRectF> &labels) const
    {
        const double size = g.textSize();
        double fit = size;
        for (; fit > 6.0; fit -= 1.0) {
            g.setTextSize(fit);
            // With a blank after it, so it does not read as one with a label.
            const QRectF box
                = QRectF(x, baseline - g.textAscent(), TW(text + QStringLiteral(" ")), TH())
                      .adjusted(0, 1, 0, -1);
            if (std::none_of(labels.begin(), labels.end(),
                             [&box](const QRectF &l) { return l.intersects(box); })) {
                break;
            }
        }
        g.setTextSize(size);
        return std::max(fit, 6.0);
    }
    // A label right-aligned one blank left of the frame, centred on y.
    void leftLabel(const QString &label, double y) const
    {
        const double x = m.xw(0) - TW(label + QStringLiteral(" "));
        const double baseline = y + TH() * 0.25;
        const QRectF box = leftLabelBox(label, y);
        for (std::size_t i = 0; i < titleCount; ++i) {
            if (titles[i].intersects(box)) {
                return;
            }
        }
        g.drawString(label, x, baseline);
    }
};

// ---- Steps of axes2 ------------------------------------------------------------

// The boxes of the p-scale labels as drawPScale sets them.
std::vector<QRectF> pScaleLabelBoxes(const Pen &pen, Single ymax)
{
    SharedState &m = pen.m;
    const zorva::YScaleTicks t = zorva::pScaleTicks(ymax);
    std::vector<QRectF> boxes;
    for (std::int64_t i = 0; i < t.count; ++i) {
        boxes.push_back(pen.leftLabelBox(Str(zorva::pScaleLabel(t, i)), m.yh(t.v(i))));
    }
    return boxes;
}

// The titrant caption (near-black) above the middle of the p scale and the
// analyte caption below it, blue when both curves show. Each keeps its place
// and the two share one text size, the pen's own or smaller where one of
// them would cover a tick label: every tick keeps its label.
void drawTitrantAndAnalyteCaptions(const Pen &pen, const QString &ytitle, const QString &title3,
                                   Single ymax)
{
    SharedState &m = pen.m;
    const std::vector<QRectF> labels = pScaleLabelBoxes(pen, ymax);
    const QString titrant = QStringLiteral(" ") + ytitle;
    const QString analyte = QStringLiteral(" ") + title3;
    const double titrantY = m.yh(0.5f) - pen.TH() * 0.75;
    const double analyteY = m.yh(0.5f) + pen.TH() * 1.25;
    double size = pen.g.textSize();
    if (m.ititrant == 1) {
        size = std::min(size, pen.clearCaptionSize(titrant, m.x0, titrantY, labels));
    }
    if (m.ianalyte == 1) {
        size = std::min(size, pen.clearCaptionSize(analyte, m.x0, analyteY, labels));
    }
    const double preferred = pen.g.textSize();
    pen.g.setTextSize(size);
    if (m.ititrant == 1) {
        pen.g.drawString(titrant, m.x0, titrantY);
        pen.marginTitle(titrant, m.x0, titrantY);
    }
    if (m.ititrant + m.ianalyte == 2) {
        pen.g.setForeColor(QColor(0, 0, 255));
    }
    if (m.ianalyte == 1) {
        pen.g.drawString(analyte, m.x0, analyteY);
        pen.marginTitle(analyte, m.x0, analyteY);
    }
    pen.g.setTextSize(preferred);
    pen.g.setForeColor(kNearBlack);
}

// The p-scale title below the middle of the left margin; pH becomes -log[H+]
// (two pixels smaller) when any series has activity corrections. A title
// that would cover a tick label is set smaller, so every tick keeps its label.
void drawPScaleTitle(const Pen &pen, QString ytitle, Single ymax)
{
    SharedState &m = pen.m;
    const std::vector<QRectF> labels = pScaleLabelBoxes(pen, ymax);
    const QString minusLog = m.symbol_minus + QStringLiteral("log[H+]");
    for (Integer j = 1; j <= m.no; ++j) {
        if (m.iDavies(j) == 1 && sameText(ytitle, QStringLiteral("pH"))) {
            ytitle = minusLog;
        }
    }
    const auto y = static_cast<Single>(m.yh(0.5f) + pen.TH() * 1.25);
    const QString text = sameText(ytitle, minusLog) ? ytitle : QStringLiteral(" ") + ytitle;
    if (sameText(ytitle, minusLog)) {
        pen.g.setTextSize(static_cast<double>(m.textfontsize - 2));
    }
    pen.g.setTextSize(pen.clearCaptionSize(text, m.x0, y, labels));
    m.subscript(pen.g, text, m.x0, y);
    pen.marginTitle(text, m.x0, y);
    pen.g.setTextSize(static_cast<double>(m.textfontsize));
}

// p-scale ticks and labels: ymax at the top down to 0 at the bottom; ticks on
// the right edge too when the frame is closed (ibord 3).
void drawPScale(const Pen &pen, Single ymax)
{
    SharedState &m = pen.m;
    const zorva::YScaleTicks t = zorva::pScaleTicks(ymax);
    for (std::int64_t i = 0; i < t.count; ++i) {
        const double y = m.yh(t.v(i));
        pen.g.drawLine(m.xw(0), y, m.xw(0) + pen.tl, y);
        if (m.ibord == 3) {
            pen.g.drawLine(m.xw(1), y, m.xw(1) - pen.tl, y);
        }
        pen.leftLabel(Str(zorva::pScaleLabel(t, i)), y);
    }
}

// Fraction axis on the right edge, 1.0 at the top to 0.0 at the bottom,
// labelled outside the frame.
void drawRightFractionAxis(const Pen &pen)
{
    SharedState &m = pen.m;
    for (int k = 0; k <= 10; ++k) {
        const double y = m.yh(static_cast<Single>(k) / 10.0f);
        pen.g.drawLine(m.xw(1), y, m.xw(1) - pen.tl, y);
        pen.g.drawString(QStringLiteral(" ") + Format(1.0 - k / 10.0, QStringLiteral("0.0")),
                         m.xw(1), y + pen.TH() * 0.25);
    }
}

// Colour rows of the species fractions of the shown series at the right edge
// of the surface, two lines apart and centred on the middle of the frame,
// then the fraction axis on the right (titration distributions).
void drawColourRowsWithFractionAxis(const Pen &pen, const QString &title3)
{
    SharedState &m = pen.m;
    const Integer n = m.nK(m.no);
    const auto rowY = [&](double j, double shift) {
        return m.yh(0.5f) + pen.TH() * ((2.0 * j + shift) - static_cast<double>(n));
    };
    for (Integer j = 0; j <= n; ++j) {
        pen.g.setForeColor(paletteColour(m, j));
        const QString row = title3 + Str(j);
        m.subscript(pen.g, row,
                    static_cast<Single>(pen.rightEdge() - pen.TW(row + QStringLiteral(" "))),
                    static_cast<Single>(rowY(static_cast<double>(j), 0.25)));
    }
    pen.g.setForeColor(kNearBlack);
    if (m.F0prime(m.no) > 1) {
        // The metal bound by a buffer or another ligand: the symbol with a B a
        // quarter line lower right after it.
        const double j = static_cast<double>(n + 1);
        const double w = pen.rightEdge();
        m.subscript(pen.g, title3, static_cast<Single>(w - pen.TW(title3 + QStringLiteral("B  "))),
                    static_cast<Single>(rowY(j, 0.25)));
        m.subscript(pen.g, QStringLiteral("B"),
                    static_cast<Single>(w - pen.TW(QStringLiteral("B  "))),
                    static_cast<Single>(rowY(j, 0.5)));
    }
    drawRightFractionAxis(pen);
}

// Log C axis: its title at the middle of the left margin, 0 at the top down
// to -ymax at the bottom, ticks on both edges.
void drawLogCAxis(const Pen &pen, const QString &ytitle, Single ymax)
{
    SharedState &m = pen.m;
    pen.g.drawString(QStringLiteral(" ") + ytitle, m.x0, m.yh(0.5f) + pen.TH() * 0.25);
    const zorva::YScaleTicks t = zorva::logCTicks(ymax);
    for (std::int64_t i = 0; i < t.count; ++i) {
        const double y = m.yh(t.v(i));
        pen.g.drawLine(m.xw(0), y, m.xw(0) + pen.tl, y);
        pen.g.drawLine(m.xw(1), y, m.xw(1) - pen.tl, y);
        pen.leftLabel(Str(-t.j(i)), y);
    }
}

// Species legend of the Log C plots right of the frame, one and a half lines
// per row: the master ion first when the legend asks for it, then the species
// of each series and its constant species, an empty row between series.
void drawLogCSpeciesLegend(const Pen &pen, LegendKind legend)
{
    SharedState &m = pen.m;
    const auto setRow = [&](const QString &species, Integer row) {
        const double y = m.yh(0) + pen.TH() * (static_cast<double>(row) * 1.5 + 1.0);
        if (!pen.pastFrameBottom(y)) {
            pen.legendRow(species, y);
        }
    };
    Integer row = 0;
    if (legend == LegendKind::MasterIonAndSpecies) {
        pen.g.setForeColor(kNearBlack);
        setRow(m.masterion(m.no), 0);
        row = 1;
    }
    for (Integer k = 1; k <= m.no; ++k) {
        for (Integer l = 0; l <= lastSpeciesIndex(m.nK(k)); ++l) {
            pen.g.setForeColor(paletteColour(m, l));
            setRow(m.speciesname(l, k), row + l);
        }
        row += m.nK(k) + 1;
        if (m.constantspeciesvalue(k) > 0) {
            pen.g.setForeColor(paletteColour(m, m.nK(k) + 1));
            setRow(m.constantspeciesname(k), row);
            row += 1;
        }
        row += 1; // an empty row between series
    }
}

// The plot title of the family, right-aligned with the frame at the top of
// the surface; none for codes without a family title.
void drawPlotTitle(const Pen &pen, int family)
{
    SharedState &m = pen.m;
    pen.g.setForeColor(kNearBlack);
    if (family >= 0) {
        const QString &title = m.mytitle(family);
        m.subscript(pen.g, title, static_cast<Single>(m.xw(1) - pen.TW(title)),
                    static_cast<Single>(pen.TH()));
    }
}

// The Solve marker: a vertical line at the solved position labelled above
// the frame (icursor 1), or the message of a Solve that found nothing above
// the frame's left edge (icursor 2).
void drawSolveMarker(const Pen &pen)
{
    SharedState &m = pen.m;
    if (m.icursor == 1) {
        // The line is drawn only where it means something: a plot range that is
        // not empty and a value that maps to a finite place.
        const double value = fieldValue(m.cursor_pos);
        const Single range = m.maxx - m.minx;
        if (std::isfinite(range) && range > 0.0f) {
            const double place = (value - static_cast<double>(m.minx)) / static_cast<double>(range);
            if (std::isfinite(place)) {
                // Far outside the frame the line is off the surface anyway; the
                // bound keeps the conversion to a Single in range.
                const Single u = static_cast<Single>(std::clamp(place, -1.0e6, 1.0e6));
                pen.g.drawLine(m.xw(u), m.yh(0), m.xw(u), m.yh(1));
                const QString label = Format(value, QStringLiteral("-0.000"));
                pen.g.drawString(label, m.xw(u) - pen.TW(label) * 0.5, m.yh(0) - pen.TH() / 5.0);
            }
        }
    } else if (m.icursor == 2) {
        pen.g.drawString(m.cursor_pos, m.xw(0), m.yh(0) - pen.TH() / 5.0);
    }
}

// ---- Steps of axes3 ------------------------------------------------------------

bool hasVoltsAxis(AxisKind axes)
{
    return axes == AxisKind::RedoxTitration || axes == AxisKind::RedoxTitrationDistribution
        || axes == AxisKind::Frost || axes == AxisKind::Cyclic || axes == AxisKind::Pourbaix;
}

// Frost diagrams and Pourbaix plots span half-volt units and have no fraction axis.
bool hasHalfVoltAxis(AxisKind axes)
{
    return axes == AxisKind::Frost || axes == AxisKind::Pourbaix;
}

// A caption of the volts axis in the left margin.
struct Caption
{
    QString text;
    double size, baseline;
};

struct VoltsCaptions
{
    zorva::VoltsAxisKind kind = zorva::VoltsAxisKind::Fixed15;
    std::vector<Caption> captions;
};

// The tick kind of the volts axis and its captions as placed before they
// make room for the labels: the y title near the middle of the frame and,
// for a voltammogram current, the direction of the current above it.
VoltsCaptions voltsCaptions(const Pen &pen, AxisKind axes, const QString &ytitle)
{
    SharedState &m = pen.m;
    VoltsCaptions v;
    const auto caption = [&](Single at) {
        v.captions.push_back({QStringLiteral(" ") + ytitle, static_cast<double>(m.textfontsize),
                              m.yh(at) + pen.TH() * 0.25});
    };
    if (hasHalfVoltAxis(axes)) {
        v.kind = zorva::VoltsAxisKind::HalfUnit;
        caption(0.45f);
    } else if (axes == AxisKind::Cyclic && startsWith(ytitle, QLatin1Char('i'))) {
        v.kind = zorva::VoltsAxisKind::Current;
        pen.g.setTextSize(static_cast<double>(m.textfontsize) - 3.0 * m.pf);
        v.captions.push_back(
            {m.IUPAC != 0 ? QStringLiteral(" oxidation") : QStringLiteral(" reduction"),
             pen.g.textSize(), m.yh(0.43f) + pen.TH() * 0.25});
        pen.g.setTextSize(static_cast<double>(m.textfontsize));
        caption(0.47f);
    } else if (axes == AxisKind::Cyclic) {
        v.kind = zorva::VoltsAxisKind::Fixed10;
        caption(0.45f);
    } else {
        caption(0.45f);
    }
    // A caption wider than the left margin would run under the frame line:
    // it gives up its leading blank and, only if it still does not end two
    // pixels (at screen scale) before the frame, is set in smaller type (not
    // below 6 pixels).
    const double room = m.xw(0) - static_cast<double>(m.x0) - 2.0 * static_cast<double>(m.pf);
    for (Caption &c : v.captions) {
        pen.g.setTextSize(c.size);
        const auto fits = [&] { return pen.TW(c.text) <= room; };
        if (!fits() && c.text.startsWith(QLatin1Char(' '))) {
            c.text.remove(0, 1);
        }
        for (double size = c.size - 1.0; size >= 6.0 && !fits(); size -= 1.0) {
            pen.g.setTextSize(size);
            c.size = size;
        }
    }
    pen.g.setTextSize(static_cast<double>(m.textfontsize));
    return v;
}

// The box a text's letters and digits fill: cap height above the baseline, a
// comma's tail below it (in pixels of the text size).
QRectF inkBox(double x, double baseline, double width, double size)
{
    return QRectF(x, baseline - 0.76 * size, width, 0.96 * size);
}

// The ink box of tick label i of the volts axis.
QRectF labelBox(const Pen &pen, const zorva::VoltsTicks &t, std::int64_t i)
{
    SharedState &m = pen.m;
    const QString label = Str(t.label(i));
    const double y = m.yh(t.v(i)) + pen.TH() * 0.25;
    return inkBox(m.xw(0) - pen.TW(label + QStringLiteral(" ")), y, pen.TW(label),
                  pen.g.textSize());
}

// The ink box of a caption set at baseline in its size, with one blank of
// room after it and clear pixels above and below, so that it does not read
// as one with a label.
QRectF captionBox(const Pen &pen, const Caption &c, double baseline, double clear)
{
    pen.g.setTextSize(c.size);
    const QRectF box = inkBox(pen.m.x0, baseline, pen.TW(c.text + QStringLiteral(" ")), c.size)
                           .adjusted(0.0, -clear, 0.0, clear);
    pen.g.setTextSize(static_cast<double>(pen.m.textfontsize));
    return box;
}

// The ink boxes of the captions moved down by shift pixels, two pixels (at
// screen scale) clear above and below.
std::vector<QRectF> captionBoxes(const Pen &pen, const std::vector<Caption> &captions, double shift)
{
    std::vector<QRectF> boxes;
    for (const Caption &c : captions) {
        boxes.push_back(
            captionBox(pen, c, c.baseline + shift, 2.0 * static_cast<double>(pen.m.pf)));
    }
    return boxes;
}

std::vector<QRectF> labelBoxes(const Pen &pen, const zorva::VoltsTicks &t)
{
    std::vector<QRectF> boxes;
    for (std::int64_t i = 0; i < t.count; ++i) {
        boxes.push_back(labelBox(pen, t, i));
    }
    return boxes;
}

bool meetsAny(const QRectF &box, const std::vector<QRectF> &others)
{
    return std::any_of(others.begin(), others.end(),
                       [&box](const QRectF &o) { return o.intersects(box); });
}

// The shift of the caption block: none while the captions clear every label
// where they are, else the nearest that puts the whole block in a gap
// between labels, within a quarter of the frame height; no value when no
// gap holds the block.
std::optional<double> captionShift(const Pen &pen, const std::vector<QRectF> &labels,
                                   const std::vector<Caption> &captions)
{
    SharedState &m = pen.m;
    const auto clear = [&](double shift) {
        const std::vector<QRectF> boxes = captionBoxes(pen, captions, shift);
        return std::none_of(boxes.begin(), boxes.end(),
                            [&labels](const QRectF &b) { return meetsAny(b, labels); });
    };
    if (clear(0.0)) {
        return 0.0;
    }
    // Try the shifts that put the caption block just above or just below each
    // label, nearest first.
    std::vector<double> tries;
    const std::vector<QRectF> boxes = captionBoxes(pen, captions, 0.0);
    double top = boxes.front().top();
    double bottom = boxes.front().bottom();
    for (const QRectF &b : boxes) {
        top = std::min(top, b.top());
        bottom = std::max(bottom, b.bottom());
    }
    for (const QRectF &label : labels) {
        tries.push_back(label.top() - 0.5 - bottom);
        tries.push_back(label.bottom() + 0.5 - top);
    }
    std::sort(tries.begin(), tries.end(),
              [](double u, double v) { return std::fabs(u) < std::fabs(v); });
    const double limit = m.yh(1) - m.yh(0);
    for (const double trial : tries) {
        if (std::fabs(trial) <= limit * 0.25 && clear(trial)) {
            return trial;
        }
    }
    return std::nullopt;
}

// Where the labels stand too close for the block (a dense current scale),
// each caption goes on its own into the gap between two labels nearest its
// place, the title first and the direction of the current above it, set in
// smaller type (not below 6 pixels) where the gap is narrow; one pixel (at
// screen scale) keeps it clear of the labels. A caption that no gap holds
// stays at its place in the smallest type: the labels are drawn all the same.
void placeCaptionsApart(const Pen &pen, const std::vector<QRectF> &labels,
                        std::vector<Caption> &captions)
{
    SharedState &m = pen.m;
    const double clear = static_cast<double>(m.pf);
    const double limit = (m.yh(1) - m.yh(0)) * 0.25;
    std::vector<QRectF> taken = labels;
    double ceiling = std::numeric_limits<double>::infinity(); // a caption ends above it
    for (auto c = captions.rbegin(); c != captions.rend(); ++c) {
        const double preferred = c->baseline;
        const double size = c->size;
        bool placed = false;
        for (double trySize = size; trySize >= 6.0 && !placed; trySize -= 1.0) {
            c->size = trySize;
            const QRectF at = captionBox(pen, *c, preferred, clear);
            std::vector<double> baselines {preferred};
            for (const QRectF &label : labels) {
                baselines.push_back(preferred + (label.top() - 0.5 - at.bottom()));
                baselines.push_back(preferred + (label.bottom() + 0.5 - at.top()));
            }
            std::sort(baselines.begin(), baselines.end(), [preferred](double u, double v) {
                return std::fabs(u - preferred) < std::fabs(v - preferred);
            });
            for (const double baseline : baselines) {
                const QRectF box = captionBox(pen, *c, baseline, clear);
                if (std::fabs(baseline - preferred) <= limit && box.bottom() <= ceiling
                    && !meetsAny(box, taken)) {
                    c->baseline = baseline;
                    placed = true;
                    break;
                }
            }
        }
        if (!placed) {
            c->size = std::min(size, 6.0);
            c->baseline = preferred;
        }
        const QRectF box = captionBox(pen, *c, c->baseline, clear);
        taken.push_back(box);
        ceiling = box.top();
    }
}

// The volts (current, concentration) axis: captions in the left margin where
// the tick labels are too, ticks on the left edge (and on the right one but
// for the redox titration distribution), a label left of the frame on every
// tick. The captions make room for the labels, never the other way round.
void drawVoltsAxis(const Pen &pen, AxisKind axes, const QString &ytitle, Single ymin, Single ymax)
{
    SharedState &m = pen.m;
    VoltsCaptions v = voltsCaptions(pen, axes, ytitle);
    const zorva::VoltsTicks t = zorva::voltsTicks(ymin, ymax, v.kind);
    const std::vector<QRectF> labels = labelBoxes(pen, t);
    if (const std::optional<double> shift = captionShift(pen, labels, v.captions)) {
        for (Caption &c : v.captions) {
            c.baseline += *shift;
        }
    } else {
        placeCaptionsApart(pen, labels, v.captions);
    }
    for (const Caption &c : v.captions) {
        pen.g.setTextSize(c.size);
        pen.g.drawString(c.text, m.x0, c.baseline);
    }
    pen.g.setTextSize(static_cast<double>(m.textfontsize));

    for (std::int64_t i = 0; i < t.count; ++i) {
        const double y = m.yh(t.v(i));
        pen.g.drawLine(m.xw(0), y, m.xw(0) + pen.tl, y);
        if (axes != AxisKind::RedoxTitrationDistribution) {
            pen.g.drawLine(m.xw(1), y, m.xw(1) - pen.tl, y);
        }
        pen.leftLabel(Str(t.label(i)), y);
    }
}

// The palette index of name l of series j in the species legend of the volts
// plots: the colour its curve, point or domain is drawn in, the same for
// every series of an overlay. The Pourbaix domains and the Frost points take
// the colour of their place in the set (0..7); the redox titration
// distribution lists the reductant species at 0..3, coloured 0..nK, and the
// oxidant species lowest first from 4 on, coloured nK + 1 on.
Integer legendColourIndex(const SharedState &m, AxisKind axes, Integer j, Integer l)
{
    constexpr Integer firstOxidant = 4;
    if (axes == AxisKind::RedoxTitrationDistribution && l >= firstOxidant) {
        const Integer reductants = std::clamp<Integer>(m.nK(j), 0, firstOxidant - 1) + 1;
        return reductants + (l - firstOxidant);
    }
    return l;
}

// Right of the volts plots: title3 of a single series, two pixels smaller,
// and the species legend at the right edge of the surface (empty names close
// up, rows past 19 are left out). A name keeps the colour of what it names
// wherever its row moves up.
void drawVoltsSpeciesLegend(const Pen &pen, AxisKind axes, const QString &title3)
{
    SharedState &m = pen.m;
    const double w = pen.rightEdge();
    if (m.no == 1) {
        pen.g.setTextSize(static_cast<double>(m.textfontsize - 2));
        m.subscript(pen.g, title3, static_cast<Single>(w - pen.TW(title3 + QStringLiteral(" "))),
                    static_cast<Single>(m.yh(0.5f) + pen.TH() * 0.25));
        pen.g.setTextSize(static_cast<double>(m.textfontsize));
    }

    // Rows per series: the Pourbaix species of the first series, the seven
    // species of a reduction set for a Frost diagram, 10 otherwise.
    const Integer last = axes == AxisKind::Pourbaix ? lastSpeciesIndex(m.nK(1))
                                                    : (axes == AxisKind::Frost ? 6 : 9);
    double skipped = 0.0;
    Integer base = 0;
    for (Integer j = 1; j <= m.no; ++j) {
        for (Integer l = 0; l <= last; ++l) {
            const QString &species = m.speciesname(l, j);
            const double r = static_cast<double>(l) - skipped + static_cast<double>(base);
            if (!species.isEmpty() && r < 20.0) {
                pen.g.setForeColor(paletteColour(m, legendColourIndex(m, axes, j, l)));
                // At most the room right of the frame or, where that is
                // narrow, the width of 16 digits (an ordinary name such as
                // "Fe(OH)3(s)" stays whole); a longer name is cut short with
                // an ellipsis (the record and the window's field hold it whole).
                const double room = std::max(w - m.xw(1) - pen.TW(QStringLiteral("  ")),
                                             pen.TW(QString(16, QLatin1Char('0'))));
                const QString shown = pen.g.elidedText(species, room);
                m.subscript(pen.g, shown,
                            static_cast<Single>(w - pen.TW(shown + QStringLiteral(" "))),
                            static_cast<Single>(m.yh(0) + pen.TH() * (r + 0.5) * 1.5));
            } else {
                skipped += 1.0;
            }
        }
        base += last + 1;
    }
    pen.g.setForeColor(kNearBlack);
}

// Fraction plots with species names: the y title small in the left margin,
// the species of each series right of the frame, one empty row between series.
void drawFractionSpeciesLegend(const Pen &pen, const QString &ytitle)
{
    SharedState &m = pen.m;
    pen.g.setTextSize(static_cast<double>(m.textfontsize - 2));
    pen.g.setForeColor(kNearBlack);
    pen.g.drawString(QStringLiteral(" ") + ytitle, m.x0, m.yh(0.54f));
    pen.g.setTextSize(static_cast<double>(m.textfontsize));
    Integer r = 0;
    for (Integer j = 1; j <= m.no; ++j) {
        for (Integer l = 0; l <= lastSpeciesIndex(m.nK(j)); ++l) {
            pen.g.setForeColor(paletteColour(m, l));
            const double y = m.yh(0) + pen.TH() * (static_cast<double>(l + r) * 1.5 + 1.0);
            if (pen.pastFrameBottom(y)) {
                continue;
            }
            pen.legendRow(m.speciesname(l, j), y);
        }
        r += m.nK(j) + 2; // one empty row between series
    }
}

// Fraction plots with colour rows: the y title with the species index in each
// palette colour in the left margin, two lines apart around the middle, and a
// near-black row for the metal bound by a buffer or another ligand.
void drawFractionColourRows(const Pen &pen, const QString &ytitle)
{
    SharedState &m = pen.m;
    const Integer n = m.nK(m.no);
    const auto rowY = [&](Integer j) {
        return static_cast<Single>(
            m.yh(0.5f)
            + pen.TH() * ((2.0 * static_cast<double>(j) + 0.25) - static_cast<double>(n)));
    };
    for (Integer j = 0; j <= n; ++j) {
        pen.g.setForeColor(paletteColour(m, j));
        m.subscript(pen.g, QStringLiteral(" ") + ytitle + Str(j), m.x0, rowY(j));
    }
    if (m.F0prime(m.no) > 1) {
        pen.g.setForeColor(kNearBlack);
        m.subscript(pen.g, QStringLiteral(" ") + ytitle, m.x0, rowY(n + 1));
    }
}

// Fraction axis on the left, ticks on both edges, 1.0 at the top.
void drawLeftFractionAxis(const Pen &pen)
{
    SharedState &m = pen.m;
    pen.g.setForeColor(kNearBlack);
    for (int k = 0; k <= 10; ++k) {
        const double y = m.yh(static_cast<Single>(k) / 10.0f);
        pen.g.drawLine(m.xw(0), y, m.xw(0) + pen.tl, y);
        pen.g.drawLine(m.xw(1), y, m.xw(1) - pen.tl, y);
        pen.leftLabel(Format(1.0 - k / 10.0, QStringLiteral("0.0")), y);
    }
}

} // namespace

void SharedState::axes2(Graphics &g, QString xtitle, QString ytitle, Single xmin, Single xmax,
                        Single ymin, Single ymax, QString title3)
{
    trackmessage(QStringLiteral("Module1.axes2"));
    g.clearCurveClip();
    const Pen pen {*this, g, static_cast<double>(zorva::tickLength(pf))};
    const zorva::PlotType &type = zorva::plotType(itype);

    if (startsWith(ytitle, QLatin1Char('p'))) {
        if (type.axes == AxisKind::PrecipitationTitration) {
            drawTitrantAndAnalyteCaptions(pen, ytitle, title3, ymax);
        } else {
            drawPScaleTitle(pen, ytitle, ymax);
        }
        drawPScale(pen, ymax);
        if (ibord >= 4) {
            drawColourRowsWithFractionAxis(pen, title3);
        }
    } else if (startsWith(ytitle, QLatin1Char('L'))) {
        drawLogCAxis(pen, ytitle, ymax);
        if (type.legend != LegendKind::Colours) {
            drawLogCSpeciesLegend(pen, type.legend);
        }
    } else {
        axes3(g, xtitle, ytitle, xmin, xmax, ymin, ymax, title3);
    }

    drawPlotTitle(pen, type.titleFamily);
    drawSolveMarker(pen);
}

void SharedState::axes3(Graphics &g, QString xtitle, QString ytitle, Single xmin, Single xmax,
                        Single ymin, Single ymax, QString title3)
{
    (void)xtitle;
    (void)xmin;
    (void)xmax;
    trackmessage(QStringLiteral("Module1.axes3"));
    g.clearCurveClip();
    const Pen pen {*this, g, static_cast<double>(zorva::tickLength(pf))};
    const zorva::PlotType &type = zorva::plotType(itype);

    if (hasVoltsAxis(type.axes)) {
        drawVoltsAxis(pen, type.axes, ytitle, ymin, ymax);
        if (ibord >= 4) {
            drawVoltsSpeciesLegend(pen, type.axes, title3);
            if (!hasHalfVoltAxis(type.axes)) {
                drawRightFractionAxis(pen);
            }
        }
        return;
    }

    if (type.legend != LegendKind::Colours) {
        drawFractionSpeciesLegend(pen, ytitle);
    } else {
        drawFractionColourRows(pen, ytitle);
    }
    drawLeftFractionAxis(pen);
}

void SharedState::axes4(Graphics &g, const QString &title, const QString &topvalue, Single offset)
{
    trackmessage(QStringLiteral("Module1.axes4"));
    g.clearCurveClip();
    const auto TH = [&g] { return g.textHeight(); };
    const auto TW = [&g](const QString &s) { return g.stringWidth(s); };

    // Outside the frame, right of its edge; where the right edge carries the
    // fraction axis (ibord >= 4), right of that axis's labels (" 1.0" in the
    // plot's text size) and two blanks apart from them, so that the scale
    // stands on no curve and its values do not read as part of the labels.
    g.setTextSize(static_cast<double>(textfontsize));
    const double edge = xw(1) + (ibord >= 4 ? TW(QStringLiteral(" 0.0   ")) : 0.0);

    // The title hangs down from 0.3 of the frame height, one character per line,
    // centred on a column offset character widths right of the edge.
    g.setTextSize(static_cast<double>(textfontsize) - 2.0 * pf);
    const double c = edge + TW(QStringLiteral("W")) * offset;
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QString ch = title.mid(i, 1);
        g.drawString(ch, c - TW(ch) * 0.5, yh(0.3f) + TH() * static_cast<double>(i + 1));
    }

    // The two end values, centred on the bottom and top edges, the bottom one
    // at the precision of the top one ("0.00" under "1.58"). A value too long
    // for the margin keeps 3 pixels from the edge of the surface: the top one
    // then stands just above the frame line, clear of it.
    g.setTextSize(static_cast<double>(textfontsize) - 4.0 * pf);
    const QString zero = zeroLike(topvalue);
    const double x = edge + TW(QStringLiteral(".")) * offset;
    const double limit = static_cast<double>(g.width()) - 3.0;
    g.drawString(zero, std::min(x, limit - TW(zero)), yh(1) + TH() * 0.25);
    if (x + TW(topvalue) <= limit) {
        g.drawString(topvalue, x, yh(0) + TH() * 0.25);
    } else {
        const double descent = TH() - g.textAscent();
        const double frameLine = std::max(1.0, static_cast<double>(linethickness) * pf * 0.5);
        g.drawString(topvalue, limit - TW(topvalue), yh(0) - frameLine - descent);
    }
    g.setTextSize(static_cast<double>(textfontsize));
}
