// The live mode of the screenshots tool: under a real display with a window
// manager, starts Zorva as the program does, opens each family's input window
// with its example, the option windows and the tables, and saves the whole
// screen each time (frames included) as OUTPUT_FOLDER/<name>.png. Each step's
// window frames go to standard output, with a line for every window that
// runs off the screen's available area or covers what it should not.

#include "live.h"

#include "shell/core/window_layout.h"
#include "shell/floating_frames.h"
#include "shell/form_window.h"
#include "shell/input_window.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_places.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdio>

namespace {

// Runs the event loop for ms milliseconds, so the window manager places,
// decorates and draws what was shown.
void wait(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Prints the frames of the open windows and the faults among them; the number
// of faults.
int report(const char *name)
{
    wait(900); // the window manager frames what was just shown
    int faults = 0;
    const zorva::Surroundings around = surroundingsAround(nullptr);
    const Window1 *main = Window1::get();
    std::printf(
        "== %s: area %s, main %s, canvas %s\n", name, qPrintable(rectText(rectOf(around.area))),
        qPrintable(rectText(main->frameGeometry())), qPrintable(rectText(rectOf(around.canvas))));
    const auto fault = [&](const QString &what) {
        std::printf("   FAULT %s\n", qPrintable(what));
        ++faults;
    };
    if (!zorva::contains(around.area, boxOf(main->frameGeometry()))) {
        fault(QStringLiteral("main window runs off the screen"));
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == main || !w->isVisible() || w->windowType() == Qt::Popup) {
            continue;
        }
        const QRect f = w->frameGeometry();
        const bool input = qobject_cast<InputWindow *>(w) != nullptr;
        std::printf("   %-22s %-14s %s \"%s\"\n", qPrintable(w->objectName()),
                    input ? "input/table" : "other", qPrintable(rectText(f)),
                    qPrintable(w->windowTitle()));
        const zorva::Box b = boxOf(f);
        if (!zorva::contains(around.area, b)) {
            fault(w->objectName() + QStringLiteral(" runs off the screen"));
        }
        // The intro window greets the user over the main window, title and all.
        if (w->objectName() != QLatin1String("WindowIntro")
            && zorva::overlaps(b, around.parts.title)) {
            fault(w->objectName() + QStringLiteral(" covers the plot title band"));
        }
        if (zorva::overlaps(b, around.parts.legend)) {
            std::printf("   note: %s covers part of the legend band\n",
                        qPrintable(w->objectName()));
        }
        if (input && zorva::overlaps(b, around.canvas)) {
            std::printf("   note: %s lies over the canvas (%lld px²)\n",
                        qPrintable(w->objectName()),
                        static_cast<long long>(zorva::overlapArea(b, around.canvas)));
        }
        for (QWidget *v : QApplication::topLevelWidgets()) {
            if (v == w || v == main || !v->isVisible() || v->windowType() == Qt::Popup
                || w->objectName() > v->objectName()) {
                continue;
            }
            if (qobject_cast<InputWindow *>(v) == nullptr) {
                if (!input && zorva::overlaps(b, boxOf(v->frameGeometry()))) {
                    std::printf("   note: %s and %s overlap\n", qPrintable(w->objectName()),
                                qPrintable(v->objectName()));
                }
                continue;
            }
            if (zorva::overlaps(b, boxOf(v->frameGeometry()))) {
                fault(w->objectName() + QStringLiteral(" covers ") + v->objectName());
            }
        }
    }
    return faults;
}

void shoot(const QDir &out, const char *name)
{
    wait(900);
    QScreen *screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen->grabWindow(0);
    const QString path = out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    shot.save(path);
    std::printf("saved %s\n", qPrintable(path));
}

// Presses the first visible, enabled button of a floating window whose
// caption holds `caption` in any case, or, with `whole`, is exactly `caption`.
bool clickButton(const QString &caption, bool whole = false)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top == Window1::get() || !top->isVisible()) {
            continue;
        }
        for (QAbstractButton *b : top->findChildren<QAbstractButton *>()) {
            if (b->isVisible() && b->isEnabled()
                && (whole ? b->text() == caption
                          : b->text().contains(caption, Qt::CaseInsensitive))) {
                b->click();
                return true;
            }
        }
    }
    return false;
}

} // namespace

int runLive(const QDir &out)
{
    wait(1500);
    int faults = report("start");
    shoot(out, "00-intro");
    closeFloatingWindows();

    struct Step
    {
        const char *name;
        const char *command;
    };
    const Step families[] = {
        {"01-acid-base", "TitrateAcid"},
        {"02-metal-ligand", "TitrateKf"},
        {"03-master-ion", "LogConc"},
        {"04-precipitation", "TitrateKs"},
        {"05-redox", "LogConcE"},
        {"06-redox-titration", "TitrateDistributionVolts"},
        {"07-voltammetry", "CyclicVoltammetry"},
        {"08-pourbaix", "Pourbaix"},
    };
    for (const Step &s : families) {
        closeFloatingWindows();
        Window1::get()->runCommand(QString::fromLatin1(s.command));
        wait(400);
        clickButton(QStringLiteral("example"));
        faults += report(s.name);
        shoot(out, s.name);
    }
    // Help over the Pourbaix diagram, the widest input window.
    clickButton(QStringLiteral("help"), true);
    faults += report("08b-pourbaix-help");
    shoot(out, "08b-pourbaix-help");
    // The voltammograms' concentration profiles, one species and all three,
    // with the main window's slider.
    closeFloatingWindows();
    Window1::get()->runCommand(QStringLiteral("CyclicVoltammetry"));
    wait(400);
    clickButton(QStringLiteral("example"));
    clickButton(QStringLiteral("C(x)"));
    wait(300);
    faults += report("07b-voltammetry-profiles");
    shoot(out, "07b-voltammetry-profiles");
    clickButton(QStringLiteral("All three species"));
    wait(300);
    faults += report("07c-voltammetry-profiles-all");
    shoot(out, "07c-voltammetry-profiles-all");

    // Redox, the manganese example (the second one) with its legend.
    closeFloatingWindows();
    Window1::get()->runCommand(QStringLiteral("LogConcE"));
    wait(400);
    clickButton(QStringLiteral("example 2"));
    faults += report("09-redox-example-2");
    shoot(out, "09-redox-example-2");

    // The option windows over the acid-base titration.
    closeFloatingWindows();
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    wait(400);
    clickButton(QStringLiteral("example"));
    for (const char *item :
         {"OptionTitle", "OptionPreferences", "OptionDavies", "OptionBaseSaturation"}) {
        Window1::get()->runCommand(QString::fromLatin1(item));
        wait(300);
    }
    clickButton(QStringLiteral("Choose Color Palette"));
    faults += report("10-option-windows");
    shoot(out, "10-option-windows");
    // And Help from the acid-base window among them.
    clickButton(QStringLiteral("help"), true);
    faults += report("10b-option-windows-help");
    shoot(out, "10b-option-windows-help");

    // The tables beside their input windows.
    const Step tables[] = {
        {"11-alpha-table", "SolveAlpha"},
        {"12-delta-table", "SolveDelta"},
        {"13-species-table", "SolveSpecies"},
        {"14-redox-fractions-table", "SolveRho"},
    };
    for (const Step &s : tables) {
        closeFloatingWindows();
        Window1::get()->runCommand(QString::fromLatin1(s.command));
        wait(400);
        clickButton(QStringLiteral("example"));
        wait(300);
        clickButton(QStringLiteral("Show table"));
        faults += report(s.name);
        shoot(out, s.name);
    }
    std::printf("faults: %d\n", faults);
    closeFloatingWindows();
    return faults == 0 ? 0 : 1;
}
