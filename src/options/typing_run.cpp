/*
 * Tells the user's edits from texts set by code: watch() notes the field at textEdited, and the
 * next step() uses that note up, then compares the text with the last one taken.
 */
#include "options/typing_run.h"

#include <QLineEdit>

void TypingRun::watch(QLineEdit *field)
{
    // QLineEdit emits textEdited before textChanged for the same edit.
    QObject::connect(field, &QLineEdit::textEdited, field, [this, field] { edited_ = field; });
    QObject::connect(field, &QLineEdit::editingFinished, field, [this, field] {
        if (runField_ == field) {
            settle();
        }
    });
}

TypingRun::Step TypingRun::step(const QLineEdit *field, bool taken)
{
    const bool byUser = edited_ == field;
    edited_ = nullptr;
    if (!byUser) {
        settle();
        return {};
    }
    const QString text = field->text();
    const bool continues = runField_ == field && text.startsWith(lastTaken_);
    // A refusal leaves lastTaken_ alone: after "1" is taken, "1," and "1,0" both continue it.
    if (!taken) {
        return {false, continues};
    }
    lastTaken_ = text;
    if (continues) {
        return {};
    }
    runField_ = field;
    return {true, false};
}

void TypingRun::settle()
{
    runField_ = nullptr;
    lastTaken_.clear();
}
