// The fields that hold the shown series' ionic strength in several windows, kept in step.

#include "plot/strength_fields.h"

#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/input_window.h"
#include "shell/numtext.h"

#include <QLineEdit>

namespace {

// Set while a mirror writes the fields: the mirrors their change handlers
// start do nothing (the writer reaches every open field itself).
bool writing = false;

} // namespace

std::span<const StrengthField> strengthFields()
{
    static constexpr StrengthField fields[] = {
        {"WindowKa", "EditField13", &SharedState::windowKaisopen},
        {"WindowKf", "EditField16", &SharedState::windowKfisopen},
        {"WindowBufferKf", "EditField12", &SharedState::windowBufferKfisopen},
        {"WindowAlpha", "Editfield10", &SharedState::windowAlphaisopen},
        {"WindowDavies", "EditField3", &SharedState::windowDaviesisopen},
        {"WindowK", "Editfield9", &SharedState::windowKisopen},
    };
    return fields;
}

bool TypedStrength::refused() const
{
    return marks != Refusal::None || check == zorva::IonicStrengthCheck::Negative
        || check == zorva::IonicStrengthCheck::TooLarge;
}

Refusal TypedStrength::why() const
{
    return marks != Refusal::None ? marks : refused() ? Refusal::OutOfRange : Refusal::None;
}

TypedStrength readStrength(const QString &text)
{
    const TypedNumber read(text);
    TypedStrength t;
    // A number a single cannot hold (1e-50 would be taken as 0) is refused
    // as every single field refuses it.
    t.marks = read.asSingle();
    t.value = zorva::clampToSingle(read.value());
    t.check = zorva::checkIonicStrength(t.value);
    return t;
}

TypedStrength storeStrength(const QString &text, Integer s)
{
    const TypedStrength t = readStrength(text);
    if (!t.refused()) {
        Module1.ionicstrength(s) = t.value;
    }
    return t;
}

void mirrorStrength(const QString &fromWindow, const QString &text)
{
    if (writing || readStrength(text).refused()) {
        return;
    }
    writing = true;
    for (const StrengthField &f : strengthFields()) {
        const QString window = QString::fromLatin1(f.window);
        if (window == fromWindow || !(Module1.*f.open)) {
            continue;
        }
        InputWindow::mirrorText(
            InputWindow::controlOf<QLineEdit>(window, QString::fromLatin1(f.field)), text);
    }
    writing = false;
}

void strengthTyped(QLineEdit *field, const QString &fromWindow)
{
    const TypingRun::Step typed = TypingRun::step(field);
    if (typed && readStrength(field->text()).refused()) {
        TypingRun::refused(field);
    } else {
        mirrorStrength(fromWindow, field->text());
    }
}
