#pragma once

// What the species table asks of the redox family in the redox fraction
// types (37, 38): the rows of the reduction set at a chosen potential and
// whether a chosen-E text holds a potential at all. The table lives in this
// family, the reduction sets in another, so the start-up plugs the redox
// routines in here (registerWindows); unset, the table shows blank rows and
// no marker.

#include "shell/shared_state.h"

#include <QString>

#include <functional>
#include <vector>

struct FractionCompanions
{
    // The species rows 0..nK(s) of reduction set s at the chosen E text:
    // "solid" for a solid species 1, else the dissolved fraction; all blank
    // when the text holds no number.
    std::function<std::vector<QString>(const SharedState &, Integer, const QString &)> redoxRows;
    // Whether a chosen-E text holds a number.
    std::function<bool(const QString &)> holdsPotential;
};

FractionCompanions &fractionCompanions();
