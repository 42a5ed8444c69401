// The README's pictures, drawn from the built-in examples:
//
//   screenshots OUTPUT_FOLDER
//   screenshots --live OUTPUT_FOLDER   (under a display with a window manager;
//                                       see live.cpp)
//
// For each family it chooses one of its plot commands, presses the input
// window's first example button, and saves the main window with the input
// window beside it as OUTPUT_FOLDER/<family>.png. Runs offscreen unless a
// platform is named in QT_QPA_PLATFORM. Exit status 0 when every picture was
// saved, 1 otherwise.

#include "app/startup.h"
#include "live.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/fake_platform.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace {

struct Family
{
    const char *file; // picture name
    const char *command; // menu item
};

const Family kFamilies[] = {
    {"acid-base", "TitrateAcid"},
    {"metal-ligand", "TitrateKf"},
    {"master-ion", "LogConc"},
    {"precipitation", "TitrateKs"},
    {"redox", "LogConcE"},
    {"redox-titration", "TitrateDistributionVolts"},
    {"voltammetry", "CyclicVoltammetry"},
    {"pourbaix", "Pourbaix"},
};

bool savePicture(const Family &f, const QDir &out)
{
    closeFloatingWindows();
    Window1 *main = Window1::get();
    main->runCommand(QString::fromLatin1(f.command));
    settleEvents();
    QWidget *input = nullptr;
    QAbstractButton *example = firstExampleButton(input);
    if (example == nullptr) {
        std::fprintf(stderr, "%s: no example button\n", f.file);
        return false;
    }
    example->click();
    settleEvents();
    main->Canvas1->repaint();
    settleEvents();

    const QPixmap left = main->grab();
    const QPixmap right = input->grab();
    const int gap = 8;
    QImage picture(left.width() + gap + right.width(), std::max(left.height(), right.height()),
                   QImage::Format_RGB32);
    picture.fill(QColor(0xe8, 0xe8, 0xe8));
    QPainter p(&picture);
    p.drawPixmap(0, 0, left);
    p.drawPixmap(left.width() + gap, 0, right);
    p.end();
    const QString path = out.filePath(QString::fromLatin1(f.file) + QStringLiteral(".png"));
    if (!picture.save(path)) {
        std::fprintf(stderr, "%s: cannot write %s\n", f.file, qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Every picture, from the event loop of the started program; the exit status.
int savePictures(FakePlatform &fake, const QDir &out)
{
    prepareSession(fake);
    Window1 *main = Window1::get();
    main->resize(900, 640);
    main->show();
    settleEvents();
    bool all = true;
    for (const Family &f : kFamilies) {
        all = savePicture(f, out) && all;
    }
    closeFloatingWindows();
    return all ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const bool live = argc == 3 && qstrcmp(argv[1], "--live") == 0;
    if (!live && argc != 2) {
        std::fprintf(stderr, "usage: screenshots [--live] OUTPUT_FOLDER\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[live ? 2 : 1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[live ? 2 : 1]);
        return 1;
    }
    if (live) {
        // The program as a user runs it, on the display and window manager in
        // DISPLAY, with the desktop's own platform.
        return runZorva(argc, argv, [&] { QCoreApplication::exit(runLive(out)); });
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Started as the program starts, with the test platform in place from the start.
    FakePlatform fake;
    const int status = runZorva(
        argc, argv, [&] { QCoreApplication::exit(savePictures(fake, out)); },
        [&] { setPlatform(&fake); });
    setPlatform(nullptr);
    return status;
}
