#pragma once

// The metal-ligand family's bridge between the shared state and its core: the
// one place that reads a metal-ligand series out of Module1 into core values
// (zorva::MetalLigandSeries) and writes what the core computes back into
// Module1. The window WindowKf, the plot routine and the keep records go
// through it.

#include "metal/core/buffer_formation.h"
#include "metal/core/metal_series.h"
#include "shell/field_values.h"
#include "shell/shared_state.h"

#include <QString>

namespace metal {

// Series s of the shared state as core values: Kf(1..nK) with nK cut to
// 0..6, CM, CL, mL, aN, F0prime, the charges, the corrections flag
// iDavies(s) and the coefficients Module1.f holds now (from the last davies
// call).
zorva::MetalLigandSeries metalSeries(const SharedState &m, Integer s);

// metalSeries(m, s) as the plots draw it: when its corrections are on but the
// metal, the ligand or a complex carries a charge beyond the coefficient
// table, the corrections of series s are switched off, in the shared state
// (with the message Module1.delta gives) and in the result.
zorva::MetalLigandSeries checkedMetalSeries(SharedState &m, Integer s);

// Upper end of the pL range over the series 1..no that answer
// (seriesAnswers; zorva::ligandRange): 10, 15,
// 20, ..., at most 100. The solve and the plots' x axis share it.
float ligandRange(const SharedState &m);

// The stacked titration: series 1..15 become titrations of the first series'
// metal at 1, 10^-0.5, ..., 10^-7 mol/L (half decades, as Singles), each
// titrated with ligand of its own concentration (Module1.no = 15).
void stackMetalSeries(SharedState &m);

// The free-ligand solve of the Solve ligand types on series n = Module1.no:
// sets maxx to the pL range and finds the free pL from the ligand balance.
// While a series 1..n does not answer (seriesAnswers): icursor 0, cursor_pos
// empty, nothing solved.
// Found (0 < pL < maxx): icursor 1, cursor_pos and Kftext(13, n) = the pL
// text, L(n) = 10^-pL. Not found: icursor 2 and cursor_pos " No answer was
// found in plot range. Please check entered values.".
void solveFreeLigand(SharedState &m);

// The marker of the Solve delta types from the chosen-pL field's text:
// icursor 1 and cursor_pos = the text as typed, with a point as its decimal
// mark, when it holds pL (pLog(no2) = 1), or the text of -log10 [L] when it holds [L]. An [L] that
// is not a positive finite number gives icursor 2 with the not-found message instead of an infinite
// or undefined pL. A blank pL sets the free ligand of the shown series to 1 (pL 0), as the fraction
// table reads a blank. A refused text (TypedNumber::taken) changes nothing: the last choice stays,
// and the refusal is returned (Refusal::None when the text was taken).
Refusal chooseFreeLigand(SharedState &m, const QString &typed);

// The other-metal window's computation on the auxiliary series 0, as it
// stands after that window's store, for the shown series s: the formation
// function of the metal with the other ligand or buffer base at [L] = base
// (mol/L) into Module1.F0, d(0..nK(0)) and nL(0), with the coefficients
// Module1.f holds (the last davies call) when iDavies(0) = 1; a complex
// charge beyond the table gives the message of Module1.delta and clears
// iDavies(0). H(s) = the buffer's [H+], Ka(0, 0) acid / base in mol/L, or 0
// when that is no finite positive number. The result carries the pH.
zorva::BufferResult solveBuffer(SharedState &m, Integer s, Double base, Double acid);

} // namespace metal
