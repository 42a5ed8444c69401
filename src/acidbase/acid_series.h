#pragma once

// The acid-base family's bridge between the shared state and its core: the
// one place that reads an acid series out of Module1 into core values
// (zorva::AcidBaseSeries) and writes what the core computes back into
// Module1. The windows, the plot routine and the keep records go through it.
//
// Module1.alpha (the alpha fractions of a series at a given [H+]) is defined
// here as well, next to the other readers of a series.

#include "acidbase/core/acid_series.h"
#include "acidbase/core/fraction_table.h"
#include "shell/shared_state.h"

#include <QString>

namespace acidbase {

// Series s of the shared state as core values: Ka(1..nK) with nK cut to 0..6,
// C, B, mL, Kw, the charges, the titrant, the corrections flag iDavies(s) and
// the coefficients Module1.f holds now (from the last davies call).
zorva::AcidBaseSeries acidSeries(const SharedState &m, Integer s);

// acidSeries(m, s) as the plots draw it: when its corrections are on but a
// charge lies beyond the coefficient table, the corrections of series s are
// switched off, in the shared state (with the message) and in the result.
zorva::AcidBaseSeries checkedAcidSeries(SharedState &m, Integer s);

// The stacked titration: series 1..15 become titrations of the first series'
// acid at concentrations in half decades from 10^0.5 mol/L down, each
// titrated with a titrant of its own concentration (Module1.no = 15).
void stackAcidSeries(SharedState &m);

// The hydrogen-ion solve of the Solve types: every series 1..no is a solute
// of one solution, with the water constant of the shown series no2 and the
// coefficients of series no. First the alpha fractions of every series at
// pH 0 (which switch off the corrections a series cannot have), then the
// 0.001 pH grid over 0..14 (maxx is set to 14). Found: icursor 1 and the pH
// text in cursor_pos and Katext(11, no2), H(no2) = 10^-pH. Not found:
// icursor 2 and cursor_pos " No answer found.".
void solveHydrogen(SharedState &m);

// The fraction table of series s at the chosen pH as typed (blank means
// [H+] = 1 mol/L), with the coefficients Module1.f holds now. Writes H(s),
// a(0..nK), D0 and nH(s), and switches the corrections of the series off
// (with the message) when a charge was beyond the coefficient table.
zorva::AlphaTable solveAlpha(SharedState &m, Integer s, const QString &chosenPH);

// The label of the acid species that holds p protons (0..6) and carries the
// charge `charge`: "A", "HA" or "H" + p + "A", then the charge as a bare sign
// for +-1, signed digits otherwise ("+2", "-3"), nothing for a neutral species.
QString acidSpeciesLabel(Integer p, Integer charge);

// Writes HA(p, s), p = 0..nK(s), the formulas (without brackets) of the acid
// species of series s that hold p protons, with their charges from
// chargeH(s): the species holding p = nK - k protons has lost k protons and
// carries chargeH - k. These are the labels that the fraction table draws in
// its formula column, and that the keep records of the Solve alpha types
// print. Entries above nK(s) and other series are left alone. Called from
// processing (the acid-base window's store, the table's process); a record
// writer may call it for any series before printing its labels.
void composeAcidLabels(SharedState &m, Integer s);

} // namespace acidbase
