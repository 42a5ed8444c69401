#pragma once

// Typed key by key, a field's text passes through numbers of its own on the
// way to the text the user means: "1", "1,0" and "1,00" on the way to
// "1,000", which a point locale refuses. A window that uses its fields' texts
// at every keystroke ("Live Edit") must not leave in use a value that only a
// part of the final text gave: whatever the final text, the value in use is
// that of the last text taken whole.
//
// A run is the user's edits of one field (keys, paste, undo: textEdited)
// from a taken text on, each text continuing the last one taken (the same
// text with more at its end). The window keeps what is in use before the
// first text of a run is stored; a refused text that continues the run gives
// that back. A refused text that does not continue it (another text pasted
// over it) leaves in use what is in use: the last text taken was whole.
// Return or leaving the field (editingFinished) ends the run, and so does a
// text written by code (an example, clear, a text mirrored from another
// window): such a text is whole.

#include <QObject>
#include <QString>

class QLineEdit;

class TypingRun
{
public:
    // What a window does with the text its field now holds.
    struct Step
    {
        bool keep = false; // a run begins: keep what is in use before storing
        bool goBack = false; // refused in a run: give back what was kept
    };

    // Watches field's edits by the user and the end of its editing.
    void watch(QLineEdit *field);
    // Asked once by the field's textChanged handler for each text it
    // handles, with whether the text is taken.
    Step step(const QLineEdit *field, bool taken);
    // The run ends: what is in use now is whole.
    void settle();

private:
    const QLineEdit *runField_ = nullptr; // the field of the run, or none
    const QLineEdit *edited_ = nullptr; // the field the user has just edited
    QString lastTaken_; // the last text of the run taken
};
