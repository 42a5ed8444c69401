// Module1.displaycyclic: the voltammetry plot (code 36), handed over by the
// redox plot routine. It takes the runs of every series of the overlay set
// from the voltammetry cache (simulating only what changed since the last
// drawing) and draws the view chosen in the electrochemical parameters
// window for each series in turn, on the same surface:
//   icyclic 0       the voltammogram i(V), current in mA against the applied
//                   potential, polarographic or IUPAC orientation;
//   icyclic 2       the concentration profiles C(x), mmol/L against the
//                   distance from the electrode in cm, one profile every 10
//                   time steps, with a small voltammogram (the inset) that
//                   marks the time step chosen with the main window's slider;
//   any other value the applied potential V(t) in volts against seconds.
// A series that was not simulated (its range, D or results unusable) draws
// no curve, profile or inset; an empty range is never divided by. Anything
// that fails inside is reported once per set of inputs, after the paint.

#include "plot/core/kept_threads.h"
#include "plot/frame.h"
#include "plot/strokes.h"
#include "shell/field_values.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "voltammetry/cyclic_series.h"
#include "voltammetry/cyclic_window_link.h"
#include "voltammetry/profile_layer.h"

#include <QLabel>
#include <QPaintDevice>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

using zorva::CyclicRun;

constexpr int kStride = zorva::kProfileStride;

// Share of maxy that the start marker reaches above and below its point.
constexpr float kMarkerShare = 0.025f;

struct Range
{
    float lo = 0.0f;
    float hi = 0.0f;
};

// Smallest and largest of v(0..Nt), started from v(0); {0, 0} when v is empty.
Range rangeOf(const std::vector<float> &v)
{
    if (v.empty()) {
        return {};
    }
    Range r {v.front(), v.front()};
    for (std::size_t j = 1; j < v.size(); ++j) {
        if (r.lo > v[j]) {
            r.lo = v[j];
        }
        if (v[j] > r.hi) {
            r.hi = v[j];
        }
    }
    return r;
}

// The current range of a run: {0, 0} (i(0) alone) when it was not simulated.
Range currentRange(const CyclicRun &run)
{
    return run.simulated ? rangeOf(run.i) : Range {};
}

// A current limit taken to the next decade step of its own size, upward for
// the top of the range and downward for the bottom; below 1e-7 unchanged.
float decadeRound(float value, bool up)
{
    const double x = static_cast<double>(value);
    const double a = std::fabs(x);
    for (const double step : {10000.0, 1000.0, 100.0, 10.0, 1.0}) {
        if (a > step) {
            return static_cast<float>((up ? std::ceil(x / step) : std::floor(x / step)) * step);
        }
    }
    constexpr std::array<double, 7> tests {0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001, 0.0000001};
    double scale = 10.0;
    for (const double test : tests) {
        if (a > test) {
            return static_cast<float>((up ? std::ceil(x * scale) : std::floor(x * scale)) / scale);
        }
        scale *= 10.0;
    }
    return value;
}

void trackNote(const SharedState &m, const QString &tag)
{
    if (m.track) {
        postMessage(QStringLiteral("Preferences/track is on.") + m.CR + m.CR
                    + QStringLiteral("Module1.displaycyclic") + tag);
    }
}

// Whether series k's upper and lower volts are typed alike (letter case ignored).
bool sameTurningTexts(const SharedState &m, Integer k)
{
    return m.cyclic(14, k).compare(m.cyclic(15, k), Qt::CaseInsensitive) == 0;
}

// The potential envelope of the overlay set into minx and maxx; an empty or
// reversed envelope becomes -1.5..1.5 V.
void setEnvelope(SharedState &m)
{
    const cyclic::Envelope e = cyclic::cyclicEnvelope(m);
    m.minx = e.lower;
    m.maxx = e.upper;
    if (!(m.maxx > m.minx)) {
        m.maxx = 1.5f;
        m.minx = -1.5f;
    }
}

QColor seriesColour(const SharedState &m, Integer k)
{
    return k >= 2 ? paletteColour(m, k) : kNearBlack;
}

// Step m of a run's voltammogram in frame coordinates, for the current
// potential and current ranges of the shared state. The inset squeezes the
// same graph into a third of the frame at the right.
struct VoltammogramMap
{
    float minx, span, maxy, range;
    bool iupac;
    bool inset;

    float u(float E) const
    {
        const float share = (E - minx) / span;
        if (inset) {
            return iupac ? (0.95f - 1.0f / 3.0f) + share / 3.0f : 0.95f - share / 3.0f;
        }
        return iupac ? share : 1.0f - share;
    }
    // numerator is maxy - i, shifted for the start marker's ends.
    float v(float numerator) const
    {
        const float share = numerator / range;
        if (inset) {
            return iupac ? 1.0f - share / 3.0f - 0.367f : 0.3f + share / 3.0f;
        }
        return iupac ? 1.0f - share : share;
    }
};

VoltammogramMap voltammogramMap(const SharedState &m, bool inset)
{
    return {m.minx, m.maxx - m.minx, m.maxy, m.maxy - m.miny, m.IUPAC != 0, inset};
}

// The start marker: a bar through step ires + 2, 2.5 % of maxy above and below.
void drawStartMarker(SharedState &m, Graphics &g, const CyclicRun &run, const VoltammogramMap &f)
{
    const auto s = static_cast<std::size_t>(std::clamp<Integer>(m.ires + 2, 0, run.Nt));
    const float x = m.xw(f.u(run.E[s]));
    const float numerator = m.maxy - run.i[s];
    g.drawLine(x, m.yh(f.v(numerator - kMarkerShare * m.maxy)), x,
               m.yh(f.v(numerator + kMarkerShare * m.maxy)));
}

// The axes a view drew last in this drawing. Each series of V(t) and C(x)
// draws its axes over the earlier ones; axes the same as the last add
// nothing to see (only weight to their antialiased text) and are skipped.
class AxesDrawn
{
public:
    // Whether axes up to xmax, from ymin to ymax are to be drawn now.
    bool differ(Single xmax, Single ymin, Single ymax)
    {
        const bool same = drawn_ && xmax == xmax_ && ymin == ymin_ && ymax == ymax_;
        drawn_ = true;
        xmax_ = xmax;
        ymin_ = ymin;
        ymax_ = ymax;
        return !same;
    }

private:
    bool drawn_ = false;
    Single xmax_ = 0.0f;
    Single ymin_ = 0.0f;
    Single ymax_ = 0.0f;
};

// ---- i(V) ------------------------------------------------------------------------

void drawVoltammogram(SharedState &m, Graphics &g, const cyclic::CyclicResults &results, Integer k)
{
    trackNote(m, QStringLiteral(" i(V)"));
    const CyclicRun &run = results.run(k);
    if (k == 1) {
        setEnvelope(m);
        const Range r = currentRange(run);
        m.maxy = decadeRound(r.hi, true);
        m.miny = decadeRound(r.lo, false);
        if (m.maxy == m.miny) {
            m.maxy = 10.0f;
            m.miny = -10.0f;
        }
        if (m.IUPAC == 0) {
            m.axes(g, QStringLiteral("Volts"), QStringLiteral("i, mA"), m.minx, m.maxx, m.miny,
                   m.maxy, QString());
        } else {
            m.axes(g, QStringLiteral("Volts"), QStringLiteral("i, mA"), m.minx, m.maxx, -m.maxy,
                   -m.miny, QString());
        }
        zorva::clipCurvesToFrame(m, g);
    }
    if (!run.simulated || sameTurningTexts(m, k)) {
        return;
    }
    g.setPenSize(static_cast<double>(m.linethickness) * m.pf + 1.0);
    g.setForeColor(seriesColour(m, k));
    const VoltammogramMap f = voltammogramMap(m, false);
    drawStartMarker(m, g, run, f);
    const auto point = [&](int j) {
        const auto s = static_cast<std::size_t>(j);
        return QPointF(m.xw(f.u(run.E[s])), m.yh(f.v(m.maxy - run.i[s])));
    };
    {
        zorva::Strokes line(g);
        QPointF from = point(1);
        for (int j = 2; j <= run.Nt; ++j) {
            const QPointF to = point(j);
            line.segment(from, to);
            from = to;
        }
    }
    g.setForeColor(kNearBlack);
}

// ---- V(t) ------------------------------------------------------------------------

// The time axis: series k's own T, widened by the sweep time of every series
// with a positive scan rate that is drawn (cyclicDrawn); 1 s when that leaves no
// positive length.
float timeAxisLength(const SharedState &m, const CyclicRun &run)
{
    float Tmax = run.simulated ? run.T : 0.0f;
    for (Integer s = 1; s <= m.no; ++s) {
        if (!cyclic::cyclicDrawn(m, s)) {
            continue;
        }
        const double v = fieldValue(m.cyclic(12, s));
        if (v > 0.0) {
            const double T = 2.0 * (fieldValue(m.cyclic(14, s)) - fieldValue(m.cyclic(15, s))) / v;
            Tmax = std::max(Tmax, static_cast<float>(T));
        }
    }
    return std::isfinite(Tmax) && Tmax > 0.0f ? Tmax : 1.0f;
}

void drawPotentialTime(SharedState &m, Graphics &g, const cyclic::CyclicResults &results, Integer k,
                       AxesDrawn &axesDrawn)
{
    trackNote(m, QStringLiteral(" V(t)"));
    const CyclicRun &run = results.run(k);
    if (k == 1) {
        const Range r = run.simulated ? rangeOf(run.E) : Range {};
        m.miny = r.lo;
        m.maxy = r.hi;
        if (!(m.maxy > m.miny)) {
            m.maxy = 1.5f;
            m.miny = -1.5f;
        }
    }
    const float Tmax = timeAxisLength(m, run);
    if (axesDrawn.differ(Tmax, m.miny, m.maxy)) {
        m.axes(g, QStringLiteral("sec"), QStringLiteral("Volts"), 0.0f, Tmax, m.miny, m.maxy,
               QString());
        zorva::clipCurvesToFrame(m, g);
    }
    if (!run.simulated) {
        return;
    }
    const double pen = g.penSize();
    g.setPenSize(2.0 * pen);
    g.setForeColor(seriesColour(m, k));
    const float range = m.maxy - m.miny;
    const auto point = [&](int j) {
        const auto s = static_cast<std::size_t>(j);
        return QPointF(m.xw(run.t[s] / Tmax), m.yh((m.maxy - run.E[s]) / range));
    };
    {
        zorva::Strokes line(g);
        QPointF from = point(0);
        for (int j = 1; j <= run.Nt; ++j) {
            const QPointF to = point(j);
            line.segment(from, to);
            from = to;
        }
    }
    g.setPenSize(pen);
    g.setForeColor(kNearBlack);
}

// ---- C(x) and the inset ------------------------------------------------------------

// The slider value brought to the nearest multiple of the profile stride.
int selectedStep(int value)
{
    return static_cast<int>(std::round(static_cast<double>(value) / kStride)) * kStride;
}

// The slider value the view reads. On the main window's canvas the slider
// and its label are placed and the slider's range set first; a printed page
// or a saved picture only reads the value, within 0..Nt.
int sliderValue(SharedState &m, Graphics &g, const CyclicRun &run)
{
    Window1 *main = Window1::ifExists();
    if (main == nullptr) {
        return 0;
    }
    QSlider *slider = main->Slider1;
    if (g.painter().device() != main->Canvas1) {
        return std::clamp(slider->value(), 0, run.Nt);
    }
    const int width = static_cast<int>(std::trunc(main->width() * 0.25));
    const int left = static_cast<int>(std::trunc(main->width() * 0.65));
    const int top = static_cast<int>(std::trunc(m.yh(0.65f)));
    slider->setGeometry(left, top, width, slider->height());
    {
        // The value the range brings the slider to is read right below: no
        // second repaint for it.
        const QSignalBlocker blocker(slider);
        slider->setRange(0, run.Nt);
    }
    slider->setPageStep(kStride);
    slider->setSingleStep(kStride);
    main->Label1->setGeometry(left, top + slider->height(), width, main->Label1->height());
    return slider->value();
}

// The label under the slider: the seconds of the raw slider value and the
// potential of the selected step.
void writeSliderLabel(Graphics &g, const CyclicRun &run, int value, int step)
{
    Window1 *main = Window1::ifExists();
    if (main == nullptr || g.painter().device() != main->Canvas1) {
        return;
    }
    const double seconds
        = std::round(static_cast<double>(value) / run.Nt * static_cast<double>(run.T));
    main->Label1->setText(Str(seconds) + QStringLiteral(" seconds, ")
                          + Str(run.E[static_cast<std::size_t>(step)]) + QStringLiteral(" volts"));
}

// The captions of the species buttons by the initial state (0..3), in the
// order of the buttons for the orientation.
void setSpeciesCaptions(const SharedState &m, int state)
{
    static const std::array<std::array<const char *, 3>, 4> captions {{
        {"Initial", "Reduced", "Twice reduced"},
        {"Oxidized", "Initial", "Reduced"},
        {"Oxidized", "Initial", "Reduced"},
        {"Twice oxidized", "Oxidized", "Initial"},
    }};
    const auto &c = captions[static_cast<std::size_t>(std::clamp(state, 0, 3))];
    QStringList texts {QString::fromLatin1(c[0]), QString::fromLatin1(c[1]),
                       QString::fromLatin1(c[2])};
    if (m.IUPAC != 0) {
        std::reverse(texts.begin(), texts.end());
    }
    setCyclicSpeciesCaptions(texts[0], texts[1], texts[2]);
}

// Species 0 O, 1 R1, 2 R2: its profile array (R1 from the copy that takes
// both electrode fluxes) and its colour at a shade.
int profileArray(const CyclicRun &run, int species)
{
    if (species == 1) {
        return run.state <= 1 ? 1 : 2;
    }
    return species == 0 ? 0 : 3;
}

QColor speciesColour(int species, int shade)
{
    switch (species) {
    case 0:
        return {0, 0, shade};
    case 1:
        return {shade, 0, 0};
    default:
        return {0, shade, 0};
    }
}

// Later profiles are brighter: 128 at step 0 up to 255 at step Nt.
int shadeOf(int step, int Nt)
{
    const int level = static_cast<int>(std::trunc(step * 128.0 / Nt + 64.0));
    return std::min(level + 64, 255);
}

// Appends p to a profile's points. Where the profile runs level (the bulk
// beyond the diffusion layer), the point before p is dropped when it and p lie
// on the level of the point before it, within a hundredth of a pixel: the
// level stretch is drawn as one line, which antialiased costs a fraction of
// the many short lines that make it up.
void addPoint(cyclic::PolylineList &list, QPointF p)
{
    constexpr double kLevel = 0.01; // pixels
    std::vector<QPointF> &points = list.points;
    const std::size_t n = points.size();
    if (list.lines.back().count >= 2) {
        const double level = points[n - 2].y();
        if (std::fabs(points[n - 1].y() - level) <= kLevel && std::fabs(p.y() - level) <= kLevel) {
            points[n - 1] = p;
            return;
        }
    }
    list.add(p);
}

// What the listing of a series' profiles reads of the shared state, taken
// on the GUI thread once the series' scale is set, so that several series can
// be listed at once on other threads.
struct ProfileScale
{
    zorva::PlotFrame frame; // xw and yh map through it
    Integer icxbutton = 0, IUPAC = 0;
    Single maxx = 0.0f, maxy = 0.0f, pf = 1.0f;
};

ProfileScale profileScaleOf(const SharedState &m)
{
    return {zorva::plotFrameOf(m), m.icxbutton, m.IUPAC, m.maxx, m.maxy, m.pf};
}

// Lists the profiles of run on scale m for a surface width pixels wide whose
// pen is pen pixels: every tenth step's in the thin pen (thick < 0), or only
// step thick's, in a pen two frame pixels wider. A step that is not a
// profile's lists nothing.
void collectProfiles(const ProfileScale &m, int width, double pen, const CyclicRun &run, int thick,
                     cyclic::PolylineList &out)
{
    if (thick >= 0 && thick % kStride != 0) {
        return;
    }
    const zorva::PlotFrame &frame = m.frame;
    const bool all = m.icxbutton > 2;
    const int shown = static_cast<int>(std::clamp<Integer>(m.icxbutton, 0, 2));
    const int species = m.IUPAC == 0 ? shown : 2 - shown;
    // Panel offsets of O, R1 and R2.
    const std::array<double, 3> offsets = m.IUPAC == 0 ? std::array<double, 3> {0.0, 0.33, 0.67}
                                                       : std::array<double, 3> {0.67, 0.33, 0.0};
    const double maxx = static_cast<double>(m.maxx);
    const double maxy = static_cast<double>(m.maxy);
    const auto w = [&](float c) {
        return static_cast<float>((maxy - static_cast<double>(c) * 1000.0) / maxy);
    };

    // Surface x of the points of each species' profiles (the same at every
    // step), and how many of its lines start on the surface: a profile runs
    // on past the frame's right edge, and what lies beyond the surface is
    // not drawn.
    struct Columns
    {
        std::vector<float> x;
        int lines = 0;
    };
    std::array<Columns, 3> columns;
    for (int sp = 0; sp < 3; ++sp) {
        if (!all && sp != species) {
            continue;
        }
        Columns &c = columns[static_cast<std::size_t>(sp)];
        c.x.resize(static_cast<std::size_t>(run.Nx));
        for (int j = 0; j < run.Nx; ++j) {
            const double u = j * static_cast<double>(run.dx) / maxx;
            const double at = all ? u / 3.0 + offsets[static_cast<std::size_t>(sp)] : u;
            c.x[static_cast<std::size_t>(j)] = frame.x(static_cast<float>(at));
        }
        while (c.lines + 1 < run.Nx
               && c.x[static_cast<std::size_t>(c.lines)] <= static_cast<float>(width)) {
            ++c.lines;
        }
    }

    // Each profile of a species is one polyline in one colour. In the three
    // panels a panel's overrun lies over the start of the panel to its right,
    // as when they were drawn line by line (the line of the left panel at a
    // spot being a later one): the panels are drawn from right to left.
    std::array<int, 3> order {species, species, species};
    int shownCount = 1;
    if (all) {
        order = m.IUPAC == 0 ? std::array<int, 3> {2, 1, 0} : std::array<int, 3> {0, 1, 2};
        shownCount = 3;
    }
    const double pf = static_cast<double>(m.pf);
    const double thin = all ? pen - pf : pen;
    const double size = thick < 0 ? thin : thin + 2.0 * pf;
    const int first = thick < 0 ? 0 : thick;
    const int last = thick < 0 ? run.Nt : thick;
    for (int k = first; k <= last; k += kStride) {
        const int shade = shadeOf(k, run.Nt);
        const int p = k / kStride;
        for (int n = 0; n < shownCount; ++n) {
            const int sp = order[static_cast<std::size_t>(n)];
            const Columns &c = columns[static_cast<std::size_t>(sp)];
            const int a = profileArray(run, sp);
            out.begin(speciesColour(sp, shade), size);
            for (int j = 0; j <= c.lines; ++j) {
                addPoint(
                    out,
                    QPointF(c.x[static_cast<std::size_t>(j)], frame.y(w(run.profile(p, a, j)))));
            }
        }
    }
}

// The inset: series k's voltammogram on its own current range, a third of
// the frame, a circle on the point before the selected step.
void drawInset(SharedState &m, Graphics &g, const CyclicRun &run, Integer k, int selected)
{
    g.setForeColor(kNearBlack);
    const Range r = currentRange(run);
    m.miny = r.lo;
    m.maxy = r.hi;
    setEnvelope(m);
    if (!run.simulated || sameTurningTexts(m, k)) {
        return;
    }
    if (m.maxy == m.miny) {
        m.maxy = 10.0f;
        m.miny = -10.0f;
    }
    const double pen = g.penSize();
    const double pf = static_cast<double>(m.pf);
    g.setPenSize(pen + pf);
    const VoltammogramMap f = voltammogramMap(m, true);
    drawStartMarker(m, g, run, f);
    const auto point = [&](int j) {
        const auto s = static_cast<std::size_t>(j);
        return QPointF(m.xw(f.u(run.E[s])), m.yh(f.v(m.maxy - run.i[s])));
    };
    const auto marker = [&](const QPointF &c) {
        g.drawOval(c.x() - 5.0 * pf, c.y() - 5.0 * pf, 10.0 * pf, 10.0 * pf);
    };
    QPointF from = point(1);
    if (selected == 0) {
        marker(from);
    }
    {
        zorva::Strokes line(g);
        for (int j = 2; j <= run.Nt; ++j) {
            const QPointF to = point(j);
            line.segment(from, to);
            if (j == selected) {
                line.flush();
                marker(from);
            }
            from = to;
        }
    }
    g.setPenSize(pen);
}

// The white ground of the insets: the box a third of the frame wide and high
// that every inset's voltammogram fills, with room for its start marker and
// the circle on the selected step, and on the main window's canvas the slider
// and its label below it. The profiles drawn before it do not run through
// the insets or the slider's text. One rectangle, whatever the number of
// series.
void drawInsetGround(SharedState &m, Graphics &g)
{
    const double pad = 8.0 * static_cast<double>(m.pf);
    QRectF box(QPointF(m.xw(0.95f - 1.0f / 3.0f), m.yh(0.3f)),
               QPointF(m.xw(0.95f), m.yh(0.3f + 1.0f / 3.0f)));
    box = box.normalized().adjusted(-pad, -pad, pad, pad);
    Window1 *main = Window1::ifExists();
    if (main != nullptr && g.painter().device() == main->Canvas1 && !main->Slider1->isHidden()) {
        box = box.united(QRectF(main->Slider1->geometry()))
                  .united(QRectF(main->Label1->geometry()));
    }
    const QColor ink = g.foreColor();
    g.setForeColor(Qt::white);
    g.fillRect(box.x(), box.y(), box.width(), box.height());
    g.setForeColor(ink);
}

// Series k's part of C(x) ahead of its profiles: its scale in the shared
// state, its axes, the slider and its label. Returns the step the slider
// selects, -1 when the series was not simulated.
int setUpConcentrations(SharedState &m, Graphics &g, const cyclic::CyclicResults &results,
                        Integer k, AxesDrawn &axesDrawn)
{
    trackNote(m, QStringLiteral(" C(x)"));
    const CyclicRun &run = results.run(k);
    if (m.windowCyclicisopen) {
        setSpeciesCaptions(m, run.state);
    }
    m.minx = 0.0f;
    m.maxx = static_cast<float>(static_cast<double>(run.Nx) * static_cast<double>(run.dx) * 0.5);
    m.miny = 0.0f;
    m.maxy = 1000.0f * run.C;
    // No bulk concentration or no grid: still a frame to draw in.
    if (!(m.maxy > 0.0f) || !std::isfinite(m.maxy)) {
        m.maxy = 1.0f;
    }
    if (!(m.maxx > 0.0f) || !std::isfinite(m.maxx)) {
        m.maxx = 1.0f;
    }
    if (m.icxbutton <= 2 && (run.simulated || k == 1) && axesDrawn.differ(m.maxx, 0.0f, m.maxy)) {
        m.axes(g, QStringLiteral("Distance from electrode, cm"), QStringLiteral("mmol/L"), 0.0f,
               m.maxx, 0.0f, m.maxy, QString());
    }
    const int value = sliderValue(m, g, run);
    if (!run.simulated) {
        return -1;
    }
    const int selected = std::clamp(selectedStep(value), 0, run.Nt);
    writeSliderLabel(g, run, value, selected);
    return selected;
}

cyclic::SeriesScale scaleOf(const SharedState &m, bool simulated)
{
    return {m.canvaswidth, m.canvasheight, m.bord, m.ibord, m.ybord, m.x0,
            m.y0,          m.minx,         m.maxx, m.miny,  m.maxy,  simulated};
}

void applyScale(SharedState &m, const cyclic::SeriesScale &s)
{
    m.canvaswidth = s.canvaswidth;
    m.canvasheight = s.canvasheight;
    m.bord = s.bord;
    m.ibord = s.ibord;
    m.ybord = s.ybord;
    m.x0 = s.x0;
    m.y0 = s.y0;
    m.minx = s.minx;
    m.maxx = s.maxx;
    m.miny = s.miny;
    m.maxy = s.maxy;
}

// Each series' thin profiles while they are listed, kept (with their
// memory) while C(x) is shown.
std::array<cyclic::PolylineList, 21> &seriesProfiles()
{
    static std::array<cyclic::PolylineList, 21> lists;
    return lists;
}

// C(x) of the overlay set in three passes: every series' axes, slider and
// label; the thin profiles of every series (kept as one picture between
// paints, so that a slider move draws none of them again); then each
// series' selected profile, thick, and its inset over them.
void drawConcentrations(SharedState &m, Graphics &g, const cyclic::CyclicResults &results)
{
    const int count = results.count();
    std::array<int, 21> selected {};
    cyclic::ProfileLayerKey key;
    key.simulations = cyclic::cyclicSimulationCount();
    key.count = count;
    key.icxbutton = m.icxbutton;
    key.iupac = m.IUPAC;
    key.pf = static_cast<double>(m.pf);
    key.width = g.width();
    key.height = g.height();
    key.ratio = g.painter().device() != nullptr ? g.painter().device()->devicePixelRatioF() : 1.0;
    AxesDrawn axesDrawn;
    for (Integer k = 1; k <= count; ++k) {
        const auto s = static_cast<std::size_t>(k);
        selected[s] = setUpConcentrations(m, g, results, k, axesDrawn);
        key.scales[s] = scaleOf(m, selected[s] >= 0);
    }
    key.pen = g.penSize();
    key.clipped = g.painter().hasClipping();
    key.clip = key.clipped ? g.painter().clipBoundingRect().toAlignedRect() : QRect();

    const cyclic::SeriesScale last = scaleOf(m, false);
    static cyclic::PolylineList selectedProfile; // reused from paint to paint
    cyclic::drawProfileLayer(g, key, [&](cyclic::PolylineList &list) {
        // The series' scales, then their profiles listed side by side, one
        // list each (kept from drawing to drawing), joined in series order.
        std::vector<std::pair<Integer, ProfileScale>> listed;
        for (Integer k = 1; k <= count; ++k) {
            const cyclic::SeriesScale &s = key.scales[static_cast<std::size_t>(k)];
            if (s.simulated) {
                applyScale(m, s);
                listed.emplace_back(k, profileScaleOf(m));
            }
        }
        applyScale(m, last);
        std::array<cyclic::PolylineList, 21> &lists = seriesProfiles();
        zorva::forEachOnThreads(static_cast<int>(listed.size()), [&](int i, int) {
            const auto &[k, scale] = listed[static_cast<std::size_t>(i)];
            cyclic::PolylineList &own = lists[static_cast<std::size_t>(k)];
            own.clear();
            collectProfiles(scale, key.width, key.pen, results.run(k), -1, own);
        });
        for (const auto &[k, scale] : listed) {
            list.append(lists[static_cast<std::size_t>(k)]);
        }
    });

    bool anyInset = false;
    for (Integer k = 1; k <= count; ++k) {
        const auto s = static_cast<std::size_t>(k);
        if (selected[s] < 0) {
            continue;
        }
        applyScale(m, key.scales[s]);
        selectedProfile.clear();
        collectProfiles(profileScaleOf(m), g.width(), key.pen, results.run(k), selected[s],
                        selectedProfile);
        cyclic::drawPolylines(g, selectedProfile);
        anyInset = true;
    }
    if (anyInset) {
        drawInsetGround(m, g);
    }
    for (Integer k = 1; k <= count; ++k) {
        const auto s = static_cast<std::size_t>(k);
        if (selected[s] >= 0) {
            applyScale(m, key.scales[s]);
            drawInset(m, g, results.run(k), k, selected[s]);
        }
    }
}

// The inputs of the last failure reported, so that it is reported once.
struct Failure
{
    bool reported = false;
    QStringList inputs;
};

} // namespace

void SharedState::displaycyclic(Graphics &g)
{
    trackNote(*this, QString());
    static Failure failure;
    try {
        const cyclic::CyclicResults &results = cyclic::cyclicResults(*this);
        if (icyclic == 2) {
            drawConcentrations(*this, g, results);
        } else {
            // Only C(x) keeps a picture of its profiles.
            cyclic::forgetProfileLayer();
            seriesProfiles() = {};
            AxesDrawn axesDrawn;
            for (Integer k = 1; k <= results.count(); ++k) {
                if (icyclic == 0) {
                    drawVoltammogram(*this, g, results, k);
                } else {
                    drawPotentialTime(*this, g, results, k, axesDrawn);
                }
            }
        }
        failure.reported = false;
    } catch (...) {
        QStringList inputs = cyclic::cyclicInputs(*this);
        if (!failure.reported || inputs != failure.inputs) {
            failure.reported = true;
            failure.inputs = std::move(inputs);
            postMessage(QStringLiteral("fatal error in cyclic"));
        }
    }
    g.clearCurveClip();
}
