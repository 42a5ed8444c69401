#pragma once

// The redox titration series of the shared state as core values
// (zorva::RedoxTitrationSeries): the one place that reads a titration out of
// Module1 for the plot routine and the keep record.

#include "redox/core/redox_titration.h"
#include "shell/shared_state.h"

namespace redox {

// Series s as core values: reductant rows ER(0..2, 1..3, s), oxidant rows
// ER(0..2, 4..6, s) (E°, electrons, H+ coefficient), nK(s) and nK2(s) cut to
// 0..3, iMs(s) = 1 as a solid reductant species 1, ior(s) = 1 as the oxidant
// in the flask, pH, ref, C (reductant), B (oxidant) and mL of series s.
zorva::RedoxTitrationSeries redoxTitrationSeries(const SharedState &m, Integer s);

// Whether series s draws, with the x axis of Module1.imL (zorva::titratable):
// never while it holds a refused form and none taken (seriesAnswers).
bool titrationDrawn(const SharedState &m, Integer s);

// The first equivalence point of series s on the x axis of Module1.imL
// (zorva::equivalenceVolume): 1 on the fraction axis, mL of titrant in mL
// mode, 0 for a series that does not draw or does not answer.
double titrationEquivalence(const SharedState &m, Integer s);

// The x range end over the series 1..no that answer
// (zorva::titrationExtent); 0 when no series draws.
float titrationExtent(const SharedState &m);

// The range of E - ref over the series 1..no that answer
// (zorva::titrationPotentialRange).
zorva::TitrationPotentialRange titrationPotentialRange(const SharedState &m);

} // namespace redox
