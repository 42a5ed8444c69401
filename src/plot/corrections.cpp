// Activity corrections as every family uses them: the coefficients in Module1.f and the
// corrections-off report.

#include "plot/corrections.h"

#include "plot/core/fractions.h"
#include "shell/field_values.h"
#include "shell/form_window.h"
#include "shell/platform.h"

#include <cstddef>
#include <cstdlib>

zorva::ActivityCoefficients sharedCoefficients(const SharedState &m)
{
    // The array is indexed by absolute charge, and the loop includes kMaxCharge itself, so an ion
    // of charge -2 and one of +2 both read entry 2.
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

// The number goes in through typedText, so a decimal comma appears as a point, and a text that
// gives no Single appears as the reason for its refusal.
QString chargeTooLargeMessage(const TypedCharge &charge)
{
    // The spellings and the two blanks of the metal charge's text are the
    // windows' own and stay as they always were.
    switch (charge.kind) {
    case TypedCharge::ProtonatedSpecies:
        return QStringLiteral("A charge on the fully protonated species of ")
            + typedText(charge.typed) + QStringLiteral(" is too large for activity corrections!");
    case TypedCharge::SpectatorIon:
        return QStringLiteral("A spectator ion charge of ") + typedText(charge.typed)
            + QStringLiteral(" is too large for acitivty corrections!");
    case TypedCharge::Metal:
        return QStringLiteral("A metal charge of ") + typedText(charge.typed)
            + QStringLiteral("  is too large for acitivity corrections!");
    case TypedCharge::Ligand:
        return QStringLiteral("A ligand charge of ") + typedText(charge.typed)
            + QStringLiteral(" is too large for activity corrections!");
    }
    // Reached only for a kind outside the four enumerators; the switch has no default, so a
    // compiler can point out a kind added later.
    return {};
}

CorrectionsAsked askCorrections(const FormWindow *window,
                                std::initializer_list<TypedCharge> charges)
{
    for (const TypedCharge &charge : charges) {
        // The sign is dropped before the comparison, so 10 and -10 pass while 11 and -11 are
        // refused. An empty list is granted.
        if (std::abs(charge.value) > zorva::kMaxCharge) {
            // The watch has to exist before the box opens, because the window may be deleted while
            // the box stands; afterwards only the watch is asked, never the window pointer.
            const WindowWatch watch(window);
            platform().message(chargeTooLargeMessage(charge));
            return watch.gone() ? CorrectionsAsked::WindowClosed : CorrectionsAsked::Refused;
        }
    }
    return CorrectionsAsked::Granted;
}
