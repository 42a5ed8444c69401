#pragma once

// Acid fractions written out independently of the program's fraction code, as
// the reference the acid-base tests compare with.

#include <vector>

// The fractions alpha_0..alpha_n of an acid HnA with stepwise constants
// Ka = {K1..Kn} (mol/L) at [H+] = h (mol/L): alpha_j is proportional to
// K1..Kj / h^j, and the fractions sum to 1.
std::vector<double> alphas(const std::vector<double> &Ka, double h);
