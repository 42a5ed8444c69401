#pragma once

// Reading an x axis as a user reads it: the numbers drawn under the frame of
// the plot just painted (Module1 still holds its frame), each at the centre of
// its text, and a value read off between two of them; and where a curve is
// steepest, the place a user reads an equivalence volume at.

#include "shell/graphics.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

struct XLabel
{
    QString text;
    double value = 0.0;
    double centre = 0.0; // surface x, pixels
};

// The labels under the frame's bottom edge that read as numbers, left to right.
std::vector<XLabel> xLabelsOf(const std::vector<DrawRecord> &records);

// The centre of the one label reading text, if drawn.
std::optional<double> xLabelCentre(const std::vector<DrawRecord> &records, const QString &text);

// Expects a label for each value, its centre where the value lies on the
// axis 0..maxx, within half a pixel.
void expectLabelsAt(const std::vector<DrawRecord> &records, const std::vector<double> &values,
                    double maxx);

// The x value at surface x read off the labels a and b as a ruler: linear
// between their centres (NaN when either is missing).
double readOffLabels(const std::vector<DrawRecord> &records, const QString &a, const QString &b,
                     double x);

// Surface x of the middle of the steepest segment of the curve lines in colour
// c (lines drawn with a wider pen than the frame's) between the frame
// coordinates uFrom and uTo; NaN when there are none.
// Surface x where the curve lines in colour c (drawn with a wider pen than the
// frame's) first cross the surface height y, left to right; NaN when none does.
double curveXAtHeight(const std::vector<DrawRecord> &records, const QColor &c, double y);

double steepestCurveX(const std::vector<DrawRecord> &records, const QColor &c, float uFrom,
                      float uTo);
