// The "Update" window: whether a newer release is on offer, and its archive fetched on request.

#include "options/window_download.h"

#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <limits>

namespace {

using C = ControlSpec;
using D = WindowDownload;

// StaticText2 and PushButton2 start hidden: the first appears once a download has started, the
// second once a decision offers one. ProgressBar1 has no row here because the constructor builds
// it by hand.
const ControlSpec form[] = {
    {into<&D::StaticText3>(), "StaticText3", C::Label, 17, 13, 100, 20, "Zorva", true, C::Bold},
    {into<&D::StaticText1>(), "StaticText1", C::Label, 17, 43, 341, 75, "You are running version",
     true, C::MultiLine},
    {into<&D::StaticText2>(), "StaticText2", C::Label, 18, 124, 170, 20,
     "Downloading to desktop...", false},
    {into<&D::PushButton1>(), "PushButton1", C::PushButton, 192, 124, 80, 20, "Close", true},
    {into<&D::PushButton2>(), "PushButton2", C::PushButton, 278, 124, 80, 20, "Download", false},
    {into<&D::EditField1>(), "EditField1", C::TextField, 14, 173, 342, 22, "", true},
};

// Read only while a window is being constructed, so a source set later leaves an open window with
// the one it has. The pointer must still be valid at that moment.
const UpdateSource *testSource = nullptr;

} // namespace

bool &WindowDownload::openFlag()
{
    static bool open = false;
    return open;
}

void WindowDownload::useSource(const UpdateSource *source)
{
    testSource = source;
}

QString WindowDownload::checkingText()
{
    return QStringLiteral("Checking for updates\u2026");
}

// With the reason "timeout" the first line reads "The download failed (timeout)." and the browser
// hint follows after Module1.CR. The caller passes the result through displayText before showing
// it.
QString WindowDownload::downloadFailedText(const QString &reason)
{
    return QStringLiteral("The download failed (") + reason + QStringLiteral(").") + Module1.CR
        + QStringLiteral("Please use a browser to access link.");
}

WindowDownload::WindowDownload()
    : OptionWindow(QStringLiteral("WindowDownload"), QStringLiteral("Update"))
{
    setFormSize({ownWidth, ownHeight});
    buildForm(form);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(18, 152, 335, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    StaticText3->setEnabled(false);
    EditField1->setFrame(false);
    // Black on white in either appearance: a dark palette's light text
    // would vanish on the white field.
    QPalette white = EditField1->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    EditField1->setPalette(white);

    // Made before the buttons are connected and before open() runs, as both use it without a null
    // test.
    checker_
        = new UpdateChecker(testSource != nullptr ? *testSource : productionUpdateSource(), this);

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

void WindowDownload::open()
{
    // Centred on the screen that shows the main window, where that is free.
    placeCentred();
    EditField1->setText(checker_->source().base);
    // Puts the start of the address in view when it is longer than the field.
    EditField1->setCursorPosition(0);

    // Without a network no request is made: the decision comes from an empty reply, and checking_
    // stays false.
    if (!checker_->online()) {
        showDecision(decideUpdate(false, {}, Module1.version, false, Module1.CR));
        return;
    }
    StaticText1->setText(checkingText());
    // Set before the request, so that a reply delivered at once still leaves the flag false at the
    // end.
    checking_ = true;
    checker_->checkVersion([this](const UpdateReply &reply) {
        checking_ = false;
        const bool dark = reply.failure.isEmpty() && platform().darkMode();
        showDecision(decideUpdate(true, reply, Module1.version, dark, Module1.CR));
    });
}

void WindowDownload::showDecision(const UpdateDecision &d)
{
    // Kept because PushButton2_Action starts a download only when the outcome is Newer.
    outcome_ = d.outcome;
    StaticText1->setText(displayText(d.message));
    PushButton1->setText(d.closeCaption);
    PushButton2->setVisible(d.offerDownload);
    if (d.offerDownload) {
        // Return presses Download once it is there to press.
        setDefaultButton(PushButton2, nullptr);
    }
}

void WindowDownload::PushButton1_Action()
{
    close();
}

void WindowDownload::PushButton2_Action()
{
    if (outcome_ != UpdateOutcome::Newer || checker_->downloading()) {
        return;
    }
    const QString name = Module1.appname + QStringLiteral(".zip");
    const QString folder = checker_->source().downloadFolder ? checker_->source().downloadFolder()
                                                             : platform().desktopFolder();
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path)) {
        // The window may be closed while the question is up, so watch.gone() is tested before any
        // member is used again.
        const WindowWatch watch(this);
        const int answer = platform().choice(
            QStringLiteral("A file named \"") + name + QStringLiteral("\" is already there."),
            QStringLiteral("Replace it with the newest version?"), QStringLiteral("Replace"),
            QString(), QStringLiteral("Cancel"));
        // Answer 1 is the first button, Replace; any other answer leaves the existing file alone.
        if (watch.gone() || answer != 1) {
            return;
        }
    }

    QString error;
    // The folder is captured by value because the handler can run after this method has returned.
    const bool started = checker_->download(
        checker_->archiveUrl(Module1.appname), path,
        [this](qint64 received, qint64 total) { downloadProgress(received, total); },
        [this, folder](const QString &reason) { downloadDone(folder, reason); }, &error);
    // A download that cannot start takes the same path as one that fails later, so the error is
    // shown in one way.
    if (!started) {
        downloadDone(folder, error);
        return;
    }
    PushButton2->setEnabled(false);
    // An earlier attempt may have left the bar busy (0 to 0) or with a byte count as its maximum.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    StaticText2->show();
}

void WindowDownload::downloadProgress(qint64 received, qint64 total)
{
    if (total <= 0) {
        ProgressBar1->setRange(0, 0); // length unknown: a busy bar
        return;
    }
    // The bar counts in int: a total beyond its range is counted in larger steps.
    qint64 step = 1;
    // For a total of 3221225472 bytes (3 GiB) one pass makes step 1024 and the maximum 3145728; 1
    // GiB received then shows as 1048576, still a third.
    while (total / step > std::numeric_limits<int>::max()) {
        step *= 1024;
    }
    // The maximum first, so that the value always lies within the range.
    ProgressBar1->setMaximum(static_cast<int>(total / step));
    // Both numbers are divided by the same step, and received is capped at the total: 5000 of 4000
    // counts as 4000.
    ProgressBar1->setValue(static_cast<int>(std::min(received, total) / step));
}

void WindowDownload::downloadDone(const QString &folder, const QString &reason)
{
    // An empty reason is the sign of success; any text is a failure and is shown.
    if (reason.isEmpty()) {
        // The folder, not the archive: opening what came from the network is
        // the user's choice.
        const std::function<bool(const QString &)> &openFile = checker_->source().openFile;
        if (openFile) {
            openFile(folder);
        } else {
            platform().openFile(folder);
        }
        close();
        return;
    }
    // The window returns to its state before the download. As outcome_ is still Newer, pressing
    // Download again makes a new attempt.
    ProgressBar1->hide();
    StaticText2->hide();
    StaticText1->setText(displayText(downloadFailedText(reason)));
    PushButton2->setEnabled(true);
}

void WindowDownload::closed()
{
    // A download that runs ends here; its partial file is discarded.
    checker_->cancel();
    // Otherwise only the reply handler clears this flag, and the window may close before a reply
    // comes.
    checking_ = false;
}
