#pragma once

// The voltammetry family's bridge between the shared state and its core: the
// one place that reads the electrochemical parameters of a series out of
// Module1.cyclic into core values, and the cache of simulated runs that the
// plot routine, the results list and the keep record share.
//
// A run depends only on the texts of fields 1..16 of its series and on the
// resolution Module1.ires, so it is simulated again only when one of those
// changed: a repaint, a slider move, a resize, a print or a saved picture
// with the same inputs reuses the runs of the last one.

#include "shell/field_values.h"
#include "shell/shared_state.h"
#include "voltammetry/core/cyclic_simulation.h"

#include <QStringList>

#include <array>

namespace cyclic {

// Series s of the shared state as core values: every number is the one its
// whole text holds (TypedNumber, shell/field_values.h), in single precision,
// 0 for a refused text (cyclicDrawn keeps such a series from being
// simulated); an empty E°1 text reads 12 V
// and an empty E°2 text -12 V, every other empty text 0; a couple is on when
// both its E° and n texts are typed; the direction is falling when field 16
// reads "falling" in any letter case.
zorva::CyclicParameters cyclicParameters(const SharedState &m, Integer s);

// The refused fields of series s in field order ("E\u00b01", "n1",
// "E\u00b02", "n2", "C", "A", "D", "ke1", "kc1", "ke2", "kc2", "scan rate",
// "initial volts", "upper volts", "lower volts"), each with why (the rule of
// shell/field_values.h: a text that is not one number, a number beyond the
// single range, and a negative concentration, electrode area, diffusion
// coefficient, rate constant or scan rate, as quantityOf refuses them);
// empty when none is. The window refuses a form with any of them whole
// (FormStore), so a stored series holds none; a series that does anyway is
// not simulated (its run reads not simulated) and stays out of the
// potential envelope.
Refusals cyclicOutOfRange(const SharedState &m, Integer s);

// Whether series s is simulated and drawn: it answers (seriesAnswers: a form
// of it was taken since it was cleared, or none was refused) and none of
// its stored fields is refused.
bool cyclicDrawn(const SharedState &m, Integer s);

// The simulated runs of the overlay set, series 1..count().
class CyclicResults
{
public:
    int count() const { return count_; }
    // Run of series s, 1..count(); any other s is a programming error and throws.
    const zorva::CyclicRun &run(Integer s) const;

private:
    friend struct CyclicResultsAccess;
    int count_ = 0;
    std::array<zorva::CyclicRun, 21> runs_; // index = series
};

// The runs of series 1..m.no for the texts stored now and m.ires, simulating
// only the series whose inputs changed since they were last simulated.
const CyclicResults &cyclicResults(const SharedState &m);

// The runs as the last call of cyclicResults left them (nothing simulated).
const CyclicResults &lastCyclicResults();

// What the runs of the overlay set depend on: fields 1..16 of series 1..no,
// then no and ires. Two equal lists give the same runs (a series that does
// not answer, seriesAnswers, is not simulated whatever its texts).
QStringList cyclicInputs(const SharedState &m);

// The potential envelope of the overlay set: the highest upper volts and the
// lowest lower volts (fields 14 and 15) over the series 1..m.no that are
// drawn (cyclicDrawn), each compared in double precision and kept in single
// precision; {0, 0} when every series has one.
struct Envelope
{
    Single lower = 0.0f;
    Single upper = 0.0f;
};
Envelope cyclicEnvelope(const SharedState &m);

// ---- Tests and benchmarks -------------------------------------------------------

// Number of series simulated since the program started.
long long cyclicSimulationCount();

// The routine that simulates one series; zorva::simulateCyclic unless a test
// fills runs of its own. Setting it empties the cache.
using CyclicSimulator = void (*)(const zorva::CyclicParameters &p, int ires, zorva::CyclicRun &out);
void setCyclicSimulator(CyclicSimulator simulator);

// Forgets every cached run, so that the next cyclicResults simulates every series.
void clearCyclicCache();

} // namespace cyclic
