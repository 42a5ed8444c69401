// The electrochemical parameters window: open and close, the series storage,
// processing, the series navigator, the radio sets and the IUPAC box, the
// waveform warning and what the window draws itself (the typeset captions
// and the data-set name).

#include "voltammetry/window_cyclic.h"

#include "plot/data_note.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "voltammetry/cyclic_series.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableView>
#include <cmath>

namespace {

// A typed initial potential closer than this to a typed E° (V) starts the
// sweep on the wave.
constexpr double nearPotential = 0.1;
// Turning potentials beyond these (V) leave the window of any real solvent.
constexpr Single highestUpper = 2.0f;
constexpr Single lowestLower = -2.5f;

const QString falling = QStringLiteral("falling");
const QString rising = QStringLiteral("rising");

// The typeset captions: text and baseline in window pixels, all at x 15. A
// rate constant's letter (e or c) is drawn into the gap after its k, 3 pixels
// lower, so the caption reads k with the subscript e1, c1, e2 or c2.
struct Caption
{
    const char *text; // "°" stands for Module1.symbol_degree
    int baseline;
};

const Caption kCaptions[] = {
    {"mol/L", 54}, {"E°1, volts", 86}, {"n1", 118},        {"E°2, volts", 150},
    {"n2", 182},   {"A, cm+2", 241},   {"D, cm+2/s", 266}, {"k  1, cm/s", 291},
    {"  e", 294},  {"k  1, s-1", 316}, {"  c", 319},       {"k  2, cm/s", 341},
    {"  e", 344},  {"k  2, s-1", 366}, {"  c", 369},
};
constexpr double captionX = 15.0;
constexpr double nameX = 8.0;

} // namespace

const QString WindowCyclic::scanRateWarning = QStringLiteral("Scan rate is required.")
    + QString(13, QLatin1Char(' ')) + QStringLiteral("Try 0.1 volts/sec.");
const QString WindowCyclic::rangeWarning
    = QStringLiteral("Upper must be more positive than lower volts.");
const QString WindowCyclic::initialWarning
    = QStringLiteral("Initial cannot be outside upper and lower range.");
const QString WindowCyclic::upperWarning
    = QStringLiteral("Upper volts is too large for a real solvent.");
const QString WindowCyclic::lowerWarning
    = QStringLiteral("Lower volts is too small for a real solvent.");
const QString WindowCyclic::proximityWarning
    = QStringLiteral("Initial volts should not be close to a redox potential.");

const QString WindowCyclic::diffusionWarning
    = QStringLiteral("D must be above 0: nothing diffuses, no current.");
const QString WindowCyclic::overflowWarning
    = QStringLiteral("The current overflows: A or C is too large.");

WindowCyclic::WindowCyclic()
    : InputWindow(QStringLiteral("WindowCyclic"), QStringLiteral("Electrochemical Parameters"),
                  ownWidth, ownHeight)
{
    buildCyclicForm();
    connectHandlers();
}

bool &WindowCyclic::openFlag()
{
    return Module1.windowCyclicisopen;
}

void WindowCyclic::open()
{
    if (platform().darkMode()) {
        recolourWarnings({Label3});
        for (std::size_t i = 1; i < Line.size(); ++i) {
            QPalette p = Line.at(i)->palette();
            p.setColor(QPalette::WindowText, QColor(255, 255, 255));
            Line.at(i)->setPalette(p);
        }
        // The time label stands on the main window's white canvas.
        QLabel *time = Window1::get()->Label1;
        QPalette p = time->palette();
        p.setColor(QPalette::WindowText, QColor(1, 1, 1));
        time->setPalette(p);
    }
    placeBesideMain();
    refillAndApply([] { Module1.mytitle(3) = Module1.name(3); }, [this] { process(); });
}

void WindowCyclic::closed()
{
    // The slider and its label belong to the C(x) view of this window.
    if (Module1.icyclic != 2) {
        return;
    }
    if (Window1 *main = Window1::ifExists()) {
        main->Slider1->hide();
        main->Label1->hide();
        if (Module1.icxbutton == 3) {
            Module1.window1invalidatequiet();
        }
    }
}

std::array<QLineEdit *, 15> WindowCyclic::fields() const
{
    return {EditField1,  EditField2,  EditField3,  Editfield4,  EditField5,
            EditField6,  EditField7,  EditField8,  EditField9,  EditField10,
            EditField11, EditField12, EditField13, EditField14, EditField15};
}

void WindowCyclic::store(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowCyclic.store"));
    // The form is stored whole or not at all: a refused field leaves the
    // series its last taken texts (and so its run and the drawing), and is
    // named in the warning.
    FormStore form(objectName(), s);
    Module1.cyclic(0, s) = Module1.name(3);
    const auto f = fields();
    for (std::size_t k = 0; k < f.size(); ++k) {
        Module1.cyclic(static_cast<Integer>(k + 1), s) = f[k]->text();
    }
    Module1.cyclic(16, s) = RadioButton1[1]->isChecked() ? falling : rising;
    // The bridge's one rule for the texts it reads; the refresh step shows
    // the warning of a taken form (waveformWarning).
    const Refusals refused = cyclic::cyclicOutOfRange(Module1, s);
    if (!refused.isEmpty()) {
        showWarning(Label3, refusalWarning(refused));
    }
    form.finish(refused);
}

void WindowCyclic::retrieve(Integer s)
{
    Module1.trackmessage(QStringLiteral("WindowCyclic.retrieve"));
    Module1.doprocess = false;
    Module1.name(3) = Module1.cyclic(0, s);
    const auto f = fields();
    for (std::size_t k = 0; k < f.size(); ++k) {
        f[k]->setText(Module1.cyclic(static_cast<Integer>(k + 1), s));
    }
    RadioButton1[Module1.cyclic(16, s) == falling ? 1 : 0]->setChecked(true);
    RadioButton2.at(static_cast<std::size_t>(Module1.icyclic))->setChecked(true);
    RadioButton3.at(static_cast<std::size_t>(Module1.icxbutton))->setChecked(true);
    {
        // The box shows the convention in force, also in a window built
        // afresh; showing it applies nothing.
        const QSignalBlocker quiet(CheckBoxIUPAC);
        CheckBoxIUPAC->setChecked(Module1.IUPAC == 1);
    }
    invalidateWindow();
    Module1.doprocess = true;
}

void WindowCyclic::process()
{
    store(Module1.no2);
    Module1.trackmessage(QStringLiteral("WindowCyclic.process"));
    if (Module1.doprocess) {
        invalidateWindow();
    }
    if (Module1.windowTitleisopen) {
        repaintWindow(WindowId::Title);
    }
    // The plot simulates every series from the stored texts as it paints.
    Window1::get()->invalidate();
}

void WindowCyclic::overlay()
{
    if (Module1.io != 1 || Module1.no < 2) {
        for (QWidget *c : std::initializer_list<QWidget *> {StaticText16, GroupBox2, Label8,
                                                            PushButton2, PushButton3}) {
            c->hide();
        }
        return;
    }
    showNavigator(GroupBox2, PushButton2, StaticText16, PushButton3, true,
                  QStringLiteral("Overlay series "));
    Label8->show();
    Label10->setText(QStringLiteral("Select series ") + Str(Module1.no2)
                     + QStringLiteral(" species to appear in concentration plot."));
}

QString WindowCyclic::waveformWarning(const SharedState &m, Integer s)
{
    // The fields of the last refused Apply first (the series kept the form
    // taken before it), then any refused stored text.
    const Refusals noted = m.refusedForms.of(QStringLiteral("WindowCyclic"), s);
    if (!noted.isEmpty()) {
        return refusalWarning(noted);
    }
    const Refusals outOfRange = cyclic::cyclicOutOfRange(m, s);
    if (!outOfRange.isEmpty()) {
        return refusalWarning(outOfRange);
    }
    // A missing or zero scan rate would sweep at a rate nobody typed (a
    // negative one is refused above).
    const double scanRate = fieldValue(m.cyclic(12, s));
    if (!(scanRate > 0.0)) {
        return scanRateWarning;
    }
    const Single initial = singleOf(m.cyclic(13, s));
    const Single upper = singleOf(m.cyclic(14, s));
    const Single lower = singleOf(m.cyclic(15, s));
    // An empty or equal range has nothing to sweep.
    if (upper <= lower) {
        return rangeWarning;
    }
    if (initial > upper || initial < lower) {
        return initialWarning;
    }
    if (upper > highestUpper) {
        return upperWarning;
    }
    if (lower < lowestLower) {
        return lowerWarning;
    }
    if (!(singleOf(m.cyclic(7, s)) > 0.0f)) {
        return diffusionWarning;
    }
    if (!m.cyclic(13, s).isEmpty()) {
        const auto near = [&](Integer row) {
            return !m.cyclic(row, s).isEmpty()
                && std::abs(fieldValue(m.cyclic(row, s)) - static_cast<double>(initial))
                < nearPotential;
        };
        const bool first = near(1);
        const bool second = near(3);
        if (first || second) {
            return proximityWarning;
        }
    }
    return {};
}

void WindowCyclic::refresh()
{
    Module1.trackmessage(QStringLiteral("WindowCyclic.Paint"));
    // The turning potentials of the shown series, for the plot.
    Module1.maxx = singleOf(Module1.cyclic(14, Module1.no2));
    Module1.minx = singleOf(Module1.cyclic(15, Module1.no2));
    QString warning = waveformWarning(Module1, Module1.no2);
    if (warning.isEmpty()) {
        // Inputs that pass every check can still give currents beyond the
        // single range (a huge area or concentration): no curve follows.
        // The runs are cached by their texts, so the plot reuses this one.
        const cyclic::CyclicResults &results = cyclic::cyclicResults(Module1);
        const Integer s = Module1.no2;
        if (s >= 1 && s <= results.count() && !results.run(s).simulated) {
            warning = overflowWarning;
        }
    }
    showWarning(Label3, warning);

    {
        // The species selector in the C(x) view, the results list in the
        // others.
        const ProcessingSuspended suspended;
        const bool profiles = Module1.icyclic == 2;
        for (std::size_t i = 5; i <= 8; ++i) {
            Line.at(i)->setVisible(profiles);
        }
        Label5->setVisible(profiles);
        Label10->setVisible(profiles);
        for (QRadioButton *species : RadioButton3) {
            species->setVisible(profiles);
        }
        Listbox1->setVisible(!profiles);
    }
    overlay();
}

void WindowCyclic::drawForm(Graphics &g) const
{
    for (const Caption &c : kCaptions) {
        QString text = QString::fromUtf8(c.text);
        text.replace(QStringLiteral("°"), Module1.symbol_degree);
        Module1.subscript(g, text, static_cast<Single>(captionX), static_cast<Single>(c.baseline));
    }
    // Two pixels above where the other input windows put it.
    drawDataNote(g, Module1.name(3), nameX, formSize().height() - 2);
}

void WindowCyclic::paintForm(QPainter &painter)
{
    Graphics g(painter, formSize().width(), formSize().height());
    const bool dark = platform().darkMode();
    g.setForeColor(dark ? QColor(255, 255, 255) : palette().color(QPalette::WindowText));
    drawForm(g);
}

// ---- Buttons, radio sets and the IUPAC box ------------------------------------------------

void WindowCyclic::PushButton1_Action()
{
    close();
}

void WindowCyclic::PushButton2_Action()
{
    stepSeries(-1);
}

void WindowCyclic::PushButton3_Action()
{
    stepSeries(+1);
}

void WindowCyclic::PushButton4_Action()
{
    process();
}

void WindowCyclic::BevelButtonHelp_Action()
{
    showWindow(WindowId::Message);
}

void WindowCyclic::BevelButtonKeep_Action()
{
    // The record shows the texts on screen; a cancelled dialog writes nothing.
    process();
    Module1.textfile(Module1.itype);
}

void WindowCyclic::RadioButton1_Action()
{
    // The direction reaches the series when the form is stored.
    if (Module1.doprocess) {
        process();
    }
}

void WindowCyclic::RadioButton2_Action(int index)
{
    Module1.icyclic = index;
    Window1 *main = Window1::get();
    if (index == 2) {
        Listbox1->hide();
        main->Slider1->show();
        main->Slider1->setFocus();
        main->Label1->show();
    } else {
        Listbox1->show();
        main->Slider1->hide();
        main->Label1->hide();
    }
    if (Module1.doprocess) {
        process();
    }
}

void WindowCyclic::RadioButton3_Action(int index)
{
    Module1.icxbutton = index;
    if (Module1.doprocess) {
        process();
    }
}

void WindowCyclic::CheckBoxIUPAC_Action()
{
    // Applies whatever doprocess holds: the plot's axes change at once.
    Module1.IUPAC = CheckBoxIUPAC->isChecked() ? 1 : 0;
    process();
}
