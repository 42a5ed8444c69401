/*
 * Keeps at most one list of refused fields per window and series, and stores a form all or nothing
 * by copying the whole shared state first. A FormStore takes that copy when it is made; finish()
 * then either keeps what the form's fields stored in Module1 or moves the copy back. The lists
 * live inside Module1 too, so the rollback carries them across by hand. seriesAnswers weighs them
 * against formTaken.
 */
#include "shell/refused_forms.h"

#include "shell/shared_state.h"

#include <algorithm>
#include <memory>
#include <utility>

void RefusedForms::note(const QString &window, Integer s, const Refusals &fields)
{
    const auto at = std::find_if(notes_.begin(), notes_.end(), [&](const Note &n) {
        return n.window == window && n.series == s;
    });
    // An empty list for a pair that has no note changes nothing. A repeated refusal replaces the
    // fields in place, so the note keeps its position.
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

// Joins the lists in note order; a field refused in two windows appears twice.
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
    // Checked before formTaken is indexed; finish() keeps to the same range.
    if (s < 0 || s > 20) {
        return true;
    }
    return m.formTaken(s) == 1 || m.refusedForms.of(s).isEmpty();
}

FormStore::FormStore(const QString &window, Integer s)
    : window_(window)
    , series_(s)
    , before_(std::make_unique<SharedState>(Module1))
{ }

// Defined here because unique_ptr needs the complete SharedState, which the header only forward
// declares.
FormStore::~FormStore() = default;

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
    SharedState now = std::move(Module1);
    // This empties before_, so finish() serves for one call only.
    Module1 = std::move(*before_);
    Module1.doprocess = now.doprocess;
    Module1.windowAlphaisopen = now.windowAlphaisopen;
    Module1.windowBaseSaturationisopen = now.windowBaseSaturationisopen;
    Module1.windowBufferKfisopen = now.windowBufferKfisopen;
    Module1.windowColorisopen = now.windowColorisopen;
    Module1.windowCyclicisopen = now.windowCyclicisopen;
    Module1.windowDaviesisopen = now.windowDaviesisopen;
    Module1.windowEisopen = now.windowEisopen;
    Module1.windowFractionisopen = now.windowFractionisopen;
    Module1.windowIndicatorisopen = now.windowIndicatorisopen;
    Module1.windowKisopen = now.windowKisopen;
    Module1.windowKaisopen = now.windowKaisopen;
    Module1.windowKfisopen = now.windowKfisopen;
    Module1.windowKsisopen = now.windowKsisopen;
    Module1.windowMessageisopen = now.windowMessageisopen;
    Module1.windowPisopen = now.windowPisopen;
    Module1.windowPreferencesisopen = now.windowPreferencesisopen;
    Module1.windowRisopen = now.windowRisopen;
    Module1.windowTitleisopen = now.windowTitleisopen;
    Module1.canvaswidth = now.canvaswidth;
    Module1.canvasheight = now.canvasheight;
    Module1.bord = now.bord;
    Module1.textfontsize = now.textfontsize;
    Module1.pf = now.pf;
    // Must come before note(): assigned afterwards, it would wipe out the new refusal.
    Module1.refusedForms = now.refusedForms;
    Module1.refusedForms.note(window_, series_, refused);
    *before_ = std::move(now); // freed with the store
    return false;
}
