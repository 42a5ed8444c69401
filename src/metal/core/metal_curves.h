#pragma once

// Curves of the metal-ligand plots as functions of plain values: species
// fractions and log concentrations against pL, the metal bound by the other
// ligand (the side reaction), and titration curves computed inversely from pL
// (the ligand balance gives the titrant that brings the solution to each pL).
//
// Grid: n points per pL unit (n = 4·ires + 4); point m stands for pL m/n and
// [L] = 10^(-m/n) in single precision, exactly 1 at m = 0.
//
// Curves are point lists in plot units (x: pL, fraction titrated or mL;
// y: fraction, log10 of mol/L or pM), as the acid-base curves hold them; the
// output containers are cleared and refilled, so a plot can reuse them.
//
// Units: concentrations in mol/L, volumes in mL.

#include "metal/core/metal_series.h"
#include "plot/core/curves.h"

#include <array>
#include <vector>

namespace zorva {

// Delta fractions of one series at every grid point 0..gridLast(maxpL, n).
struct DeltaGrid
{
    int n = 4;
    int nK = 0;
    std::vector<float> pL;
    std::vector<float> L; // free ligand, mol/L
    std::vector<std::array<double, kMaxSpecies>> d; // fraction of the metal as ML(j)
    std::vector<double> F0; // formation function, side reaction included
    std::vector<double> nbar; // mean number of ligands per metal
    int size() const { return static_cast<int>(pL.size()); }
};
void fillDeltaGrid(const MetalLigandSeries &s, int n, float maxpL, DeltaGrid &out);

// Fraction of the metal as ML(j) against pL.
void deltaCurve(const DeltaGrid &g, int j, Curve &out);

// log10(CM·delta_j) against pL; -inf where the species has no share.
void metalLogConcentrationCurve(const DeltaGrid &g, int j, float CM, Curve &out);

// Fraction of the metal held by the other ligand, (F0prime - 1)/F0, against
// pL; or, with CM given, its log concentration log10(CM·(F0prime - 1)/F0).
// Empty when F0prime is not above 1 (no side reaction).
void otherLigandCurve(const DeltaGrid &g, double F0prime, Curve &out);
void otherLigandLogCurve(const DeltaGrid &g, double F0prime, float CM, Curve &out);

// Whether a series can be titrated: CM > 0 and CL > 0.
bool ligandTitratable(const MetalLigandSeries &s);

// The x extent a series asks for: nK + 1 equivalents, or (nK + 1)·mL·CM/CL
// in the mL mode (0 there when CL is not positive or the volume lies beyond
// the single range, so that the range stays finite).
float ligandTitrationExtent(const MetalLigandSeries &s, bool mLmode);

// One point of the titration at free ligand L with delta fractions d and mean
// ligand number nbar: fraction titrated from the ligand balance, all free
// ligand L/aN,
//   phi = (L/aN/CM + nbar) / (1 - L/aN/CL),
// and the free metal diluted by the titrant,
//   [M] = d0·CM·CL / (CL + CM·phi),  pM = -log10 [M].
// x = phi, or the titrant volume mL·phi·CM/CL in the mL mode. pM is NaN at
// the low pL end where phi < -CL/CM (more free ligand than any titrant
// gives; those points lie left of the frame). Non-finite or
// huge x (a vanishing denominator) is held at ±1e30 so that clipping stays
// finite. phi and [M] are formed in double; the point holds them as Singles,
// so near an equivalence point many grid points share one x.
double ligandTitratedFraction(const MetalLigandSeries &s, float L, double nbar);
double dilutedFreeMetal(const MetalLigandSeries &s, double d0, double phi);
XY ligandTitrationPoint(const MetalLigandSeries &s, float L, double d0, double nbar, bool mLmode);

// Titration points (x, pM) at every point of a grid of n points per pL unit
// from pL 0 to maxpL (40 in the plots).
void ligandTitrationPoints(const MetalLigandSeries &s, int n, float maxpL, bool mLmode, Curve &out);

// ---- Ranges of the titrations ----------------------------------------------------

// Free metal (mol/L) at the end of a titration range of phiEnd equivalents,
// from which the pM range is sized: the free ligand is estimated from the
// ligand balance with no ligand bound, L = phiEnd·aN/(phiEnd/CL + 1/CM), then
// phi and the diluted [M] are taken at that L as for a titration point. NaN
// when the series cannot be titrated.
double ligandTitrationEndMetal(const MetalLigandSeries &s, float phiEnd);

// The pM range maxy grown to hold the free metal M: max(maxy, 5·N((pM + 2)/5))
// with pM = -log10 M and N the nearest whole number; maxy itself when M is
// 1 mol/L or more or its pM is not finite.
float titrationPMRange(float maxy, double M);

} // namespace zorva
