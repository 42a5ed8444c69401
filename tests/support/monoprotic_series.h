#pragma once

// A monoprotic acid as the acid-base window stores it, for the drawing tests.

#include "shell/shared_state.h"

#include <cmath>

// A monoprotic acid HA of pKa pKa, C mol/L titrated by B mol/L (titrant ab:
// 1 base, 0 acid), initial volume mL, as series s of Module1.
inline void loadMonoprotic(Integer s, double pKa, float C, float B, float mL = 50.0f,
                           Integer ab = 1)
{
    Module1.nK(s) = 1;
    Module1.Ka(1, s) = static_cast<float>(std::pow(10.0, -pKa));
    for (Integer j = 2; j <= 6; ++j) {
        Module1.Ka(j, s) = 0.0f;
    }
    Module1.Kw(s) = 1e-14;
    Module1.C(s) = C;
    Module1.B(s) = B;
    Module1.chargeH(s) = 0;
    Module1.counter(s) = 0;
    Module1.mL(s) = mL;
    Module1.ionicstrength(s) = 0.1f;
    Module1.iDavies(s) = 0;
    Module1.ab(s) = ab;
}
