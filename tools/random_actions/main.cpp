// The long random-action run:
//
//   random_actions [--seed N] [--actions N] [--hang-seconds N] [--keep-going]
//                  [--trap-at N] [--every N] [--quiet]
//
// Drives the application offscreen with the random driver of the short run
// (tests/robustness/random_driver.h) for the given number of actions (100000
// by default) from the given seed (1 by default), checking the invariants
// after every action. Started through the program's own start-up. Prints
// progress every 10000 actions (--every N: every N) with the resident memory
// and, of it, the heap the allocator holds and the part in use, and, on a failure,
// the seed, the last 20 actions and the state of Module1 (and for a Qt warning
// that speaks of threads, the stack it was raised from); the same seed and
// count replay the run exactly. --keep-going reports each kind of failure once
// (by its text without numbers) and goes on, for hunting several faults in one
// run. --trap-at N raises SIGTRAP just before action N, so that a debugger
// can set its breakpoints for the failing action only. Exit status 0 when every action passed, 1 on
// a failed invariant (a Qt warning raised at any time up to the process's end
// included), 2 on a bad argument.

#include "app/startup.h"
#include "robustness/random_driver.h"
#include "support/fake_platform.h"
#include "support/resident_memory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#elif defined(__GLIBC__)
#include <execinfo.h>
#include <unistd.h>
#endif

namespace {

// Qt warnings raised once the run is over, as the application closes down and
// the program's kept objects go: reported at exit (the driver checks those
// raised during the run).
std::atomic<bool> runOver {false};
std::mutex lateMutex;
QStringList lateWarnings;
QtMessageHandler chainedHandler = nullptr;

// Where a warning about threads was raised: the calling thread's stack on
// standard error (symbolised in the sanitizer build), since such a warning
// names no object. Qt prints it from the thread that misuses the object.
void printStack(const QString &text)
{
    std::fprintf(stderr, "random_actions: \"%s\" raised on thread %zu, from:\n", qPrintable(text),
                 std::hash<std::thread::id> {}(std::this_thread::get_id()));
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_stack_trace();
#elif defined(__GLIBC__)
    void *frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
#endif
    std::fflush(stderr);
}

void lateHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && text.contains(QStringLiteral("thread"))) {
        printStack(text);
    }
    if (runOver && type != QtDebugMsg && type != QtInfoMsg && !robustness::allowedWarning(text)) {
        std::lock_guard<std::mutex> lock(lateMutex);
        lateWarnings.append(text);
    }
    if (chainedHandler != nullptr) {
        chainedHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}

// At exit, after the objects made after the start of main are gone: a
// warning raised since the run ended fails it.
void reportLateWarnings()
{
    std::lock_guard<std::mutex> lock(lateMutex);
    if (!lateWarnings.isEmpty()) {
        std::fprintf(stderr, "random_actions: Qt warning raised after the run: %s\n",
                     qPrintable(lateWarnings.join(QStringLiteral(" | "))));
        std::fflush(stderr);
        std::_Exit(1);
    }
}

bool readNumber(const char *text, long long &out)
{
    try {
        std::size_t used = 0;
        out = std::stoll(text, &used);
        return used == std::strlen(text) && out >= 0;
    } catch (...) {
        return false;
    }
}

int usage()
{
    std::fprintf(stderr,
                 "usage: random_actions [--seed N] [--actions N] [--hang-seconds N] "
                 "[--keep-going] [--trap-at N] [--every N] [--quiet]\n");
    return 2;
}

struct Options
{
    long long seed = 1;
    long long actions = 100000;
    long long hangSeconds = 60;
    long long trapAt = -1;
    long long every = 10000;
    bool quiet = false;
    bool keepGoing = false;
};

// The run itself, from the event loop of the started program; the exit status.
int drive(FakePlatform &fake, const Options &o)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "random_actions: no temporary folder: %s\n",
                     qPrintable(folder.errorString()));
        return 2;
    }

    prepareSession(fake);
    robustness::DriverSettings settings;
    settings.seed = static_cast<std::uint64_t>(o.seed);
    settings.folder = folder.path();
    settings.hangSeconds = static_cast<int>(std::max(1LL, o.hangSeconds));
    settings.replayHint = QStringLiteral("random_actions --seed %1 --actions %2");
    robustness::RandomDriver driver(fake, settings);

    QElapsedTimer clock;
    clock.start();
    long long failures = 0;
    std::set<QString> kinds;
    for (long long done = 0; done < o.actions; ++done) {
        if (done + 1 == o.trapAt) {
            std::raise(SIGTRAP);
        }
        if (!driver.step()) {
            ++failures;
            if (!o.keepGoing) {
                std::fprintf(stderr, "%s\n", qPrintable(driver.report()));
                return 1;
            }
            QString kind = driver.failure();
            kind.remove(QRegularExpression(QStringLiteral("[-+0-9.e]+")));
            if (kinds.insert(kind).second) {
                std::fprintf(stderr, "%s\n", qPrintable(driver.report()));
            } else {
                std::fprintf(stderr, "again at action %ld: %s\n", driver.actionsDone(),
                             qPrintable(driver.failure()));
            }
            driver.clearFailure();
        }
        if (!o.quiet && (done + 1) % o.every == 0) {
            const HeapMB heap = heapMB();
            std::printf(
                "%lld actions, %.1f s, %.1f MB resident, heap %.1f MB held, %.1f MB in use\n",
                done + 1, clock.elapsed() / 1000.0, residentMB(), heap.held, heap.inUse);
            std::fflush(stdout);
        }
    }
    if (!driver.finish()) {
        ++failures;
        std::fprintf(stderr, "%s\n", qPrintable(driver.report()));
    }
    std::printf("random_actions: seed %llu, %lld actions, %lld failed, in %.1f s, "
                "%.1f MB resident at most\n",
                static_cast<unsigned long long>(o.seed), o.actions, failures,
                clock.elapsed() / 1000.0, peakResidentMB());
    for (const auto &[kind, n] : driver.coverage().actions) {
        std::printf("  %-10s %ld\n", qPrintable(kind), n);
    }
    std::printf("  menu items reached: %zu, fields typed into: %zu, buttons pressed: %zu\n",
                driver.coverage().menuItems.size(), driver.coverage().fields.size(),
                driver.coverage().buttons.size());
    const QStringList allowed = driver.allowedWarnings();
    if (!allowed.isEmpty()) {
        std::printf("  Qt warnings allowed (platform chatter): %s\n",
                    qPrintable(allowed.join(QStringLiteral(" | "))));
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long long *target = nullptr;
        if (arg == "--seed") {
            target = &o.seed;
        } else if (arg == "--actions") {
            target = &o.actions;
        } else if (arg == "--hang-seconds") {
            target = &o.hangSeconds;
        } else if (arg == "--every") {
            target = &o.every;
        } else if (arg == "--trap-at") {
            target = &o.trapAt;
        } else if (arg == "--quiet") {
            o.quiet = true;
            continue;
        } else if (arg == "--keep-going") {
            o.keepGoing = true;
            continue;
        } else {
            return usage();
        }
        if (i + 1 >= argc || !readNumber(argv[i + 1], *target)) {
            return usage();
        }
        ++i;
    }
    if (o.every <= 0) {
        return usage();
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Started as the program starts (its process settings, application, main
    // window and intro), with the test platform in place from the start.
    std::atexit(reportLateWarnings);
    chainedHandler = qInstallMessageHandler(lateHandler);
    FakePlatform fake;
    const int status = runZorva(
        argc, argv,
        [&] {
            const int result = drive(fake, o);
            runOver = true;
            QCoreApplication::exit(result);
        },
        [&] { setPlatform(&fake); });
    setPlatform(nullptr);
    return status;
}
