// Speed and memory in one run:
//
//   frame_table [--repeats N]
//
// 1. Start-up: the program's own start (as main() runs it) up to the end of
//    the main window's first paint, and the resident memory then.
// 2. Every plot type of the Plot and Solve menus, set up as a user would: the
//    menu command, the input window's first example, the finest resolution,
//    then Overlay until 20 series; each painted N times (15 by default) into a
//    1024 x 768 picture as the main window paints, the median time printed as
//    milliseconds and as a fraction of a 60 Hz frame (16.7 ms).
//    For the voltammograms also an Apply in the input window up to the
//    painted canvas, and a paint that simulates every series.
// 3. Every solver of the Solve types against the plain scan of its grid.
// 4. The resident memory after all of it.
// Exit status 0 when every paint is under one frame, every solver at least 100
// times faster than its scan, the start-up under 0.3 s and the memory under
// 100 MB; 1 otherwise.

#include "app/startup.h"
#include "shell/core/plot_types.h"
#include "shell/core/screen_geometry.h"
#include "shell/draw.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "solver_problems.h"
#include "support/fake_platform.h"
#include "support/resident_memory.h"
#include "support/session.h"
#include "voltammetry/cyclic_series.h"
#include "voltammetry/profile_layer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// Records the end of the first paint of a widget.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const QElapsedTimer &clock)
        : clock_(clock)
    { }
    qint64 ms = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && ms < 0) {
            watched->removeEventFilter(this);
            QCoreApplication::sendEvent(watched, event);
            ms = clock_.elapsed();
            return true;
        }
        return false;
    }

private:
    const QElapsedTimer &clock_;
};

struct Command
{
    const char *item; // menu item
    const char *name;
};

// The plot commands, then the Solve commands (each draws its pair's style).
const Command kCommands[] = {
    {"DistributionKa", "Distribution vs pH"},
    {"LogConcKa", "Log[CONC] vs pH"},
    {"TitrateAcid", "pH titration"},
    {"TitrateDistributionAcid", "Distribution during pH titration"},
    {"StackedTitrationpH", "Stacked pH titration"},
    {"TitrateLogCONCacid", "Log[CONC] during pH titration"},
    {"DistributionKf", "Distribution vs pL"},
    {"LogConcKf", "Log[CONC] vs pL"},
    {"TitrateKf", "pMetal titration"},
    {"TitrateDistributionLigand", "Distribution during pMetal titration"},
    {"StackedTitrateKf", "Stacked pMetal titration"},
    {"Distribution", "Distribution vs pX"},
    {"LogConc", "Log[CONC] vs pX"},
    {"TitrateKs", "Precipitation titration"},
    {"StackedTitrateKs", "Stacked precipitation titration"},
    {"DistributionE", "Distribution vs E"},
    {"LogConcE", "Log[CONC] vs E"},
    {"TitrateE", "Redox titration"},
    {"TitrateDistributionVolts", "Distribution during redox titration"},
    {"Frost", "Frost diagram"},
    {"CyclicVoltammetry", "Cyclic voltammetry"},
    {"Pourbaix", "Pourbaix diagram"},
    {"SolveHydrogen", "Solve [H+]"},
    {"SolveAlpha", "Solve alpha fractions"},
    {"SolveLigand", "Solve [L]"},
    {"SolveDelta", "Solve delta fractions"},
    {"SolveMaster", "Solve master ion"},
    {"SolveSpecies", "Solve species"},
    {"SolveRho", "Solve redox fractions"},
};

QPushButton *defaultButton(QWidget *window)
{
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        if (b->isDefault() && b->isVisible() && b->isEnabled()) {
            return b;
        }
    }
    return nullptr;
}

double medianMs(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0.0 : times[times.size() / 2];
}

// Paints the current plot type as the main window does at scale 1; before,
// when given, runs ahead of every paint, untimed.
double paintMs(QImage &image, int repeats, const std::function<void()> &before = {})
{
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        if (before) {
            before();
        }
        Module1.canvaswidth = image.width();
        Module1.canvasheight = image.height();
        Module1.pf = 1.0f;
        Module1.bord = zorva::borderUnit(image.width(), image.height());
        Module1.textfontsize = zorva::plotTextSize(static_cast<int>(Module1.bord), 1.0f, 0);
        const auto start = std::chrono::steady_clock::now();
        {
            QPainter p(&image);
            Graphics g(p, image.width(), image.height());
            drawPlot(g, Module1.itype);
        }
        const std::chrono::duration<double, std::milli> took
            = std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
        QCoreApplication::processEvents();
    }
    return medianMs(times);
}

// Median time of one call, ms, over enough calls to last about 50 ms.
double callMs(const std::function<void()> &call)
{
    std::vector<double> times;
    const auto begin = std::chrono::steady_clock::now();
    while (times.size() < 5
           || std::chrono::steady_clock::now() - begin < std::chrono::milliseconds(50)) {
        const auto start = std::chrono::steady_clock::now();
        call();
        const std::chrono::duration<double, std::milli> took
            = std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
    }
    return medianMs(times);
}

// Everything after start-up, from the event loop; the exit status.
int measure(FakePlatform &fake, const FirstPaint &first, const QElapsedTimer &clock, int repeats)
{
    while (first.ms < 0 && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const double startMB = residentMB();
    bool pass = first.ms >= 0 && first.ms < 300 && startMB < 100.0;
    std::printf("Start-up to the first painted main window: %lld ms (target 300 ms)\n",
                static_cast<long long>(first.ms));
    std::printf("Resident memory after start: %.1f MB (target 100 MB)\n\n", startMB);

    prepareSession(fake);
    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    std::printf("| code | plot | series | ms per paint | frames |\n|---:|---|---:|---:|---:|\n");
    for (const Command &c : kCommands) {
        closeFloatingWindows();
        resetModule1();
        Window1 *main = Window1::get();
        main->runCommand(QString::fromLatin1(c.item));
        settleEvents();
        QWidget *window = nullptr;
        QAbstractButton *example = firstExampleButton(window);
        if (example == nullptr) {
            std::printf("| %lld | %s | - | no example | - |\n",
                        static_cast<long long>(Module1.itype), c.name);
            pass = false;
            continue;
        }
        example->click();
        settleEvents();
        Module1.ires = 4;
        while (Module1.no < 20 && zorva::plotType(Module1.itype).overlay) {
            const Integer before = Module1.no;
            // Overlay opens the next series; the window's default button
            // applies the form to it, as Enter does.
            main->runCommand(QStringLiteral("OptionOverlay"));
            settleEvents();
            if (QPushButton *apply = defaultButton(window)) {
                apply->click();
                settleEvents();
            }
            if (Module1.no == before) {
                break;
            }
        }
        Module1.ires = 4;
        if (zorva::plotType(Module1.itype).family == zorva::PlotFamily::Voltammetry) {
            // Every view of the voltammograms: i(V), V(t), and the profiles
            // of one species and of all three, both as a slider move draws
            // them (over the kept picture of the thin profiles) and as the
            // first paint after a change of input or view does.
            struct View
            {
                Integer icyclic, icxbutton;
                bool first;
                const char *name;
            };
            const View views[] {{0, 0, false, "Cyclic voltammetry, i(V)"},
                                {1, 0, false, "Cyclic voltammetry, V(t)"},
                                {2, 0, false, "Cyclic voltammetry, C(x) one species, slider move"},
                                {2, 0, true, "Cyclic voltammetry, C(x) one species, first paint"},
                                {2, 3, false, "Cyclic voltammetry, C(x) all three, slider move"},
                                {2, 3, true, "Cyclic voltammetry, C(x) all three, first paint"}};
            // An Apply in i(V) as the user makes it: a new text in the
            // shown series' scan rate field ("0.1" and "0.10" in turn, the
            // same number), Apply, and the main window's canvas painted,
            // from the click to the end of the paint; that series is
            // simulated again. Then the
            // same paint with every series simulated again, as a change of
            // resolution or a file opened makes it.
            Module1.icyclic = 0;
            Module1.icxbutton = 0;
            (void)paintMs(image, 1);
            QLineEdit *scanRate = window->findChild<QLineEdit *>(QStringLiteral("EditField12"));
            QPushButton *apply = nullptr;
            for (QPushButton *b : window->findChildren<QPushButton *>()) {
                if (b->text() == QStringLiteral("Apply")) {
                    apply = b;
                }
            }
            if (scanRate != nullptr && apply != nullptr) {
                std::vector<double> times;
                for (int r = 0; r < repeats; ++r) {
                    scanRate->setText(r % 2 == 0 ? QStringLiteral("0.10") : QStringLiteral("0.1"));
                    const long long before = cyclic::cyclicSimulationCount();
                    const auto start = std::chrono::steady_clock::now();
                    apply->click();
                    main->Canvas1->repaint();
                    const std::chrono::duration<double, std::milli> took
                        = std::chrono::steady_clock::now() - start;
                    settleEvents();
                    if (cyclic::cyclicSimulationCount() == before) {
                        std::printf("| 36 | Apply simulated nothing | - | - | - |\n");
                        pass = false;
                    }
                    times.push_back(took.count());
                }
                const double ms = medianMs(times);
                pass = pass && ms < kFrameMs;
                std::printf(
                    "| 36 | Cyclic voltammetry, i(V), Apply to painted canvas | %lld | %.2f "
                    "| %.2f |\n",
                    static_cast<long long>(Module1.no), ms, ms / kFrameMs);
            } else {
                std::printf(
                    "| 36 | Cyclic voltammetry, i(V), Apply: no field or button | - | - | - |\n");
                pass = false;
            }
            {
                const double ms = paintMs(image, repeats, cyclic::clearCyclicCache);
                pass = pass && ms < kFrameMs;
                std::printf("| 36 | Cyclic voltammetry, i(V), every series simulated | %lld | %.2f "
                            "| %.2f |\n",
                            static_cast<long long>(Module1.no), ms, ms / kFrameMs);
            }
            for (const View &v : views) {
                Module1.icyclic = v.icyclic;
                Module1.icxbutton = v.icxbutton;
                (void)paintMs(image, 1); // simulates once; the rest are cached repaints
                const double ms = v.first ? paintMs(image, repeats, cyclic::redrawProfileLayerNext)
                                          : paintMs(image, repeats);
                pass = pass && ms < kFrameMs;
                std::printf("| %lld | %s | %lld | %.2f | %.2f |\n",
                            static_cast<long long>(Module1.itype), v.name,
                            static_cast<long long>(Module1.no), ms, ms / kFrameMs);
                if (!qEnvironmentVariableIsEmpty("ZORVA_PNG_DIR")) {
                    image.save(
                        qEnvironmentVariable("ZORVA_PNG_DIR")
                        + QStringLiteral("/frame_36_%1.png").arg(static_cast<int>(&v - views)));
                }
            }
            continue;
        }
        const double ms = paintMs(image, repeats);
        if (!qEnvironmentVariableIsEmpty("ZORVA_PNG_DIR")) {
            image.save(qEnvironmentVariable("ZORVA_PNG_DIR")
                       + QStringLiteral("/frame_%1.png").arg(Module1.itype));
        }
        const double frames = ms / kFrameMs;
        pass = pass && frames < 1.0;
        std::printf("| %lld | %s | %lld | %.2f | %.2f |\n", static_cast<long long>(Module1.itype),
                    c.name, static_cast<long long>(Module1.no), ms, frames);
        std::fflush(stdout);
    }
    closeFloatingWindows();

    std::printf("\n| solver | fast, ms | scan, ms | speed-up |\n|---|---:|---:|---:|\n");
    const auto solver = [&](const char *name, const std::function<void()> &fast,
                            const std::function<void()> &scan) {
        const double f = callMs(fast);
        const double s = callMs(scan);
        const double speedUp = s / f;
        pass = pass && speedUp >= 100.0;
        std::printf("| %s | %.4f | %.3f | %.0f× |\n", name, f, s, speedUp);
    };
    const zorva::HydrogenProblem hydrogen = bench::problemOf(bench::twentySeries());
    solver(
        "[H+], 20 solutes", [&] { (void)zorva::solveHydrogen(hydrogen); },
        [&] { (void)zorva::scanHydrogen(hydrogen); });
    const zorva::MetalLigandSeries ligand = bench::copperAmmine();
    solver(
        "[L], copper ammine", [&] { (void)zorva::solveLigand(ligand, 20.0f); },
        [&] { (void)zorva::scanLigand(ligand, 20.0f); });
    const zorva::MasterSeries master = bench::silverChloride();
    solver(
        "master ion, silver chloride", [&] { (void)zorva::solveMaster(master); },
        [&] { (void)zorva::scanMaster(master); });

    const double endMB = residentMB();
    pass = pass && endMB < 100.0;
    std::printf("\nResident memory after every plot with 20 series: %.1f MB (target 100 MB)\n",
                endMB);
    return pass ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    int repeats = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc) {
            repeats = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: frame_table [--repeats N]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The program's own start-up (the process settings, the application, the
    // main window and the intro) with the clock running from before it.
    QElapsedTimer clock;
    clock.start();
    FakePlatform fake;
    FirstPaint first(clock);
    const int status = runZorva(
        argc, argv, [&] { QCoreApplication::exit(measure(fake, first, clock, repeats)); },
        [&] {
            setPlatform(&fake);
            Window1::get()->Canvas1->installEventFilter(&first);
        });
    setPlatform(nullptr);
    return status;
}
