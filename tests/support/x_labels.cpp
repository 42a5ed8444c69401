// Reading an x axis as a user reads it, from the numbers drawn under the plot's frame.

#include "support/x_labels.h"

#include "shell/numtext.h"
#include "shell/shared_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

// Turns the recorded drawing of a plot into numbers a test can check. Text records are filtered by
// their place relative to the frame and parsed into labels, which the look-up by text, the
// position check and the ruler reading all build on. Two further functions work on the line
// records, telling a curve from the frame by colour and pen width. Everything is in surface pixels
// taken from Module1, so it must still hold the frame of the plot that made the records.
std::vector<XLabel> xLabelsOf(const std::vector<DrawRecord> &records)
{
    // The x labels stand a text height under the frame, centred on the frame's
    // width; the lowest y label stands only a quarter of one under it, left of
    // the frame.
    const double bottom = Module1.yh(1.0f);
    std::vector<XLabel> labels;
    for (const DrawRecord &r : records) {
        const double centre = 0.5 * (r.x1 + r.x2);
        if (r.kind != DrawRecord::Text || r.y1 <= bottom + 0.6 * r.textSize
            || r.y1 > bottom + 2.0 * r.textSize || centre < Module1.xw(0.0f) - 2.0
            || centre > Module1.xw(1.0f) + 2.0) {
            continue;
        }
        bool ok = false;
        const double v = r.text.trimmed().toDouble(&ok);
        if (ok) {
            labels.push_back({r.text.trimmed(), v, centre});
        }
    }
    std::sort(labels.begin(), labels.end(),
              [](const XLabel &a, const XLabel &b) { return a.centre < b.centre; });
    return labels;
}

std::optional<double> xLabelCentre(const std::vector<DrawRecord> &records, const QString &text)
{
    std::optional<double> found;
    for (const XLabel &l : xLabelsOf(records)) {
        // The text is compared exactly, so "1.0" does not find a label drawn as "1".
        if (l.text == text) {
            if (found) {
                return std::nullopt; // two labels of one text: neither is the one
            }
            found = l.centre;
        }
    }
    return found;
}

void expectLabelsAt(const std::vector<DrawRecord> &records, const std::vector<double> &values,
                    double maxx)
{
    for (const double v : values) {
        SCOPED_TRACE(v);
        const std::optional<double> centre = xLabelCentre(records, Str(v));
        // A missing label ends this function at once, leaving the later values unchecked, while
        // the calling test runs on.
        ASSERT_TRUE(centre.has_value());
        EXPECT_NEAR(*centre, Module1.xw(static_cast<float>(v / maxx)), 0.5);
    }
}

double readOffLabels(const std::vector<DrawRecord> &records, const QString &a, const QString &b,
                     double x)
{
    const std::optional<double> xa = xLabelCentre(records, a);
    const std::optional<double> xb = xLabelCentre(records, b);
    // Two labels at one centre would make the division below one by zero.
    if (!xa || !xb || *xa == *xb) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double va = a.toDouble();
    const double vb = b.toDouble();
    // With "2" centred at 100 and "4" at 200, x = 150 gives 2 + 2 * 50 / 100 = 3; an x outside the
    // two labels is extrapolated.
    return va + (vb - va) * (x - *xa) / (*xb - *xa);
}

namespace {

bool isCurveLine(const DrawRecord &r, const QColor &c)
{
    const double framePen = static_cast<double>(Module1.linethickness * Module1.pf) * 0.5;
    return r.kind == DrawRecord::Line && r.color == c && r.penSize > framePen + 1e-9;
}

} // namespace

double curveXAtHeight(const std::vector<DrawRecord> &records, const QColor &c, double y)
{
    double at = std::numeric_limits<double>::quiet_NaN();
    for (const DrawRecord &r : records) {
        // The product is positive only when both ends lie on the same side of y, so a segment that
        // just touches y counts; a level one is skipped, as it would divide by zero.
        if (!isCurveLine(r, c) || (r.y1 - y) * (r.y2 - y) > 0.0 || r.y1 == r.y2) {
            continue;
        }
        const double x = r.x1 + (r.x2 - r.x1) * (y - r.y1) / (r.y2 - r.y1);
        // Written negated so that the first crossing replaces the NaN; after that only a smaller x
        // does, whatever the order of the records.
        if (!(x >= at)) {
            at = x;
        }
    }
    return at;
}

double steepestCurveX(const std::vector<DrawRecord> &records, const QColor &c, float uFrom,
                      float uTo)
{
    const double left = Module1.xw(uFrom);
    const double right = Module1.xw(uTo);
    // Below any slope, so that even a level segment is taken when nothing steeper is found.
    double best = -1.0;
    double at = std::numeric_limits<double>::quiet_NaN();
    for (const DrawRecord &r : records) {
        if (!isCurveLine(r, c)) {
            continue;
        }
        const double mid = 0.5 * (r.x1 + r.x2);
        if (mid < left || mid > right) {
            continue;
        }
        // A vertical piece counts as steeper than any slanted one.
        const double slope = std::fabs(r.y2 - r.y1) / (std::fabs(r.x2 - r.x1) + 1e-3);
        if (slope > best) {
            best = slope;
            at = mid;
        }
    }
    return at;
}
