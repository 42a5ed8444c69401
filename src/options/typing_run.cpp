#include "options/typing_run.h"

#include <QLineEdit>
#include <utility>

void TypingRun::watch(QLineEdit *field, std::function<void()> keep)
{
    // QLineEdit emits textEdited before textChanged for the same edit.
    QObject::connect(field, &QLineEdit::textEdited, field, [this, field, keep = std::move(keep)] {
        if (runField_ != field) {
            runField_ = field;
            keep();
        }
        edited_ = field;
    });
    QObject::connect(field, &QLineEdit::editingFinished, field, [this, field] {
        if (runField_ == field) {
            settle();
        }
    });
}

bool TypingRun::typed(const QLineEdit *field)
{
    const bool byUser = edited_ == field;
    edited_ = nullptr;
    if (!byUser) {
        settle();
        return false;
    }
    return runField_ == field;
}

void TypingRun::settle()
{
    runField_ = nullptr;
}
