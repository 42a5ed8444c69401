#pragma once

// The ionic strength of the shown series (Module1.ionicstrength(Module1.no2),
// mol/L) is held by one field in each of several windows. Here are their one
// table, the one reading of a field's text as a strength, the one rule that
// refuses a strength (zorva::checkIonicStrength) and the one mirror that
// copies a field's text into the fields of the other open windows. A window
// that holds the strength adds its row; a row whose window does not exist
// yet is simply never open.

#include "plot/core/fractions.h"
#include "shell/field_values.h"
#include "shell/shared_state.h"

#include <QString>
#include <span>

class QLineEdit;

// One window's ionic-strength field.
struct StrengthField
{
    const char *window; // objectName of the window
    const char *field; // objectName of its ionic-strength field
    bool SharedState::*open; // the window's open flag in Module1
};

// Every window field that holds the ionic strength, in the order the mirror
// writes them.
std::span<const StrengthField> strengthFields();

// A strength as typed into a field.
struct TypedStrength
{
    Single value = 0.0f; // mol/L, as it would be stored
    zorva::IonicStrengthCheck check = zorva::IonicStrengthCheck::Ok;
    // A text whose commas or points give no number, or a number beyond the
    // single range (TypedNumber::asSingle).
    Refusal marks = Refusal::None;

    // Negative, or so large that an activity coefficient (charges up to 10)
    // is no finite Single: the series keeps the strength it has, and the text
    // goes to no other window. So is a text refused for its marks.
    bool refused() const;
    // Why it is refused, as a warning names it; Refusal::None when taken.
    Refusal why() const;
};

// The strength a field's text stands for: the one number the text is
// (TypedNumber), narrowed to a Single; beyond the Single range the largest
// Single of the same sign, which the check refuses. A text that is no number
// ("abc", "1,000" where a comma may group thousands) is refused for its
// marks, with the value 0.
TypedStrength readStrength(const QString &text);

// Reads the strength of text and stores it as the strength of series s
// unless it is refused.
TypedStrength storeStrength(const QString &text, Integer s);

// Writes text into the strength field of every open window of the table
// other than the window named fromWindow; nothing for a refused strength. A
// field that already holds the text is left alone, so its change handler
// does not fire and the mirroring between windows ends. Module1.doprocess is
// left as the caller has it: the change handlers of the fields written see it.
void mirrorStrength(const QString &fromWindow, const QString &text);

// The change handler of a strength field whose window stores the strength
// only on Apply (the acid-base, metal and other-metal windows): the text is
// mirrored into the other windows, whose calculator and tables store it as
// it changes. Typed there (a run of typing, TypingRun), each text is applied
// to what was in use before the run, and a refused one leaves that in use
// and the other fields showing their texts of then.
void strengthTyped(QLineEdit *field, const QString &fromWindow);
