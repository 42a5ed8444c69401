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
#include <QString>
#include <memory>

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
// puts the shared state back and notes the refused fields. The open flags of
// the windows, the processing guard and the plot frame stay as they are
// then: other windows change them while a message box stands.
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

private:
    QString window_;
    Integer series_;
    std::unique_ptr<SharedState> before_;
};
