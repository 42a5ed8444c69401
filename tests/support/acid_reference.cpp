// Acid fractions written out apart from the program's fraction code, as the tests' reference.

#include "support/acid_reference.h"

std::vector<double> alphas(const std::vector<double> &Ka, double h)
{
    std::vector<double> a(Ka.size() + 1, 1.0);
    double sum = 1.0;
    for (std::size_t j = 1; j < a.size(); ++j) {
        a[j] = a[j - 1] * Ka[j - 1] / h;
        sum += a[j];
    }
    for (double &x : a) {
        x /= sum;
    }
    return a;
}
