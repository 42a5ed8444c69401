// The random-action driver: seeded actions on the running program, the invariants checked after
// each.

#include "robustness/random_driver.h"

#include "app/register_windows.h"
#include "shell/draw.h"
#include "shell/graphics.h"
#include "shell/menu_bar.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/fake_platform.h"
#include "voltammetry/cyclic_series.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// This macro picks the way a dying process gets its report out. With it, the constructor registers
// a sanitizer death callback; without it, the constructor installs handlers on five signals. The
// address sanitizer catches SIGSEGV itself to print its own report, so handlers set here in a
// sanitized build would push that report aside.
#define ZORVA_SANITIZED 1
#endif

namespace robustness {

namespace {

// ---- Texts ----------------------------------------------------------------------------

// "nan", "inf" or "infinity" as a word of their own, in any letter case.
const QRegularExpression &nonFiniteWord()
{
    // The lookarounds reject only letters, so a digit or sign next to the word still counts:
    // "-inf" and "1nan" match, "nano" and "information" do not. For "infinity" the shorter
    // alternative "inf" is tried first, fails because a letter follows it, and the longer one then
    // matches.
    static const QRegularExpression re(
        QStringLiteral("(?<![A-Za-z])(nan|inf|infinity)(?![A-Za-z])"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Whether a text shows a number no field may pass on: a non-finite one, or
// the largest single or double, which is what a refused number held at the
// end of its range reads as ("3.4028235e+38", "1.797693134862316e+308", or
// their digits written out).
bool showsNoNumber(const QString &text)
{
    // Leading digits are enough, so the exponent and the number of digits printed do not matter.
    // The largest single reads "3.4028235e+38" as a single and "3.4028234663852886e+38" once
    // widened to a double, and both hold "3.402823". The entries without a point catch the same
    // values written out in full.
    static const char *const largest[] = {"3.402823", "340282346", "1.797693", "179769313"};
    for (const char *digits : largest) {
        if (text.contains(QLatin1String(digits))) {
            return true;
        }
    }
    // Most texts hold neither letter run: the expression runs only on the few that do.
    if (!text.contains(QLatin1String("nan"), Qt::CaseInsensitive)
        && !text.contains(QLatin1String("inf"), Qt::CaseInsensitive)) {
        return false;
    }
    return nonFiniteWord().match(text).hasMatch();
}

// Line ends are escaped first, so a quoted text stays on one line of the action log. The length is
// measured after that: up to 80 characters are shown whole, and a longer text becomes its first 77
// and three dots, 80 in all.
QString quoted(const QString &text)
{
    QString shown = text;
    shown.replace(QChar(13), QStringLiteral("\\r"));
    shown.replace(QChar(10), QStringLiteral("\\n"));
    if (shown.size() > 80) {
        shown = shown.left(77) + QStringLiteral("...");
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// Strings of a Module1 text array that show no number (showsNoNumber; texts stored as
// the user typed them).
template<int... U> void addShowing(QStringList &out, const CheckedArray<QString, U...> &a)
{
    using A = CheckedArray<QString, U...>;
    // Only the branch that fits the array's rank is compiled in. The bounds are inclusive and
    // index 0 is visited too, so entries such as name(0) are covered. The last branch takes rank
    // 3.
    if constexpr (A::rank == 1) {
        for (int i = 0; i <= A::ubound(0); ++i) {
            if (showsNoNumber(a(i))) {
                out.append(a(i));
            }
        }
    } else if constexpr (A::rank == 2) {
        for (int i = 0; i <= A::ubound(0); ++i) {
            for (int j = 0; j <= A::ubound(1); ++j) {
                if (showsNoNumber(a(i, j))) {
                    out.append(a(i, j));
                }
            }
        }
    } else {
        for (int i = 0; i <= A::ubound(0); ++i) {
            for (int j = 0; j <= A::ubound(1); ++j) {
                for (int k = 0; k <= A::ubound(2); ++k) {
                    if (showsNoNumber(a(i, j, k))) {
                        out.append(a(i, j, k));
                    }
                }
            }
        }
    }
}

// The user's own texts that Module1 keeps and the windows and plots show
// again: data notes, titles, field texts, species names, the chosen value.
QStringList storedUserTexts()
{
    // Only texts that pass showsNoNumber get into the list, so it is empty in the usual case. An
    // array of user texts that is not named here is unknown to checkTexts, which would then report
    // a typed "nan" that the program rightly shows again.
    const SharedState &m = Module1;
    QStringList out;
    addShowing(out, m.name);
    addShowing(out, m.mytitle);
    addShowing(out, m.Katext);
    addShowing(out, m.Kftext);
    addShowing(out, m.Kfbtext);
    addShowing(out, m.Kstext);
    addShowing(out, m.Ktext);
    addShowing(out, m.EEtext);
    addShowing(out, m.ERtext);
    addShowing(out, m.EHtext);
    addShowing(out, m.cyclic);
    addShowing(out, m.KBStext);
    addShowing(out, m.masterion);
    addShowing(out, m.constantspeciesname);
    addShowing(out, m.speciesname);
    addShowing(out, m.HA);
    if (showsNoNumber(m.cursor_pos)) {
        out.append(m.cursor_pos);
    }
    return out;
}

// A shown text that shows no number is the user's own when it holds one of
// the user's texts, or is a piece of one (formula typesetting draws a typed
// title in pieces).
bool fromUser(const QString &text, const QStringList &userTexts)
{
    // Both directions are needed. With "-inf" typed, the shown text "Ka = -inf" holds the whole
    // typed text, while a piece "inf" drawn on its own is only contained in it. The test for an
    // empty piece matters because every string contains the empty one. The entries of userTexts
    // are not empty for the same reason: each passed showsNoNumber first.
    const QString piece = text.trimmed();
    for (const QString &u : userTexts) {
        if (text.contains(u) || (!piece.isEmpty() && u.contains(piece))) {
            return true;
        }
    }
    return false;
}

// ---- The object tree --------------------------------------------------------------------

// Every window on screen, the main window first.
std::vector<QWidget *> allWindows()
{
    // Window1 comes first, so when several windows show a bad text it is the main window that
    // checkTexts reports.
    std::vector<QWidget *> out = {Window1::get()};
    for (QWidget *w : floatingWindows()) {
        out.push_back(w);
    }
    return out;
}

// This gives the controls a user could act on now, at any depth below the window. The checks call
// findChildren themselves instead, because a disabled control still shows its text and must be
// judged too.
template<class T> std::vector<T *> shownChildren(const QWidget *window)
{
    std::vector<T *> out;
    for (T *c : window->findChildren<T *>()) {
        if (c->isVisible() && c->isEnabled()) {
            out.push_back(c);
        }
    }
    return out;
}

// Read-only fields are left out because the program writes them: a text in one of them does not
// become the user's own by being there.
std::vector<QLineEdit *> editableFields(const QWidget *window)
{
    std::vector<QLineEdit *> out;
    for (QLineEdit *f : shownChildren<QLineEdit>(window)) {
        if (!f->isReadOnly()) {
            out.push_back(f);
        }
    }
    return out;
}

// A button whose click ends the program (the intro window's Quit) is never
// pressed, like the Quit command.
bool endsProgram(const QAbstractButton *b)
{
    // The ampersand marks the mnemonic letter, so "&Quit" and "Quit" compare alike. text() returns
    // a copy, and removing the character does not touch the button.
    return b->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Quit");
}

// The random clicks choose from this list, which keeps them away from a button that would end the
// test process in the middle of a run.
std::vector<QAbstractButton *> clickableButtons(const QWidget *window)
{
    std::vector<QAbstractButton *> out;
    for (QAbstractButton *b : shownChildren<QAbstractButton>(window)) {
        if (!endsProgram(b)) {
            out.push_back(b);
        }
    }
    return out;
}

// A navigator button is told by its caption alone, "<" or ">", and by being a push button. If
// those captions change, actNavigator finds no button and keeps asking for an overlay or a menu
// command instead.
bool isNavigatorButton(const QAbstractButton *b)
{
    const QString t = b->text().trimmed();
    return qobject_cast<const QPushButton *>(b) != nullptr
        && (t == QLatin1String("<") || t == QLatin1String(">"));
}

// The menu commands that are never chosen: Quit ends the run, Print... would
// print (the double answers its dialogs, but a print is no robustness test),
// Check for updates reaches the network.
bool forbiddenCommand(const QAction *a)
{
    // The object names must match those of the menu actions exactly. The role test catches the
    // Quit action even under another object name.
    static const QStringList names = {QStringLiteral("OptionQuit"), QStringLiteral("OptionPrint"),
                                      QStringLiteral("OptionCheckforupdates")};
    return a->menuRole() == QAction::QuitRole || names.contains(a->objectName());
}

// Controls without an object name fall back on their class name, so several unnamed ones of a
// class share one name in the log and count as one entry in the coverage sets.
QString nameOf(const QObject *o)
{
    if (!o->objectName().isEmpty()) {
        return o->objectName();
    }
    return QString::fromLatin1(o->metaObject()->className());
}

// The result reads "WindowKa.QLineEdit" for an unnamed field of WindowKa. It serves as the key of
// the coverage sets and as the place named in failures.
QString whereOf(const QWidget *control)
{
    return nameOf(control->window()) + QLatin1Char('.') + nameOf(control);
}

// The open flag of each floating window and the window's object name.
struct OpenFlag
{
    // A pointer to member, so that one loop in checkState can read each flag of Module1 through
    // the table.
    bool SharedState::*flag;
    const char *window;
};

// A window that keeps an open flag needs a row here, with the exact object name it carries on
// screen; checkState compares the two after each action. A window without a row is not compared at
// all.
constexpr OpenFlag openFlags[] = {
    {&SharedState::windowAlphaisopen, "WindowAlpha"},
    {&SharedState::windowBaseSaturationisopen, "WindowBaseSaturation"},
    {&SharedState::windowBufferKfisopen, "WindowBufferKf"},
    {&SharedState::windowColorisopen, "WindowColor"},
    {&SharedState::windowCyclicisopen, "WindowCyclic"},
    {&SharedState::windowDaviesisopen, "WindowDavies"},
    {&SharedState::windowEisopen, "WindowE"},
    {&SharedState::windowFractionisopen, "WindowFraction"},
    {&SharedState::windowIndicatorisopen, "WindowIndicator"},
    {&SharedState::windowKisopen, "WindowK"},
    {&SharedState::windowKaisopen, "WindowKa"},
    {&SharedState::windowKfisopen, "WindowKf"},
    {&SharedState::windowKsisopen, "WindowKs"},
    {&SharedState::windowMessageisopen, "WindowMessage"},
    {&SharedState::windowPisopen, "WindowP"},
    {&SharedState::windowPreferencesisopen, "WindowPreferences"},
    {&SharedState::windowRisopen, "WindowR"},
    {&SharedState::windowTitleisopen, "WindowTitle"},
};

// Qt's own chatter on the offscreen platform and in QTest, not the program's.
bool harmlessWarning(const QString &text)
{
    // Matching is by substring, and the same list decides three things: what messageHandler does
    // not print, what takeWarnings lets pass, and what allowedWarning tells callers. A pattern
    // that is too short would therefore hide real warnings from the run.
    static const char *const patterns[] = {
        "XDG_RUNTIME_DIR",
        "This plugin does not support",
        "Keyboard event not accepted",
    };
    for (const char *p : patterns) {
        if (text.contains(QLatin1String(p))) {
            return true;
        }
    }
    return false;
}

void settle()
{
    settleEvents();
}

// ---- Crash reports ------------------------------------------------------------------------

RandomDriver::Impl *current = nullptr;
// Whoever turns this on first prints; later callers find it set and stay quiet. One ending can
// pass through several hooks: terminateHandler prints its report and calls std::abort, which
// raises SIGABRT and enters crashSignal, and without the flag the report would come out twice.
std::atomic<bool> reported {false};
QtMessageHandler previousHandler = nullptr;

// Declared ahead because the hooks below call it, while its body needs the complete Impl and so
// stands after the class.
void printCrashReport(const char *what);

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text);

// Rethrowing the current exception is the way to reach its what() text; without a current
// exception the report says only "std::terminate". A terminate handler must not return, hence the
// abort at the end.
void terminateHandler()
{
    QString what = QStringLiteral("std::terminate");
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception &x) {
            what += QStringLiteral(": ") + QString::fromUtf8(x.what());
        } catch (...) {
            what += QStringLiteral(": unknown exception");
        }
    }
    printCrashReport(what.toUtf8().constData());
    std::abort();
}

#if defined(ZORVA_SANITIZED)
// The sanitizer runs this callback after it has written its own report, which is why the text
// points upward.
void sanitizerDeath()
{
    printCrashReport("sanitizer report (see above)");
}
#else
void crashSignal(int sig)
{
    printCrashReport(sig == SIGSEGV      ? "SIGSEGV"
                         : sig == SIGBUS ? "SIGBUS"
                         : sig == SIGFPE ? "SIGFPE"
                         : sig == SIGILL ? "SIGILL"
                                         : "SIGABRT");
    // The default action is put back before the signal is raised again, so the process still ends
    // by that signal and its parent sees the true cause. With the handler left in place, the raise
    // would only lead back here.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

} // namespace

// ---- The driver ----------------------------------------------------------------------------

class RandomDriver::Impl
{
public:
    Impl(FakePlatform &fake, const DriverSettings &settings);
    ~Impl();

    bool step();
    QString report(const QString &failure, bool hang) const;

    // Actions
    enum class Kind {
        Menu,
        Type,
        Return,
        Click,
        Navigator,
        Popup,
        Key,
        Close,
        Resize,
        Canvas,
        Platform,
    };
    Kind chooseKind();
    void act(Kind kind);
    void actMenu();
    void actType();
    void actReturn();
    void actClick();
    void actNavigator();
    void actPopup();
    void actKey();
    void actClose();
    void actResize();
    void actCanvas();
    void actPlatform();

    // Pieces
    void begin(const QString &description);
    void amend(const QString &more);
    void count(const char *kind) { ++coverage.actions[QString::fromLatin1(kind)]; }
    // Gives 0 to n - 1, and 0 for n = 0 without drawing a number. The remainder is used rather
    // than a standard distribution because the output of mt19937_64 is fixed by the C++ standard
    // while that of the distributions is not, so a seed gives the same numbers with each standard
    // library.
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : rng() % n; }
    // With percent = 35 the draws 0 to 34 of 0 to 99 say yes; 0 is never true and 100 always is.
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    // The vector must not be empty: at() would throw std::out_of_range, which step reports as a
    // failure of the run. The actions test for an empty list and fall back on another action
    // first.
    template<class T> T *pick(const std::vector<T *> &v) { return v.at(below(v.size())); }
    QString randomText();
    QString randomNumber();
    void typeInto(QLineEdit *field, const QString &text);
    void sendText(QLineEdit *field, const QString &text);
    void focus(QWidget *w);
    // Forgets the fields that no longer exist (a new field may reuse an address).
    void forgetDeletedFields()
    {
        // The keys of lastTyped may point to fields already deleted, so they are only compared
        // with the live addresses and never followed.
        std::set<const QLineEdit *> live;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (const QLineEdit *f : top->findChildren<QLineEdit *>()) {
                live.insert(f);
            }
        }
        std::erase_if(lastTyped,
                      [&live](const auto &entry) { return live.count(entry.first) == 0; });
    }
    // The text of an editable field that the user has just changed (a key,
    // a paste, an undo) is the user's own text.
    void noteUserEdit(QWidget *w)
    {
        // A null widget is allowed here: qobject_cast gives null for it, as it does for a widget
        // that is no line edit, and nothing is noted. That covers a window without focus and a
        // field deleted by the key it was sent.
        auto *f = qobject_cast<QLineEdit *>(w);
        if (f != nullptr && !f->isReadOnly()) {
            lastTyped[f] = f->text();
            typedThisAction.append(f->text());
            rememberTyped(f->text());
        }
    }
    // A typed field text that shows no number stays the user's after its
    // window is gone: a field that mirrored it (an ionic strength copied into
    // the companion windows) still shows it. The last few are kept.
    void rememberTyped(const QString &text)
    {
        if (!showsNoNumber(text) || typedNonFinite.contains(text)) {
            return;
        }
        // The oldest entry goes first, which keeps the list at 256 entries at most however long
        // the run is. A text already in the list is not added again and keeps its place.
        if (typedNonFinite.size() >= 256) {
            typedNonFinite.removeFirst();
        }
        typedNonFinite.append(text);
    }
    void paintEverything(std::vector<DrawRecord> &drawn);
    // Picture i of the given size, kept from one action to the next: a fresh
    // picture of a few megabytes per paint costs more than the paint under
    // the address sanitizer.
    QImage &picture(std::size_t i, QSize size, QImage::Format format)
    {
        // The picture still holds what the last action painted, so the caller fills it before
        // drawing. A new one is made only when the size or the format differs.
        QImage &p = pictures.at(i);
        if (p.size() != size || p.format() != format) {
            p = QImage(size, format);
        }
        return p;
    }
    // Picture 0 takes the canvas rendered by its own paint handler, picture 1 the plot drawn again
    // through drawPlot.
    std::array<QImage, 2> pictures;
    // One picture per floating window shown, by its place in the list of
    // windows, made anew only when that window's size changes: the windows
    // take many sizes over a long run, and a picture kept for every size seen
    // grew the run's memory by tens of megabytes.
    std::vector<QImage> windowPictures;
    // Series the second paint of the voltammograms simulated.
    long long repaintSimulations = 0;

    // Checks
    QString checkAll(const std::vector<DrawRecord> &drawn);
    QString checkState();
    QString checkTexts(const std::vector<DrawRecord> &drawn);
    QString checkPlot(const std::vector<DrawRecord> &drawn);
    QString checkSaves();
    QStringList userTexts() const;

    // Held by reference, so the platform double must outlive the driver. The driver both sets its
    // answers and reads back what the program did with it.
    FakePlatform &fake;
    DriverSettings settings;
    // The one source of chance for the driver. What a seed does depends on the order and number of
    // draws, so adding, removing or moving a draw changes what existing seeds replay.
    std::mt19937_64 rng;
    // Number of the action under way, or of the last one when none is. It is raised before the
    // action starts, so the log line, a crash report and the failure text agree on it.
    long done = 0;
    // Empty while the run is good. Once set, step refuses to go on until clearFailure, and the
    // first failure is not overwritten.
    QString failure;
    // Taken before each action, so that a crash or hang report can show the state the action
    // started from without reading Module1 while it may be half changed.
    QString stateBefore;
    bool processingSeen = false;
    Coverage coverage;
    bool keepLog = false;
    // Unlike recent, this list is not cut, so it grows by a line for each action begun while
    // keepLog is on.
    QStringList fullLog;

    // Texts the driver left in the fields, by field.
    std::map<const QLineEdit *, QString> lastTyped;
    QStringList typedNonFinite;
    // Texts sent or found in a field during this action, the half-typed ones included. step clears
    // the list, and userTexts picks out those that show no number.
    QStringList typedThisAction;

    // Save bookkeeping of the action under way.
    int saveCounter = 0;

    // Qt warnings raised since they were last looked at (after the last
    // action, or at the start of the run), from any thread; the allowed ones
    // of the run.
    std::mutex warningsMutex;
    QStringList warnings;
    std::set<QString> allowedSeen;
    // Set when the driver is built, so the driver has to be built on the GUI thread; otherwise
    // messageHandler would mark the GUI thread's own warnings as foreign.
    std::thread::id guiThread = std::this_thread::get_id();
    // Takes the warnings raised so far; the first that is not allowed, with
    // when, or empty.
    QString takeWarnings(const QString &when);

    // The last actions, shared with the watchdog and the crash handlers.
    mutable std::mutex recentMutex;
    // Holds at most RandomDriver::remembered lines. The watchdog may read it while the GUI thread
    // appends, so begin, amend, report and lastActions take recentMutex for it.
    std::deque<QString> recent;

    // Watchdog against hangs.
    std::thread watchdog;
    // Guards stopWatch and is the mutex watchWake waits on. It does not cover inAction and
    // actionStart, which are atomic.
    std::mutex watchMutex;
    std::condition_variable watchWake;
    bool stopWatch = false;
    std::atomic<bool> inAction {false};
    std::atomic<std::int64_t> actionStart {0};

    std::terminate_handler previousTerminate = nullptr;
};

namespace {

// Does nothing without a driver or when a report is already out. Passing true for hang leaves out
// the snapshot after the action, since Module1 may be in the middle of a change when the process
// ends. The flush matters because nothing later is certain to empty the buffer.
void printCrashReport(const char *what)
{
    if (current == nullptr || reported.exchange(true)) {
        return;
    }
    const QByteArray text
        = current->report(QStringLiteral("the process is ending: ") + QString::fromUtf8(what), true)
              .toUtf8();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    std::fflush(stderr);
}

// Debug and info messages are passed on without being recorded. The others go into the list that
// takeWarnings empties, and there they decide whether the run fails.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (current != nullptr && type != QtDebugMsg && type != QtInfoMsg) {
        // Raised on any thread, at any time: during an action, between two,
        // or on a thread that is not the GUI thread.
        {
            // The lock covers the append alone. The previous handler is called outside it, because
            // a message raised from there would enter this function again on the same thread and
            // wait forever for a mutex that thread already holds.
            std::lock_guard<std::mutex> lock(current->warningsMutex);
            current->warnings.append(std::this_thread::get_id() == current->guiThread ? text
                                                                                      : text
                                             + QStringLiteral(" (raised on a thread other "
                                                              "than the GUI thread)"));
        }
        if (type == QtWarningMsg && harmlessWarning(text)) {
            return; // counted, not printed: it would drown the output
        }
        // Qt ends the process after a fatal message has been handled, so this is the moment to
        // print the report. The abort that follows may reach crashSignal as well, where the
        // reported flag keeps it from printing again.
        if (type == QtFatalMsg) {
            printCrashReport(("qFatal: " + text.toStdString()).c_str());
        }
    }
    // Passing the message on keeps the handler that was installed before, such as that of a test
    // framework, informed as if the driver were not there.
    if (previousHandler != nullptr) {
        previousHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}

// A steady clock, so a change of the system time neither fakes a hang nor hides one. Only
// differences between two readings mean anything.
std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// The hooks are process-wide and reach the driver through the global pointer current, so only one
// driver may exist at a time. current is set before the hooks are installed, so that a message or
// crash from then on finds the driver.
RandomDriver::Impl::Impl(FakePlatform &f, const DriverSettings &s)
    : fake(f)
    , settings(s)
    , rng(s.seed)
{
    current = this;
    reported = false;
    previousHandler = qInstallMessageHandler(messageHandler);
    previousTerminate = std::set_terminate(terminateHandler);
#if defined(ZORVA_SANITIZED)
    __sanitizer_set_death_callback(sanitizerDeath);
#else
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        std::signal(sig, crashSignal);
    }
#endif
    // The save dialogs get an answer from the first action on, before actPlatform has chosen one.
    // The name has no suffix; checkSaves works out the full name with withFileSuffix.
    fake.saveAnswer = settings.folder + QStringLiteral("/saved-file");

    // The thread starts here and not in the initializer list because the mutex, the condition
    // variable and the flags it uses are declared after it in the class and would not be
    // constructed yet.
    watchdog = std::thread([this] {
        std::unique_lock<std::mutex> lock(watchMutex);
        while (!stopWatch) {
            // Waiting releases the mutex, and the wait ends after a second at the latest, so a
            // hang is noticed about a second after the limit. Waking early does no harm, since the
            // conditions are tested again each time round.
            watchWake.wait_for(lock, std::chrono::seconds(1));
            if (stopWatch || !inAction) {
                continue;
            }
            const std::int64_t ms = nowMs() - actionStart.load();
            // The time covers the action with its painting and checks. With hangSeconds = 60, a
            // reading of 60000 ms still passes and 60001 ms ends the process.
            if (ms > static_cast<std::int64_t>(settings.hangSeconds) * 1000) {
                if (!reported.exchange(true)) {
                    const QByteArray text
                        = report(QStringLiteral("hang: the action has run for ")
                                     + QString::number(ms / 1000) + QStringLiteral(" s"),
                                 true)
                              .toUtf8();
                    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
                    std::fflush(stderr);
                }
                // The GUI thread is stuck, so it can be neither joined nor unwound. _Exit leaves
                // at once without destructors or exit handlers, which could wait for that same
                // thread. It also runs when another hook has already printed the report.
                std::_Exit(3);
            }
        }
    });
}

// Takes down in reverse order what the constructor set up: the watchdog, the crash hooks, the
// terminate handler, the message handler and last the pointer they all use. No hook may stay
// behind, because it would reach a driver that is gone.
RandomDriver::Impl::~Impl()
{
    {
        std::lock_guard<std::mutex> lock(watchMutex);
        // Set under the mutex so that the watchdog cannot test the flag, miss the change and then
        // go to sleep past the notification. The join is required: destroying a std::thread that
        // is still joinable calls std::terminate.
        stopWatch = true;
    }
    watchWake.notify_all();
    watchdog.join();
#if defined(ZORVA_SANITIZED)
    __sanitizer_set_death_callback(nullptr);
#else
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        std::signal(sig, SIG_DFL);
    }
#endif
    std::set_terminate(previousTerminate);
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    current = nullptr;
}

// Adds what is known only once the action runs, such as how a text was entered or that a command
// was disabled. It changes the last line, so begin must have been called for this action; with no
// line yet it does nothing.
void RandomDriver::Impl::amend(const QString &more)
{
    // The description of the action under way is the last line.
    {
        std::lock_guard<std::mutex> lock(recentMutex);
        if (!recent.empty()) {
            recent.back() += more;
        }
    }
    if (keepLog && !fullLog.isEmpty()) {
        fullLog.last() += more;
    }
}

// Must be called before the action touches the program: a crash or hang then finds the guilty
// action as the last line of the report. Lines carry the action number, as in "#12 close window
// WindowK".
void RandomDriver::Impl::begin(const QString &description)
{
    const QString line = QLatin1Char('#') + QString::number(done) + QLatin1Char(' ') + description;
    {
        std::lock_guard<std::mutex> lock(recentMutex);
        recent.push_back(line);
        while (recent.size() > static_cast<std::size_t>(RandomDriver::remembered)) {
            recent.pop_front();
        }
    }
    if (keepLog) {
        fullLog.append(line);
    }
}

// ---- Random texts ---------------------------------------------------------------------------

QString RandomDriver::Impl::randomNumber()
{
    // A mantissa of 1 to 17 significant digits, an exponent of -330..330, in
    // plain or exponent notation, with or without a sign.
    const int digits = 1 + static_cast<int>(below(17));
    QString mantissa;
    for (int i = 0; i < digits; ++i) {
        mantissa += QChar('0' + static_cast<int>(below(10)));
    }
    // The position runs from 0 to digits. For the mantissa "047", 0 gives ".047", 1 gives "0.47"
    // and 3 adds no point, leaving "047". Leading zeros are kept on purpose, since fields have to
    // read them.
    const int point = static_cast<int>(below(static_cast<std::uint64_t>(digits) + 1));
    if (point < digits) {
        mantissa.insert(point, QLatin1Char('.'));
    }
    QString sign;
    // One number in four gets a minus, one in four an explicit plus, and half have no sign.
    switch (below(4)) {
    case 0:
        sign = QStringLiteral("-");
        break;
    case 1:
        sign = QStringLiteral("+");
        break;
    default:
        break;
    }
    // Draws of 0 to 660 give -330 to 330. This reaches past a double at both ends, about 1e308
    // above and 4.9e-324 below, so overflow and underflow to zero both come up.
    const int exponent = static_cast<int>(below(661)) - 330;
    switch (below(4)) {
    case 0: {
        // Plain decimals within a few decades of 1.
        const int shift = static_cast<int>(below(13)) - 6;
        // The shift runs from -6 to 6 and the decimals from 0 to 11. Mantissa "4.7" with shift 3
        // and two decimals reads "4700.00"; with shift -6 it reads "0.00", so plain zeros arise
        // here too.
        const double v = Val(mantissa) * std::pow(10.0, shift);
        return sign + QString::number(v, 'f', static_cast<int>(below(12)));
    }
    case 1:
        return sign + mantissa + QStringLiteral("e") + QString::number(exponent);
    // Writes the plus sign of the exponent out, as in "4.7E+12", where the form above gives
    // "4.7e12".
    case 2:
        return sign + mantissa + QStringLiteral("E") + (exponent >= 0 ? QStringLiteral("+") : "")
            + QString::number(exponent);
    default:
        // Small integers: charges, counts, pH values.
        return sign + QString::number(below(41));
    }
}

const QStringList &hostileTexts()
{
    // Built once and kept. randomText picks by position, so adding, removing or moving an entry
    // changes what a given seed types from then on.
    static const QStringList texts = {
        // Texts every field must survive: blanks, signs and letters alone, numbers
        // beyond every range, locale and script digits.
        QString(),
        QStringLiteral(" "),
        QStringLiteral("-"),
        QStringLiteral("."),
        QStringLiteral("e"),
        QStringLiteral("1e"),
        QStringLiteral("1e400"),
        QStringLiteral("-1e400"),
        QStringLiteral("1e-400"),
        QStringLiteral("nan"),
        QStringLiteral("inf"),
        QStringLiteral("-0"),
        QStringLiteral("0"),
        QStringLiteral("00000000000000000000000000000000000000001"),
        QStringLiteral("1,5"),
        QString::fromUtf8("\u0661\u0662\u0663"),
        QString::fromUtf8("\u00bd"),
        QStringLiteral("1e-45"),
        QStringLiteral("3.4e38"),
        QStringLiteral("-14"),
        QStringLiteral("99"),
        QStringLiteral("abc"),
        // Edges of single and double precision.
        QStringLiteral("3.5e38"),
        QStringLiteral("-3.5e38"),
        QStringLiteral("1e-46"),
        QStringLiteral("1e308"),
        QStringLiteral("1.8e308"),
        QStringLiteral("4.9e-324"),
        QStringLiteral("1e39"),
        QStringLiteral("-1e-39"),
        // Forms that are almost numbers.
        QStringLiteral("+"),
        QStringLiteral("--1"),
        QStringLiteral("1e+"),
        QStringLiteral(".5"),
        QStringLiteral("5."),
        QStringLiteral("-.5e-3"),
        QStringLiteral(" 7"),
        QStringLiteral("7 "),
        QStringLiteral("0x10"),
        QStringLiteral("1 000"),
        QStringLiteral("NaN"),
        QStringLiteral("-inf"),
        QStringLiteral("Infinity"),
        QString::fromUtf8("\u221e"),
        QString::fromUtf8("\u22121"),
        QStringLiteral("99999999999999999999999"),
        QStringLiteral("0.000000000000000000000000000000000000000000000001"),
        QStringLiteral("123456789012345678901234567890123456789012345678901234567890"),
        // Counts and charges out of range.
        QStringLiteral("21"),
        QStringLiteral("-21"),
        QStringLiteral("1000000"),
        QStringLiteral("-9223372036854775808"),
        QStringLiteral("9.3e18"),
        // Formula and title texts.
        QStringLiteral("H2O"),
        QStringLiteral("SO4-2"),
        QStringLiteral("Fe+3"),
        QStringLiteral("++"),
        QStringLiteral("^^"),
        QStringLiteral("((("),
        QStringLiteral(":"),
        QStringLiteral("H_2"),
        QStringLiteral("%1 %2"),
        QStringLiteral("<b>x</b>"),
        QStringLiteral("&&"),
        QStringLiteral("A-"),
        QStringLiteral("2-"),
        QStringLiteral("H9999A+9999"),
        QString(300, QLatin1Char('W')),
        QString::fromUtf8("\u00e9\u00df\u4e2d\u0394"),
    };
    return texts;
}

QString RandomDriver::Impl::randomText()
{
    // A little over half of the texts come from the fixed list and the rest are random numbers.
    // Both ways draw from the one generator, so the text repeats with the seed.
    if (chance(55)) {
        const QStringList &t = hostileTexts();
        return t.at(static_cast<qsizetype>(below(static_cast<std::uint64_t>(t.size()))));
    }
    return randomNumber();
}

// ---- Acting -----------------------------------------------------------------------------------

void RandomDriver::Impl::focus(QWidget *w)
{
    // The window is activated first because a widget takes the keyboard focus only in an active
    // window. The mouse reason makes a line edit keep its cursor and selection, where arriving by
    // Tab would select the whole text.
    QWidget *window = w->window();
    window->activateWindow();
    w->setFocus(Qt::MouseFocusReason);
}

// Sends the text key by key, so the program reacts to each half-typed state as it does with a
// user. A reaction may close the window or delete the field, so the guarded pointer is tested
// before each key and the rest of the text is dropped.
void RandomDriver::Impl::sendText(QLineEdit *field, const QString &text)
{
    QPointer<QLineEdit> f(field);
    for (const QChar c : text) {
        if (f.isNull() || !f->isVisible()) {
            return;
        }
        // asciiToKey knows ASCII only. Any other character, such as an Arabic digit, goes out as
        // Key_unknown with the character as the event's text, and it is this text that a line edit
        // inserts.
        const char latin = c.toLatin1();
        const Qt::Key key
            = (c.unicode() < 128 && latin != 0) ? QTest::asciiToKey(latin) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, f, key, QString(c), Qt::NoModifier);
        // A half-typed state can show no number while the finished text is harmless. While "nano"
        // is typed the field reads "nan" after three keys, and a window that copied it then may go
        // on showing it.
        if (!f.isNull() && showsNoNumber(f->text())) {
            // Every step of typing shows in the live mirrors.
            typedThisAction.append(f->text());
        }
    }
}

void RandomDriver::Impl::typeInto(QLineEdit *field, const QString &text)
{
    QPointer<QLineEdit> f(field);
    focus(field);
    QString how;
    // Of ten draws, two append, one inserts at a random place from 0 to the text's length, one
    // pastes and six replace the text. Each way changes the field through its own path: keys one
    // at a time, or a single change for a paste.
    switch (below(10)) {
    case 0:
    case 1:
        how = QStringLiteral("append");
        field->end(false);
        sendText(field, text);
        break;
    case 2: {
        const int at
            = static_cast<int>(below(static_cast<std::uint64_t>(field->text().size()) + 1));
        how = QStringLiteral("insert at ") + QString::number(at);
        field->setCursorPosition(at);
        sendText(field, text);
        break;
    }
    case 3:
        how = QStringLiteral("paste");
        // The text stays on the clipboard after this action, so a later Paste command from the
        // menu can put it into another field. noteUserEdit takes care of that case.
        QApplication::clipboard()->setText(text);
        field->selectAll();
        field->paste();
        break;
    default:
        how = QStringLiteral("replace");
        field->selectAll();
        // Deleting the selection by a key sends the program the empty state first, and the new
        // text then arrives in single steps.
        if (!field->text().isEmpty()) {
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        sendText(field, text);
        break;
    }
    // Both the text sent and the text found in the field afterwards are noted, because they differ
    // when the field kept older text around it or refused some of the keys.
    typedThisAction.append(text);
    if (!f.isNull()) {
        lastTyped[f.data()] = f->text();
        typedThisAction.append(f->text());
        rememberTyped(f->text());
    }
    amend(QStringLiteral(" (") + how + QLatin1Char(')'));
}

// Walks the table and takes each weight off the draw until the draw falls inside one. The weights
// add up to 98: a draw of 50 becomes 40 after Menu, 8 after Type and falls within Return's 9. The
// order of the rows is part of what a seed means.
RandomDriver::Impl::Kind RandomDriver::Impl::chooseKind()
{
    struct Weight
    {
        Kind kind;
        int weight;
    };
    static constexpr Weight weights[] = {
        {Kind::Menu, 10},     {Kind::Type, 32},  {Kind::Return, 9},   {Kind::Click, 22},
        {Kind::Navigator, 4}, {Kind::Popup, 2},  {Kind::Key, 5},      {Kind::Close, 3},
        {Kind::Resize, 3},    {Kind::Canvas, 4}, {Kind::Platform, 4},
    };
    int total = 0;
    for (const Weight &w : weights) {
        total += w.weight;
    }
    int r = static_cast<int>(below(static_cast<std::uint64_t>(total)));
    for (const Weight &w : weights) {
        if (r < w.weight) {
            return w.kind;
        }
        r -= w.weight;
    }
    // Not reached, since the draw is below the sum of the weights; it gives the function a value
    // on every path.
    return Kind::Menu;
}

// The kind is a wish. An action that finds nothing to act on hands over to another one, for
// example actType to actMenu when no window has an editable field, and the coverage counts the
// action that was carried out.
void RandomDriver::Impl::act(Kind kind)
{
    switch (kind) {
    case Kind::Menu:
        actMenu();
        break;
    case Kind::Type:
        actType();
        break;
    case Kind::Return:
        actReturn();
        break;
    case Kind::Click:
        actClick();
        break;
    case Kind::Navigator:
        actNavigator();
        break;
    case Kind::Popup:
        actPopup();
        break;
    case Kind::Key:
        actKey();
        break;
    case Kind::Close:
        actClose();
        break;
    case Kind::Resize:
        actResize();
        break;
    case Kind::Canvas:
        actCanvas();
        break;
    case Kind::Platform:
        actPlatform();
        break;
    }
}

// Collects the commands of all top-level menus, without separators and without entries that open a
// submenu. items and menus run in parallel, so one index gives a command and the menu it belongs
// to.
void RandomDriver::Impl::actMenu()
{
    count("menu");
    QMenuBar *bar = Window1::get()->menuBar();
    std::vector<QAction *> items;
    std::vector<QMenu *> menus;
    for (QAction *title : bar->actions()) {
        QMenu *menu = title->menu();
        if (menu == nullptr) {
            continue;
        }
        for (QAction *a : menu->actions()) {
            // Disabled commands stay in the list, because opening the menu may enable them;
            // whether the chosen one is enabled is looked at only after that.
            if (!a->isSeparator() && a->menu() == nullptr && a->isVisible()
                && !forbiddenCommand(a)) {
                items.push_back(a);
                menus.push_back(menu);
            }
        }
    }
    const std::size_t i = below(items.size());
    QAction *a = items.at(i);
    QMenu *menu = menus.at(i);
    // Three in ten of the commands that have a shortcut are taken by it. The difference is that
    // aboutToShow is left out then, so the command runs with the menu state as it happens to be,
    // as when a user presses the keys.
    const bool byShortcut = !a->shortcut().isEmpty() && chance(30);
    begin(QStringLiteral("menu ") + menu->title().trimmed() + QStringLiteral(" > ") + a->text()
          + QStringLiteral(" [") + a->objectName() + QLatin1Char(']')
          + (byShortcut ? QStringLiteral(" by ") + a->shortcut().toString() : QString()));
    if (!byShortcut) {
        // Opening the menu brings its items up to date first.
        emit menu->aboutToShow();
    }
    if (!a->isEnabled()) {
        amend(QStringLiteral(" (disabled)"));
        return;
    }
    // Entered only for a command that is about to run, so a disabled one is counted as a menu
    // action but not as a covered item.
    coverage.menuItems.insert(a->objectName());
    a->trigger();
    // Cut, Paste and Undo change the focused field as typing does.
    for (const QKeySequence::StandardKey edit :
         {QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo}) {
        // The command is recognised by its shortcut, not by its name. The focused field is read
        // after the trigger, when it already holds the changed text.
        if (QKeySequence::keyBindings(edit).contains(a->shortcut())) {
            noteUserEdit(QApplication::focusWidget());
        }
    }
}

// Considers only floating windows with a field to type into. The choice of Return is drawn before
// the line is logged, so the log shows the whole plan even if the typing crashes.
void RandomDriver::Impl::actType()
{
    std::vector<QWidget *> windows;
    for (QWidget *w : floatingWindows()) {
        if (!editableFields(w).empty()) {
            windows.push_back(w);
        }
    }
    if (windows.empty()) {
        actMenu();
        return;
    }
    count("type");
    QWidget *window = pick(windows);
    QLineEdit *field = pick(editableFields(window));
    const QString text = randomText();
    const bool thenReturn = chance(35);
    begin(QStringLiteral("type ") + quoted(text) + QStringLiteral(" into ") + whereOf(field)
          + (thenReturn ? QStringLiteral(", then Return") : QString()));
    coverage.windows.insert(nameOf(window));
    coverage.fields.insert(whereOf(field));
    QPointer<QLineEdit> f(field);
    typeInto(field, text);
    // Typing may already have closed the window or deleted the field, in which case Return has no
    // target and is left out.
    if (thenReturn && !f.isNull() && f->isVisible()) {
        QTest::keyClick(f, Qt::Key_Return);
    }
}

void RandomDriver::Impl::actReturn()
{
    const std::vector<QWidget *> windows = floatingWindows();
    if (windows.empty()) {
        actMenu();
        return;
    }
    count("return");
    QWidget *window = pick(windows);
    // This is the child that last had the focus within the window, and it may be hidden by now or
    // missing. Then an editable field takes its place, or the window itself when it has none.
    QWidget *target = window->focusWidget();
    if (target == nullptr || !target->isVisible() || target->window() != window) {
        const std::vector<QLineEdit *> fields = editableFields(window);
        target = fields.empty() ? window : static_cast<QWidget *>(pick(fields));
    }
    // One time in five the keypad's Enter is sent instead of Return. Qt gives them different key
    // codes, so a handler that looks for one of them only would miss the other.
    const bool enter = chance(20);
    begin((enter ? QStringLiteral("Enter in ") : QStringLiteral("Return in ")) + whereOf(target));
    coverage.windows.insert(nameOf(window));
    focus(target);
    QTest::keyClick(target, enter ? Qt::Key_Enter : Qt::Key_Return);
}

// A check box or radio button is logged with the state it has before the click. The button comes
// from clickableButtons, so it is visible, enabled and not Quit.
void RandomDriver::Impl::actClick()
{
    std::vector<QWidget *> windows;
    for (QWidget *w : floatingWindows()) {
        if (!clickableButtons(w).empty()) {
            windows.push_back(w);
        }
    }
    if (windows.empty()) {
        actMenu();
        return;
    }
    count("click");
    QWidget *window = pick(windows);
    QAbstractButton *b = pick(clickableButtons(window));
    begin(QStringLiteral("click ") + whereOf(b) + QStringLiteral(" ") + quoted(b->text())
          + (b->isCheckable()
                 ? (b->isChecked() ? QStringLiteral(" (on)") : QStringLiteral(" (off)"))
                 : QString()));
    coverage.windows.insert(nameOf(window));
    coverage.buttons.insert(whereOf(b));
    // Check boxes and radio buttons are hit on their indicator, push buttons
    // in their middle.
    const bool indicator
        = qobject_cast<QCheckBox *>(b) != nullptr || qobject_cast<QRadioButton *>(b) != nullptr;
    // A check box can be wider than its label, and a click in the empty part does nothing. For one
    // of 100 by 20 pixels the point is (8, 10); for one only 10 pixels wide it is (5, 10), which
    // stays inside.
    const QPoint at
        = indicator ? QPoint(std::min(8, b->width() / 2), b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at);
}

void RandomDriver::Impl::actNavigator()
{
    std::vector<QAbstractButton *> buttons;
    for (QWidget *w : floatingWindows()) {
        for (QAbstractButton *b : clickableButtons(w)) {
            if (isNavigatorButton(b)) {
                buttons.push_back(b);
            }
        }
    }
    if (buttons.empty()) {
        // The navigator shows after Overlay: ask for one.
        QAction *overlay = nullptr;
        for (QAction *a : Window1::get()->menuBar()->findChildren<QAction *>()) {
            if (a->objectName() == QLatin1String("OptionOverlay")) {
                overlay = a;
            }
        }
        // Half of the time a menu command is chosen even if Overlay is at hand, so a run without a
        // navigator does not turn into overlays alone.
        if (overlay == nullptr || !overlay->isEnabled() || chance(50)) {
            actMenu();
            return;
        }
        count("overlay");
        begin(QStringLiteral("menu Options > ") + overlay->text() + QStringLiteral(" [")
              + overlay->objectName() + QStringLiteral("] (for the navigator)"));
        coverage.menuItems.insert(overlay->objectName());
        overlay->trigger();
        return;
    }
    count("navigator");
    QAbstractButton *b = pick(buttons);
    begin(QStringLiteral("navigator ") + whereOf(b) + QStringLiteral(" ") + quoted(b->text()));
    coverage.buttons.insert(whereOf(b));
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
}

void RandomDriver::Impl::actPopup()
{
    std::vector<QComboBox *> popups;
    for (QWidget *w : floatingWindows()) {
        for (QComboBox *c : shownChildren<QComboBox>(w)) {
            if (c->count() > 0) {
                popups.push_back(c);
            }
        }
    }
    // Without a popup to choose from this becomes a click, and actClick in turn becomes a menu
    // command when there is no button.
    if (popups.empty()) {
        actClick();
        return;
    }
    count("popup");
    QComboBox *c = pick(popups);
    const int i = static_cast<int>(below(static_cast<std::uint64_t>(c->count())));
    begin(QStringLiteral("choose ") + quoted(c->itemText(i)) + QStringLiteral(" in ") + whereOf(c));
    coverage.buttons.insert(whereOf(c));
    // What choosing a row of the open popup does.
    c->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // signal is sent by hand so that slots on it run, and it is sent also when the row was already
    // the current one.
    emit c->activated(i);
}

void RandomDriver::Impl::actKey()
{
    const std::vector<QWidget *> windows = floatingWindows();
    if (windows.empty()) {
        actMenu();
        return;
    }
    count("key");
    struct Key
    {
        Qt::Key key;
        const char *name;
    };
    static constexpr Key keys[] = {
        {Qt::Key_Tab, "Tab"},       {Qt::Key_Backtab, "Backtab"},
        {Qt::Key_Space, "Space"},   {Qt::Key_Escape, "Escape"},
        {Qt::Key_Up, "Up"},         {Qt::Key_Down, "Down"},
        {Qt::Key_Left, "Left"},     {Qt::Key_Right, "Right"},
        {Qt::Key_Home, "Home"},     {Qt::Key_End, "End"},
        {Qt::Key_Delete, "Delete"}, {Qt::Key_Backspace, "Backspace"},
        {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"},
    };
    QWidget *window = pick(windows);
    QWidget *target = window->focusWidget();
    if (target == nullptr || !target->isVisible() || target->window() != window) {
        target = window;
    }
    // Keys that move, delete or close rather than type. The index follows the length of the table,
    // so a new row joins without another change but shifts what existing seeds press.
    const Key &k = keys[below(std::size(keys))];
    begin(QStringLiteral("key ") + QString::fromLatin1(k.name) + QStringLiteral(" in ")
          + whereOf(target));
    coverage.windows.insert(nameOf(window));
    focus(target);
    QPointer<QWidget> t(target);
    QTest::keyClick(target, k.key);
    // Delete and Backspace can leave a text nobody typed as such: Backspace at the end of "nano"
    // leaves "nan", which counts as the user's. The pointer is null if the key led to the target's
    // deletion, and then nothing is noted.
    noteUserEdit(t.data());
}

void RandomDriver::Impl::actClose()
{
    const std::vector<QWidget *> windows = floatingWindows();
    if (windows.empty()) {
        actMenu();
        return;
    }
    count("close");
    QWidget *window = pick(windows);
    begin(QStringLiteral("close window ") + nameOf(window));
    // close() sends the window a close event, as its title bar button does, so the program's own
    // handling runs. checkState then looks whether the open flag has followed.
    window->close();
}

void RandomDriver::Impl::actResize()
{
    count("resize");
    Window1 *w = Window1::get();
    int width = 0;
    int height = 0;
    // One time in ten the canvas is tiny, 1 to 300 by 1 to 240, where margins leave no room for a
    // plot. 85 times in a hundred it is ordinary, 400 to 1699 by 300 to 1199, and otherwise large,
    // up to 2599 by 1999.
    const std::uint64_t r = below(100);
    if (r < 10) {
        width = 1 + static_cast<int>(below(300));
        height = 1 + static_cast<int>(below(240));
    } else if (r < 95) {
        width = 400 + static_cast<int>(below(1300));
        height = 300 + static_cast<int>(below(900));
    } else {
        width = 1700 + static_cast<int>(below(900));
        height = 1200 + static_cast<int>(below(800));
    }
    begin(QStringLiteral("resize the main window's canvas to ") + QString::number(width)
          + QStringLiteral(" x ") + QString::number(height));
    // The menu bar's height is added so that the canvas below it, and not the whole window, gets
    // the height chosen.
    w->resize(width, height + w->menuBar()->height());
}

void RandomDriver::Impl::actCanvas()
{
    count("canvas");
    Window1 *w = Window1::get();
    QWidget *canvas = w->Canvas1;
    std::vector<QAbstractSlider *> sliders = shownChildren<QAbstractSlider>(canvas);
    // Without a visible slider only the double click and the wheel are drawn from, so the third
    // branch can rely on the list not being empty.
    const std::uint64_t r = below(sliders.empty() ? 2 : 3);
    if (r == 0) {
        const QPoint at(static_cast<int>(below(static_cast<std::uint64_t>(canvas->width()))),
                        static_cast<int>(below(static_cast<std::uint64_t>(canvas->height()))));
        begin(QStringLiteral("double click the canvas at ") + QString::number(at.x())
              + QStringLiteral(", ") + QString::number(at.y()));
        QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
    } else if (r == 1) {
        // Qt counts 120 for a notch of a wheel. Values from 1 to 720 in either direction give
        // parts of a notch, as touchpads send them, and up to six notches at once.
        const int delta = (chance(50) ? 1 : -1) * (1 + static_cast<int>(below(720)));
        begin(QStringLiteral("wheel over the canvas by ") + QString::number(delta));
        const QPointF at(canvas->width() / 2.0, canvas->height() / 2.0);
        QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
    } else {
        QAbstractSlider *s = pick(sliders);
        // Adding one to the span lets the maximum be reached: a slider of 0 to 100 draws from 101
        // values. A slider whose ends are equal gets that one value.
        const int span = s->maximum() - s->minimum();
        const int value
            = s->minimum() + static_cast<int>(below(static_cast<std::uint64_t>(span) + 1));
        begin(QStringLiteral("drag ") + whereOf(s) + QStringLiteral(" to ")
              + QString::number(value));
        s->setValue(value);
    }
}

// Changes the surroundings the program runs in rather than pressing anything in it. Most of it
// shows its effect in later actions, when a dialog opens or a size is asked for, so a failure may
// stem from a platform line further up the log.
void RandomDriver::Impl::actPlatform()
{
    count("platform");
    switch (below(6)) {
    case 0:
    case 1: {
        // Save dialogs answered with a new file in the run's folder.
        fake.saveAnswer
            = settings.folder + QStringLiteral("/saved-") + QString::number(saveCounter++);
        begin(QStringLiteral("save dialogs answer ") + quoted(fake.saveAnswer));
        break;
    }
    // Answers a save can fail on. An empty answer stands for Cancel and makes checkSaves return at
    // once; a path in a folder that does not exist makes it demand a message from the program.
    case 2: {
        static const char *const others[] = {"", "/no-such-folder/file", "/"};
        const char *o = others[below(std::size(others))];
        if (qstrcmp(o, "") == 0) {
            fake.saveAnswer.clear();
        } else if (qstrcmp(o, "/") == 0) {
            fake.saveAnswer = settings.folder; // a folder, not a file
        } else {
            fake.saveAnswer = settings.folder + QString::fromLatin1(o);
        }
        begin(QStringLiteral("save dialogs answer ")
              + (fake.saveAnswer.isEmpty() ? QStringLiteral("Cancel") : quoted(fake.saveAnswer)));
        break;
    }
    case 3: {
        const int answer = static_cast<int>(below(4));
        // Added to the answers already waiting, so when several of these actions come before a
        // question, the earlier ones are still in the list.
        fake.choiceAnswers.push_back(answer);
        begin(QStringLiteral("the next question is answered ") + QString::number(answer));
        break;
    }
    case 4:
        fake.dark = !fake.dark;
        begin(fake.dark ? QStringLiteral("dark mode on") : QStringLiteral("dark mode off"));
        break;
    default: {
        static constexpr int widths[] = {320, 800, 1024, 1366, 1920, 3840};
        fake.screenWidth = widths[below(std::size(widths))];
        begin(QStringLiteral("screen width ") + QString::number(fake.screenWidth));
        break;
    }
    }
}

// ---- Painting ----------------------------------------------------------------------------------

void RandomDriver::Impl::paintEverything(std::vector<DrawRecord> &drawn)
{
    // The main window's canvas through its own paint handler.
    Window1 *w = Window1::get();
    // Rendering into a picture runs the real paint handler at once, so a crash or a bad text in it
    // belongs to this action and not to some later repaint.
    QImage &canvas = picture(0, w->Canvas1->size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    w->Canvas1->render(&canvas);
    // Every floating window (their paint handlers draw captions and pages).
    const std::vector<QWidget *> windows = floatingWindows();
    // Pictures go by position, so when a window closes, those after it move up and may find one of
    // another size; the test of the size then makes a new one.
    windowPictures.resize(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        QWidget *window = windows[i];
        QImage &image = windowPictures[i];
        if (image.size() != window->size()) {
            image = QImage(window->size(), QImage::Format_ARGB32_Premultiplied);
        }
        image.fill(Qt::transparent);
        window->render(&image);
    }
    settle();

    // The same plot once more through the drawing entry point, recorded, so
    // that the texts and coordinates it draws can be checked.
    const int width = static_cast<int>(std::clamp<Integer>(Module1.canvaswidth, 1, 8000));
    // The limits keep the picture from being empty, which a painter cannot draw on, or huge when
    // the canvas size in Module1 is wrong.
    const int height = static_cast<int>(std::clamp<Integer>(Module1.canvasheight, 1, 8000));
    QImage &image = picture(1, QSize(width, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Graphics g(painter, width, height);
    // The recorder fills drawn with the texts, shapes and coordinates of this one paint.
    // checkTexts and checkPlot work from these records and not from the pixels.
    g.setRecorder(&drawn);
    drawPlot(g, Module1.itype);
    // Ended before another painter starts on the same picture, since Qt allows only one active
    // painter for each paint device.
    painter.end();
    settle();

    // The voltammograms once more with nothing changed: the runs of the paint
    // just made are to be reused, not simulated again.
    repaintSimulations = 0;
    if (Module1.itype == 36) {
        // The count only rises, so the difference before and after is what this second paint
        // simulated. g2 has no recorder, which keeps drawn from holding the plot twice. For other
        // plots the number stays 0 and checkPlot has nothing to say.
        const long long before = cyclic::cyclicSimulationCount();
        QPainter again(&image);
        Graphics g2(again, width, height);
        drawPlot(g2, 36);
        again.end();
        settle();
        repaintSimulations = cyclic::cyclicSimulationCount() - before;
    }
}

// ---- Checks -------------------------------------------------------------------------------------

QString RandomDriver::Impl::checkState()
{
    // The rules are tested in turn, and the first one broken gives the text; an empty string means
    // they all hold. The other checks follow the same convention.
    const SharedState &m = Module1;
    if (m.no < 1 || m.no > 20) {
        return QStringLiteral("Module1.no = ") + QString::number(m.no)
            + QStringLiteral(" is outside 1..20");
    }
    if (m.no2 < 1 || m.no2 > 20) {
        return QStringLiteral("Module1.no2 = ") + QString::number(m.no2)
            + QStringLiteral(" is outside 1..20");
    }
    if (m.no2 > m.no) {
        return QStringLiteral("Module1.no2 = ") + QString::number(m.no2)
            + QStringLiteral(" is above Module1.no = ") + QString::number(m.no);
    }
    const struct
    {
        const char *name;
        Single value;
    } frame[] = {{"minx", m.minx}, {"maxx", m.maxx}, {"miny", m.miny},   {"maxy", m.maxy},
                 {"x0", m.x0},     {"y0", m.y0},     {"ybord", m.ybord}, {"pf", m.pf}};
    for (const auto &f : frame) {
        if (!std::isfinite(f.value)) {
            return QStringLiteral("plot frame limit Module1.") + QString::fromLatin1(f.name)
                + QStringLiteral(" = ") + Str(f.value);
        }
    }
    // False at start-up until a window first processes; once on, an action
    // that leaves it off leaves every window's Apply dead.
    if (m.doprocess) {
        processingSeen = true;
    } else if (processingSeen) {
        return QStringLiteral("Module1.doprocess is left False: the windows no longer process");
    }
    const std::vector<QWidget *> windows = floatingWindows();
    // The flag and the screen must agree in both directions: a flag left set after closing is as
    // wrong as a window shown with its flag clear.
    for (const OpenFlag &o : openFlags) {
        const bool onScreen = std::any_of(windows.begin(), windows.end(), [&o](const QWidget *w) {
            return w->objectName() == QLatin1String(o.window);
        });
        if (m.*o.flag != onScreen) {
            return QStringLiteral("the open flag of ") + QString::fromLatin1(o.window)
                + QStringLiteral(" is ")
                + (m.*o.flag ? QStringLiteral("set") : QStringLiteral("clear"))
                + QStringLiteral(" but the window is ")
                + (onScreen ? QStringLiteral("on screen") : QStringLiteral("not on screen"));
        }
    }
    return {};
}

// Each part of the list is filtered by showsNoNumber, which fromUser relies on: an empty entry
// would be contained in every text and excuse anything.
QStringList RandomDriver::Impl::userTexts() const
{
    // What the user typed and the program keeps or mirrors: the texts the
    // driver left in fields that still hold them, the texts of this action,
    // the recent typed field texts, and the typed texts stored in Module1.
    QStringList out = storedUserTexts();
    out.append(typedNonFinite);
    for (const QString &t : typedThisAction) {
        if (showsNoNumber(t)) {
            out.append(t);
        }
    }
    for (QWidget *window : floatingWindows()) {
        for (QLineEdit *f : window->findChildren<QLineEdit *>()) {
            // The entry counts only while the field still holds exactly what was noted. If the
            // user typed "5" and the program put "nan" in its place, the texts differ and the
            // "nan" is not excused. The comparison also protects against a new field at an old
            // field's address.
            const auto it = lastTyped.find(f);
            if (it != lastTyped.end() && it->second == f->text() && showsNoNumber(f->text())) {
                out.append(f->text());
            }
        }
    }
    return out;
}

QString RandomDriver::Impl::checkTexts(const std::vector<DrawRecord> &drawn)
{
    // The user's texts are gathered only when a shown text needs them.
    std::optional<QStringList> user;
    // The cheap test comes first and settles nearly all texts. The user's texts are collected at
    // the first suspicious one and kept for the rest of this check, as nothing changes them in
    // between.
    const auto bad = [this, &user](const QString &text) {
        if (!showsNoNumber(text)) {
            return false;
        }
        if (!user) {
            user = userTexts();
        }
        return !fromUser(text, *user);
    };
    for (QWidget *window : allWindows()) {
        if (bad(window->windowTitle())) {
            return nameOf(window) + QStringLiteral(" has the title ")
                + quoted(window->windowTitle());
        }
        for (QLineEdit *f : window->findChildren<QLineEdit *>()) {
            if (f->isVisible() && bad(f->text())) {
                return whereOf(f) + QStringLiteral(" shows ") + quoted(f->text());
            }
        }
        for (QLabel *l : window->findChildren<QLabel *>()) {
            if (l->isVisible() && bad(l->text())) {
                return whereOf(l) + QStringLiteral(" shows ") + quoted(l->text());
            }
        }
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            if (b->isVisible() && bad(b->text())) {
                return whereOf(b) + QStringLiteral(" shows ") + quoted(b->text());
            }
        }
        // The rows of a results list in sight (165 pixels show about ten).
        for (QAbstractItemView *v : window->findChildren<QAbstractItemView *>()) {
            if (!v->isVisible() || v->model() == nullptr) {
                continue;
            }
            // indexAt gives row -1 where there is no item, which becomes 0. At most 40 rows from
            // the first one in sight are read: with row 12 on top of 200 rows, these are rows 12
            // to 51.
            const int first = std::max(v->indexAt(QPoint(0, 0)).row(), 0);
            const int rows = std::min(v->model()->rowCount(), first + 40);
            for (int row = first; row < rows; ++row) {
                for (int c = 0; c < v->model()->columnCount(); ++c) {
                    const QString cell = v->model()->index(row, c).data().toString();
                    if (bad(cell)) {
                        return whereOf(v) + QStringLiteral(" shows ") + quoted(cell);
                    }
                }
            }
        }
    }
    for (const DrawRecord &r : drawn) {
        if (!std::isfinite(r.x1) || !std::isfinite(r.y1) || !std::isfinite(r.x2)
            || !std::isfinite(r.y2)) {
            // Indexed by the record's kind, so the order of these names must follow the order of
            // the kinds in DrawRecord.
            static const char *const kinds[] = {
                "text", "line", "rectangle", "filled rectangle", "oval", "filled oval", "picture"};
            return QStringLiteral("the plot of code ") + Str(Module1.itype)
                + QStringLiteral(" draws a ") + QString::fromLatin1(kinds[r.kind])
                + (r.kind == DrawRecord::Text ? QLatin1Char(' ') + quoted(r.text) : QString())
                + QStringLiteral(" in ") + r.color.name()
                + QStringLiteral(" at a non-finite coordinate (") + Str(r.x1) + QStringLiteral(", ")
                + Str(r.y1) + QStringLiteral(", ") + Str(r.x2) + QStringLiteral(", ") + Str(r.y2)
                + QLatin1Char(')');
        }
        if (r.kind == DrawRecord::Text && bad(r.text)) {
            return QStringLiteral("the plot of code ") + Str(Module1.itype)
                + QStringLiteral(" shows the text ") + quoted(r.text);
        }
    }
    // step empties this list before each action, so the messages judged here were raised by this
    // action or its painting.
    for (const QString &message : fake.messages) {
        if (bad(message)) {
            return QStringLiteral("a message box says ") + quoted(message);
        }
    }
    return {};
}

QString RandomDriver::Impl::checkSaves()
{
    // Nothing was saved, or the dialog was cancelled. Otherwise only the last save of the action
    // is examined, and its proposed name tells a picture from a text.
    if (fake.savedNames.isEmpty() || fake.saveAnswer.isEmpty()) {
        return {};
    }
    // The file gets the suffix of the dialog's type where the name has none.
    const bool picture = fake.savedNames.last().endsWith(QLatin1String(".png"));
    const QString path
        = withFileSuffix(fake.saveAnswer, picture ? QStringLiteral("png") : QStringLiteral("txt"));
    const QFileInfo info(path);
    // A save can work when the target is not itself a folder and its parent folder exists. If not,
    // the program must have said so; any message of this action counts as having done that.
    const bool writable = !info.isDir() && QFileInfo(info.absolutePath()).isDir();
    const bool reported = !fake.messages.isEmpty();
    if (!writable) {
        if (!reported) {
            return QStringLiteral("saving to ") + quoted(path)
                + QStringLiteral(" cannot succeed, yet no message said so");
        }
        return {};
    }
    // step has deleted files of this name before the action, so a file found now was written by
    // it. A missing file is accepted only together with a message.
    if (!info.exists()) {
        if (!reported) {
            return QStringLiteral("a save to ") + quoted(path)
                + QStringLiteral(" reported no failure but wrote no file");
        }
        return {};
    }
    if (picture) {
        // The header is enough: a picture at five times a large window is
        // beyond what QImageReader decodes by default, and slow to decode.
        QImageReader reader(path, "png");
        if (!reader.canRead() || reader.size().width() < 1 || reader.size().height() < 1) {
            return QStringLiteral("the saved picture ") + quoted(path)
                + QStringLiteral(" does not read back as a PNG");
        }
    } else {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(file.readAll());
            const QStringList user = userTexts();
            // Judged line by line, so that a typed "nan" excuses its own line and not one where a
            // computed value went wrong.
            for (const QString &line : text.split(QLatin1Char('\n'))) {
                if (showsNoNumber(line) && !fromUser(line, user)) {
                    return QStringLiteral("the keep record shows the line ") + quoted(line);
                }
            }
        }
    }
    return {};
}

// What the plots of the last families must hold beyond finite coordinates:
// the Pourbaix map fills its cells inside its frame, and a repaint of the
// voltammograms without a change of input simulates nothing (unless the runs
// failed, which is reported and leaves them to be tried again).
QString RandomDriver::Impl::checkPlot(const std::vector<DrawRecord> &drawn)
{
    if (Module1.itype == 39) {
        // The ends 0 and 1 of each axis are mapped and then sorted, because pixel rows grow
        // downward and the mapped ends may come in either order. The frame is widened by one pixel
        // on each side to allow for rounding; the message takes that pixel off again.
        const double left = std::min(Module1.xw(0.0f), Module1.xw(1.0f)) - 1.0;
        const double right = std::max(Module1.xw(0.0f), Module1.xw(1.0f)) + 1.0;
        const double top = std::min(Module1.yh(0.0f), Module1.yh(1.0f)) - 1.0;
        const double bottom = std::max(Module1.yh(0.0f), Module1.yh(1.0f)) + 1.0;
        for (const DrawRecord &r : drawn) {
            if (r.kind != DrawRecord::FilledRect || r.color == QColor(Qt::white)) {
                continue;
            }
            if (r.x1 < left || r.x1 > right || r.y1 < top || r.y1 > bottom) {
                return QStringLiteral("the Pourbaix map fills a cell at (") + Str(r.x1)
                    + QStringLiteral(", ") + Str(r.y1) + QStringLiteral(") outside its frame (")
                    + Str(left + 1.0) + QStringLiteral("..") + Str(right - 1.0)
                    + QStringLiteral(", ") + Str(top + 1.0) + QStringLiteral("..")
                    + Str(bottom - 1.0) + QLatin1Char(')');
            }
        }
    }
    if (repaintSimulations > 0) {
        bool failed = false;
        for (const QString &message : fake.messages) {
            // The words must stay the same as in the program's own message; otherwise a failed run
            // that is rightly tried again would be reported here.
            failed = failed || message.contains(QLatin1String("fatal error in cyclic"));
        }
        if (!failed) {
            return QStringLiteral(
                       "a repaint of the voltammograms with no change of input simulated ")
                + QString::number(repaintSimulations) + QStringLiteral(" series again");
        }
    }
    return {};
}

// The first failure found is the one reported. The state is looked at first, since a wrong value
// there often explains a wrong text later. Warnings come last and stay in the list when an earlier
// check has failed.
QString RandomDriver::Impl::checkAll(const std::vector<DrawRecord> &drawn)
{
    QString f = checkState();
    if (f.isEmpty()) {
        f = checkTexts(drawn);
    }
    if (f.isEmpty()) {
        f = checkPlot(drawn);
    }
    if (f.isEmpty()) {
        f = checkSaves();
    }
    if (f.isEmpty()) {
        f = takeWarnings(QString());
    }
    return f;
}

QString RandomDriver::Impl::takeWarnings(const QString &when)
{
    QStringList raised;
    {
        std::lock_guard<std::mutex> lock(warningsMutex);
        // Swapping under the lock empties the list in one short step. Other threads can raise
        // warnings while these are judged, and theirs wait for the next call.
        raised.swap(warnings);
    }
    for (const QString &w : raised) {
        if (harmlessWarning(w)) {
            allowedSeen.insert(w);
        } else {
            return QStringLiteral("Qt warning") + when + QStringLiteral(": ") + w;
        }
    }
    return {};
}

// One action from start to verdict: late warnings, snapshot, clearing of the old records, the
// action, painting, checks. The return value is false when the run has failed, now or earlier, and
// after a failure nothing more is done.
bool RandomDriver::Impl::step()
{
    if (!failure.isEmpty()) {
        return false;
    }
    // What was raised since the last action's checks (a timer, a thread, a
    // queued call of a finished action) fails the run as well.
    failure = takeWarnings(QStringLiteral(" raised after action ") + QString::number(done)
                           + QStringLiteral(", before the next one"));
    if (!failure.isEmpty()) {
        return false;
    }
    ++done;
    if (done % 256 == 0) {
        forgetDeletedFields();
    }
    stateBefore = module1Snapshot();
    typedThisAction.clear();
    // The platform double records every message, question, save and opened
    // file; only this action's are checked, so the earlier ones are let go
    // (kept, they grew by megabytes over a long run: every paint with
    // Preferences/track on raises a message).
    fake.messages.clear();
    fake.choices.clear();
    fake.savedNames.clear();
    fake.opened.clear();
    // Old files under the answer's name go away first, with either suffix and with none, so that
    // checkSaves can take an existing file as proof of this action's save. The folder of the run
    // itself is left alone when it is the answer.
    if (!fake.saveAnswer.isEmpty() && !QFileInfo(fake.saveAnswer).isDir()) {
        for (const QString &suffix : {QStringLiteral("txt"), QStringLiteral("png")}) {
            QFile::remove(withFileSuffix(fake.saveAnswer, suffix));
        }
        QFile::remove(fake.saveAnswer);
    }
    // The start time is written before inAction is turned on. In the other order the watchdog
    // could measure from the start of the previous action and see a hang that is none.
    actionStart = nowMs();
    inAction = true;
    std::vector<DrawRecord> drawn;
    try {
        act(chooseKind());
        settle();
        paintEverything(drawn);
        failure = checkAll(drawn);
    } catch (const std::exception &e) {
        failure = QStringLiteral("exception escaped: ") + QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown exception escaped");
    }
    // Turned off only here, after the painting and the checks or an exception, so the watchdog
    // covers these as well.
    inAction = false;
    return failure.isEmpty();
}

// May run on the watchdog's thread or inside a crash hook. With hang true it leaves out the second
// snapshot, because the GUI thread may be writing Module1 at that moment.
QString RandomDriver::Impl::report(const QString &what, bool hang) const
{
    QString r;
    r += QStringLiteral("\n==== Random action run failed at action ") + QString::number(done)
        + QStringLiteral(" (seed ") + QString::number(settings.seed) + QStringLiteral(")\n");
    r += QStringLiteral("Failure: ") + what + QLatin1Char('\n');
    if (!settings.replayHint.isEmpty()) {
        // arg fills the lowest numbered marker first, so %1 in the hint receives the seed and %2
        // the number of the action.
        r += QStringLiteral("Replay: ") + QString(settings.replayHint).arg(settings.seed).arg(done)
            + QLatin1Char('\n');
    }
    r += QStringLiteral("Last actions (oldest first):\n");
    {
        std::lock_guard<std::mutex> lock(recentMutex);
        for (const QString &a : recent) {
            r += QStringLiteral("  ") + a + QLatin1Char('\n');
        }
    }
    r += QStringLiteral("Module1 before the last action:\n") + stateBefore;
    if (!hang) {
        r += QStringLiteral("Module1 after it:\n") + module1Snapshot();
    }
    return r;
}

// ---- Module1 as a report shows it ---------------------------------------------------------------

QString module1Snapshot()
{
    // Taken before each action and again for a report, in the same layout, so the two can be
    // compared line by line. It only reads Module1.
    const SharedState &m = Module1;
    QString s;
    const auto line
        = [&s](const QString &text) { s += QStringLiteral("  ") + text + QLatin1Char('\n'); };
    line(QStringLiteral("itype %1, no %2, no2 %3, io %4, iscale %5, itogglewhite %6, icursor %7, "
                        "cursor_pos %8, doprocess %9")
             .arg(m.itype)
             .arg(m.no)
             .arg(m.no2)
             .arg(m.io)
             .arg(m.iscale)
             .arg(m.itogglewhite)
             .arg(m.icursor)
             .arg(quoted(m.cursor_pos))
             .arg(m.doprocess ? 1 : 0));
    line(QStringLiteral("iKw %1, ibuffercap %2, imL %3, ind %4, ndicator %5, ires %6, ifont %7, "
                        "linethickness %8, ipf %9, istamp %10, isilent %11, track %12")
             .arg(m.iKw)
             .arg(m.ibuffercap)
             .arg(m.imL)
             .arg(m.ind)
             .arg(Str(m.ndicator))
             .arg(m.ires)
             .arg(m.ifont)
             .arg(m.linethickness)
             .arg(m.ipf)
             .arg(m.istamp)
             .arg(m.isilent)
             .arg(m.track ? 1 : 0));
    line(QStringLiteral("canvas %1 x %2, bord %3, textfontsize %4, pf %5, x0 %6, y0 %7, w0 %8, "
                        "h0 %9, minx %10, maxx %11, miny %12, maxy %13")
             .arg(m.canvaswidth)
             .arg(m.canvasheight)
             .arg(m.bord)
             .arg(m.textfontsize)
             .arg(Str(m.pf))
             .arg(Str(m.x0))
             .arg(Str(m.y0))
             .arg(m.w0)
             .arg(m.h0)
             .arg(Str(m.minx))
             .arg(Str(m.maxx))
             .arg(Str(m.miny))
             .arg(Str(m.maxy)));
    // Both texts are filled in by a single call. Chained calls would read a "%1" inside the first
    // text as a marker for the second, and hostileTexts does type "%1 %2" into titles.
    line(QStringLiteral("name(0) %1, mytitle(0) %2").arg(quoted(m.name(0)), quoted(m.mytitle(0))));
    // A report is wanted just when the state is broken, so the count is forced into 1 to 20: with
    // no = 0 series 1 is shown, with no = 25 the first 20.
    const Integer last = std::clamp<Integer>(m.no, 1, 20);
    for (Integer i = 1; i <= last; ++i) {
        QString ka;
        for (int j = 1; j <= 6; ++j) {
            ka += (j > 1 ? QStringLiteral(" ") : QString()) + Str(m.Ka(j, i));
        }
        line(QStringLiteral("series %1: Ka %2 (nK %3), Kw %4, Kalog %5, C %6, B %7, mL %8, "
                            "chargeH %9, counter %10, ab %11, iDavies %12, I %13, H %14")
                 .arg(i)
                 .arg(ka)
                 .arg(m.nK(i))
                 .arg(Str(m.Kw(i)))
                 .arg(m.Kalog(i))
                 .arg(Str(m.C(i)))
                 .arg(Str(m.B(i)))
                 .arg(Str(m.mL(i)))
                 .arg(m.chargeH(i))
                 .arg(m.counter(i))
                 .arg(m.ab(i))
                 .arg(m.iDavies(i))
                 .arg(Str(m.ionicstrength(i)))
                 .arg(Str(m.H(i))));
        QStringList texts;
        for (int k = 0; k <= 13; ++k) {
            texts.append(quoted(m.Katext(k, i)));
        }
        // The series number is filled in before the texts are joined on, so a percent sign the
        // user typed is not taken for a marker.
        line(QStringLiteral("series %1 Katext(0..13): ").arg(i) + texts.join(QStringLiteral(", ")));
    }
    return s;
}

// ---- Public face -------------------------------------------------------------------------------

RandomDriver::RandomDriver(FakePlatform &fake, const DriverSettings &settings)
    : d(std::make_unique<Impl>(fake, settings))
{ }

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete Impl.
RandomDriver::~RandomDriver() = default;

// For callers that step by themselves. They should call finish at the end, since warnings raised
// after the last step are looked at only there or by a further step.
bool RandomDriver::step()
{
    return d->step();
}

// Stops at the first failing action, which leaves actionsDone at its number. With a count of 0 it
// only looks for waiting warnings.
bool RandomDriver::run(long count)
{
    for (long i = 0; i < count; ++i) {
        if (!d->step()) {
            return false;
        }
    }
    return finish();
}

// Lets pending work of the last action run and then collects the warnings it raised. An earlier
// failure is kept and reported as it is.
bool RandomDriver::finish()
{
    if (d->failure.isEmpty()) {
        settle();
        d->failure = d->takeWarnings(QStringLiteral(" raised after the last action (")
                                     + QString::number(d->done) + QStringLiteral(")"));
    }
    return d->failure.isEmpty();
}

long RandomDriver::actionsDone() const
{
    return d->done;
}

QString RandomDriver::failure() const
{
    return d->failure;
}

// Lets step go on after a failure. The generator, the action count, the log and the coverage carry
// on from where they were.
void RandomDriver::clearFailure()
{
    d->failure.clear();
}

// The snapshot after the action is Module1 as it stands when this is called, so call it before
// anything else changes the program.
QString RandomDriver::report() const
{
    return d->report(d->failure, false);
}

// A copy made under the lock, so it stays as it is while later actions add lines.
QStringList RandomDriver::lastActions() const
{
    std::lock_guard<std::mutex> lock(d->recentMutex);
    return QStringList(d->recent.begin(), d->recent.end());
}

// Turning it on keeps the lines of actions begun from then on, and turning it off leaves those
// already kept.
void RandomDriver::keepLog(bool on)
{
    d->keepLog = on;
}

const QStringList &RandomDriver::log() const
{
    return d->fullLog;
}

const Coverage &RandomDriver::coverage() const
{
    return d->coverage;
}

// Gives code outside the driver the same judgement as takeWarnings, so that both excuse the same
// messages.
bool allowedWarning(const QString &text)
{
    return harmlessWarning(text);
}

// Taken from a set, so each distinct text comes once, in sorted order and not in the order raised.
QStringList RandomDriver::allowedWarnings() const
{
    return QStringList(d->allowedSeen.begin(), d->allowedSeen.end());
}

} // namespace robustness
