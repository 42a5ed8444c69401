#pragma once

// The predominance map of a Pourbaix diagram on plain values: which species of
// an element predominates at a potential E (volts) and a pX (pH, or p of the
// master ion of the half reactions), and the grid of cells the diagram is
// painted in.
//
// Every species j is formed from the element by a half reaction with standard
// potential E°, n electrons and h master ions (signed as typed). Its score
//   n·(E° − E)/0.05916 − h·pX
// is the base-10 logarithm of the ratio of species j to the element at unit
// activities. The element (row 0) scores 0 everywhere; the highest score
// predominates, a tie going to the later row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorva {

// RT ln(10)/F at 25 °C, volts per decade.
inline constexpr double kPourbaixSlope = 0.05916;

// Rows of a set: the element (0) and up to seven species.
inline constexpr int kPourbaixRows = 8;

// One half reaction in single precision, as the window stores it.
struct PourbaixReaction
{
    float E0 = 0.0f; // standard potential, volts
    float n = 0.0f; // electrons
    float h = 0.0f; // master ions
};

// The set of one series: row 0 is the element (all zero), rows 1..last the
// species; rows past last take no part.
struct PourbaixSet
{
    std::array<PourbaixReaction, kPourbaixRows> rows {};
    int last = 0;
};

// The score of r at (pX, E), formed in double precision and rounded to single.
float pourbaixScore(const PourbaixReaction &r, float pX, float E);

// Whether a row of species takes part in the map: a row with neither
// electrons nor master ions (a blank row, or one whose coefficients are not
// typed yet) would score 0 everywhere and take the element's place in every
// tie, so it is left out. The element itself always takes part.
bool takesPart(const PourbaixSet &set, int row);

// The predominating row at (pX, E): the highest score among the rows that
// take part, ties to the later row, the element's 0 to start with.
int pourbaixWinner(const PourbaixSet &set, float pX, float E);

// The grid of cells over pX 0..14 and the potential range.
//
// Columns: cx cells per pX unit, the whole part of 10·d/14 for the grid
// density d (4·ires + 4), so 14·cx columns; column i spans pX i/cx..(i+1)/cx.
// Rows: cy cells per volt, the whole part of 10·d/(maxy − miny); when that
// whole part is 0 (a range wider than 10·d volts) the quotient itself, so
// that the range still holds about 10·d rows. Row k stands for a counter j
// that starts at miny·cy + 1 and steps by one while j ≤ maxy·cy; the row
// spans the potentials (j − 1)/cy..j/cy. The counter is a single, stepped as
// a single, as long as it can count on (below 2^24); beyond that it is
// worked out in double precision from a whole-number row count. Either way
// the rows are finite in number.
struct PourbaixGrid
{
    float minx = 0.0f; // pX range of the plot
    float maxx = 14.0f;
    float miny = -1.5f; // potential range, volts
    float maxy = 1.5f;
    int cx = 0; // columns per pX unit
    float cy = 0.0f; // rows per volt; negative for a range typed upside down
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    std::vector<double> counters; // the counter j of each row
    // Whether the counters were stepped as singles, as for every range a user
    // types: the centres and edges then follow single-precision arithmetic to
    // the last bit. Otherwise (a range a ten-thousandth of a volt wide far
    // from 0) they are worked out in double precision, so that neighbouring
    // rows keep apart.
    bool single = true;

    // pX at the centre of column i, and the frame share u (0 at the left edge,
    // 1 at the right) of its left edge.
    float pX(std::int64_t i) const;
    float left(std::int64_t i) const;
    // The potential at the centre of row k, and the frame share v (0 at the top
    // edge, 1 at the bottom) of its top edge, the potential j/cy.
    float E(std::int64_t k) const;
    float top(std::int64_t k) const;
    // The row counter of row k.
    double j(std::int64_t k) const { return counters[static_cast<std::size_t>(k)]; }
};

// The grid of the potential range maxy..miny (volts, as stored) at grid
// density d (points per unit, 4..20). Equal values give −1.5..1.5 V; a range
// whose width is not a finite number gives no rows. A range typed with Emin
// above Emax is kept as it is (cy < 0: the rows run over the reversed range).
PourbaixGrid pourbaixGrid(float maxy, float miny, int density);

// A stretch of equal winners down a column: rows first..first + count − 1,
// in the grid's row order (from the row at miny upwards).
struct PourbaixRun
{
    std::int64_t first = 0;
    std::int64_t count = 0;
    int winner = 0;
};

// The winners of column i of grid as runs, in row order, into runs (cleared
// first; it keeps its capacity, so a paint allocates nothing once grown).
void pourbaixColumn(const PourbaixSet &set, const PourbaixGrid &grid, std::int64_t i,
                    std::vector<PourbaixRun> &runs);

} // namespace zorva
