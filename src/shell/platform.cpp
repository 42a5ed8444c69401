// The platform layer over Qt: boxes, dialogs, printing, screens and files written whole, each
// shown under a deletion hold.

#include "shell/platform.h"

#include "shell/core/window_layout.h"
#include "shell/deletion_hold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPalette>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The owner of every modal dialog: the main window, which lives until the
// program ends. The active window would not do: an input, option or update
// window can be closed, and so deleted with its children, by an event handled
// inside the dialog's own loop. Before the main window exists the dialog
// stands alone.
QPointer<QWidget> &dialogOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

// A modal dialog made on the heap and owned by dialogOwner(). Should anything
// delete it while it stands, its loop ends and it counts as cancelled; it is
// deleted when the call that shows it ends.
template<class D> class ModalDialog
{
public:
    template<class... Args>
    explicit ModalDialog(Args &&...args)
        : dialog_(new D(std::forward<Args>(args)...))
    { }
    ~ModalDialog() { delete dialog_.data(); }
    ModalDialog(const ModalDialog &) = delete;
    ModalDialog &operator=(const ModalDialog &) = delete;

    D *operator->() const { return dialog_.data(); }
    // Runs the dialog's loop: true when it was accepted and still exists.
    bool exec()
    {
        const int result = dialog_->exec();
        return !dialog_.isNull() && result == QDialog::Accepted;
    }
    // Whether the dialog still exists after its loop.
    bool alive() const { return !dialog_.isNull(); }

private:
    QPointer<D> dialog_;
};

class QtPlatform final : public Platform
{
public:
    void message(const QString &text) override
    {
        ModalDialog<QMessageBox> box(dialogOwner());
        box->setWindowTitle(QStringLiteral("Zorva"));
        box->setText(displayText(text));
        box->setTextFormat(Qt::PlainText);
        box.exec();
    }

    int choice(const QString &message, const QString &explanation, const QString &actionCaption,
               const QString &alternateCaption, const QString &cancelCaption) override
    {
        ModalDialog<QMessageBox> box(dialogOwner());
        box->setWindowTitle(QStringLiteral("Zorva"));
        box->setIcon(QMessageBox::Warning);
        box->setTextFormat(Qt::PlainText);
        box->setText(displayText(message));
        box->setInformativeText(displayText(explanation));
        QAbstractButton *action = box->addButton(actionCaption, QMessageBox::AcceptRole);
        QAbstractButton *alternate = nullptr;
        QAbstractButton *cancel = nullptr;
        if (!alternateCaption.isEmpty()) {
            alternate = box->addButton(alternateCaption, QMessageBox::DestructiveRole);
        }
        if (!cancelCaption.isEmpty()) {
            cancel = box->addButton(cancelCaption, QMessageBox::RejectRole);
        }
        box->setDefaultButton(qobject_cast<QPushButton *>(action));
        box.exec();
        if (!box.alive()) {
            return 0; // deleted unanswered
        }
        QAbstractButton *pressed = box->clickedButton();
        if (pressed == nullptr) {
            return 0;
        }
        if (pressed == action) {
            return 1;
        }
        if (alternate != nullptr && pressed == alternate) {
            return 2;
        }
        if (cancel != nullptr && pressed == cancel) {
            return 3;
        }
        return 0;
    }

    void beep() override { QApplication::beep(); }

    QString showSaveDialog(const QString &startName, FileType type) override
    {
        const QString filter = fileTypeFilter(type);
        QString start = startName;
        if (!start.contains(QLatin1Char('/'))) {
            start = desktopFolder() + QLatin1Char('/') + startName;
        }
        // As QFileDialog::getSaveFileName does, on the heap.
        ModalDialog<QFileDialog> dialog(dialogOwner(), QString(), start, filter);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // The question about an existing file is asked by saveFile, about the
        // name with its suffix: the dialog would ask about the name as typed.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        if (!dialog.exec()) {
            return {};
        }
        return dialog->selectedFiles().value(0);
    }

    bool pageSetup(QPrinter &printer) override
    {
        const PointSizedFont points;
        ModalDialog<QPageSetupDialog> dialog(&printer, dialogOwner());
        return dialog.exec();
    }

    bool showPrintDialog(QPrinter &printer) override
    {
        const PointSizedFont points;
        ModalDialog<QPrintDialog> dialog(&printer, dialogOwner());
        return dialog.exec();
    }

    bool darkMode() override
    {
        // Qt 6.4 has no colour-scheme query: a window colour darker than its
        // text colour means a dark theme.
        const QPalette pal = QGuiApplication::palette();
        return pal.color(QPalette::Window).lightness()
            < pal.color(QPalette::WindowText).lightness();
    }

    Screen screenAt(QPoint p) override
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (screens.isEmpty()) {
            return {QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)};
        }
        std::vector<zorva::Box> wholes;
        for (const QScreen *s : screens) {
            const QRect g = s->geometry();
            wholes.push_back({g.x(), g.y(), g.width(), g.height()});
        }
        const QScreen *screen
            = screens.at(static_cast<qsizetype>(zorva::screenIndexAt(wholes, p.x(), p.y())));
        return {screen->geometry(), screen->availableGeometry()};
    }

    QString desktopFolder() override
    {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (dir.isEmpty()) {
            dir = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
        }
        return dir;
    }

    bool openFile(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

    void quit() override { QCoreApplication::exit(0); }

    Screen primaryScreen() override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) {
            return screenAt(QPoint(0, 0));
        }
        return {screen->geometry(), screen->availableGeometry()};
    }
};

QtPlatform &qtPlatform()
{
    static QtPlatform instance;
    return instance;
}

Platform *current = nullptr;

// The platform as the program reaches it: the one in use, with the deletion
// of form windows held across every modal box and dialog it shows. A window
// closed while a box stands (by an event handled inside the box's loop: a
// script, an accessibility client, a logout) is hidden and forgotten at once
// but deleted only after the box has returned and so have the routines under
// it, ours and Qt's (a box raised from a check box's change handler returns
// into QAbstractButton::setChecked, which goes on with the check box).
class HeldPlatform final : public Platform
{
public:
    void message(const QString &text) override
    {
        const DeletionHold hold;
        inner().message(text);
    }
    int choice(const QString &message, const QString &explanation, const QString &actionCaption,
               const QString &alternateCaption, const QString &cancelCaption) override
    {
        const DeletionHold hold;
        return inner().choice(message, explanation, actionCaption, alternateCaption, cancelCaption);
    }
    void beep() override { inner().beep(); }
    bool pageSetup(QPrinter &printer) override
    {
        const DeletionHold hold;
        return inner().pageSetup(printer);
    }
    bool darkMode() override { return inner().darkMode(); }
    Screen screenAt(QPoint p) override { return inner().screenAt(p); }
    QString desktopFolder() override { return inner().desktopFolder(); }
    bool openFile(const QString &path) override { return inner().openFile(path); }
    void quit() override { inner().quit(); }
    Screen primaryScreen() override { return inner().primaryScreen(); }

protected:
    // The save and print dialogs; the suffix rule and the question about an
    // existing file (Platform::saveFile, printDialog) ask through this
    // platform, so they are held too.
    QString showSaveDialog(const QString &startName, FileType type) override
    {
        const DeletionHold hold;
        return showSaveDialogOn(inner(), startName, type);
    }
    bool showPrintDialog(QPrinter &printer) override
    {
        const DeletionHold hold;
        return showPrintDialogOn(inner(), printer);
    }

private:
    static Platform &inner() { return current != nullptr ? *current : qtPlatform(); }
};

} // namespace

Platform &platform()
{
    static HeldPlatform held;
    return held;
}

void setPlatform(Platform *p)
{
    current = p;
}

void setDialogOwner(QWidget *owner)
{
    dialogOwner() = owner;
}

void postMessage(const QString &text)
{
    static QStringList pending;
    if (pending.contains(text)) {
        return;
    }
    pending.append(text);
    QTimer::singleShot(0, qApp, [text] {
        pending.removeAll(text);
        platform().message(text);
    });
}

QString fileTypeFilter(Platform::FileType type)
{
    return type == Platform::FileType::Text ? QStringLiteral("Text (*.txt)")
                                            : QStringLiteral("png (*.png)");
}

QString fileTypeSuffix(Platform::FileType type)
{
    return type == Platform::FileType::Text ? QStringLiteral("txt") : QStringLiteral("png");
}

namespace {

// Whether text is a file type's ending: one to five letters or digits, the
// first a letter ("txt", "png", "v2"); "1 M HCl" and "76" are the rest of a
// name with a decimal point in it.
bool looksLikeSuffix(QStringView text)
{
    constexpr qsizetype longest = 5;
    if (text.isEmpty() || text.size() > longest || !text.front().isLetter()) {
        return false;
    }
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.isLetter() || c.isDigit(); });
}

} // namespace

QString withFileSuffix(const QString &path, const QString &suffix)
{
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    if (nameStart >= path.size()) {
        return path; // no file name to give a suffix
    }
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > nameStart && looksLikeSuffix(QStringView(path).mid(dot + 1))) {
        return path; // "rec.csv"
    }
    if (dot > nameStart && dot == path.size() - 1) {
        return path + suffix; // "rec." ends in the dot of its suffix
    }
    return path + QLatin1Char('.') + suffix; // "rec", "0.1 M HCl"
}

int Platform::replaceAnswer(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists() || file.isDir()) {
        return 1; // nothing to replace; a folder fails when written, with its reason
    }
    return choice(QStringLiteral("\"") + file.fileName() + QStringLiteral("\" already exists."),
                  QStringLiteral("Do you want to replace it?"), QStringLiteral("Replace"),
                  QString(), QStringLiteral("Cancel"));
}

QString Platform::saveFile(const QString &defaultName, FileType type)
{
    QString start = defaultName;
    for (;;) {
        const QString chosen = showSaveDialog(start, type);
        if (chosen.isEmpty()) {
            return {};
        }
        const QString path = withFileSuffix(chosen, fileTypeSuffix(type));
        const int answer = replaceAnswer(path);
        if (answer == 1) {
            return path;
        }
        if (answer == 0) {
            return {}; // the question went unanswered: cancelled
        }
        start = path; // another name, chosen from this one
    }
}

bool Platform::printDialog(QPrinter &printer)
{
    for (;;) {
        if (!showPrintDialog(printer)) {
            return false;
        }
        const QString typed = printer.outputFileName();
        if (printer.outputFormat() != QPrinter::PdfFormat || typed.isEmpty()) {
            return true;
        }
        const QString path = withFileSuffix(typed, QStringLiteral("pdf"));
        if (path == typed) {
            return true; // the dialog asked about the name itself
        }
        printer.setOutputFileName(path);
        const int answer = replaceAnswer(path);
        if (answer == 1) {
            return true;
        }
        if (answer == 0) {
            return false;
        }
    }
}

QString displayText(const QString &composed)
{
    QString shown = composed;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString fileFailureReason(int errorNumber, const QString &fallback)
{
    return errorNumber != 0 ? qt_error_string(errorNumber) : fallback;
}

namespace {

const QString notWritten = QStringLiteral("The file could not be written.");

// The file that path names: a symbolic link's target, so that the link stays
// and the file it points at is replaced.
QString fileBehind(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        if (!target.isEmpty()) {
            return target;
        }
    }
    return path;
}

// Makes a new, empty file in folder named ".zorva-" and six random letters
// or digits, readable and writable as a new file of this user is (0666 less
// the umask). Its descriptor, open for writing, with its path in *name; or
// -1 with errno set.
int newFileIn(const QString &folder, QString *name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int tries = 100;
    for (int i = 0; i < tries; ++i) {
        QString candidate = folder + QStringLiteral("/.zorva-");
        for (int k = 0; k < 6; ++k) {
            candidate += QLatin1Char(
                letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof letters) - 1)]);
        }
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *name = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

WholeFile::WholeFile(QString path)
    : path_(std::move(path))
{ }

WholeFile::~WholeFile()
{
    discard();
}

bool WholeFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) != 0 || (mode & WriteOnly) == 0) {
        return fail(EINVAL);
    }
    failed_ = false;
    errorNumber_ = 0;
    target_ = fileBehind(path_);
    const QByteArray target = QFile::encodeName(target_);
    struct stat earlier = {};
    replacing_ = ::stat(target.constData(), &earlier) == 0;
    if (replacing_) {
        if (S_ISDIR(earlier.st_mode)) {
            return fail(EISDIR);
        }
        // A file that may not be written is not replaced behind its
        // owner's back; on a read-only file system this names it so.
        if (::access(target.constData(), W_OK) != 0) {
            return fail(errno);
        }
        mode_ = earlier.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail(errno); // a folder on the way that is a file, or may not be searched
    }
    fd_ = newFileIn(QFileInfo(target_).absolutePath(), &temp_);
    if (fd_ < 0) {
        temp_.clear();
        return fail(errno);
    }
    // The earlier file's permissions from the start, so that the new content
    // is never open to more users than the old was (the owner may write it
    // while it is made, even by name).
    if (replacing_ && ::fchmod(fd_, mode_ | S_IRUSR | S_IWUSR) != 0) {
        return fail(errno);
    }
    return QIODevice::open(mode | Unbuffered);
}

void WholeFile::close()
{
    discard();
}

qint64 WholeFile::readData(char *, qint64)
{
    return -1;
}

qint64 WholeFile::writeData(const char *data, qint64 size)
{
    if (failed_ || fd_ < 0) {
        return -1;
    }
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that takes nothing without a reason counts as a full disk.
            fail(n < 0 ? errno : ENOSPC);
            return -1;
        }
        done += n;
    }
    return done;
}

bool WholeFile::commit()
{
    if (failed_ || fd_ < 0) {
        return fail(errorNumber_);
    }
    // A disk that fills up or fails late reports it here; a file system that
    // cannot sync counts as synced.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        return fail(errno);
    }
    if (replacing_ && ::fchmod(fd_, mode_) != 0) {
        return fail(errno);
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) {
        return fail(errno);
    }
    if (::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData())
        != 0) {
        return fail(errno);
    }
    temp_.clear();
    QIODevice::close();
    return true;
}

void WholeFile::discard()
{
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
    }
    if (!temp_.isEmpty()) {
        ::unlink(QFile::encodeName(temp_).constData());
        temp_.clear();
    }
    if (isOpen()) {
        QIODevice::close();
    }
}

QString WholeFile::failureReason() const
{
    return fileFailureReason(errorNumber_, notWritten);
}

bool WholeFile::fail(int errorNumber)
{
    if (!failed_) {
        failed_ = true;
        errorNumber_ = errorNumber;
        setErrorString(failureReason());
    }
    discard();
    return false;
}

namespace {

// A writer's failure: the reason in *error (where asked for); false.
bool failedWith(QString *error, const QString &reason)
{
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}

} // namespace

bool saveFileWhole(const QString &path, const std::function<bool(QIODevice &, QString &)> &write,
                   QString *error)
{
    WholeFile file(path);
    const auto fail = [error](const QString &reason) { return failedWith(error, reason); };
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(file.failureReason());
    }
    QString writerReason;
    const bool written = write(file, writerReason);
    // A write the device refused names the system's reason, which goes
    // before whatever the writer made of it.
    if (file.failed()) {
        return fail(file.failureReason());
    }
    if (!written) {
        file.discard();
        return fail(!writerReason.isEmpty() ? writerReason : notWritten);
    }
    if (!file.commit()) {
        return fail(file.failureReason());
    }
    return true;
}

bool saveFileWholeByName(const QString &path,
                         const std::function<bool(const QString &, QString &)> &write,
                         QString *error)
{
    WholeFile file(path);
    const auto fail = [error](const QString &reason) { return failedWith(error, reason); };
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(file.failureReason());
    }
    QString reason;
    if (!write(file.temporaryPath(), reason)) {
        file.discard();
        return fail(!reason.isEmpty() ? reason : notWritten);
    }
    // The writer's own descriptor is closed; the file's data are synced
    // through this one, which names the same file.
    if (!file.commit()) {
        return fail(file.failureReason());
    }
    return true;
}

PointSizedFont::PointSizedFont()
    : saved_(QApplication::font())
{
    if (saved_.pointSizeF() <= 0.0 && saved_.pixelSize() > 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double dpi = screen != nullptr && screen->logicalDotsPerInchY() > 0.0
            ? screen->logicalDotsPerInchY()
            : 96.0;
        QFont font = saved_;
        font.setPointSizeF(saved_.pixelSize() * 72.0 / dpi);
        QApplication::setFont(font);
        changed_ = true;
    }
}

PointSizedFont::~PointSizedFont()
{
    if (changed_) {
        QApplication::setFont(saved_);
    }
}
