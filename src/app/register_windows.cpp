// The one place that knows every floating window: plugs each into the shell's window table.

#include "app/register_windows.h"

#include "acidbase/ka_companions.h"
#include "acidbase/window_alpha.h"
#include "acidbase/window_ka.h"
#include "metal/kf_companions.h"
#include "metal/window_buffer_kf.h"
#include "metal/window_kf.h"
#include "options/window_base_saturation.h"
#include "options/window_color.h"
#include "options/window_davies.h"
#include "options/window_download.h"
#include "options/window_indicator.h"
#include "options/window_message.h"
#include "options/window_preferences.h"
#include "options/window_title.h"
#include "pourbaix/window_p.h"
#include "redox/redox_series.h"
#include "redox/window_e.h"
#include "redox/window_r.h"
#include "solubility/fraction_companions.h"
#include "solubility/window_fraction.h"
#include "solubility/window_k.h"
#include "solubility/window_ks.h"
#include "voltammetry/window_cyclic.h"

#include "shell/window_table.h"

namespace {

// The acid window, the metal-ligand window and the other-metal window reach
// each other's routines through their companion tables; each family knows
// only its own table.
// The species table reaches the reduction sets of the redox family through
// its companion table.
void registerFractionCompanions()
{
    // The reference binds to the table itself, so the assignments below set hooks that other code
    // then finds there; a copy would be lost when this function returns.
    FractionCompanions &fraction = fractionCompanions();
    // The row texts are copied into a plain std::vector, so the caller gets a standard container
    // and needs no type of the redox family.
    fraction.redoxRows = [](const SharedState &m, Integer s, const QString &chosen) {
        const auto rows = redox::redoxTableTexts(m, s, chosen);
        return std::vector<QString>(rows.begin(), rows.end());
    };
    // Only the yes or no crosses over: the hook is true when chosenPotential() finds a value in
    // the typed text, and the value itself is dropped.
    fraction.holdsPotential
        = [](const QString &typed) { return redox::chosenPotential(typed).has_value(); };
}

void registerKfCompanions()
{
    // The hooks below look their window up at each call instead of capturing a pointer. A window
    // that is not open makes the call do nothing, and one closed since the last call leaves no
    // dangling pointer behind in the table.
    KaCompanions &ka = kaCompanions();
    ka.kfProcess = [] {
        if (WindowKf *w = WindowKf::ifOpen()) {
            w->process();
        }
    };
    ka.kfWDavies = [](Integer s) {
        if (WindowKf *w = WindowKf::ifOpen()) {
            w->wDavies(s);
        }
    };

    // This table serves the opposite direction, and reaches further than the acid window: the
    // buffer window and the alpha window get hooks here too.
    KfCompanions &kf = kfCompanions();
    kf.kaProcess = [] {
        if (WindowKa *w = WindowKa::ifOpen()) {
            w->process();
        }
    };
    kf.kaRetrieve = [](Integer s) {
        if (WindowKa *w = WindowKa::ifOpen()) {
            w->retrieve(s);
        }
    };
    kf.kaWDavies = [](Integer s) {
        if (WindowKa *w = WindowKa::ifOpen()) {
            w->wDavies(s);
        }
    };
    kf.bufferKfProcess = [] {
        if (WindowBufferKf *w = WindowBufferKf::ifOpen()) {
            w->process();
        }
    };
    kf.bufferKfRetrieve = [](Integer s) {
        if (WindowBufferKf *w = WindowBufferKf::ifOpen()) {
            w->retrieve(s);
        }
    };
    kf.bufferKfWDavies = [](Integer s) {
        if (WindowBufferKf *w = WindowBufferKf::ifOpen()) {
            w->wDavies(s);
        }
    };
    // The buffer window's hooks are shared by copying them, so these two lines must follow the
    // assignments to kf above; placed earlier, ka would take over whatever kf held before. A later
    // change to the kf hooks does not reach these copies.
    ka.bufferKfProcess = kf.bufferKfProcess;
    ka.bufferKfWDavies = kf.bufferKfWDavies;
    kf.alphaRetrieve = [](Integer s) {
        if (WindowAlpha *w = WindowAlpha::ifOpen()) {
            w->retrieve(s);
        }
    };
    kf.alphaProcess = [] {
        if (WindowAlpha *w = WindowAlpha::ifOpen()) {
            w->process();
        }
    };
}

} // namespace

// Each floating window is listed here once: how a repaint request finds it
// (reach opens a closed input window again, ifOpen finds an open window
// only) and what a repaint of it runs.
void registerWindows()
{
    // The id and the window type on a line belong together: the id is what a request names, and
    // the type supplies the members that are run. A new floating window needs its own line in this
    // function.
    registerWindow<WindowKa>(WindowId::Ka, &WindowKa::reach, &WindowKa::invalidateWindow);
    registerWindow<WindowAlpha>(WindowId::Alpha, &WindowAlpha::reach,
                                &WindowAlpha::invalidateWindow);
    registerAlphaCompanions();
    registerWindow<WindowKf>(WindowId::Kf, &WindowKf::reach, &WindowKf::invalidateWindow);
    registerWindow<WindowBufferKf>(WindowId::BufferKf, &WindowBufferKf::reach,
                                   &WindowBufferKf::invalidateWindow);
    // No window has to be open yet: the call only stores the hooks, and their lookups run when a
    // hook is called.
    registerKfCompanions();
    registerFractionCompanions();
    registerWindow<WindowK>(WindowId::K, &WindowK::reach, &WindowK::invalidateWindow);
    registerWindow<WindowKs>(WindowId::Ks, &WindowKs::reach, &WindowKs::invalidateWindow);
    registerWindow<WindowE>(WindowId::E, &WindowE::reach, &WindowE::invalidateWindow);
    registerWindow<WindowR>(WindowId::R, &WindowR::reach, &WindowR::invalidateWindow);
    registerWindow<WindowCyclic>(WindowId::Cyclic, &WindowCyclic::reach,
                                 &WindowCyclic::invalidateWindow);
    registerWindow<WindowP>(WindowId::P, &WindowP::reach, &WindowP::invalidateWindow);
    // The windows from here to the end are found by ifOpen, so a repaint request does not bring
    // back one the user has closed. The member run for a repaint also differs by window: follow()
    // here, refresh() or update() below.
    registerWindow<WindowFraction>(WindowId::Fraction, &WindowFraction::ifOpen,
                                   &WindowFraction::follow);
    // Message and Indicator alone pass a fourth member, here showPage(), next to the one for
    // repaints; the other windows leave that argument out.
    registerWindow<WindowMessage>(WindowId::Message, &WindowMessage::ifOpen,
                                  &WindowMessage::refresh, &WindowMessage::showPage);
    registerWindow<WindowTitle>(WindowId::Title, &WindowTitle::ifOpen, &WindowTitle::refresh);
    registerWindow<WindowPreferences>(WindowId::Preferences, &WindowPreferences::ifOpen,
                                      &WindowPreferences::update);
    registerWindow<WindowColor>(WindowId::Color, &WindowColor::ifOpen, &WindowColor::update);
    registerWindow<WindowIndicator>(WindowId::Indicator, &WindowIndicator::ifOpen,
                                    &WindowIndicator::refresh, &WindowIndicator::showOnRequest);
    registerWindow<WindowDavies>(WindowId::Davies, &WindowDavies::ifOpen, &WindowDavies::update);
    registerWindow<WindowDownload>(WindowId::Download, &WindowDownload::ifOpen,
                                   &WindowDownload::update);
    registerWindow<WindowBaseSaturation>(WindowId::BaseSaturation, &WindowBaseSaturation::ifOpen,
                                         &WindowBaseSaturation::update);
}
