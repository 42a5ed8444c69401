#pragma once

// A form is applied whole or not at all. When any field of an input window's
// form is refused, that Apply stores none of it: the series, the chosen
// value, the texts kept as typed and the result stay those of the last form
// that was taken, and the refused fields are noted by window and series, so
// the records name them from data (RefusedForms) and the plot routines leave
// out a series that holds no taken form (seriesAnswers).

#include "shell/core/scalar_types.h"
#include "shell/field_values.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class QLineEdit;
class QWidget;

// The refused fields of each window's last refused Apply, by series. A
// window with no series of its own (an option window, a table whose chosen
// value serves every series) notes them under series 0.
class RefusedForms
{
public:
    struct Note
    {
        QString window; // the window's objectName ("WindowKa")
        Integer series = 0;
        Refusals fields;
    };

    // Notes the refused fields of window's form for series s; an empty list
    // clears the note (the form was taken).
    void note(const QString &window, Integer s, const Refusals &fields);
    // What window noted for series s.
    Refusals of(const QString &window, Integer s) const;
    // What any window noted for series s.
    Refusals of(Integer s) const;
    // Every note, in the order they were first made.
    const QList<Note> &notes() const { return notes_; }
    // Forgets a window's notes: it closed, and its refused texts with it.
    void forget(const QString &window);
    bool isEmpty() const { return notes_.isEmpty(); }

private:
    QList<Note> notes_;
};

class SharedState;

// Whether series s is drawn and answered: not when a form applied to it was
// refused while it held no form taken since it was cleared (formTaken(s) 0).
bool seriesAnswers(const SharedState &m, Integer s);

// One store of a window's form into series s, whole or not at all. Made
// before the form's fields are read, it holds the shared state as it stood;
// finish() either takes the form (the note is cleared, formTaken(s) = 1) or
// puts the shared state back and notes the refused fields. What belongs to
// the session rather than to a form stays as it is then (heldFlags,
// heldNumbers): other windows open and close, and the paint sets the
// drawing surface, while a message box stands.
class FormStore
{
public:
    FormStore(const QString &window, Integer s);
    ~FormStore();
    FormStore(const FormStore &) = delete;
    FormStore &operator=(const FormStore &) = delete;

    // Ends the store with the form's refused fields; returns whether the
    // form was taken (no field refused).
    bool finish(const Refusals &refused);

    // The flags of the shared state that a refused store leaves as they are:
    // the open flag of every window and the processing guard. Every other
    // flag is part of what a form may change, and goes back.
    struct HeldFlag
    {
        const char *name; // the member's name in SharedState
        bool SharedState::*flag;
    };
    static std::span<const HeldFlag> heldFlags();
    // The drawing surface the last paint set (pixels): canvaswidth,
    // canvasheight, bord, textfontsize; the scale factor pf stays too.
    static std::span<Integer SharedState::*const> heldNumbers();

private:
    QString window_;
    Integer series_;
    std::unique_ptr<SharedState> before_;
};

// Module1 gets the state `before` back, all but what FormStore leaves as it
// is (heldFlags, heldNumbers, pf) and the refusal notes, which stay as they
// are now.
void putBackSharedState(SharedState before);

// One run of typing in one field whose window uses its text at every change
// ("Live Edit": the option windows without Apply, the fraction and species
// tables, and the ionic-strength fields, which mirror each other and which
// the calculator and the tables store as they change). Typed key by key, a
// text passes through numbers of its own on the way to the text the user
// means: "1" and "1,50" on the way to "1,500", which a point locale refuses;
// "0.15", then Backspace, on the way to "0.1,". None of them may stay in use
// when the text ends refused.
//
// The run begins at the user's first change of the field (QLineEdit::
// isModified, with processing on; a text written by code is not the user's)
// and takes the shared state as it stands then. Every text of the run is
// applied to that state: the state is put back before the window stores
// the text. A text refused leaves in use exactly the state taken, and every
// other field that a mirror wrote during the run (InputWindow::mirrorText)
// shows its text of before the run again. The run ends when the field
// finishes editing (Return, the focus leaves it), when code writes the
// field, when its window closes (the field is deleted) or a menu command
// runs.
//
// While a run lasts, no mirror writes into its field: the text there is the
// user's.
class TypingRun
{
public:
    // What step tells a change handler: whether the change is the user's
    // typing in its field (true) or a text written by code or a mirror. Kept
    // for the handler's whole scope: while a typed change is handled, what
    // it stores and mirrors belongs to the run; outside it, a store
    // (FormStore) or a mirror into the run's field ends the run (an Apply, a
    // field typed elsewhere).
    class Step
    {
    public:
        ~Step();
        Step(const Step &) = delete;
        Step &operator=(const Step &) = delete;
        explicit operator bool() const { return typed_; }

    private:
        friend class TypingRun;
        Step(bool typed, bool handling);
        bool typed_;
        bool handling_; // this change set the run handling
    };

    // Asked by a live field's change handler before the window stores the
    // field's text (and by a field whose text a live table follows, before
    // it mirrors): begins a run, or puts the state taken at its beginning
    // back. A text written by code or a mirror leaves the run of another
    // field to go on.
    [[nodiscard]] static Step step(QLineEdit *field);
    // The text of the run's field was refused by its window (its refusal
    // noted): the other fields written during the run get their texts back,
    // their change handlers storing and showing them, and the shared state
    // is put back as taken, with the notes as they are now. Nothing for a
    // field not in a run.
    static void refused(const QLineEdit *field);
    // Ends the run, if any: what is in use now is where the next run starts.
    static void end();
    // Ends the run if its field is a control of window.
    static void endIn(const QWidget *window);
    // The field of the run, or nullptr.
    static const QLineEdit *field();
    // Asked by a mirror before it writes field. While a typed change is
    // handled, false for the run's field (no echo reaches the user's text);
    // outside that, a write there ends the run. Any other field's text is
    // kept the first time in a run.
    static bool mayMirrorInto(QLineEdit *field);
    // Asked by FormStore: a store outside the handling of a typed change
    // (an Apply, a window filled) ends the run.
    static void storeBegins();
};
