#include "plot/corrections.h"

#include "shell/platform.h"

#include <cstddef>

zorva::ActivityCoefficients sharedCoefficients(const SharedState &m)
{
    zorva::ActivityCoefficients c {};
    for (int z = 0; z <= zorva::kMaxCharge; ++z) {
        c[static_cast<std::size_t>(z)] = m.f(z);
    }
    return c;
}

void switchCorrectionsOff(SharedState &m, Integer s)
{
    m.iDavies(s) = 0;
    postMessage(QStringLiteral("Ion charges are too large for activity corrections!"));
}
