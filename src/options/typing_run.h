#pragma once

// Typed key by key, a field's text passes through numbers of its own on the
// way to the text the user means: "1", "1,0" and "1,00" on the way to
// "1,000", which a point locale refuses. A window that uses its fields' texts
// at every keystroke ("Live Edit") must not leave in use a value that only a
// part of the final text gave. A TypingRun tells it when the user began
// typing into a field, so that it keeps what was in use just before, and
// whether a refused text was typed in that run, so that it goes back to what
// it kept: whatever the final text, the value in use is that of the last text
// taken whole.
//
// A run is the user's edits of one field (keys, paste, undo: textEdited)
// since that field was last settled. Return or leaving the field
// (editingFinished) settles it, and so does any text written by code (an
// example, clear, a text mirrored from another window): such a text is the
// field's own whole text, and a refused one leaves in use what is in use.

#include <QObject>
#include <functional>

class QLineEdit;

class TypingRun
{
public:
    // Watches field. keep runs once at the start of each run of the user's
    // edits of it, before the field's textChanged handlers see the first
    // edit: the window keeps there what is in use.
    void watch(QLineEdit *field, std::function<void()> keep);
    // Asked once by the field's textChanged handler for each text it
    // handles: whether the user typed that text in a run begun since the
    // field was settled (so a refused text goes back to what keep kept).
    // A text written by code settles the field.
    bool typed(const QLineEdit *field);
    // The run ends: what is in use now is what a later run keeps.
    void settle();

private:
    const QLineEdit *runField_ = nullptr; // the field of the run, or none
    const QLineEdit *edited_ = nullptr; // the field the user has just edited
};
