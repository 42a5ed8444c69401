#pragma once

// The Pourbaix family's bridge between the shared state and its core: the one
// place that reads a series of the Pourbaix window out of Module1 into core
// values. The map and the keep record go through it.

#include "pourbaix/core/pourbaix_map.h"
#include "shell/shared_state.h"

#include <QString>

namespace pourbaix {

// Series s as core values: rows 1..7 from EH(0..2, j, s) (E°, electrons,
// master ions; the other species' coefficient plays no part in the map),
// the last row nK(s) cut to 0..7. Row 0, the element, is all zero.
zorva::PourbaixSet pourbaixSet(const SharedState &m, Integer s);

// The potential range typed for series s, volts: Emax and Emin read from the
// stored texts of the series as the window's store reads them. The shared
// plot limits maxy and miny hold the same numbers after a store, but every
// plot's entry resets them, and they belong to the series stored last.
struct PotentialRange
{
    Single emax = 0.0f;
    Single emin = 0.0f;
};
PotentialRange storedRange(const SharedState &m, Integer s);

// Whether series s names any species of its map: the element or one of the
// species 1..7 holds a name other than blanks. A map of no named species has
// nothing to show and leaves its field unfilled.
bool namesSpecies(const SharedState &m, Integer s);

// The names the warning gives the four number fields of equation row j
// (1..7, as the user counts the rows down the form): E\u00b0 and "e-" by the
// texts beside them, the master-ion and other coefficients by the species
// the form writes after them (the master ion's and the other species' names,
// "H+" and "H2O" in the examples; "master ion" and "other", the captions of
// those names, while a name is blank); each followed by " (row j)".
struct RowFieldNames
{
    QString e0, electrons, master, other;
};
RowFieldNames rowFieldNames(const QString &masterName, const QString &otherName, Integer j);

// What stops the map of series s as stored, as the window's warning says
// it: the stored numbers refused by the rule of shell/field_values.h (a
// text that is not one number, a number beyond the single range) among the
// E\u00b0, electron, master-ion and other coefficients of every row (with a
// species or not) and Emax and Emin, as "E\u00b0 (row 1), Emax out of range" (the
// window refuses such a form whole, so a series it stored holds none); else
// "Emax must be above Emin." when the taken Emax lies below Emin; empty when
// nothing stops it.
QString pourbaixRefusal(const SharedState &m, Integer s);

// The range the map of series s is drawn over: the stored range, or the
// default range of two blank fields ({0, 0}) while the series is not drawn
// (refused: pourbaixRefusal is not empty, or the series holds only a refused
// form), so that no scale is drawn from a refused number.
PotentialRange drawnRange(const SharedState &m, Integer s, bool refused);

// Whether the water lines belong on the map of series s: its master ion is
// H+, written in either case, and the series is drawn (not refused; its
// frame stays empty).
bool drawsWaterLines(const SharedState &m, Integer s, bool refused);

// The x title of the map, from the master ion of series 1: "p" and the ion's
// text before its first sign ("+", else "-") when that sign is not its first
// character, its whole text otherwise, "X" for an empty name.
QString pXTitle(const SharedState &m);

} // namespace pourbaix
