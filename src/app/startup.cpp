// The start of the program, of the measuring tools and of the tests' child runs: process settings,
// the application, its windows.

#include "app/startup.h"

#include "app/register_windows.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "shell/window1.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QTimer>
#include <signal.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(SIGXFSZ)
// Does nothing: the write past the file-size limit then fails with EFBIG.
void fileTooLarge(int) { }
#endif

} // namespace

void prepareProcess()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
#if defined(SIGXFSZ)
    // Caught by a handler rather than ignored: exec puts a caught signal back
    // at its default action, while an ignored one would stay ignored in every
    // program this process starts (the desktop's opener, say).
    struct sigaction action
    { };
    action.sa_handler = fileTooLarge;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &action, nullptr);
#endif
}

void startZorva()
{
    QApplication::setApplicationName(QStringLiteral("Zorva"));
    QApplication::setApplicationVersion(QStringLiteral("5.5.0"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zorva64.png")));
    // Widgets and plots share one font family at pixel sizes, so the control
    // sizes of the forms, in pixels, hold on any machine.
    QFont font(Graphics::fontFamily());
    font.setPixelSize(12);
    QApplication::setFont(font);
    // The quit item and the close button end the run; closing the last floating
    // window does not.
    QApplication::setQuitOnLastWindowClosed(false);
    Window1::get();
    registerWindows();
    Module1.openhandler();
}

int runZorva(int argc, char *argv[], const std::function<void()> &started,
             const std::function<void()> &beforeStart)
{
    prepareProcess();
    QApplication app(argc, argv);
    if (beforeStart) {
        beforeStart();
    }
    startZorva();
    if (started) {
        QTimer::singleShot(0, &app, started);
    }
    return QApplication::exec();
}
