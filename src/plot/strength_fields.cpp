#include "plot/strength_fields.h"

#include "shell/field_values.h"
#include "shell/input_window.h"
#include "shell/numtext.h"

#include <QLineEdit>
#include <QObject>
#include <array>

namespace {

// Set while a mirror or showStrengths writes the fields: the mirrors their
// change handlers start do nothing (the writer reaches every open field
// itself, and a nested mirror would write the field typed into).
bool writing = false;

// The texts mirrored from one window's field as its user types them. Typed
// key by key, a text passes through strengths of its own ("1" and "1,00" on
// the way to "1,000"), each mirrored, and stored by the windows that store a
// strength as its field changes (the calculator, the fraction table). The
// run is the texts that continue one another (the same text with more at its
// end). When a text typed on from them ends refused, the other fields get
// back the texts they showed before the first of them, and the series its
// strength and coefficients; a refused text that does not continue them (a
// text pasted over) leaves the last one mirrored, which was whole.
struct MirrorRun
{
    bool active = false;
    QString from; // the window typed into
    QString last; // the last text mirrored from it
    QList<ShownStrength> before;
    Integer series = 0;
    Single strength = 0.0f;
    std::array<Single, zorva::kMaxCharge + 1> f {};
    QMetaObject::Connection end; // the source field's editingFinished
};

MirrorRun &mirrorRun()
{
    static MirrorRun run;
    return run;
}

// The last strength stored, with the strength its series held before: a
// window that stores its field's text before mirroring it (the fraction
// table) has already changed the series when the run begins.
struct LastStore
{
    QString text;
    Integer series = -1;
    Single before = 0.0f;
};

LastStore &lastStore()
{
    static LastStore last;
    return last;
}

void endMirrorRun()
{
    MirrorRun &run = mirrorRun();
    QObject::disconnect(run.end);
    run.active = false;
    run.before.clear();
}

// A run begins with a text mirrored from fromWindow that changes another
// field and does not continue the run; it ends when typing there ends
// (Return, leaving the field), when another window mirrors, or when the same
// text is mirrored again into fields that hold it (its window stored it on
// Apply).
void beginMirrorRun(const QString &fromWindow, const QString &text)
{
    MirrorRun &run = mirrorRun();
    run.active = true;
    run.from = fromWindow;
    run.before = shownStrengths(fromWindow);
    run.series = Module1.no2;
    const LastStore &stored = lastStore();
    run.strength = stored.series == run.series && stored.text == text
        ? stored.before
        : Module1.ionicstrength(run.series);
    for (std::size_t z = 0; z < run.f.size(); ++z) {
        run.f[z] = Module1.f(static_cast<Integer>(z));
    }
    for (const StrengthField &f : strengthFields()) {
        if (fromWindow == QLatin1String(f.window)) {
            if (QLineEdit *source
                = InputWindow::controlOf<QLineEdit>(fromWindow, QString::fromLatin1(f.field))) {
                run.end = QObject::connect(source, &QLineEdit::editingFinished, source,
                                           [] { endMirrorRun(); });
            }
        }
    }
}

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
        lastStore() = {text, s, Module1.ionicstrength(s)};
        Module1.ionicstrength(s) = t.value;
    }
    return t;
}

void mirrorStrength(const QString &fromWindow, const QString &text)
{
    if (writing) {
        return;
    }
    MirrorRun &run = mirrorRun();
    if (run.active && run.from != fromWindow) {
        endMirrorRun();
    }
    if (readStrength(text).refused()) {
        // Typed on from the texts mirrored, not pasted over them.
        if (run.active && text.startsWith(run.last)) {
            // None of the strengths typed on the way stays in use.
            showStrengths(run.before);
            if (Module1.no2 == run.series) {
                Module1.ionicstrength(run.series) = run.strength;
                for (std::size_t z = 0; z < run.f.size(); ++z) {
                    Module1.f(static_cast<Integer>(z)) = run.f[z];
                }
            }
        }
        return;
    }
    bool changes = false;
    for (const ShownStrength &shown : shownStrengths(fromWindow)) {
        changes = changes || shown.text != text;
    }
    if (!changes) {
        // Every field holds the text already: its window stored it (Apply),
        // it was not typed.
        if (run.active && text == run.last) {
            endMirrorRun();
        }
        return;
    }
    if (!run.active || !text.startsWith(run.last)) {
        endMirrorRun();
        beginMirrorRun(fromWindow, text);
    }
    run.last = text;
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
    const bool nested = writing;
    writing = true;
    for (const ShownStrength &s : shown) {
        if (Module1.*s.field->open) {
            InputWindow::mirrorText(
                InputWindow::controlOf<QLineEdit>(QString::fromLatin1(s.field->window),
                                                  QString::fromLatin1(s.field->field)),
                s.text);
        }
    }
    writing = nested;
}
