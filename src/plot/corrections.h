#pragma once

// Activity corrections of the shared state as every family uses them: the
// coefficients that the last Module1.davies left in Module1.f, and what
// happens when a series holds a charge beyond the coefficient table.

#include "plot/core/fractions.h"
#include "shell/shared_state.h"

#include <QString>
#include <initializer_list>

class FormWindow;

// Module1.f(0..10), the Davies coefficients by absolute charge of the series
// that the last davies call was for.
zorva::ActivityCoefficients sharedCoefficients(const SharedState &m);

// A charge of series s lies beyond the coefficient table (|z| > 10): switches
// the corrections of the series off (iDavies(s) = 0) and posts "Ion charges
// are too large for activity corrections!" to be shown after the current
// event.
void switchCorrectionsOff(SharedState &m, Integer s);

// A charge typed in an input window that asks for activity corrections.
struct TypedCharge
{
    enum Kind { ProtonatedSpecies, SpectatorIon, Metal, Ligand };
    Kind kind;
    Integer value; // as the series holds it
    QString typed; // the field's text, as the message names it
};

// What came of asking for activity corrections in an input window.
enum class CorrectionsAsked {
    Granted, // every charge lies within the coefficient table
    Refused, // one does not: its box was shown and answered
    WindowClosed, // the window was closed while that box stood
};

// The message of a charge beyond the coefficient table, worded as the
// windows have always worded it.
QString chargeTooLargeMessage(const TypedCharge &charge);

// Activity corrections asked for in `window` for a series with these
// charges, checked in order: the first beyond the coefficient table
// (|z| > 10) is named in a message box, and the corrections are refused.
// The window can be closed, and so deleted, while the box stands: then
// WindowClosed, and the caller returns touching nothing of the window.
CorrectionsAsked askCorrections(const FormWindow *window,
                                std::initializer_list<TypedCharge> charges);
