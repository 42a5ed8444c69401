// A form stored whole or not at all, and the run of typing of a live field.

#include "shell/form_store.h"

#include "shell/shared_state.h"

#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <algorithm>
#include <memory>
#include <utility>

void RefusedForms::note(const QString &window, Integer s, const Refusals &fields)
{
    const auto at = std::find_if(notes_.begin(), notes_.end(), [&](const Note &n) {
        return n.window == window && n.series == s;
    });
    if (fields.isEmpty()) {
        if (at != notes_.end()) {
            notes_.erase(at);
        }
    } else if (at != notes_.end()) {
        at->fields = fields;
    } else {
        notes_.append({window, s, fields});
    }
}

Refusals RefusedForms::of(const QString &window, Integer s) const
{
    for (const Note &n : notes_) {
        if (n.window == window && n.series == s) {
            return n.fields;
        }
    }
    return {};
}

Refusals RefusedForms::of(Integer s) const
{
    Refusals all;
    for (const Note &n : notes_) {
        if (n.series == s) {
            all += n.fields;
        }
    }
    return all;
}

void RefusedForms::forget(const QString &window)
{
    notes_.removeIf([&window](const Note &n) { return n.window == window; });
}

bool seriesAnswers(const SharedState &m, Integer s)
{
    if (s < 0 || s > 20) {
        return true;
    }
    return m.formTaken(s) == 1 || m.refusedForms.of(s).isEmpty();
}

FormStore::FormStore(const QString &window, Integer s)
    : window_(window)
    , series_(s)
{
    TypingRun::storeBegins();
    before_ = std::make_unique<SharedState>(Module1);
}

FormStore::~FormStore() = default;

std::span<const FormStore::HeldFlag> FormStore::heldFlags()
{
    static constexpr HeldFlag flags[] = {
        {"doprocess", &SharedState::doprocess},
        {"windowAlphaisopen", &SharedState::windowAlphaisopen},
        {"windowBaseSaturationisopen", &SharedState::windowBaseSaturationisopen},
        {"windowBufferKfisopen", &SharedState::windowBufferKfisopen},
        {"windowColorisopen", &SharedState::windowColorisopen},
        {"windowCyclicisopen", &SharedState::windowCyclicisopen},
        {"windowDaviesisopen", &SharedState::windowDaviesisopen},
        {"windowEisopen", &SharedState::windowEisopen},
        {"windowFractionisopen", &SharedState::windowFractionisopen},
        {"windowIndicatorisopen", &SharedState::windowIndicatorisopen},
        {"windowKisopen", &SharedState::windowKisopen},
        {"windowKaisopen", &SharedState::windowKaisopen},
        {"windowKfisopen", &SharedState::windowKfisopen},
        {"windowKsisopen", &SharedState::windowKsisopen},
        {"windowMessageisopen", &SharedState::windowMessageisopen},
        {"windowPisopen", &SharedState::windowPisopen},
        {"windowPreferencesisopen", &SharedState::windowPreferencesisopen},
        {"windowRisopen", &SharedState::windowRisopen},
        {"windowTitleisopen", &SharedState::windowTitleisopen},
    };
    return flags;
}

std::span<Integer SharedState::*const> FormStore::heldNumbers()
{
    static constexpr Integer SharedState::*numbers[] = {
        &SharedState::canvaswidth,
        &SharedState::canvasheight,
        &SharedState::bord,
        &SharedState::textfontsize,
    };
    return numbers;
}

void putBackSharedState(SharedState before)
{
    SharedState now = std::move(Module1);
    Module1 = std::move(before);
    for (const FormStore::HeldFlag &h : FormStore::heldFlags()) {
        Module1.*h.flag = now.*h.flag;
    }
    for (Integer SharedState::*n : FormStore::heldNumbers()) {
        Module1.*n = now.*n;
    }
    Module1.pf = now.pf;
    Module1.refusedForms = std::move(now.refusedForms);
}

bool FormStore::finish(const Refusals &refused)
{
    if (refused.isEmpty()) {
        Module1.refusedForms.note(window_, series_, refused);
        if (series_ >= 0 && series_ <= 20) {
            Module1.formTaken(series_) = 1;
        }
        return true;
    }
    // What other windows and the paint change while the form is read stays
    // as it is now; everything the form may have stored goes back.
    putBackSharedState(std::move(*before_));
    before_.reset();
    Module1.refusedForms.note(window_, series_, refused);
    return false;
}

// ---- The run of typing ------------------------------------------------------------------

namespace {

struct Run
{
    QPointer<QLineEdit> field;
    std::unique_ptr<SharedState> before; // the shared state when the run began
    // Every other field a mirror wrote during the run, with its text then.
    std::vector<std::pair<QPointer<QLineEdit>, QString>> shown;
    std::vector<QMetaObject::Connection> ends; // the field's end of editing, its deletion
    bool handling = false; // a typed change of the field is being handled
};

Run &run()
{
    static Run r;
    return r;
}

} // namespace

TypingRun::Step::Step(bool typed, bool handling)
    : typed_(typed)
    , handling_(handling)
{ }

TypingRun::Step::~Step()
{
    if (handling_) {
        run().handling = false;
    }
}

TypingRun::Step TypingRun::step(QLineEdit *field)
{
    Run &r = run();
    if (!field->isModified() || !Module1.doprocess) {
        // Written by code or a mirror (setText leaves the field unmodified;
        // code that fills fields suspends processing), not typed.
        if (r.field == field) {
            end();
        }
        return Step(false, false);
    }
    const bool nested = r.handling;
    if (r.field == field && r.before != nullptr) {
        putBackSharedState(*r.before);
        Module1.refusedForms = r.before->refusedForms;
        r.handling = true;
        return Step(true, !nested);
    }
    end();
    r.field = field;
    r.before = std::make_unique<SharedState>(Module1);
    r.ends.push_back(QObject::connect(field, &QLineEdit::editingFinished, field, [] { end(); }));
    r.ends.push_back(QObject::connect(field, &QObject::destroyed, [] { end(); }));
    r.ends.push_back(
        QObject::connect(qApp, &QApplication::focusChanged, field, [](QWidget *old, QWidget *) {
            if (old != nullptr && old == run().field) {
                end();
            }
        }));
    r.handling = true;
    return Step(true, true);
}

void TypingRun::refused(const QLineEdit *field)
{
    Run &r = run();
    if (field == nullptr || r.field != field || r.before == nullptr) {
        return;
    }
    const RefusedForms notes = Module1.refusedForms;
    SharedState before = *r.before; // a handler below may end the run
    // By index: a change handler that runs here may mirror into a field not
    // written before, which is added (with the text it shows, already that
    // of before the run).
    for (std::size_t i = 0; i < r.shown.size(); ++i) {
        QLineEdit *other = r.shown[i].first;
        const QString text = r.shown[i].second;
        if (other != nullptr && other->text() != text) {
            other->setText(text);
            if (!other->hasFocus()) {
                other->setCursorPosition(0);
            }
        }
    }
    putBackSharedState(std::move(before));
    Module1.refusedForms = notes;
}

void TypingRun::end()
{
    Run &r = run();
    r.handling = false;
    for (const QMetaObject::Connection &c : r.ends) {
        QObject::disconnect(c);
    }
    r.ends.clear();
    r.field = nullptr;
    r.before.reset();
    r.shown.clear();
}

void TypingRun::endIn(const QWidget *window)
{
    const QLineEdit *f = run().field;
    if (f != nullptr && window != nullptr && window->isAncestorOf(f)) {
        end();
    }
}

const QLineEdit *TypingRun::field()
{
    return run().field;
}

void TypingRun::storeBegins()
{
    if (run().field != nullptr && !run().handling) {
        end();
    }
}

bool TypingRun::mayMirrorInto(QLineEdit *field)
{
    Run &r = run();
    if (r.field == nullptr || field == nullptr) {
        return true;
    }
    if (field == r.field) {
        if (r.handling) {
            return false;
        }
        end(); // another field's edit or code writes it: the run is over
        return true;
    }
    const bool kept = std::any_of(r.shown.begin(), r.shown.end(),
                                  [field](const auto &s) { return s.first == field; });
    if (!kept) {
        r.shown.emplace_back(field, field->text());
    }
    return true;
}
