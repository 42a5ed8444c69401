// The update window against a server on the loopback interface: every answer
// the update source can give to the version request, the archive download
// with its failures, and the same over TLS with a certificate made for the
// test. Every wait is bounded; nothing leaves 127.0.0.1.

#include "loopback_server.h"
#include "option_window_look.h"
#include "options/window_download.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/file_size_limit.h"
#include "support/gui_test.h"
#include "support/scratch_mount.h"
#include "support/special_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const QString versionPath = QStringLiteral("/classes/programs/zorva_version.txt");
const QString archivePath = QStringLiteral("/classes/programs/Zorva.app.zip");
const QString running = QStringLiteral("5.50 April 26, 2020");

// The bound of every wait, in milliseconds: far longer than any step takes on
// a busy machine. A wait ends as soon as its condition holds.
constexpr int livenessMs = 60'000;

const QString upToDate = QStringLiteral("You are running version 5.50 April 26, 2020\n"
                                        "This 64 bit version of Zorva is up to date.");
const QString newer = QStringLiteral("The newest version is 5.51 May 1, 2020\n"
                                     "You are running version 5.50 April 26, 2020\n\n"
                                     "Download latest version to desktop?");

// An archive of 256 KiB whose bytes differ from one place to the next.
QByteArray archive()
{
    QByteArray a(256 * 1024, '\0');
    for (qsizetype i = 0; i < a.size(); ++i) {
        a[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    }
    return a;
}

Route text(const QByteArray &body, int status = 200)
{
    Route r;
    r.status = status;
    r.body = body;
    return r;
}

Route archiveRoute(Route::Mode mode)
{
    Route r;
    r.body = archive();
    r.contentType = "application/zip";
    r.mode = mode;
    return r;
}

// Collects the warnings and critical messages Qt logs while it lives.
class QtWarnings
{
public:
    QtWarnings()
        : before_(qInstallMessageHandler(&QtWarnings::keep))
    {
        kept().clear();
    }
    ~QtWarnings() { qInstallMessageHandler(before_); }
    QtWarnings(const QtWarnings &) = delete;
    QtWarnings &operator=(const QtWarnings &) = delete;

    static QStringList &kept()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void keep(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg) {
            kept().append(message);
        }
    }

    QtMessageHandler before_;
};

// Runs the event loop until the checker commits a whole archive, then waits,
// without running the event loop, until the commit's thread has ended: its
// report is then queued and not yet handled. False when the report was
// handled within the turn that started the commit (`reported` says so) or
// no commit came within the liveness bound.
bool commitEndedUnreported(const UpdateChecker *checker, const std::function<bool()> &reported)
{
    if (!QTest::qWaitFor([&] { return reported() || checker->commitThread() != nullptr; },
                         livenessMs)
        || reported()) {
        return false;
    }
    return checker->commitThread()->wait(livenessMs);
}

// Posts an event of its own to a window, and again each time the window has
// handled the last: its count tells how often the window's event loop came
// round to the window's events. A posted event is handled after those posted
// before it, and one posted while posted events are handled waits for the
// next turn of the loop.
class WindowPulse : public QObject
{
public:
    explicit WindowPulse(QWidget *window)
        : window_(window)
    {
        window->installEventFilter(this);
        post();
    }

    int count() const { return count_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window_ || event->type() != pulseType) {
            return false;
        }
        ++count_;
        post();
        return true;
    }

private:
    static constexpr QEvent::Type pulseType = static_cast<QEvent::Type>(QEvent::User + 64);

    void post()
    {
        if (!window_.isNull()) {
            QCoreApplication::postEvent(window_, new QEvent(pulseType));
        }
    }

    QPointer<QWidget> window_;
    int count_ = 0;
};

class UpdateTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        savedProxy = QNetworkProxy::applicationProxy();
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        ASSERT_TRUE(desktop.isValid());
        fake.desktop = desktop.path();
        Module1.version = running;
        // Waits far longer than a loopback answer takes on a busy machine;
        // a case that checks a time-out sets its own, for that step alone.
        source.timeout = 30s;
        source.pauseTimeout = 30s;
        source.online = [this] {
            ++onlineQueries;
            return online;
        };
        source.downloadFolder = [this] { return desktop.path(); };
        source.openFile = [this](const QString &path) {
            opened.append(path);
            return true;
        };
        WindowDownload::useSource(&source);
    }

    void TearDown() override
    {
        GuiTest::TearDown();
        WindowDownload::useSource(nullptr);
        QNetworkProxy::setApplicationProxy(savedProxy);
    }

    void useServer(const LoopbackServer &server) { source.base = server.base(); }

    // Chooses "Check for updates..." as the user does.
    static WindowDownload *openUpdate()
    {
        Window1::get()->runCommand(QStringLiteral("OptionCheckforupdates"));
        return WindowDownload::ifOpen();
    }

    // Waits for the check to end.
    static bool checked(const WindowDownload *w)
    {
        return QTest::qWaitFor([w] { return !w->checking(); }, livenessMs);
    }

    static QString shown(const WindowDownload *w) { return w->StaticText1->text(); }

    QString target() const { return desktop.filePath(QStringLiteral("Zorva.app.zip")); }

    // The names in the desktop folder.
    QStringList desktopFiles() const
    {
        return QDir(desktop.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    static bool put(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Offers 5.51 and presses Download: the window, or nullptr when it did
    // not get so far.
    WindowDownload *offerAndDownload(LoopbackServer &server, const Route &archiveAnswer)
    {
        server.setRoute(versionPath, text("5.51 May 1, 2020\n"));
        server.setRoute(archivePath, archiveAnswer);
        useServer(server);
        WindowDownload *w = openUpdate();
        if (w == nullptr || !checked(w) || w->outcome() != UpdateOutcome::Newer) {
            return nullptr;
        }
        w->PushButton2->click();
        return w;
    }

    QTemporaryDir desktop;
    UpdateSource source;
    bool online = true;
    int onlineQueries = 0;
    QStringList opened;
    QNetworkProxy savedProxy;
};

} // namespace

TEST_F(UpdateTest, OfflineAsksNothingAndSaysSo)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    server.setRoute(versionPath, text("9.0"));
    useServer(server);
    online = false;

    WindowDownload *w = openUpdate();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Update");
    EXPECT_EQ(w->size(), QSize(370, 200));
    EXPECT_EQ(onlineQueries, 1);
    EXPECT_EQ(w->outcome(), UpdateOutcome::Offline);
    EXPECT_EQ(shown(w),
              "Web connection was unsuccessful.\n"
              "Please check network or use a browser to access link.");
    EXPECT_EQ(w->EditField1->text(), server.base());
    EXPECT_EQ(w->PushButton1->text(), "Close");
    EXPECT_FALSE(w->PushButton2->isVisible());
    // Nothing was asked: a request is sent within the call that makes it.
    EXPECT_EQ(w->checker()->requestsSent(), 0);
    EXPECT_EQ(server.connections, 0);
}

// The address field stays white with dark text, so that it can be read in a
// dark appearance too.
TEST_F(UpdateTest, TheAddressReadsDarkOnWhiteInEitherAppearance)
{
    struct PaletteKept
    {
        QPalette saved = QApplication::palette();
        ~PaletteKept() { QApplication::setPalette(saved); }
    } kept;
    const QPalette &saved = kept.saved;
    online = false;
    source.base = QStringLiteral("https://updates.zorva.example/classes/programs/");
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        fake.dark = dark;
        QPalette look = saved;
        if (dark) {
            look = QPalette(QColor(45, 45, 45));
            look.setColor(QPalette::Text, QColor(235, 235, 235));
            look.setColor(QPalette::Base, QColor(30, 30, 30));
        }
        QApplication::setPalette(look);
        WindowDownload *w = openUpdate();
        ASSERT_NE(w, nullptr);
        const QImage field = w->EditField1->grab().toImage();
        int white = 0;
        int dim = 0;
        for (int y = 0; y < field.height(); ++y) {
            for (int x = 0; x < field.width(); ++x) {
                const int grey = qGray(field.pixel(x, y));
                white += grey >= 250 ? 1 : 0;
                dim += grey < 100 ? 1 : 0;
            }
        }
        EXPECT_GT(white, field.width() * field.height() / 2) << "a white field";
        EXPECT_GT(dim, 20) << "dark letters on it";
        w->close();
        processEvents();
    }
}

// Each answer of the update source to the version request, over plain HTTP.
TEST_F(UpdateTest, EveryAnswerOfTheSourceIsReportedTruthfully)
{
    struct Case
    {
        const char *what;
        Route route;
        UpdateOutcome outcome;
        QString message; // exact text; empty: only the "could not check" frame is checked
        bool closeAtOnce = false;
        bool refused = false;
        std::chrono::milliseconds timeout = 30s;
    };
    const QString prefix = QStringLiteral("Could not check for updates (");
    const QString browser = QStringLiteral(").\nPlease use a browser to access link.");
    Route silent;
    silent.mode = Route::Silent;
    const std::vector<Case> cases = {
        {"the running version", text(running.toUtf8()), UpdateOutcome::UpToDate, upToDate},
        {"the running version with a line end", text(running.toUtf8() + "\r\n"),
         UpdateOutcome::UpToDate, upToDate},
        {"a newer version", text("5.51 May 1, 2020\n"), UpdateOutcome::Newer, newer},
        {"10.0 against 5.50", text("10.0 January 1, 2030"), UpdateOutcome::Newer,
         "The newest version is 10.0 January 1, 2030\n"
         "You are running version 5.50 April 26, 2020\n\n"
         "Download latest version to desktop?"},
        {"404 with an HTML page",
         text("<html><head><title>404</title></head><body>Not Found</body></html>", 404),
         UpdateOutcome::BrokenLink,
         "There is a problem with the update link.\nPlease use a browser to access link."},
        {"404 Not Found", text("Not Found", 404), UpdateOutcome::CouldNotCheck,
         prefix + "HTTP status 404" + browser},
        {"Not Found with status 200", text("Not Found"), UpdateOutcome::CouldNotCheck,
         prefix + "the reply is no version number" + browser},
        {"an empty file", text(""), UpdateOutcome::CouldNotCheck,
         prefix + "the reply is no version number" + browser},
        {"no answer", silent, UpdateOutcome::CouldNotCheck,
         prefix + "no answer within 0.3 s" + browser, false, false, 300ms},
        {"closed at once", text("9.0"), UpdateOutcome::CouldNotCheck, {}, true},
        {"refused", text("9.0"), UpdateOutcome::CouldNotCheck, {}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server;
        ASSERT_TRUE(server.start());
        server.setRoute(versionPath, c.route);
        server.closeAtOnce = c.closeAtOnce;
        useServer(server);
        if (c.refused) {
            source.base
                = QStringLiteral("http://127.0.0.1:%1/classes/programs/").arg(refusedPort());
        }
        source.timeout = c.timeout;

        WindowDownload *w = openUpdate();
        ASSERT_NE(w, nullptr);
        // The window is there at once; the answer comes later.
        EXPECT_EQ(shown(w), WindowDownload::checkingText());
        EXPECT_TRUE(w->isVisible());
        ASSERT_TRUE(checked(w));

        EXPECT_EQ(w->outcome(), c.outcome);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown(w).startsWith(prefix)) << shown(w).toStdString();
            EXPECT_TRUE(shown(w).endsWith(browser)) << shown(w).toStdString();
            EXPECT_GT(shown(w).size(), prefix.size() + browser.size()) << "a reason is given";
        } else {
            EXPECT_EQ(shown(w), c.message);
        }
        const bool offered = c.outcome == UpdateOutcome::Newer;
        EXPECT_EQ(w->PushButton1->text(), offered ? "Later" : "Close");
        EXPECT_EQ(w->PushButton2->isVisible(), offered);
        EXPECT_EQ(w->EditField1->text(), source.base);
        if (!c.refused && !c.closeAtOnce) {
            EXPECT_EQ(server.requests, QStringList {versionPath});
        }
        w->PushButton1->click();
        processEvents();
        EXPECT_EQ(WindowDownload::ifOpen(), nullptr);
    }
}

TEST_F(UpdateTest, CloseWorksWhileTheCheckWaitsAndShowingAgainAsksNothing)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    Route silent;
    silent.mode = Route::Silent;
    server.setRoute(versionPath, silent);
    useServer(server);

    WindowDownload *w = openUpdate();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 1; }, livenessMs));
    EXPECT_TRUE(w->checking());

    // Choosing the item again brings the same window to the front, no new request.
    EXPECT_EQ(openUpdate(), w);
    EXPECT_EQ(w->checker()->requestsSent(), 1);
    EXPECT_TRUE(w->checking());
    EXPECT_EQ(server.requests.size(), 1);

    w->PushButton1->click();
    processEvents();
    EXPECT_EQ(WindowDownload::ifOpen(), nullptr);

    // After closing, the next choice checks again.
    server.setRoute(versionPath, text(running.toUtf8()));
    w = openUpdate();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(checked(w));
    EXPECT_EQ(shown(w), upToDate);
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(UpdateTest, DownloadSavesTheWholeArchiveAndOpensItsFolder)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    WindowDownload *w = offerAndDownload(server, archiveRoute(Route::Chunks));
    ASSERT_NE(w, nullptr);
    const QPointer<WindowDownload> alive(w);

    EXPECT_FALSE(w->PushButton2->isEnabled());
    EXPECT_TRUE(w->ProgressBar1->isVisible());
    EXPECT_TRUE(w->StaticText2->isVisible());
    // A second press while it runs starts nothing.
    w->PushButton2_Action();

    // Every value the bar takes, with the maximum it had then.
    std::vector<std::pair<int, int>> steps;
    QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w, [&steps, w](int value) {
        steps.emplace_back(value, w->ProgressBar1->maximum());
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, livenessMs));
    ASSERT_GE(steps.size(), 2U) << "the bar followed the transfer";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].second, 256 * 1024) << i;
        EXPECT_TRUE(i == 0 || steps[i].first > steps[i - 1].first) << i;
    }
    EXPECT_EQ(steps.back().first, 256 * 1024);
    EXPECT_EQ(WindowDownload::ifOpen(), nullptr) << "the window closes when done";

    EXPECT_EQ(read(target()), archive());
    EXPECT_EQ(desktopFiles(), QStringList {"Zorva.app.zip"});
    EXPECT_EQ(opened, QStringList {desktop.path()}) << "the folder opens, not the archive";
    EXPECT_TRUE(fake.opened.isEmpty());
    EXPECT_EQ(server.requests, (QStringList {versionPath, archivePath}));
}

TEST_F(UpdateTest, AFailedDownloadIsReportedAndKeepsTheEarlierFile)
{
    struct Case
    {
        const char *what;
        Route route;
        QString reason; // empty: any reason
        // The longest pause within the archive's transfer; the version
        // check before it keeps its 30 s.
        std::chrono::milliseconds pause = 30s;
    };
    Route errorPage = text("<html><body>Not Found</body></html>", 404);
    errorPage.contentType = "text/html";
    // Sent as compressed, but not: Qt itself names no reason for these.
    Route notGzip = archiveRoute(Route::Whole);
    notGzip.contentEncoding = "gzip";
    Route notDeflate = notGzip;
    notDeflate.contentEncoding = "deflate";
    const std::vector<Case> cases = {
        {"404 with a web page", errorPage, "HTTP status 404"},
        {"cut short", archiveRoute(Route::CutShort), {}},
        {"stalled", archiveRoute(Route::StallHalf), "no data for 0.4 s", 400ms},
        {"empty body", text(""), "the archive is empty"},
        {"gzip that is none", notGzip,
         "Decompression failed: the data the server sent as gzip do not decode as gzip"},
        {"deflate that is none", notDeflate,
         "Decompression failed: the data the server sent as deflate do not decode as deflate"},
    };
    const QByteArray earlier = "the earlier archive";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(put(target(), earlier));
        fake.choices.clear();
        source.pauseTimeout = c.pause;
        LoopbackServer server;
        ASSERT_TRUE(server.start());
        WindowDownload *w = offerAndDownload(server, c.route);
        ASSERT_NE(w, nullptr);
        // Asked before replacing; the fake answers Replace.
        ASSERT_EQ(fake.choices.size(), 1);
        EXPECT_EQ(fake.choices[0].action, "Replace");
        EXPECT_EQ(fake.choices[0].cancel, "Cancel");

        ASSERT_TRUE(QTest::qWaitFor([w] { return w->PushButton2->isEnabled(); }, livenessMs));
        ASSERT_EQ(WindowDownload::ifOpen(), w) << "a failure keeps the window open";
        const QString failed = QStringLiteral("The download failed (");
        EXPECT_TRUE(shown(w).startsWith(failed)) << shown(w).toStdString();
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(shown(w), WindowDownload::downloadFailedText(c.reason).replace('\r', '\n'));
        }
        EXPECT_FALSE(w->ProgressBar1->isVisible());
        EXPECT_FALSE(w->StaticText2->isVisible());
        EXPECT_EQ(read(target()), earlier);
        EXPECT_EQ(desktopFiles(), QStringList {"Zorva.app.zip"}) << "no partial file";
        EXPECT_TRUE(opened.isEmpty());
        w->close();
        processEvents();
    }
}

TEST_F(UpdateTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const QByteArray earlier = "the earlier archive";
    ASSERT_TRUE(put(target(), earlier));
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    fake.choiceAnswers = {3}; // Cancel
    WindowDownload *w = offerAndDownload(server, archiveRoute(Route::Whole));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(fake.choices.size(), 1);
    EXPECT_TRUE(fake.choices[0].message.contains("Zorva.app.zip"));
    EXPECT_TRUE(w->PushButton2->isEnabled());
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_EQ(w->checker()->requestsSent(), 1) << "the version file only";
    EXPECT_EQ(read(target()), earlier);

    // Asked again, Replace.
    w->PushButton2->click();
    ASSERT_EQ(fake.choices.size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([] { return WindowDownload::ifOpen() == nullptr; }, livenessMs));
    EXPECT_EQ(read(target()), archive());
    EXPECT_EQ(server.requests, (QStringList {versionPath, archivePath}));
}

// The desktop's own question (the Qt platform, not the double), with the
// update window active, and the window closed while the question stands
// (from a timer inside the question's loop): the question is the main
// window's, so it stays up; answered Replace, it starts nothing, since its
// window is gone, and the earlier archive stays.
TEST_F(UpdateTest, ClosingTheWindowWhileReplaceIsAskedKeepsTheEarlierFile)
{
    const QByteArray earlier = "the earlier archive";
    ASSERT_TRUE(put(target(), earlier));
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    server.setRoute(versionPath, text("5.51 May 1, 2020\n"));
    server.setRoute(archivePath, archiveRoute(Route::Whole));
    useServer(server);
    QPointer<WindowDownload> w = openUpdate();
    ASSERT_FALSE(w.isNull());
    ASSERT_TRUE(checked(w));
    ASSERT_EQ(w->outcome(), UpdateOutcome::Newer);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == w; }, livenessMs));

    setPlatform(nullptr);
    QPointer<QMessageBox> question;
    QWidget *owner = nullptr;
    bool windowGoneWhileAsked = false;
    QTimer::singleShot(0, [&] {
        question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (question.isNull()) {
            return;
        }
        owner = question->parentWidget();
        w->close(); // the close box
        QTimer::singleShot(0, [&] {
            // Closed at once; deleted once the routine under the question
            // has returned.
            windowGoneWhileAsked = w.isNull() || !w->isVisible();
            if (question.isNull()) {
                return;
            }
            for (QAbstractButton *b : question->buttons()) {
                if (b->text() == QStringLiteral("Replace")) {
                    b->click();
                }
            }
        });
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the question was left standing";
            d->reject();
        }
    });
    safety.start(livenessMs);
    w->PushButton2->click();
    setPlatform(&fake);
    // Until the event loop runs, the closed window is not yet deleted: its
    // checker tells that nothing but the version file was asked.
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->checker()->requestsSent(), 1);
    EXPECT_FALSE(w->checker()->downloading());

    ASSERT_NE(owner, nullptr) << "the question was asked";
    EXPECT_EQ(owner, Window1::get());
    EXPECT_TRUE(windowGoneWhileAsked);
    EXPECT_TRUE(question.isNull()) << "the question is deleted once answered";
    EXPECT_EQ(WindowDownload::ifOpen(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.isNull(); }, livenessMs))
        << "deleted after the question";
    EXPECT_EQ(server.requests, QStringList {versionPath});
    EXPECT_EQ(read(target()), earlier);
    EXPECT_EQ(desktopFiles(), QStringList {"Zorva.app.zip"});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UpdateTest, ClosingDuringTheDownloadLeavesNoPartialFile)
{
    for (const bool earlierFile : {false, true}) {
        SCOPED_TRACE(earlierFile ? "over an earlier file" : "no earlier file");
        const QByteArray earlier = "the earlier archive";
        if (earlierFile) {
            ASSERT_TRUE(put(target(), earlier));
        }
        LoopbackServer server;
        ASSERT_TRUE(server.start());
        WindowDownload *w = offerAndDownload(server, archiveRoute(Route::StallHalf));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->ProgressBar1->value() > 0; }, livenessMs));
        // Close ends the download at once: the partial file is gone when it returns.
        w->close();
        EXPECT_EQ(WindowDownload::ifOpen(), nullptr);
        EXPECT_EQ(desktopFiles(), earlierFile ? QStringList {"Zorva.app.zip"} : QStringList {});
        if (earlierFile) {
            EXPECT_EQ(read(target()), earlier);
        }
        EXPECT_TRUE(opened.isEmpty());
    }
}

// Close just as the archive's commit ends: its report, queued by then, finds
// the download ended and acts on nothing. The archive came whole, so its
// commit was let finish; nothing is opened.
TEST_F(UpdateTest, CloseAsTheCommitEndsLeavesItsLateReportUnacted)
{
    bool caught = false;
    // The commit may end and be reported within one turn of the event loop;
    // then the moment is tried again.
    for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
        LoopbackServer server;
        ASSERT_TRUE(server.start());
        WindowDownload *w = offerAndDownload(server, archiveRoute(Route::Whole));
        ASSERT_NE(w, nullptr);
        const QPointer<WindowDownload> alive(w);
        if (!commitEndedUnreported(w->checker(), [&] { return alive.isNull(); })) {
            ASSERT_TRUE(alive.isNull()) << "no commit came";
            opened.clear();
            continue;
        }
        caught = true;
        const QtWarnings warnings;
        w->PushButton1->click();
        processEvents(); // the late report, then the window's deletion
        EXPECT_TRUE(alive.isNull());
        EXPECT_TRUE(QtWarnings::kept().isEmpty()) << QtWarnings::kept().join('\n').toStdString();
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(read(target()), archive());
        EXPECT_EQ(desktopFiles(), QStringList {"Zorva.app.zip"});
    }
    ASSERT_TRUE(caught) << "the commit was always reported within the turn that started it";
}

// The same checker goes on to another download after Close: the first
// download's late report is not taken for the second's, which ends with its
// own reason.
TEST_F(UpdateTest, ALateCommitReportIsNotTakenForTheNextDownload)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    useServer(server);
    UpdateChecker checker(source, nullptr);
    QStringList reasons;
    const auto download = [&](const Route &route) {
        server.setRoute(archivePath, route);
        QString error;
        return checker.download(
            checker.archiveUrl(QStringLiteral("Zorva.app")), target(), {},
            [&reasons](const QString &reason) { reasons.append(reason); }, &error);
    };
    bool caught = false;
    for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
        reasons.clear();
        ASSERT_TRUE(download(archiveRoute(Route::Whole)));
        caught = commitEndedUnreported(&checker, [&] { return !reasons.isEmpty(); });
        ASSERT_TRUE(caught || reasons == QStringList {QString()}) << "no commit came";
    }
    ASSERT_TRUE(caught) << "the commit was always reported within the turn that started it";
    const QtWarnings warnings;
    checker.cancel(); // as Close does

    // The next download gets an error page.
    ASSERT_TRUE(download(text("Not Found", 404)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !checker.downloading(); }, livenessMs));
    processEvents();
    EXPECT_EQ(reasons, QStringList {"HTTP status 404"});
    EXPECT_TRUE(QtWarnings::kept().isEmpty()) << QtWarnings::kept().join('\n').toStdString();
    EXPECT_EQ(read(target()), archive()) << "the first archive stays; the second is discarded";
}

TEST_F(UpdateTest, ReturnPressesDownloadOnlyOnceItIsOffered)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    server.setRoute(versionPath, text(running.toUtf8()));
    useServer(server);
    WindowDownload *w = openUpdate();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(checked(w));
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(w->checker()->requestsSent(), 1) << "the version file only";
    EXPECT_EQ(server.requests, QStringList {versionPath});
    EXPECT_TRUE(desktopFiles().isEmpty());
    w->close();
    processEvents();

    server.setRoute(versionPath, text("5.51 May 1, 2020"));
    server.setRoute(archivePath, archiveRoute(Route::Whole));
    w = openUpdate();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(checked(w));
    EXPECT_TRUE(w->PushButton2->isDefault());
    QTest::keyClick(w, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return WindowDownload::ifOpen() == nullptr; }, livenessMs));
    EXPECT_EQ(read(target()), archive());
}

TEST_F(UpdateTest, AFolderThatCannotTakeTheFileIsReportedBeforeAnyRequest)
{
    const QString missing = desktop.filePath(QStringLiteral("no such folder"));
    source.downloadFolder = [missing] { return missing; };
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    WindowDownload *w = offerAndDownload(server, archiveRoute(Route::Whole));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(shown(w).startsWith("The download failed (")) << shown(w).toStdString();
    EXPECT_TRUE(w->PushButton2->isEnabled());
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_EQ(w->checker()->requestsSent(), 1) << "the version file only";
    EXPECT_EQ(server.requests, QStringList {versionPath});
    EXPECT_TRUE(desktopFiles().isEmpty());
}

// A named pipe where the archive is to go, and for root a device node, is
// never replaced, though the user says Replace: the failure says it is not a
// regular file, before the archive is asked for, and it stays as it was.
TEST_F(UpdateTest, APipeOrADeviceWhereTheArchiveGoesIsLeftAsItWas)
{
    const std::vector<SpecialFile> nodes = specialFilesToTry();
    for (const SpecialFile &node : nodes) {
        SCOPED_TRACE(node.what);
        const QByteArray encoded = QFile::encodeName(target());
        ASSERT_EQ(::mknod(encoded.constData(), node.type | 0644, makedev(1, 3)), 0)
            << std::strerror(errno);
        // Held open for reading: a writer that opened the pipe would not wait.
        const int reader = holdReadingEnd(node, encoded.constData());
        struct stat before = {};
        ASSERT_EQ(::lstat(encoded.constData(), &before), 0);
        LoopbackServer server;
        ASSERT_TRUE(server.start());
        fake.choiceAnswers = {1}; // Replace
        const QPointer<WindowDownload> w = offerAndDownload(server, archiveRoute(Route::Whole));
        ASSERT_FALSE(w.isNull());
        // A download that went ahead ends by closing the window.
        ASSERT_TRUE(QTest::qWaitFor([&w] { return w.isNull() || w->PushButton2->isEnabled(); },
                                    livenessMs));
        ASSERT_FALSE(w.isNull()) << "the archive was saved over it";
        EXPECT_EQ(fake.choices.size(), 1);
        EXPECT_EQ(shown(w),
                  displayText(WindowDownload::downloadFailedText(
                      QStringLiteral("Not a regular file: ") + node.what)));
        EXPECT_EQ(server.requests, QStringList {versionPath});
        struct stat after = {};
        ASSERT_EQ(::lstat(encoded.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(
            QDir(desktop.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList {QStringLiteral("Zorva.app.zip")});
        if (reader >= 0) {
            char byte = 0;
            EXPECT_LE(::read(reader, &byte, 1), 0) << "something was written into the pipe";
            ::close(reader);
        }
        EXPECT_TRUE(opened.isEmpty());
        w->close();
        processEvents();
        fake.choices.clear();
        ASSERT_EQ(::unlink(encoded.constData()), 0);
    }
}

// Where the file system refuses the archive, the earlier file stays, nothing
// else is left in the folder, and the failure names the system's reason: a
// file size limit of 80 bytes (as `ulimit -f`), a disk too small for the
// archive (root only: the test mounts one), a folder no one may write into
// (a read-only file system for root).
TEST_F(UpdateTest, AFileSystemThatRefusesTheArchiveIsNamed)
{
    const QByteArray earlier = "the earlier archive";
    const QString name = QStringLiteral("Zorva.app.zip");
    const auto expectRefused = [&](const QString &folder, int reason) {
        source.downloadFolder = [folder] { return folder; };
        LoopbackServer server;
        ASSERT_TRUE(server.start());
        WindowDownload *w = offerAndDownload(server, archiveRoute(Route::Whole));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->PushButton2->isEnabled(); }, livenessMs));
        EXPECT_EQ(shown(w),
                  displayText(WindowDownload::downloadFailedText(
                      QString::fromLocal8Bit(std::strerror(reason)))));
        EXPECT_FALSE(w->ProgressBar1->isVisible());
        const QString file = folder + QLatin1Char('/') + name;
        EXPECT_EQ(read(file), earlier);
        EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList {name});
        EXPECT_TRUE(opened.isEmpty());
        w->close();
        processEvents();
    };
    {
        SCOPED_TRACE("a file size limit of 80 bytes");
        ASSERT_TRUE(put(target(), earlier));
        const FileSizeLimit limit(80);
        ASSERT_TRUE(limit.active()) << "the file size limit cannot be set here";
        expectRefused(desktop.path(), EFBIG);
    }
    if (const ScratchMount disk; disk.available()) {
        SCOPED_TRACE("a disk of 64 KiB");
        ASSERT_TRUE(put(disk.filePath(name), earlier));
        expectRefused(disk.path(), ENOSPC);
    }
    {
        SCOPED_TRACE("a folder no one may write into");
        const LockedFolder locked(desktop.path(), name, earlier);
        ASSERT_NE(locked.reason(), 0) << "no locked folder could be made";
        expectRefused(locked.path(), locked.reason());
    }
}

// Each state's texts fit the window: the offer, the download under way, a
// failed download with a long reason, a check that could not be made.
TEST_F(UpdateTest, EveryStateFitsTheWindow)
{
    const AppFontScope font;
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    WindowDownload *w = offerAndDownload(server, archiveRoute(Route::StallHalf));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(lookProblems(w).isEmpty()) << lookProblems(w).join("; ").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->ProgressBar1->value() > 0; }, livenessMs));
    screenshot(w, QStringLiteral("update_downloading"));
    EXPECT_TRUE(lookProblems(w).isEmpty()) << lookProblems(w).join("; ").toStdString();

    w->StaticText1->setText(displayText(WindowDownload::downloadFailedText(
        QStringLiteral("SSL handshake failed: The certificate is self-signed, and untrusted"))));
    w->ProgressBar1->hide();
    w->StaticText2->hide();
    screenshot(w, QStringLiteral("update_download_failed"));
    EXPECT_TRUE(lookProblems(w).isEmpty()) << lookProblems(w).join("; ").toStdString();
    w->close();
    processEvents();

    Route silent;
    silent.mode = Route::Silent;
    server.setRoute(versionPath, silent);
    source.timeout = 200ms;
    w = openUpdate();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(checked(w));
    screenshot(w, QStringLiteral("update_could_not_check"));
    EXPECT_TRUE(lookProblems(w).isEmpty()) << lookProblems(w).join("; ").toStdString();
}

TEST_F(UpdateTest, TheProgramsOwnSourceIsTheUpdateAddressWithSixtySeconds)
{
    Module1.websource = QStringLiteral("https://updates.zorva.example/classes/programs/");
    const UpdateSource s = productionUpdateSource();
    EXPECT_EQ(s.base, Module1.websource);
    EXPECT_EQ(s.timeout, 60s);
    EXPECT_EQ(s.pauseTimeout, 60s);
    EXPECT_TRUE(s.extraCertificates.isEmpty());
    ASSERT_TRUE(s.downloadFolder);
    EXPECT_EQ(s.downloadFolder(), fake.desktop);
    const UpdateChecker checker(s, nullptr);
    EXPECT_EQ(checker.versionUrl().toString(),
              "https://updates.zorva.example/classes/programs/zorva_version.txt");
    EXPECT_EQ(checker.archiveUrl(Module1.appname).toString(),
              "https://updates.zorva.example/classes/programs/Zorva.app.zip");
}

// Over TLS: the server's certificate is trusted only through the source's
// extra certificates.
class UpdateTlsTest : public UpdateTest
{
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        QString why;
        if (!loopbackCertificate(&certificate, &key, &why)) {
            GTEST_SKIP() << "no TLS test certificate: " << why.toStdString();
        }
    }

    QSslCertificate certificate;
    QSslKey key;
};

TEST_F(UpdateTlsTest, ATrustedServerIsCheckedAndDownloadedFrom)
{
    source.extraCertificates = {certificate};
    LoopbackServer server(certificate, key);
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.base().startsWith("https://"));
    WindowDownload *w = offerAndDownload(server, archiveRoute(Route::Chunks));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return WindowDownload::ifOpen() == nullptr; }, livenessMs));
    EXPECT_EQ(read(target()), archive());
    EXPECT_EQ(opened, QStringList {desktop.path()});
}

TEST_F(UpdateTlsTest, AnUntrustedCertificateIsNeverAccepted)
{
    // No extra certificate: verification fails and nothing is asked for.
    LoopbackServer server(certificate, key);
    ASSERT_TRUE(server.start());
    server.setRoute(versionPath, text("5.51 May 1, 2020"));
    useServer(server);
    WindowDownload *w = openUpdate();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(checked(w));
    EXPECT_EQ(w->outcome(), UpdateOutcome::CouldNotCheck);
    EXPECT_TRUE(shown(w).startsWith("Could not check for updates (")) << shown(w).toStdString();
    EXPECT_FALSE(w->PushButton2->isVisible());
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateTlsTest, ARedirectFromTlsToPlainHttpIsNotFollowed)
{
    source.extraCertificates = {certificate};
    LoopbackServer plain;
    ASSERT_TRUE(plain.start());
    plain.setRoute(versionPath, text("5.51 May 1, 2020"));
    LoopbackServer server(certificate, key);
    ASSERT_TRUE(server.start());
    Route moved = text("Moved", 301);
    moved.location = (plain.base() + "zorva_version.txt").toLatin1();
    server.setRoute(versionPath, moved);
    useServer(server);

    WindowDownload *w = openUpdate();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(checked(w));
    EXPECT_EQ(w->outcome(), UpdateOutcome::CouldNotCheck);
    EXPECT_EQ(shown(w),
              couldNotCheckMessage("the update source redirected from https to an insecure address",
                                   "\n"));
    EXPECT_EQ(server.requests, QStringList {versionPath});
    EXPECT_TRUE(plain.requests.isEmpty());
    EXPECT_EQ(plain.connections, 0);
    w->close();
    processEvents();

    // The archive likewise.
    server.setRoute(versionPath, text("5.51 May 1, 2020"));
    moved.location = (plain.base() + "Zorva.app.zip").toLatin1();
    server.setRoute(archivePath, moved);
    plain.setRoute(archivePath, archiveRoute(Route::Whole));
    w = openUpdate();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(checked(w));
    ASSERT_EQ(w->outcome(), UpdateOutcome::Newer);
    w->PushButton2->click();
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->PushButton2->isEnabled(); }, livenessMs));
    EXPECT_EQ(shown(w),
              displayText(WindowDownload::downloadFailedText(
                  "the update source redirected from https to an insecure address")));
    EXPECT_TRUE(desktopFiles().isEmpty());
    EXPECT_EQ(plain.connections, 0);
}

// A redirect is followed within the update source's own site only: another
// host, another port or plain http never answers the check nor supplies the
// archive, and the window says why.
TEST_F(UpdateTest, RedirectsLeaveNeitherTheSiteNorHttps)
{
    struct Case
    {
        const char *what;
        bool archive; // the archive is redirected, else the version file
        QString to; // where the redirect points; %1 the other server's port
        QString reason; // empty: the redirect is followed
    };
    const QString otherSite = QStringLiteral("the update source redirected to another site");
    const QString tooOften = QStringLiteral("the update source redirects too often");
    const std::vector<Case> cases = {
        {"version file to another host", false,
         "http://localhost:%1/classes/programs/zorva_version.txt", otherSite},
        {"version file to another port", false,
         "http://127.0.0.1:%1/classes/programs/zorva_version.txt", otherSite},
        {"archive to another host", true, "http://localhost:%1/classes/programs/Zorva.app.zip",
         otherSite},
        {"archive to another port", true, "http://127.0.0.1:%1/classes/programs/Zorva.app.zip",
         otherSite},
        {"version file within the site", false, "/classes/programs/moved/zorva_version.txt", {}},
        {"archive within the site", true, "/classes/programs/moved/Zorva.app.zip", {}},
        // A redirect to itself never ends; it is given up after a few turns.
        {"version file to itself", false, "/classes/programs/zorva_version.txt", tooOften},
        {"archive to itself", true, "/classes/programs/Zorva.app.zip", tooOften},
    };
    const QByteArray earlier = "the earlier archive";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(put(target(), earlier));
        opened.clear();
        LoopbackServer other;
        ASSERT_TRUE(other.start());
        other.setRoute(versionPath, text("9.99 January 1, 2099"));
        other.setRoute(archivePath, text("the other site's bytes"));
        LoopbackServer server;
        ASSERT_TRUE(server.start());
        Route moved = text("Moved", 302);
        moved.location = (c.to.contains("%1") ? c.to.arg(other.serverPort()) : c.to).toLatin1();
        server.setRoute(c.archive ? archivePath : versionPath, moved);
        if (!c.archive) {
            server.setRoute(QStringLiteral("/classes/programs/moved/zorva_version.txt"),
                            text("5.51 May 1, 2020"));
        } else {
            server.setRoute(versionPath, text("5.51 May 1, 2020"));
            server.setRoute(QStringLiteral("/classes/programs/moved/Zorva.app.zip"),
                            archiveRoute(Route::Whole));
        }
        useServer(server);
        WindowDownload *w = openUpdate();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(checked(w));
        if (!c.archive) {
            if (c.reason.isEmpty()) {
                EXPECT_EQ(shown(w), newer);
            } else {
                EXPECT_EQ(w->outcome(), UpdateOutcome::CouldNotCheck);
                EXPECT_EQ(shown(w), couldNotCheckMessage(c.reason, "\n"));
                EXPECT_FALSE(w->PushButton2->isVisible());
            }
        } else {
            ASSERT_EQ(w->outcome(), UpdateOutcome::Newer);
            w->PushButton2->click();
            if (c.reason.isEmpty()) {
                ASSERT_TRUE(QTest::qWaitFor([] { return WindowDownload::ifOpen() == nullptr; },
                                            livenessMs));
                EXPECT_EQ(read(target()), archive());
            } else {
                ASSERT_TRUE(
                    QTest::qWaitFor([w] { return w->PushButton2->isEnabled(); }, livenessMs));
                EXPECT_EQ(shown(w), displayText(WindowDownload::downloadFailedText(c.reason)));
                EXPECT_EQ(read(target()), earlier);
                EXPECT_EQ(desktopFiles(), QStringList {"Zorva.app.zip"});
                EXPECT_TRUE(opened.isEmpty());
            }
        }
        EXPECT_TRUE(other.requests.isEmpty()) << other.requests.join(' ').toStdString();
        if (c.reason == tooOften) {
            // The request and five redirects, then no more.
            EXPECT_EQ(server.requests.count(c.archive ? archivePath : versionPath), 6);
        }
        if (WindowDownload::ifOpen() != nullptr) {
            WindowDownload::ifOpen()->close();
        }
        processEvents();
    }
}

// Five redirects in a row within the site, each to another address, are
// followed to the end, for the version file and for the archive.
TEST_F(UpdateTest, FiveRedirectsInARowWithinTheSiteAreFollowed)
{
    for (const bool toArchive : {false, true}) {
        SCOPED_TRACE(toArchive ? "the archive" : "the version file");
        const QString name = toArchive ? "Zorva.app.zip" : "zorva_version.txt";
        const auto hop
            = [&name](int i) { return QStringLiteral("/classes/programs/hop%1/").arg(i) + name; };
        LoopbackServer server;
        ASSERT_TRUE(server.start());
        server.setRoute(versionPath, text("5.51 May 1, 2020"));
        for (int i = 0; i < 5; ++i) {
            Route moved = text("Moved", i % 2 == 0 ? 302 : 301);
            moved.location = hop(i + 1).toLatin1();
            server.setRoute(i == 0 ? "/classes/programs/" + name : hop(i), moved);
        }
        server.setRoute(hop(5), toArchive ? archiveRoute(Route::Chunks) : text("5.51 May 1, 2020"));
        useServer(server);
        WindowDownload *w = openUpdate();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(checked(w));
        ASSERT_EQ(shown(w), newer);
        if (toArchive) {
            w->PushButton2->click();
            ASSERT_TRUE(
                QTest::qWaitFor([] { return WindowDownload::ifOpen() == nullptr; }, livenessMs));
            EXPECT_EQ(read(target()), archive());
        } else {
            w->close();
            processEvents();
        }
        EXPECT_EQ(server.requests.size(), toArchive ? 7 : 6)
            << server.requests.join(' ').toStdString();
    }
}

// What the server sends as the version is shown only when it has the version
// file's form; anything else is a failed check with its reason, and none of
// the server's text reaches the window.
TEST_F(UpdateTest, AHostileVersionTextIsNeverShown)
{
    struct Case
    {
        const char *what;
        QByteArray body;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"invalid UTF-8", QByteArray("5.51 May 1, 2020 \xff\xfe", 19),
         "the version file is not UTF-8 text"},
        {"10,000 characters", "5.51 " + QByteArray(9995, 'A'),
         "the version text is longer than 64 characters"},
        {"a right-to-left override",
         "5.51 \xe2\x80\xae"
         "0202 ,1 yaM",
         "the version text holds control or direction characters"},
        {"a line of its own", "5.51 May 1, 2020\nYou are running version 9.0",
         "the version text holds control or direction characters"},
        {"an escape sequence", "5.51 \x1b[2J",
         "the version text holds control or direction characters"},
        {"punctuation in the date", "5.51 May 1, 2020 (see https://elsewhere)",
         "the release date holds characters other than letters, digits and commas"},
        {"letters beyond ASCII", "5.51 Ma\xd1\x83 1, 2020",
         "the release date holds characters other than letters, digits and commas"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server;
        ASSERT_TRUE(server.start());
        server.setRoute(versionPath, text(c.body));
        useServer(server);
        WindowDownload *w = openUpdate();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(checked(w));
        EXPECT_EQ(w->outcome(), UpdateOutcome::CouldNotCheck);
        EXPECT_EQ(shown(w), couldNotCheckMessage(c.reason, "\n"));
        EXPECT_FALSE(w->PushButton2->isVisible());
        w->close();
        processEvents();
    }
}

// An archive larger than the limit is refused, whether the server announces
// its length (nothing is read then) or sends it without one; the earlier file
// stays.
TEST_F(UpdateTest, AnOversizedArchiveIsRefused)
{
    const QByteArray earlier = "the earlier archive";
    struct Case
    {
        const char *what;
        qint64 limit;
        qint64 contentLength;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"600 MB announced against the program's limit", UpdateSource().maxArchiveBytes,
         600'000'000, "the archive is larger than 500 MB"},
        {"no length announced, 256 KiB against 0.1 MB", 100'000, -2,
         "the archive is larger than 0.1 MB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(put(target(), earlier));
        source.maxArchiveBytes = c.limit;
        LoopbackServer server;
        ASSERT_TRUE(server.start());
        Route big = archiveRoute(c.contentLength == -2 ? Route::Whole : Route::StallHalf);
        big.contentLength = c.contentLength;
        WindowDownload *w = offerAndDownload(server, big);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->PushButton2->isEnabled(); }, livenessMs));
        EXPECT_EQ(shown(w), displayText(WindowDownload::downloadFailedText(c.reason)));
        EXPECT_FALSE(w->ProgressBar1->isVisible());
        EXPECT_EQ(read(target()), earlier);
        EXPECT_EQ(desktopFiles(), QStringList {"Zorva.app.zip"});
        w->close();
        processEvents();
    }
}

// A 64 MB archive from a fast server streams into its file a piece at a time,
// however much Qt hands over at once: the window handles events between any
// two pieces (counted in its own events, not in milliseconds, so that a busy
// machine changes nothing), the checker never holds more than a piece, the
// earlier file stays until the new one is complete, Close ends the download
// at once and keeps the earlier file, and a download left to run saves the
// archive whole, byte for byte, and closes the window.
TEST_F(UpdateTest, ALargeArchiveStreamsWhileTheWindowStaysResponsive)
{
    constexpr qint64 bytes = 64'000'000;
    constexpr qint64 piece = UpdateChecker::chunkBytes;
    BulkServer server("5.51 May 1, 2020", bytes);
    ASSERT_TRUE(server.start());
    source.base = server.base();
    const QByteArray earlier = "the earlier archive";

    for (const bool closeEarly : {true, false}) {
        SCOPED_TRACE(closeEarly ? "closed at a third" : "left to run");
        ASSERT_TRUE(put(target(), earlier));
        WindowDownload *w = openUpdate();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(checked(w));
        ASSERT_EQ(w->outcome(), UpdateOutcome::Newer);
        const QPointer<WindowDownload> alive(w);

        w->PushButton2->click();
        const WindowPulse pulse(w);
        // Each piece written moves the bar (one step a byte for this size).
        struct Pieces
        {
            int count = 0;
            int largest = 0; // bytes
            int withoutEventBetween = 0; // pieces that followed the last with no pulse between
            int lastValue = 0;
            int pulsesAtLast = -1;
        } pieces;
        const QObject watching; // the connection below ends with this scope
        QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, &watching, [&](int value) {
            ++pieces.count;
            pieces.largest = std::max(pieces.largest, value - pieces.lastValue);
            pieces.lastValue = value;
            if (pulse.count() == pieces.pulsesAtLast) {
                ++pieces.withoutEventBetween;
            }
            pieces.pulsesAtLast = pulse.count();
        });
        qint64 largestHeld = 0;
        const auto sample = [&] {
            if (!alive.isNull()) {
                largestHeld = w->checker()->largestPiece();
            }
        };

        // A third of the way: the earlier file is still there, untouched.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                sample();
                return alive.isNull() || w->ProgressBar1->value() >= bytes / 3;
            },
            livenessMs));
        ASSERT_FALSE(alive.isNull()) << "the download ended before a third";
        EXPECT_EQ(read(target()), earlier) << "the earlier file stays until the new one is whole";
        if (closeEarly) {
            w->PushButton1->click();
            processEvents();
            // The window, its checker and the transfer are gone at once, and
            // with them the part written: the earlier file is as it was.
            EXPECT_TRUE(alive.isNull()) << "Close is handled at once";
            EXPECT_EQ(read(target()), earlier);
            EXPECT_TRUE(opened.isEmpty());
        } else {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    sample();
                    return alive.isNull();
                },
                livenessMs));
            QFile saved(target());
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            ASSERT_EQ(saved.size(), bytes);
            // Every byte is the server's: the archive repeats a pattern of a
            // million bytes, compared a million at a time.
            QByteArray pattern(1'000'000, '\0');
            for (qsizetype i = 0; i < pattern.size(); ++i) {
                pattern[i] = BulkServer::archiveByte(i);
            }
            qint64 differing = -1;
            for (qint64 at = 0; at < bytes && differing < 0; at += pattern.size()) {
                const QByteArray block = saved.read(pattern.size());
                if (block != pattern.left(block.size()) || block.isEmpty()) {
                    differing = at;
                }
            }
            EXPECT_EQ(differing, -1)
                << "the saved archive differs from the megabyte at this offset";
            EXPECT_EQ(opened, QStringList {desktop.path()});
        }
        EXPECT_EQ(desktopFiles(), QStringList {"Zorva.app.zip"}) << "no partial file";
        // The window answered while the archive came: it handled an event of
        // its own between any two pieces, and no piece was larger than the
        // checker's.
        EXPECT_GE(pieces.count, bytes / 3 / piece);
        EXPECT_EQ(pieces.withoutEventBetween, 0);
        EXPECT_GT(pieces.largest, 0);
        EXPECT_LE(pieces.largest, piece);
        // The most of the archive the checker held at once: one piece,
        // whatever Qt buffered besides.
        EXPECT_GT(largestHeld, 0);
        EXPECT_LE(largestHeld, piece);
        std::printf("[ info ] %d pieces, largest %d bytes, %d window events handled meanwhile\n",
                    pieces.count, pieces.largest, pulse.count());
        processEvents();
    }
}

// ZORVA_UPDATE_SOURCE points the program's own check at another address,
// read when the check starts; unset, the built-in reserved address is asked.
TEST_F(UpdateTest, TheEnvironmentCanPointTheCheckElsewhere)
{
    struct EnvironmentKept
    {
        QByteArray saved = qgetenv("ZORVA_UPDATE_SOURCE");
        bool had = qEnvironmentVariableIsSet("ZORVA_UPDATE_SOURCE");
        ~EnvironmentKept()
        {
            if (had) {
                qputenv("ZORVA_UPDATE_SOURCE", saved);
            } else {
                qunsetenv("ZORVA_UPDATE_SOURCE");
            }
        }
    } kept;
    Module1.about();
    const QUrl builtIn(Module1.websource);
    EXPECT_EQ(builtIn.scheme(), "https");
    EXPECT_TRUE(builtIn.host().endsWith(".example") || builtIn.host().endsWith(".invalid")
                || builtIn.host().endsWith(".test"))
        << "a reserved name nobody can register: " << builtIn.host().toStdString();
    qunsetenv("ZORVA_UPDATE_SOURCE");
    EXPECT_EQ(productionUpdateSource().base, Module1.websource);

    LoopbackServer server;
    ASSERT_TRUE(server.start());
    server.setRoute(versionPath, text("5.51 May 1, 2020"));
    QString chosen = server.base();
    chosen.chop(1); // without its last "/"
    qputenv("ZORVA_UPDATE_SOURCE", chosen.toUtf8());
    EXPECT_EQ(productionUpdateSource().base, server.base());
    WindowDownload::useSource(nullptr); // the program's own source
    WindowDownload *w = openUpdate();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(checked(w));
    EXPECT_EQ(shown(w), newer);
    EXPECT_EQ(w->EditField1->text(), server.base());
    EXPECT_EQ(server.requests, QStringList {versionPath});
    w->close();
    processEvents();

    // An address that is no web address is reported, not asked.
    qputenv("ZORVA_UPDATE_SOURCE", "ftp://127.0.0.1/classes/programs/");
    w = openUpdate();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(checked(w));
    EXPECT_EQ(shown(w), couldNotCheckMessage("the update address is no web address", "\n"));
}
