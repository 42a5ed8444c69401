// The platform layer over Qt: boxes, dialogs, printing and screens, each shown under a
// deletion hold.

#include "shell/platform.h"

#include "shell/core/window_layout.h"
#include "shell/deletion_hold.h"
#include "shell/window_places.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QDialogButtonBox>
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
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStringList>
#include <QStyle>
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

// The content of a dialog, scrolled within what the screen's available area
// leaves it: it asks the dialog for its content's size, or for the room
// there is where the content is larger, and keeps the content at its own
// minimum size, its controls readable, with scroll bars to reach the rest.
// Where the content fits it shows no bar and no frame: the dialog looks and
// sizes itself as it would without it.
class ContentScroll final : public QScrollArea
{
public:
    ContentScroll(QWidget *content, QWidget *dialog)
        : QScrollArea(dialog)
    {
        setObjectName(QStringLiteral("DialogContentScroll"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // The bars are mouse controls; keys go to the controls, and Tab
        // scrolls the control it reaches into view.
        setFocusPolicy(Qt::NoFocus);
        setWidget(content);
        content->installEventFilter(this);
    }

    // The largest size the scrolled part may ask for, pixels; none at first.
    void setRoom(QSize room)
    {
        room = room.expandedTo(QSize(1, 1));
        if (room != room_) {
            room_ = room;
            updateGeometry();
        }
    }

    QSize sizeHint() const override { return withinRoom(widget()->sizeHint()); }
    QSize minimumSizeHint() const override
    {
        const QWidget *content = widget();
        QSize least = content->minimumSizeHint().expandedTo(content->minimumSize());
        // Content that trades width for height (a message's wrapped text)
        // keeps the width it asks for: narrower, each line would break into
        // several; the height is what scrolls.
        if (content->layout() != nullptr && content->layout()->hasHeightForWidth()) {
            least.setWidth(std::max(least.width(), content->sizeHint().width()));
        }
        return withinRoom(least);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The content laid out anew (the print dialog's options shown or
        // hidden): what it asks for changes. Only a new size hint is passed
        // on: a message box switches its text's wrapping off and on while it
        // sizes itself, which moves the least width back and forth, and each
        // move passed on would have it size itself again, without end.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            const QSize asked = sizeHint();
            if (asked != asked_) {
                asked_ = asked;
                updateGeometry();
            }
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // `wanted` where the room allows; else the room, with the bar that
    // scrolls the other way where that side is cut.
    QSize withinRoom(QSize wanted) const
    {
        const int barWidth = verticalScrollBar()->sizeHint().width();
        const int barHeight = horizontalScrollBar()->sizeHint().height();
        bool tall = wanted.height() > room_.height();
        bool wide = wanted.width() > room_.width();
        if (tall && !wide && wanted.width() + barWidth > room_.width()) {
            wide = true; // the vertical bar takes the width that was left
        }
        if (wide && !tall && wanted.height() + barHeight > room_.height()) {
            tall = true;
        }
        return {wide ? room_.width() : wanted.width() + (tall ? barWidth : 0),
                tall ? room_.height() : wanted.height() + (wide ? barHeight : 0)};
    }

    QSize room_ {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QSize asked_; // what the dialog's layout last heard
};

// Puts what the top layout of `dialog` holds into a ContentScroll, its strip
// of buttons (a button box of that layout) kept below it in view, so that OK
// and Cancel can be reached whatever the scroll. A dialog with no layout
// stays as it is. Called once its content is complete: a message box lays
// itself out anew whenever a text or a button is set.
void scrollContent(QDialog *dialog)
{
    QLayout *top = dialog->layout();
    if (top == nullptr || dialog->findChild<ContentScroll *>() != nullptr) {
        return;
    }
    QDialogButtonBox *buttons = nullptr;
    for (int i = 0; i < top->count() && buttons == nullptr; ++i) {
        buttons = qobject_cast<QDialogButtonBox *>(top->itemAt(i)->widget());
    }
    const QMargins margins = top->contentsMargins();
    int gap = top->spacing();
    if (gap < 0) {
        gap = dialog->style()->layoutSpacing(QSizePolicy::DefaultType, QSizePolicy::ButtonBox,
                                             Qt::Vertical, nullptr, dialog);
    }
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("DialogContent"));
    // Takes the layout from the dialog with the widgets it holds.
    content->setLayout(top);
    auto *outer = new QVBoxLayout(dialog);
    outer->setSizeConstraint(top->sizeConstraint());
    outer->setSpacing(0);
    if (buttons != nullptr) {
        top->removeWidget(buttons);
        top->setContentsMargins(margins.left(), margins.top(), margins.right(), gap);
        outer->setContentsMargins(0, 0, 0, margins.bottom());
    } else {
        outer->setContentsMargins(0, 0, 0, 0);
    }
    outer->addWidget(new ContentScroll(content, dialog));
    if (buttons != nullptr) {
        auto *strip = new QHBoxLayout;
        strip->setContentsMargins(margins.left(), 0, margins.right(), 0);
        strip->addWidget(buttons);
        outer->addLayout(strip);
    }
}

// Puts the frame of `dialog` within the available area of the screen that
// holds its centre, narrowed to whole device pixels: the largest size that
// fits there (neither side larger than the dialog's), moved the least
// distance onto the area. Its content scrolls within that (ContentScroll),
// so it is never made smaller than it needs to be read. Only a dialog whose
// very strip of buttons is wider than the area is made smaller than its own
// minimum: one off the screen's edge could not be answered.
void fitOnScreen(QWidget *dialog)
{
    const QMargins decoration = dialogDecoration(dialog);
    const auto frameNow = [dialog, &decoration] {
        return isDecorated(dialog) ? frameOf(dialog)
                                   : QRect(dialog->pos(), dialog->size().grownBy(decoration));
    };
    const QRect before = frameNow();
    const QScreen *screen = QGuiApplication::screenAt(before.center());
    if (screen == nullptr) {
        screen = dialog->screen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect area = wholeInDevicePixels(screen->availableGeometry());
    if (auto *scroll = dialog->findChild<ContentScroll *>(QString(), Qt::FindDirectChildrenOnly);
        scroll != nullptr && dialog->layout() != nullptr) {
        // What the dialog holds besides the scrolled part: the strip of
        // buttons and the margins.
        QLayout *outer = dialog->layout();
        const QMargins m = outer->contentsMargins();
        const int below
            = std::max(0, outer->totalMinimumSize().height() - scroll->minimumSizeHint().height());
        const QSize room = area.size().shrunkBy(decoration);
        scroll->setRoom({room.width() - m.left() - m.right(), room.height() - below});
        outer->activate(); // the dialog's minimum size for that room, now
    }
    const QRect frame = frameNow();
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
        scrollContent(dialog_.data());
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
