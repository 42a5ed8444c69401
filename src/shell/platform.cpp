// The platform layer over Qt: boxes, dialogs, printing and screens, each shown under a
// deletion hold.

#include "shell/platform.h"

#include "shell/core/window_layout.h"
#include "shell/deletion_hold.h"
#include "shell/window_places.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QMargins>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPalette>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <algorithm>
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

// What the window manager adds around a dialog's content, desktop pixels:
// measured once it has decorated the dialog; before, the owner's decoration
// stands for it (none without an owner or a window manager).
QMargins dialogDecoration(const QWidget *dialog)
{
    const QWidget *measured = isDecorated(dialog) ? dialog : dialogOwner().data();
    return measured != nullptr ? decorationAround(measured) : QMargins();
}

// Puts the frame of `dialog` within the available area of the screen that
// holds its centre, narrowed to whole device pixels: the largest size that
// fits there (neither side larger than the dialog's), moved the least
// distance onto the area. A dialog larger than the area is made smaller than
// its own minimum: a dialog squeezed on a 533 x 400 desktop (800 x 600 at
// 150 %) can still be read and answered, one off the screen's edge cannot.
void fitOnScreen(QWidget *dialog)
{
    const QMargins decoration = dialogDecoration(dialog);
    const QRect frame = isDecorated(dialog)
        ? frameOf(dialog)
        : QRect(dialog->pos(), dialog->size().grownBy(decoration));
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) {
        screen = dialog->screen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect area = wholeInDevicePixels(screen->availableGeometry());
    const QRect fitted = rectOf(zorva::fitFrame(boxOf(frame), boxOf(area)));
    if (fitted == frame) {
        return;
    }
    const QSize content = fitted.size().shrunkBy(decoration);
    if (content != dialog->size()) {
        const bool fixed = dialog->minimumSize() == dialog->maximumSize();
        dialog->setMinimumSize(dialog->minimumSize().boundedTo(content));
        if (fixed) {
            dialog->setMaximumSize(content); // a message box sizes itself fixed
        }
        dialog->resize(content);
    }
    moveFrameTo(dialog, fitted.topLeft());
}

// Keeps a dialog on the available area of its screen from the moment it is
// shown: the size it opens at (a file dialog restores the size it had, or
// takes what its contents ask, in desktop pixels at any scale), any size it
// takes after (a message box fixes its size as it shows; a file dialog
// lays itself out again), the decoration once the window manager has drawn
// it, and a move to a screen of another size or scale.
class ScreenFit final : public QObject
{
public:
    explicit ScreenFit(QWidget *dialog)
        : QObject(dialog)
        , dialog_(dialog)
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != dialog_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            // Before it is mapped, then once its own show handler has run,
            // then once it stands framed on the screen.
            fitOnScreen(dialog_);
            fitSoon();
            afterFirstExpose(dialog_, [dialog = QPointer<QWidget>(dialog_)] {
                if (dialog != nullptr) {
                    fitOnScreen(dialog);
                }
            });
            break;
        case QEvent::Resize:
        case QEvent::ScreenChangeInternal:
            if (dialog_->isVisible()) {
                fitSoon();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Fits the dialog once the events now pending have been handled: never
    // from within its own resize handling.
    void fitSoon()
    {
        if (pending_) {
            return;
        }
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            fitOnScreen(dialog_);
        });
    }

    QWidget *dialog_;
    bool pending_ = false;
};

// A modal dialog made on the heap and owned by dialogOwner(), kept on the
// screen's available area (ScreenFit). Should anything delete it while it
// stands, its loop ends and it counts as cancelled; it is deleted when the
// call that shows it ends.
template<class D> class ModalDialog
{
public:
    template<class... Args>
    explicit ModalDialog(Args &&...args)
        : dialog_(new D(std::forward<Args>(args)...))
    {
        new ScreenFit(dialog_.data());
    }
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
