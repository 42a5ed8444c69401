#pragma once

// The precipitation titrations' bridge between the shared state and their
// core: the one place that reads a titration series out of Module1
// (Ks(1, 1, s), C(s), B(s), mL(s)) into core values and writes the stacked
// set of code 24. The plot routine, the Ks window and the keep record go
// through it.

#include "shell/shared_state.h"
#include "solubility/core/precipitation_curves.h"

namespace solubility {

// Series s as core values: Ks(1, 1, s), C(s), B(s), mL(s).
zorva::PrecipitationSeries precipitationSeries(const SharedState &m, Integer s);

// Titrant and analyte molarity of block k = 1..15 of the stacked titration,
// mol/L: 1, 0.316, 0.1, ... 1e-7.
Single stackedMolarity(Integer k);

// The stacked titration: no = 15, and series 1..15 titrate at
// stackedMolarity(s) (B = C) with series 1's Ks(1, 1, 1) and mL(1). Series 1
// itself is set to 1 mol/L (its field texts stay as typed).
void stackPrecipitationSeries(SharedState &m);

} // namespace solubility
