#pragma once

// Master-ion series for the tests, written as the window takes them: rows of
// (charge, log10 K, n, m, weight).

#include "solubility/core/master_series.h"

#include <cmath>
#include <initializer_list>

struct RowSpec
{
    int charge = 0;
    double logK = 0.0;
    float n = 0.0f;
    float m = 0.0f;
    float weight = 1.0f;
};

inline zorva::MasterSeries masterSet(int chargeX, std::initializer_list<RowSpec> rows,
                                     float C = 0.0f)
{
    zorva::MasterSeries s;
    s.chargeX = chargeX;
    s.C = C;
    int i = 0;
    for (const RowSpec &r : rows) {
        zorva::MasterRow &row = s.rows[static_cast<std::size_t>(i)];
        row.species = true;
        row.charge = r.charge;
        row.K = static_cast<float>(std::pow(10.0, r.logK));
        row.n = r.n;
        row.m = r.m;
        row.weight = r.weight;
        s.nK = i++;
    }
    return s;
}

// The window's example, "AgCl(s) with 0.01 M K+": master ion Cl-, the silver
// species of weight 1 and the counter ion K+ of weight 0.
inline zorva::MasterSeries silverChloride()
{
    return masterSet(-1,
                     {{1, -9.7, -1.0f},
                      {0, -6.4, 0.0f},
                      {-1, -4.4, 1.0f},
                      {-2, -3.4, 2.0f},
                      {-3, -3.7, 3.0f},
                      {1, -2.0, 0.0f, 0.0f, 0.0f}});
}

// Lead iodide in water, master ion I-; with the common ion, 0.01 M Na+.
inline zorva::MasterSeries leadIodide(bool sodium)
{
    if (sodium) {
        return masterSet(-1, {{2, -8.0, -2.0f}, {1, -2.0, 0.0f}});
    }
    return masterSet(-1, {{2, -8.0, -2.0f}});
}

// Water open to CO2 at 3.162e-4 (the constant species), master ion H+.
inline zorva::MasterSeries carbonDioxide()
{
    return masterSet(1,
                     {{-1, -14.0, -1.0f, 0.0f},
                      {-1, -7.82, -1.0f, 1.0f},
                      {-2, -18.15, -2.0f, 1.0f},
                      {0, -1.47, 0.0f, 1.0f}},
                     3.162e-4f);
}
