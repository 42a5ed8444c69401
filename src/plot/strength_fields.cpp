#include "plot/strength_fields.h"

#include "shell/field_values.h"
#include "shell/input_window.h"
#include "shell/numtext.h"

#include <QLineEdit>

namespace {

// Set while showStrengths writes the fields back: the mirrors their change
// handlers start do nothing.
bool puttingBack = false;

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
    t.marks = read.marks();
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
    if (puttingBack || readStrength(text).refused()) {
        return;
    }
    for (const StrengthField &f : strengthFields()) {
        const QString window = QString::fromLatin1(f.window);
        if (window == fromWindow || !(Module1.*f.open)) {
            continue;
        }
        InputWindow::mirrorText(
            InputWindow::controlOf<QLineEdit>(window, QString::fromLatin1(f.field)), text);
    }
}

QList<ShownStrength> shownStrengths(const QString &fromWindow)
{
    QList<ShownStrength> shown;
    for (const StrengthField &f : strengthFields()) {
        const QString window = QString::fromLatin1(f.window);
        if (window == fromWindow || !(Module1.*f.open)) {
            continue;
        }
        if (const auto *field
            = InputWindow::controlOf<QLineEdit>(window, QString::fromLatin1(f.field))) {
            shown.append({&f, field->text()});
        }
    }
    return shown;
}

void showStrengths(const QList<ShownStrength> &shown)
{
    puttingBack = true;
    for (const ShownStrength &s : shown) {
        if (Module1.*s.field->open) {
            InputWindow::mirrorText(
                InputWindow::controlOf<QLineEdit>(QString::fromLatin1(s.field->window),
                                                  QString::fromLatin1(s.field->field)),
                s.text);
        }
    }
    puttingBack = false;
}
