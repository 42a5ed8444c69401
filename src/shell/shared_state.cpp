// Module1, the shared state: its start-up defaults and the shell's shared routines.

#include "shell/shared_state.h"

#include "shell/core/palette.h"
#include "shell/core/screen_geometry.h"
#include "shell/draw.h"
#include "shell/form_window.h"
#include "shell/menu_bar.h"
#include "shell/platform.h"
#include "shell/processing.h"
#include "shell/window1.h"
#include "shell/window_table.h"

#include <QAction>
#include <array>

// Built before main() runs, so the constructor touches no window and sets only colours and
// formTaken. The remaining start-up values wait for opendefaults(), which needs Window1 and its
// canvas.
SharedState Module1;

SharedState::SharedState()
{
    // Colours are created black, like every other element is created zero.
    kolor.fill(QColor(0, 0, 0));
    // The start-up series, and every series an Overlay fills, hold a form.
    formTaken.fill(1);
}

namespace {

// Calls f(name, array) for every array of m with one slot per series.
template<class State, class F> void forEachSeriesArray(State &m, F &&f)
{
    // copySeries and seriesArrayNames both walk this list. An array with a slot per series that is
    // missing here would keep the target series' old values when a series is copied, and its name
    // would not be reported. The order here is the order of the names.
    f("ab", m.ab);
    f("iDavies", m.iDavies);
    f("ionicstrength", m.ionicstrength);
    f("nK", m.nK);
    f("Ka", m.Ka);
    f("Kw", m.Kw);
    f("Kalog", m.Kalog);
    f("C", m.C);
    f("B", m.B);
    f("mL", m.mL);
    f("chargeH", m.chargeH);
    f("counter", m.counter);
    f("H", m.H);
    f("Kf", m.Kf);
    f("Kflog", m.Kflog);
    f("CM", m.CM);
    f("CL", m.CL);
    f("chargeM", m.chargeM);
    f("chargeL", m.chargeL);
    f("chargeB", m.chargeB);
    f("pLog", m.pLog);
    f("L", m.L);
    f("aN", m.aN);
    f("F0prime", m.F0prime);
    f("Ks", m.Ks);
    f("Kslog", m.Kslog);
    f("masterion", m.masterion);
    f("constantspeciesname", m.constantspeciesname);
    f("constantspeciesvalue", m.constantspeciesvalue);
    f("EE", m.EE);
    f("ER", m.ER);
    f("EH", m.EH);
    f("pH", m.pH);
    f("ref", m.ref);
    f("ior", m.ior);
    f("nK2", m.nK2);
    f("iMs", m.iMs);
    f("speciesname", m.speciesname);
    f("nH", m.nH);
    f("nL", m.nL);
    f("HA", m.HA);
    f("formTaken", m.formTaken);
    f("Katext", m.Katext);
    f("Kftext", m.Kftext);
    f("Kfbtext", m.Kfbtext);
    f("Kstext", m.Kstext);
    f("Ktext", m.Ktext);
    f("EEtext", m.EEtext);
    f("ERtext", m.ERtext);
    f("EHtext", m.EHtext);
    f("cyclic", m.cyclic);
}

} // namespace

// The series is the last index of each array, whether it has one index, as Kalog(s), or several,
// as Katext(9, s) and EHtext(1, 8, s), so one call with the same two numbers serves them all. The
// generic lambda takes arrays of different element types. Neither number is range checked here.
void SharedState::copySeries(Integer from, Integer to)
{
    forEachSeriesArray(*this, [from, to](const char *, auto &array) {
        array.copyLast(static_cast<int>(from), static_cast<int>(to));
    });
}

QStringList seriesArrayNames()
{
    QStringList names;
    // Module1 only supplies the arrays to walk; their contents are not read.
    forEachSeriesArray(Module1, [&names](const char *name, const auto &) {
        names.append(QString::fromLatin1(name));
    });
    return names;
}

void resetModule1()
{
    // The assignment also resets what opendefaults() does not name, such as the refusedForms notes
    // and formTaken, which goes back to 1 throughout. It has to come first, since it would
    // otherwise erase the defaults just set.
    Module1 = SharedState();
    Module1.opendefaults();
}

void SharedState::openhandler()
{
    opendefaults();
    about();
}

// Sets the start-up values in an order that matters in places: a value that later lines use as an
// index or as input is set ahead of them. Members not named here keep what they held, so a full
// reset goes through resetModule1().
void SharedState::opendefaults()
{
    CR = QString(QChar(13));
    appname = QStringLiteral("Zorva.app");
    symbol_alpha = QString(QChar(0x03B1));
    symbol_delta = QString(QChar(0x03B4));
    symbol_phi = QString(QChar(0x03D5));
    symbol_minus = QString(QChar(0x2212));
    symbol_degree = QString(QChar(0x00B0));
    // Set ahead of screen(), which works out textfontsize from it.
    pf = 1.0f;
    ipf = 4;
    screen();
    Kw(1) = 1e-14;
    iKw = 1;
    itype = 0;
    ires = 1;
    ibuffercap = 0;
    // The lines below index their arrays with no, so it must be 1 before they run; with another
    // value the defaults would land in a different series.
    no = 1;
    no2 = 1;
    io = 0;
    ab(no) = 1;
    ionicstrength(no) = 0;
    iDavies(no) = 0;
    davies(no);
    ior(no) = 0;
    imL = 0;
    ibord = 3;
    ybord = 2.75f;
    linethickness = 2;
    istamp = 1;
    ifont = 0;
    x0 = 0.0f;
    y0 = 0.0f;
    cursor_pos.clear();
    icursor = 0;
    ititrant = 0;
    ianalyte = 1;
    icyclic = 0;
    icxbutton = 0;
    ind = 0;
    ndicator = 5.0f;
    masterion(no).clear();
    iscale = 0;
    itogglewhite = 0;
    IUPAC = 0;
    iprint = 0;
    isilent = 1;
    track = false;
    iflip = 0;
    icolor = 0;
    plottitle = true;
    plotnote = true;
    KBSlog = 1;

    windowAlphaisopen = false;
    windowBaseSaturationisopen = false;
    windowBufferKfisopen = false;
    windowColorisopen = false;
    windowCyclicisopen = false;
    windowDaviesisopen = false;
    windowEisopen = false;
    windowFractionisopen = false;
    windowIndicatorisopen = false;
    windowKaisopen = false;
    windowKfisopen = false;
    windowKisopen = false;
    windowKsisopen = false;
    windowPisopen = false;
    windowPreferencesisopen = false;
    windowRisopen = false;
    windowTitleisopen = false;

    // The default palette: palette 0 of the colour window, in its listed order.
    for (int i = 0; i <= 15; ++i) {
        const zorva::Rgb c = zorva::paletteRow(0, i);
        kolor(i) = QColor(c.r, c.g, c.b);
    }

    // Covers series 1 to 20 and leaves slot 0 alone. The texts and numbers set here are the ones
    // every series starts with; those given only to series no follow after the loop.
    for (int s = 1; s <= 20; ++s) {
        Katext(9, s) = QStringLiteral("0");
        Katext(10, s) = QStringLiteral("0");
        Kftext(9, s) = QStringLiteral("1");
        Kftext(10, s) = QStringLiteral("1");
        Kftext(11, s) = QStringLiteral("14");
        Kflog(s) = 1;
        pLog(s) = 1;
        Kalog(s) = 1;
        Kslog(s) = 1;
        cyclic(12, s) = QStringLiteral(".1");
        aN(s) = 1.0f;
        F0prime(s) = 1.0;
        // The Pourbaix window's master ion and other species, as its form
        // is built: its first opening refills the form from these.
        EHtext(1, 8, s) = QStringLiteral("H+");
        EHtext(1, 9, s) = QStringLiteral("H2O");
    }
    for (int k = 0; k <= 4; ++k) {
        mytitle(k).clear();
    }
    // From here on only series no, which is 1, is filled. Its cyclic(12) text replaces the ".1"
    // from the loop, so series 1 holds "0.1" while series 2 to 20 keep ".1"; moved above the loop,
    // this line would be overwritten.
    H(no) = 1e-14;
    speciesname(8, no) = QStringLiteral("H+");
    speciesname(9, no) = QStringLiteral("H2O");
    cyclic(2, no) = QStringLiteral("1");
    cyclic(6, no) = QStringLiteral("0.0314");
    cyclic(7, no) = QStringLiteral("0.00001");
    cyclic(8, no) = QStringLiteral("1");
    cyclic(9, no) = QStringLiteral("0");
    cyclic(10, no) = QStringLiteral("1");
    cyclic(11, no) = QStringLiteral("0");
    cyclic(12, no) = QStringLiteral("0.1");
}

// Each step feeds the next: the canvas size gives bord, and bord with pf and ifont gives
// textfontsize. The results are stored, not computed on demand, so a change of canvas size, pf or
// ifont shows in them only after another call. Window1 and its Canvas1 must exist by then.
void SharedState::screen()
{
    const Canvas *canvas = Window1::get()->Canvas1;
    canvaswidth = canvas->width();
    canvasheight = canvas->height();
    bord = zorva::borderUnit(static_cast<int>(canvaswidth), static_cast<int>(canvasheight));
    textfontsize = zorva::plotTextSize(static_cast<int>(bord), pf, static_cast<int>(ifont));
}

Integer SharedState::choice(const QString &message, const QString &explanation,
                            const QString &actionCaption, const QString &alternateCaption,
                            const QString &cancelCaption)
{
    // The answer is passed on unchanged, so callers must also expect 0, not just the three
    // buttons.
    return platform().choice(message, explanation, actionCaption, alternateCaption, cancelCaption);
}

void SharedState::trackmessage(const QString &routine)
{
    if (!track) {
        return;
    }
    const QString text = QStringLiteral("Preferences/track is on.") + CR + CR + routine;
    // A modal box runs its own event loop, which must not happen inside a paint, so the text is
    // posted until the paint is done. A routine tracked several times during one paint is then
    // reported once.
    if (drawingNow()) {
        postMessage(text);
    } else {
        // The routine goes on after the box, and so do those that called it:
        // the platform holds the deletion of a window closed while it stands.
        platform().message(text);
    }
}

void SharedState::window1invalidatequiet()
{
    Window1::get()->invalidateQuiet();
}

// The caller passes the mark item had beforehand, because the loop may clear item's own mark
// before it is toggled. With wasChecked false, item ends as the one marked type; with true, no
// type stays marked. In both cases iscale returns to 0.
void SharedState::clearmenucheck(QAction *item, bool wasChecked)
{
    iscale = 0;
    for (const QString &typeItem : typeItemNames()) {
        menuItem(typeItem)->setChecked(false);
    }
    item->setChecked(!wasChecked);
}

void SharedState::closewindows()
{
    // Comes before the guard, so events handled while the box stands still see doprocess as it
    // was.
    trackmessage(QStringLiteral("Module1.closewindows"));
    // The guard leaves doprocess True at the end, even for a caller that had set it False itself.
    const ProcessingSuspended suspended(*this);

    struct Row
    {
        // A pointer to member lets the constant table name a flag without an object; this->* below
        // reads it from the current state.
        bool SharedState::*flag;
        WindowId window;
        const char *item; // Options item whose mark is cleared after closing, or null
    };
    // Windows close in this order. The flag of a window added here also belongs in opendefaults()
    // and in the list that FormStore::finish carries over a rollback.
    static constexpr Row rows[] = {
        {&SharedState::windowKaisopen, WindowId::Ka, nullptr},
        {&SharedState::windowKfisopen, WindowId::Kf, nullptr},
        {&SharedState::windowAlphaisopen, WindowId::Alpha, nullptr},
        {&SharedState::windowBufferKfisopen, WindowId::BufferKf, nullptr},
        {&SharedState::windowBaseSaturationisopen, WindowId::BaseSaturation,
         "OptionBaseSaturation"},
        {&SharedState::windowKisopen, WindowId::K, nullptr},
        {&SharedState::windowTitleisopen, WindowId::Title, nullptr},
        {&SharedState::windowIndicatorisopen, WindowId::Indicator, "OptionIndicatorRange"},
        {&SharedState::windowDaviesisopen, WindowId::Davies, "OptionDavies"},
        {&SharedState::windowFractionisopen, WindowId::Fraction, nullptr},
        {&SharedState::windowKsisopen, WindowId::Ks, nullptr},
        {&SharedState::windowEisopen, WindowId::E, nullptr},
        {&SharedState::windowRisopen, WindowId::R, nullptr},
        {&SharedState::windowCyclicisopen, WindowId::Cyclic, nullptr},
        {&SharedState::windowPisopen, WindowId::P, nullptr},
        {&SharedState::windowPreferencesisopen, WindowId::Preferences, "OptionPreferences"},
        {&SharedState::windowColorisopen, WindowId::Color, nullptr},
    };
    for (const Row &row : rows) {
        // Read when the row's turn comes, so a window whose flag went False while an earlier one
        // closed is passed over. Its menu mark is then left untouched as well.
        if (this->*row.flag) {
            closeWindow(row.window);
            if (row.item != nullptr) {
                menuItem(QString::fromLatin1(row.item))->setChecked(false);
            }
        }
    }
}

QColor paletteColour(const SharedState &m, Integer i)
{
    // Taken from the array's own bound, so the wrap follows if kolor is resized.
    constexpr Integer size = decltype(SharedState::kolor)::ubound() + 1;
    // In C++ the remainder keeps the sign of i, hence the added size and second remainder. With a
    // size of 16, for example, -1 gives -1, then 15, and stays 15; 16 gives 0. Any i thus lands on
    // a valid index.
    return m.kolor(((i % size) + size) % size);
}
