#pragma once

// The precipitation titrations of a 1:1 solid on plain values: an analyte
// ion (total C, mol/L) titrated with a titrant ion (B, mol/L) that forms the
// solid with it (solubility product Ks), in the fraction titrated or, in mL
// mode, in mL of titrant added to mL of analyte.
//
// Each curve is computed inversely: the free titrant concentration M runs
// over the grid (pTitr = l/n, M = 10^-pTitr, l = 0..maxy·n, n = 4·ires + 4)
// and the mass balances of both ions (with the solid present) give the
// titrant that brings the solution there:
//   phi = (B/C)·(Ks - C·M - M²)/(M² - B·M - Ks),
// both brackets formed in single precision, the rest in double precision;
// x = phi, or mL·phi·C/B in mL mode. The free analyte is Ks/M, so
// log analyte = log10(Ks) + pTitr (pAnal + pTitr = pKs everywhere) and phi is
// 1 where M = sqrt(Ks). As M falls, phi runs from negative values (more free
// titrant than added) through a pole to large values and down through the
// equivalence point: the curves come in at the right edge and leave at the
// left.
//
// Output containers are cleared and refilled, so a plot can reuse them.

#include "plot/core/curves.h"

#include <span>
#include <vector>

namespace zorva {

// One titration as the Ks window stores it.
struct PrecipitationSeries
{
    float Ks = 0.0f; // solubility product, (mol/L)²
    float C = 0.0f; // analyte, mol/L
    float B = 0.0f; // titrant, mol/L
    float mL = 0.0f; // initial analyte volume, mL
};

// Whether a series has a curve: positive, finite C and B, and in mL mode a
// positive, finite initial volume (a negative one would turn the curve
// before precipitation into volumes inside the frame).
bool precipitationDrawable(const PrecipitationSeries &s, bool mLmode);

// The x range: 2 (fraction titrated), or in mL mode twice the largest
// equivalence volume mL·C/B over the series with B > 0. A range with
// nothing in it (no such series, or only volumes of 0) becomes 1; values that
// are not finite are left out.
float precipitationMaxX(std::span<const PrecipitationSeries> series, bool mLmode);

// The y range (pTitr and pAnal from 0): the largest -log10 Ks over the series
// with Ks > 0, raised to the next whole number; 0 (no such series, or only
// Ks >= 1) becomes 1.
float precipitationMaxY(std::span<const PrecipitationSeries> series);

// Titrant and analyte molarity of titration k = 1..15 of the stacked plot:
// 1 mol/L for k = 1, then 10^((1 - k)·0.5), half a decade lower each time.
float stackedPrecipitationMolarity(int k);

// The grid points of one titration over pTitr 0..maxy: titrant point l is
// (x, pTitr), logAnalyte[l] its log10 of the free analyte (NaN when Ks <= 0:
// no analyte curve). A point whose x is not a number is a break; an infinite
// x (M on the pole) is held at +-1e30, far outside any frame.
struct PrecipitationPoints
{
    Curve titrant;
    std::vector<float> logAnalyte;
};
void precipitationPoints(const PrecipitationSeries &s, bool mLmode, float maxy, int n,
                         PrecipitationPoints &out);

// One drawn segment of both curves, cut to 0 <= x <= maxx.
struct PrecipitationSegment
{
    float x0 = 0.0f;
    float pTitr0 = 0.0f;
    float logAnalyte0 = 0.0f;
    float x1 = 0.0f;
    float pTitr1 = 0.0f;
    float logAnalyte1 = 0.0f;
};

// The drawn segments of a titration (clipTitration on its titrant points,
// the pen starting at x 0, pTitr 0, log analyte 0): the log analyte at an end
// moved to the edge lies on the straight line between the segment's ends, as
// its pTitr does. clipped is working storage.
void clipPrecipitation(const PrecipitationPoints &points, float maxx,
                       std::vector<TitrationSegment> &clipped,
                       std::vector<PrecipitationSegment> &out);

} // namespace zorva
