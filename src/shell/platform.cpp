// The platform layer over Qt: boxes, dialogs, printing and screens, each shown under a
// deletion hold.

#include "shell/platform.h"

#include "shell/core/window_layout.h"
#include "shell/deletion_hold.h"
#include "shell/dialog_fit.h"
#include "shell/window_places.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace {

class QtPlatform final : public Platform
{
public:
    void message(const QString &text) override
    {
        ModalDialog<MessageBox> box(dialogOwner());
        box->setWindowTitle(QStringLiteral("Zorva"));
        box->setText(displayText(text));
        box->setTextFormat(Qt::PlainText);
        box.exec();
    }

    int choice(const QString &message, const QString &explanation, const QString &actionCaption,
               const QString &alternateCaption, const QString &cancelCaption) override
    {
        ModalDialog<MessageBox> box(dialogOwner());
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

QRect availableAreaAt(const QWidget *w)
{
    const Platform::Screen screen = platform().screenAt(frameOf(w).center());
    return wholeInDevicePixels(screen.available.isEmpty() ? screen.whole : screen.available);
}

void setDialogOwner(QWidget *owner)
{
    dialogOwner() = owner;
}

void raiseModalDialogs()
{
    QWidget *active = QApplication::activeModalWidget();
    std::vector<QWidget *> standing;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isModal() && w != active) {
            standing.push_back(w);
        }
    }
    if (active != nullptr && active->isVisible()) {
        standing.push_back(active);
    }
    for (QWidget *w : standing) {
        w->raise();
    }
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
