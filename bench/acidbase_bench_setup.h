#pragma once

// The set-up shared by the acid-base benches: an application for the widgets
// and fonts, and twenty series of the overlay set at the finest resolution.

#include "shell/shared_state.h"

#include <QApplication>

#include <cmath>

namespace acidbase_bench {

// The widgets, fonts and the shared state's defaults need an application.
inline void ensureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zorva_bench";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv); // lives until the process ends
    }
}

// Twenty series: mono- to triprotic acids of spread strengths and
// concentrations, the tricarboxylic acid of the input window's example among
// them, titrated in 50 mL with 0.1 M base; every other series with activity
// corrections at I = 0.1 mol/L. extras: the buffer capacity curves, the
// indicator band and the Kw lines.
inline void setUpTwentySeries(Integer itype, bool extras)
{
    resetModule1();
    Module1.itype = itype;
    Module1.no = 20;
    Module1.no2 = 20;
    Module1.io = 1;
    Module1.ires = 4;
    Module1.mytitle(0) = QStringLiteral("C6H3(COOH)3");
    for (Integer s = 1; s <= 20; ++s) {
        const Integer nK = 1 + (s - 1) % 3;
        Module1.nK(s) = nK;
        for (Integer j = 1; j <= 6; ++j) {
            Module1.Ka(j, s) = j <= nK
                ? static_cast<float>(std::pow(
                    10.0, -2.0 - 2.5 * static_cast<double>(j - 1) - 0.2 * static_cast<double>(s)))
                : 0.0f;
        }
        Module1.Kw(s) = 1e-14;
        Module1.C(s) = 0.02f + 0.005f * static_cast<float>(s);
        Module1.B(s) = 0.1f;
        Module1.mL(s) = 50.0f;
        Module1.chargeH(s) = 0;
        Module1.counter(s) = 0;
        Module1.ab(s) = 1;
        Module1.ionicstrength(s) = 0.1f;
        Module1.iDavies(s) = s % 2 == 0 ? 1 : 0;
    }
    Module1.ibuffercap = extras ? 1 : 0;
    Module1.ind = extras ? 1 : 0;
    Module1.iKw = extras ? 1 : 0;
    Module1.ndicator = 8.5f;
}

} // namespace acidbase_bench
