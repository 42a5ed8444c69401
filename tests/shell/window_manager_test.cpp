// The windows after changes of the screen under a real X server and window
// manager (Xvfb with RandR, openbox, xsettingsd for the desktop's scale), as
// a lecturer meets them with a projector and a laptop whose scale changes:
// the frames the window manager draws lie whole on the screen, the main
// window takes back the size the screen allows, and the option windows stand
// clear of each other. The offscreen platform draws no decorations; this is
// the test that sees them.
//
// The parent starts the X session; Zorva runs in a child run on it and
// changes the screen itself (xrandr, xsettingsd), so that it can wait for
// each change to reach it and for the window manager to answer its moves.
// Frames are read from the X tree (xwininfo -frame), in device pixels.

#include "acidbase/window_ka.h"
#include "app/startup.h"
#include "options/window_message.h"
#include "options/window_preferences.h"
#include "shell/floating_frames.h"
#include "shell/form_window.h"
#include "shell/platform.h"
#include "shell/window1.h"
#include "shell/window_intro.h"
#include "shell/window_places.h"
#include "support/child_process.h"
#include "support/dialog_checks.h"
#include "support/move_count.h"
#include "support/pictures.h"
#include "support/placement_checks.h"
#include "support/rect_text.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Runs a program to its end (a minute at most); its standard output, or
// nothing when it could not run or failed.
std::optional<QString> runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(static_cast<int>(kLivenessBound.count()))
        || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        tool.kill();
        tool.waitForFinished();
        return std::nullopt;
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// The name xrandr knows the mode of a w x h screen by.
QString modeName(QSize size)
{
    return QStringLiteral("zorva%1x%2").arg(size.width()).arg(size.height());
}

// The screen sizes the cases change between; Xvfb's frame buffer holds the
// largest, and each is a mode of its one output.
const QSize screenSizes[] = {{1366, 768}, {1366, 600}, {1024, 768},  {1280, 1024}, {1280, 600},
                             {800, 600},  {1280, 720}, {2646, 1024}, {1440, 900},  {1280, 800}};

// Desktop panels along the screen's edges, each as thick as given, device
// pixels (0: none on that edge): the window manager keeps the windows off
// them (they reserve the strip with _NET_WM_STRUT_PARTIAL).
struct Panels
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    QString text() const
    {
        return QStringLiteral("%1,%2,%3,%4").arg(left).arg(top).arg(right).arg(bottom);
    }
    static Panels fromText(const QString &text)
    {
        const QStringList v = text.split(QLatin1Char(','));
        return {v.value(0).toInt(), v.value(1).toInt(), v.value(2).toInt(), v.value(3).toInt()};
    }
    // The part of a screen of `size` that the panels leave to the windows.
    QRect workOf(QSize size) const
    {
        return QRect(QPoint(0, 0), size).adjusted(left, top, -right, -bottom);
    }
};

// ---------------------------------------------------------------- child

// A window's frame and content as the X server has them, device pixels.
struct XFrames
{
    QRect frame;
    QRect content;
    QString frameId; // the window manager's frame window
    friend bool operator==(const XFrames &, const XFrames &) = default;
};

int field(const QString &text, const char *name)
{
    const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QRect xwininfoRect(const QString &text)
{
    return {field(text, "Absolute upper-left X"), field(text, "Absolute upper-left Y"),
            field(text, "Width"), field(text, "Height")};
}

QString xId(const QWidget *w)
{
    return QStringLiteral("0x") + QString::number(w->winId(), 16);
}

// Whether the X server shows window `id` (mapped, its parents too).
bool mappedInX(const QString &id)
{
    const auto info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    return info && info->contains(QLatin1String("IsViewable"));
}

QString windowIdAfter(const QString &text, const char *label)
{
    const QRegularExpression re(QStringLiteral("%1\\s*(0x[0-9a-f]+)").arg(QLatin1String(label)));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The outermost window below the root that holds window `id`: the frame a
// reparenting window manager draws around it (the window itself where it
// has none).
std::optional<QString> frameWindowOf(const QString &id)
{
    QString at = id;
    for (int depth = 0; depth < 8; ++depth) {
        const auto info = runTool(QStringLiteral("xwininfo"),
                                  {QStringLiteral("-children"), QStringLiteral("-id"), at});
        if (!info) {
            return std::nullopt;
        }
        const QString parent = windowIdAfter(*info, "Parent window id:");
        if (parent.isEmpty() || parent == windowIdAfter(*info, "Root window id:")) {
            return at;
        }
        at = parent;
    }
    return std::nullopt;
}

// What the X server holds of w's native window: the window manager's frame
// around it and its content.
std::optional<XFrames> xFramesOf(const QWidget *w)
{
    const QString id = xId(w);
    const auto frameId = frameWindowOf(id);
    if (!frameId) {
        return std::nullopt;
    }
    const auto frame = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), *frameId});
    const auto content = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    if (!frame || !content) {
        return std::nullopt;
    }
    return XFrames {xwininfoRect(*frame), xwininfoRect(*content), *frameId};
}

// The windows on the screen: the main window first, then the others by name.
std::vector<QWidget *> shownWindows()
{
    std::vector<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isWindow() && w->windowType() != Qt::Popup
            && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Desktop) {
            shown.push_back(w);
        }
    }
    std::sort(shown.begin(), shown.end(), [](const QWidget *a, const QWidget *b) {
        const bool mainA = a == Window1::ifExists();
        const bool mainB = b == Window1::ifExists();
        if (mainA != mainB) {
            return mainA;
        }
        return a->objectName() < b->objectName();
    });
    return shown;
}

// Every shown window's frames on the X server, by object name; empty when one
// could not be read.
std::map<QString, XFrames> xFrames()
{
    std::map<QString, XFrames> frames;
    for (const QWidget *w : shownWindows()) {
        const auto f = xFramesOf(w);
        if (!f) {
            return {};
        }
        frames[w->objectName()] = *f;
    }
    return frames;
}

// Whether `logical`, a rectangle of w's in Qt's desktop pixels, is `x` of
// the X server's device pixels: a fractional scale rounds a side or a corner
// by a pixel.
bool agreesInDevicePixels(const QWidget *w, const QRect &logical, const QRect &x)
{
    const double dpr = w->devicePixelRatioF();
    // Qt's desktop pixels of a monitor start at its corner in device pixels:
    // with monitors at different scales, a window's place is scaled from
    // that corner.
    const QPoint corner = w->screen()->geometry().topLeft();
    const QRect g = logical.translated(-corner);
    const QRect device(corner.x() + qRound(g.x() * dpr), corner.y() + qRound(g.y() * dpr),
                       qRound(g.width() * dpr), qRound(g.height() * dpr));
    return std::abs(x.x() - device.x()) <= 1 && std::abs(x.y() - device.y()) <= 1
        && std::abs(x.width() - device.width()) <= 1 && std::abs(x.height() - device.height()) <= 1;
}

// Whether the X server holds every shown window where Zorva put its content:
// no move or resize is still on its way to the window manager.
bool contentsAgree(const std::map<QString, XFrames> &frames)
{
    for (const QWidget *w : shownWindows()) {
        const auto found = frames.find(w->objectName());
        if (found == frames.end()
            || !agreesInDevicePixels(w, w->geometry(), found->second.content)) {
            return false;
        }
    }
    return true;
}

// Waits until the window manager has answered: the frames on the X server
// stay the same over three passes through the pending events, and every
// window's content stands where Zorva put it. The frames then.
std::map<QString, XFrames> settledFrames(const std::string &when)
{
    std::map<QString, XFrames> last;
    int same = 0;
    waitFor(
        [&] {
            QApplication::processEvents(QEventLoop::AllEvents);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const std::map<QString, XFrames> now = xFrames();
            same = !now.empty() && now == last && contentsAgree(now) ? same + 1 : 0;
            last = now;
            return same >= 3;
        },
        "the window manager's answer " + when);
    return last;
}

// The screen's size as xrandr last set it, device pixels.
QSize screenSize;
// The panels the parent keeps on the screen's edges.
Panels screenPanels;

// Whether the available area Qt reports for screen s is what the panels
// leave of a screen of `size` (device pixels): each edge within a device
// pixel, which a fractional scale rounds.
bool availableAsExpected(const QScreen *s, QSize size)
{
    const double dpr = s->devicePixelRatio();
    const QRect a = s->availableGeometry();
    const QRect want = screenPanels.workOf(size);
    const auto near = [](double v, int w) { return std::abs(v - w) <= 1.0; };
    return near(a.left() * dpr, want.left()) && near(a.top() * dpr, want.top())
        && near((a.right() + 1) * dpr, want.right() + 1)
        && near((a.bottom() + 1) * dpr, want.bottom() + 1);
}

// The child's side of the X session: the xsettingsd to signal and its file.
struct Desktop
{
    qint64 settingsPid = 0;
    QString settingsFile;
};
Desktop desktop;

// The screen becomes `size` (a change of resolution); waits until Zorva has
// heard of it, the available area included (the window manager reports it
// after the change).
void changeResolution(QSize size)
{
    screenSize = size;
    if (!runTool(QStringLiteral("xrandr"),
                 {QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"),
                  modeName(size)})) {
        fault("xrandr did not set " + modeName(size).toStdString());
        return;
    }
    waitFor(
        [size] {
            const QScreen *s = QGuiApplication::primaryScreen();
            const double dpr = s->devicePixelRatio();
            const QSize logical(qRound(size.width() / dpr), qRound(size.height() / dpr));
            return s->geometry().size() == logical && availableAsExpected(s, size);
        },
        "the screen at " + modeName(size).toStdString());
}

// The desktop's scale becomes `percent` % (Xft/DPI through xsettingsd);
// waits until the screen has the new device pixel ratio. With `busy`, Zorva
// is busy that long right after the change is told (a long computation):
// what the X server and the window manager tell of it meanwhile waits and
// comes in one batch.
void changeScale(int percent, std::chrono::milliseconds busy = {})
{
    QFile file(desktop.settingsFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fault("the settings file could not be written");
        return;
    }
    file.write(QStringLiteral("Xft/DPI %1\n").arg(96 * 1024 * percent / 100).toLatin1());
    file.close();
    ::kill(static_cast<pid_t>(desktop.settingsPid), SIGHUP);
    std::this_thread::sleep_for(busy);
    waitFor(
        [percent] {
            const QScreen *s = QGuiApplication::primaryScreen();
            return qRound(s->devicePixelRatio() * 100) == percent
                && availableAsExpected(s, screenSize);
        },
        "the scale at " + std::to_string(percent) + " %");
}

// Clicks each menu title of the main window with the X server's pointer and
// closes its menu with Escape, as a lecturer checks that the menus answer:
// a click that reaches the window manager (it raises and activates the
// window) is what moved the main window after a change of scale.
void clickMenuTitles()
{
    QMenuBar *bar = Window1::get()->menuBar();
    for (QAction *title : bar->actions()) {
        if (title->menu() == nullptr || !title->isVisible()) {
            continue;
        }
        const double dpr = bar->devicePixelRatioF();
        const QPoint at = bar->mapToGlobal(bar->actionGeometry(title).center());
        const std::string name = title->text().toStdString();
        if (!runTool(QStringLiteral("xdotool"),
                     {QStringLiteral("mousemove"), QString::number(qRound(at.x() * dpr)),
                      QString::number(qRound(at.y() * dpr)), QStringLiteral("click"),
                      QStringLiteral("1")})) {
            fault("xdotool did not click " + name);
            return;
        }
        // The menu counts as open once the X server shows it, and as closed
        // once it no longer does: the next click then reaches the menu bar,
        // not the menu's grab of the pointer.
        QString menuId;
        if (!waitFor(
                [&] {
                    const QWidget *popup = QApplication::activePopupWidget();
                    menuId = popup == nullptr ? QString() : xId(popup);
                    return popup != nullptr && mappedInX(menuId);
                },
                "the menu " + name + " open")) {
            continue;
        }
        runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        waitFor([&] { return QApplication::activePopupWidget() == nullptr && !mappedInX(menuId); },
                "the menu " + name + " closed");
    }
}

// Every frame whole on the screen, off the panels; the main window's frame
// returned.
QRect checkWhole(const std::map<QString, XFrames> &frames, const std::string &when)
{
    // At a fractional scale Qt reports the screen and the decoration in
    // logical pixels, rounded: a frame's edge may land a device pixel past
    // the screen's (the frame still shows all but that pixel).
    const double dpr = QGuiApplication::primaryScreen()->devicePixelRatio();
    const int slack = 0;
    (void)dpr;
    const QRect screen = screenPanels.workOf(screenSize).adjusted(-slack, -slack, slack, slack);
    QRect main;
    for (const auto &[name, f] : frames) {
        std::printf("%s: %s frame %s\n", when.c_str(), qPrintable(name), rectText(f.frame).c_str());
        if (!screen.contains(f.frame)) {
            fault(when + ": " + name.toStdString() + " " + rectText(f.frame) + " is not whole on "
                  + rectText(screen));
        }
        if (name == QLatin1String("Window1")) {
            main = f.frame;
        }
    }
    std::fflush(stdout);
    return main;
}

// The shown windows from the top of the X server's stacking order down, by
// object name. xwininfo lists the root's children from the top-most down
// (it prints the server's list, bottom-most first, backwards); the window
// manager's frames are those children. Empty when the tree could not be read.
std::vector<QString> stackingOrder(const std::map<QString, XFrames> &frames)
{
    const auto tree = runTool(QStringLiteral("xwininfo"),
                              {QStringLiteral("-root"), QStringLiteral("-children")});
    if (!tree) {
        return {};
    }
    std::vector<std::pair<qsizetype, QString>> listed;
    for (const auto &[name, f] : frames) {
        const QRegularExpression line(
            QStringLiteral("^\\s*%1\\s").arg(QRegularExpression::escape(f.frameId)),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = line.match(*tree);
        if (m.hasMatch()) {
            listed.emplace_back(m.capturedStart(), name);
        }
    }
    std::sort(listed.begin(), listed.end());
    std::vector<QString> order;
    for (const auto &[at, name] : listed) {
        order.push_back(name);
    }
    return order;
}

// The part of each shown window's frame that no shown window above it
// covers, device pixels of the screen, by object name.
std::map<QString, QRegion> uncoveredParts(const std::map<QString, XFrames> &frames)
{
    std::map<QString, QRegion> parts;
    QRegion above;
    for (const QString &name : stackingOrder(frames)) {
        const QRect frame = frames.at(name).frame;
        parts[name] = QRegion(frame) - above;
        above += frame;
    }
    return parts;
}

// The part of each shown window's title bar (its frame above its content)
// that no shown window above it covers: where a user can take the window by
// its title. Device pixels of the screen, by object name.
std::map<QString, QRegion> uncoveredTitleBars(const std::map<QString, XFrames> &frames)
{
    std::map<QString, QRegion> bars;
    for (const auto &[name, part] : uncoveredParts(frames)) {
        const XFrames &f = frames.at(name);
        bars[name] = part
            & QRect(f.frame.left(), f.frame.top(), f.frame.width(),
                    f.content.top() - f.frame.top());
    }
    return bars;
}

// Every shown window can be taken by its title bar: some of the bar shows,
// whatever stands above it.
void checkTitleBarsShow(const std::map<QString, XFrames> &frames, const std::string &when)
{
    const std::map<QString, QRegion> bars = uncoveredTitleBars(frames);
    for (const auto &[name, f] : frames) {
        const auto bar = bars.find(name);
        if (bar == bars.end() || bar->second.isEmpty()) {
            fault(when + ": the title bar of " + name.toStdString() + " is covered whole");
        }
    }
}

// The pieces of the shown windows' contents that another window covers, in
// part or whole, read through the X server's stacking: "window.piece WxH
// under other", device pixels, one line each. `pieceOf` gives, for each
// child of a window, the part of it (its own pixels) that counts, or a null
// rectangle: a shown child's, or a hidden label's where the window draws a
// caption in its place (its parent shows that part).
std::vector<std::string>
coveredPieces(const std::map<QString, XFrames> &frames,
              const std::function<QRect(const QWidget *w, const QWidget *c)> &pieceOf)
{
    const std::map<QString, QRegion> parts = uncoveredParts(frames);
    std::vector<std::string> covered;
    for (QWidget *w : shownWindows()) {
        const auto f = frames.find(w->objectName());
        const auto part = parts.find(w->objectName());
        if (f == frames.end() || part == parts.end()) {
            continue;
        }
        const double dpr = w->devicePixelRatioF();
        for (const QWidget *c : w->findChildren<const QWidget *>()) {
            // The floating windows are the main window's children: each
            // piece is counted with its own window.
            const QWidget *parent = c->parentWidget();
            if (c->window() != w || parent == nullptr || !parent->isVisible()) {
                continue;
            }
            const QRect shown = c->isVisible()
                ? c->visibleRegion().boundingRect()
                : parent->visibleRegion().boundingRect().translated(-c->pos());
            const QRect seen = pieceOf(w, c) & shown;
            if (seen.isEmpty()) {
                continue;
            }
            const QRect at(c->mapTo(w, seen.topLeft()), seen.size());
            const QRect device(f->second.content.x() + qRound(at.x() * dpr),
                               f->second.content.y() + qRound(at.y() * dpr),
                               qRound(at.width() * dpr), qRound(at.height() * dpr));
            if ((QRegion(device) - part->second).isEmpty()) {
                continue;
            }
            std::string over;
            for (const auto &[other, g] : frames) {
                if (other != w->objectName() && g.frame.intersects(device)) {
                    over += QStringLiteral(" %1").arg(other).toStdString();
                }
            }
            covered.push_back(w->objectName().toStdString() + "." + c->objectName().toStdString()
                              + " " + std::to_string(device.width()) + "x"
                              + std::to_string(device.height()) + " under" + over);
        }
    }
    return covered;
}

// The text fields of the shown windows that another window covers.
std::vector<std::string> coveredFields(const std::map<QString, XFrames> &frames)
{
    return coveredPieces(frames, [](const QWidget *, const QWidget *c) {
        const bool field = qobject_cast<const QLineEdit *>(c) != nullptr
            || qobject_cast<const QAbstractSpinBox *>(c) != nullptr
            || qobject_cast<const QPlainTextEdit *>(c) != nullptr;
        const QWidget *holder = c->parentWidget();
        const bool inner = qobject_cast<const QAbstractSpinBox *>(holder) != nullptr
            || qobject_cast<const QComboBox *>(holder) != nullptr;
        return field && !inner && c->isVisible() ? c->rect() : QRect();
    });
}

// The labels that name text fields on the forms of the acid window and the
// option windows, as the forms place them (the label left of its field or
// just above it): window, label, field, and whether the window draws the
// caption itself where the label, hidden, marks its place (a formula with
// subscripts).
struct NamingLabel
{
    const char *window;
    const char *label;
    const char *field;
    bool drawn = false;
};
const NamingLabel namingLabels[] = {
    {"WindowKa", "StaticText1", "EditField1"}, // Total acid, mol/L
    {"WindowKa", "StaticText9", "EditField8"}, // Titrant, mol/L
    {"WindowKa", "StaticText13", "EditField11"}, // Chosen pH
    {"WindowKa", "StaticText15", "EditField12"}, // Initial volume, mL
    {"WindowKa", "StaticText2", "EditField2(0)", true}, // Log Ka1 ...
    {"WindowKa", "StaticText3", "EditField2(1)", true},
    {"WindowKa", "StaticText4", "EditField2(2)", true},
    {"WindowKa", "StaticText5", "EditField2(3)", true},
    {"WindowKa", "StaticText6", "EditField2(4)", true},
    {"WindowKa", "StaticText7", "EditField2(5)", true}, // ... Log Ka6
    {"WindowKa", "StaticText17", "EditFieldKw", true}, // Log Kw
    {"WindowKa", "StaticText11", "EditField9"}, // Charge on the fully protonated species
    {"WindowKa", "StaticText10", "EditField10"}, // Spectator ion charge
    {"WindowKa", "StaticText20", "EditField13"}, // Chosen ionic strength
    {"WindowDavies", "StaticText3", "EditField3"}, // Chosen ionic strength
    {"WindowDavies", "StaticText1(0)", "EditField1(0)", true}, // f0 ...
    {"WindowDavies", "StaticText1(1)", "EditField1(1)", true},
    {"WindowDavies", "StaticText1(2)", "EditField1(2)", true},
    {"WindowDavies", "StaticText1(3)", "EditField1(3)", true},
    {"WindowDavies", "StaticText1(4)", "EditField1(4)", true},
    {"WindowDavies", "StaticText1(5)", "EditField1(5)", true}, // ... f5
    {"WindowDavies", "StaticText10", "EditField4", true}, // Kw
    {"WindowBaseSaturation", "StaticText20", "EditField3", true}, // Log KAl
    {"WindowBaseSaturation", "StaticText14", "EditField4", true}, // Log KAl/Ca
    {"WindowBaseSaturation", "StaticText15", "EditField5", true}, // Log KH/Ca
    {"WindowBaseSaturation", "StaticText1", "EditField1"}, // Base Saturation
    {"WindowTitle", "StaticText40", "EditField2"}, // Complexation
    {"WindowTitle", "Label01", "EditField3"}, // Protonation
};

// The box a label's text takes in it (its lines at its alignment).
QRect labelTextBox(const QLabel *label)
{
    int flags = static_cast<int>(label->alignment());
    if (label->wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    return label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text())
        & label->rect();
}

// The labels of namingLabels whose field shows that another window covers:
// their text, in part or whole.
std::vector<std::string> coveredLabels(const std::map<QString, XFrames> &frames)
{
    return coveredPieces(frames, [](const QWidget *w, const QWidget *c) {
        for (const NamingLabel &n : namingLabels) {
            const auto *label = qobject_cast<const QLabel *>(c);
            const QWidget *field = w->findChild<const QWidget *>(QLatin1String(n.field));
            if (label != nullptr && w->objectName() == QLatin1String(n.window)
                && c->objectName() == QLatin1String(n.label) && field != nullptr
                && field->isVisible() && (label->isVisible() || n.drawn)
                && !label->text().trimmed().isEmpty()) {
                return labelTextBox(label);
            }
        }
        return QRect();
    });
}

// What the X server shows of w's content, device pixels: the screen's pixels
// where the window stands, as a user sees them (on the xcb platform
// QScreen::grabWindow asks the server for them, GetImage on the root window;
// nothing of Qt's own drawing comes into it). A window standing over w shows
// in it.
QImage xImageOf(const QWidget *w)
{
    return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The share of the pixels of `part` (device pixels of both images) whose
// colour in a differs by more than a shade in some channel from b's at the
// same place and a device pixel above and below it: a line that a
// fractional scale rounds to the next row in one drawing (the menu bar's
// edge at 175 %) does not count.
double differingShare(const QImage &a, const QImage &b, const QRegion &part)
{
    constexpr int shade = 32;
    const auto near = [](QRgb pa, QRgb pb) {
        return std::abs(qRed(pa) - qRed(pb)) <= shade && std::abs(qGreen(pa) - qGreen(pb)) <= shade
            && std::abs(qBlue(pa) - qBlue(pb)) <= shade;
    };
    const QRect inB = b.rect();
    qint64 all = 0;
    qint64 differing = 0;
    for (const QRect &r : part) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                ++all;
                bool matched = false;
                for (int dy = -1; dy <= 1 && !matched; ++dy) {
                    const QPoint at(x, y + dy);
                    matched = inB.contains(at) && near(rowA[x], b.pixel(at));
                }
                differing += matched ? 0 : 1;
            }
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(differing) / static_cast<double>(all);
}

// Why the X server does not show w drawn whole at its scale now; empty when
// it does. What Qt draws of w at its device pixel ratio (QWidget::grab)
// stands for what it should show: over the window's content that nothing
// covers (`uncovered`, device pixels of the screen), and in the place of
// each button shown there (Apply, Close, the keep row), the server's pixels
// are those, but for a few (a caret that blinks, an edge rounded otherwise).
std::string notDrawnWhole(QWidget *w, const XFrames &f, const QRegion &uncovered)
{
    const QImage shown = xImageOf(w);
    const QImage drawn = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (std::abs(shown.width() - drawn.width()) > 1
        || std::abs(shown.height() - drawn.height()) > 1) {
        return "the X server shows " + std::to_string(shown.width()) + "x"
            + std::to_string(shown.height()) + ", Qt draws " + std::to_string(drawn.width()) + "x"
            + std::to_string(drawn.height());
    }
    // A device pixel at each edge of what shows is left out: at a
    // fractional scale the window's last column and row are half a pixel
    // drawn, and a window above may end a pixel from where its frame says.
    QRegion part = (uncovered & f.content).translated(-f.content.topLeft())
        & QRect(QPoint(0, 0), shown.size() - QSize(1, 1))
        & QRect(QPoint(0, 0), drawn.size() - QSize(1, 1));
    part &= part.translated(1, 0) & part.translated(-1, 0) & part.translated(0, 1)
        & part.translated(0, -1);
    std::string why;
    const double whole = differingShare(shown, drawn, part);
    if (whole > 0.005) {
        why += " " + QString::number(whole * 100, 'f', 1).toStdString()
            + " % of the window differs;";
    }
    const double dpr = w->devicePixelRatioF();
    for (const QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        const QRect seen = b->visibleRegion().boundingRect();
        if (!b->isVisible() || seen.isEmpty()) {
            continue;
        }
        const QRect at(b->mapTo(w, seen.topLeft()), seen.size());
        const QRect device(qRound(at.x() * dpr), qRound(at.y() * dpr), qRound(at.width() * dpr),
                           qRound(at.height() * dpr));
        const double share = differingShare(shown, drawn, part & device);
        if (share > 0.05) {
            why += " " + b->objectName().toStdString() + " differs by "
                + std::to_string(qRound(share * 100)) + " %;";
        }
    }
    return why;
}

// Waits (a minute at most) until the X server shows every shown window drawn
// whole at its scale, where no other window covers it; a fault names each
// window that it does not show so then.
void checkDrawnWhole(const std::map<QString, XFrames> &frames, const std::string &when)
{
    const std::map<QString, QRegion> uncovered = uncoveredParts(frames);
    for (QWidget *w : shownWindows()) {
        const QString name = w->objectName();
        const auto f = frames.find(name);
        const auto part = uncovered.find(name);
        if (f == frames.end() || part == uncovered.end()) {
            fault(when + ": " + name.toStdString() + " is not on the X server");
            continue;
        }
        std::string why;
        if (!waitFor(
                [&] {
                    QApplication::processEvents(QEventLoop::AllEvents);
                    why = notDrawnWhole(w, f->second, part->second);
                    return why.empty();
                },
                when + ": " + name.toStdString() + " drawn whole")) {
            fault(when + ": " + name.toStdString() + " is not drawn whole:" + why);
            savePicture(xImageOf(w), QStringLiteral("window_manager/%1_shown").arg(name));
            savePicture(w->grab().toImage(), QStringLiteral("window_manager/%1_drawn").arg(name));
        }
    }
}

const char *const optionItems[]
    = {"OptionTitle", "OptionPreferences", "OptionDavies", "OptionBaseSaturation"};
const char *const optionWindows[]
    = {"WindowTitle", "WindowPreferences", "WindowDavies", "WindowBaseSaturation"};

// No two option windows overlap by more than a border (2 pixels across)
// but `unavoidable` pairs, and none covers an input window.
void checkApart(const std::map<QString, XFrames> &frames, const std::string &when,
                int unavoidable = 0)
{
    constexpr int border = 2;
    const auto overlap = [](const QRect &a, const QRect &b) {
        const QRect both = a & b;
        return both.width() > border && both.height() > border ? both.size() : QSize();
    };
    std::vector<std::pair<QString, QRect>> open;
    for (const char *name : optionWindows) {
        const auto found = frames.find(QLatin1String(name));
        if (found == frames.end()) {
            fault(when + ": " + name + " is not open");
            continue;
        }
        open.emplace_back(found->first, found->second.frame);
        const auto input = frames.find(QStringLiteral("WindowKa"));
        if (input != frames.end() && overlap(found->second.frame, input->second.frame).isValid()) {
            fault(when + ": " + name + " covers the acid window");
        }
    }
    int overlapping = 0;
    std::string pairs;
    for (std::size_t i = 0; i < open.size(); ++i) {
        for (std::size_t j = i + 1; j < open.size(); ++j) {
            const QSize both = overlap(open[i].second, open[j].second);
            if (both.isValid()) {
                ++overlapping;
                pairs += QStringLiteral(" %1 and %2 by %3x%4")
                             .arg(open[i].first, open[j].first)
                             .arg(both.width())
                             .arg(both.height())
                             .toStdString();
            }
        }
    }
    std::printf("%s: %d overlapping%s\n", when.c_str(), overlapping, pairs.c_str());
    if (overlapping > unavoidable) {
        fault(when + ": option windows overlap:" + pairs);
    }
}

// The intro window, read and closed with OK: it stands over the main
// window's menu bar, which the clicks must reach.
void closeIntro()
{
    if (WindowIntro *intro = WindowIntro::ifOpen()) {
        intro->PushButton1->click();
    }
}

// The pH titration with its example applied.
bool openTitration()
{
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    settledFrames("after the pH titration was chosen");
    WindowKa *ka = WindowKa::ifOpen();
    if (ka == nullptr) {
        fault("no acid window");
        return false;
    }
    ka->BevelButtonExample->click();
    ka->PushButton4->click(); // Apply
    settledFrames("after the example was applied");
    return true;
}

void openOptionWindows()
{
    for (const char *item : optionItems) {
        Window1::get()->runCommand(QString::fromLatin1(item));
        settledFrames(std::string("after ") + item);
    }
}

// 100 % -> 150 % -> 100 %, three times, the menu titles clicked after every
// change: after each return to 100 % the main window's frame lies whole on
// the screen, its title bar with it, at the size it had.
void scaleCycles(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    const QRect before = checkWhole(settledFrames("before the cycles"), "before the cycles");
    for (int cycle = 1; cycle <= 3; ++cycle) {
        for (const int percent : {150, 100}) {
            const std::string when
                = "cycle " + std::to_string(cycle) + " at " + std::to_string(percent) + " %";
            changeScale(percent);
            settledFrames(when);
            clickMenuTitles();
            const QRect main = checkWhole(settledFrames(when + ", menus clicked"), when);
            if (percent == 100 && main.size() != before.size()) {
                fault(when + ": the main window is " + rectText(main) + ", before "
                      + rectText(before));
            }
        }
    }
}

// The screen's height alone changes and comes back, three times (the window
// system may tell of a size the layout asked for after it has asked for
// the next): the main window is as tall as before each time.
void heightChange(QSize start)
{
    if (!openTitration()) {
        return;
    }
    const QRect before = checkWhole(settledFrames("before"), "before");
    for (int round = 1; round <= 3; ++round) {
        const std::string when = "round " + std::to_string(round);
        changeResolution({start.width(), 600});
        checkWhole(settledFrames(when + " at 600 high"), when + " at 600 high");
        changeResolution(start);
        const QRect after = checkWhole(settledFrames(when + " back"), when + " back");
        if (after.size() != before.size()) {
            fault(when + " back: the main window is " + rectText(after) + ", before "
                  + rectText(before));
        }
    }
}

void checkReach(const std::map<QString, XFrames> &frames, const std::string &when);

// A projector's 1024 x 768 and back with Title, Preferences, Davies f and
// Base Saturation open: they stand clear of each other before, at 1024 x 768
// and back.
void projector(QSize start)
{
    if (!openTitration()) {
        return;
    }
    openOptionWindows();
    auto frames = settledFrames("opened");
    checkWhole(frames, "opened");
    checkApart(frames, "opened");
    changeResolution({1024, 768});
    frames = settledFrames("at 1024 x 768");
    checkWhole(frames, "at 1024 x 768");
    // Beside the acid window (372 x 531 at the right) and below the main
    // window's bars, the screen leaves 652 x 726 pixels and a 372 x 237 strip
    // under the acid window: Preferences, Davies f and Base Saturation, each
    // over 400 high, stand side by side only in 901 pixels, and no two of
    // them one above the other. They overlap, cascading: every title bar and
    // the main window's bars stay in reach.
    checkReach(frames, "at 1024 x 768");
    changeResolution(start);
    frames = settledFrames("back");
    checkWhole(frames, "back");
    checkApart(frames, "back");
}

// The shown window named `window`, or nullptr.
QWidget *shownWindow(const char *window)
{
    for (QWidget *w : shownWindows()) {
        if (w->objectName() == QLatin1String(window)) {
            return w;
        }
    }
    return nullptr;
}

// Chooses plot item `item`, whose input window `window` opens, and applies
// the window's example (its buttons `example` and "PushButton4", Apply).
bool openWithExample(const char *item, const char *window, const char *example)
{
    Window1::get()->runCommand(QString::fromLatin1(item));
    settledFrames(std::string("after ") + item + " was chosen");
    QWidget *w = shownWindow(window);
    if (w == nullptr) {
        fault(std::string("no ") + window + " after " + item);
        return false;
    }
    for (const char *name : {example, "PushButton4"}) {
        auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(name));
        if (b == nullptr) {
            fault(std::string(window) + " has no " + name);
            return false;
        }
        b->click();
    }
    settledFrames(std::string("after the example of ") + item + " was applied");
    return true;
}

// 100 % -> 125 %, where the acid window's form still fits and keeps its size
// in pixels, only its device pixel ratio changing, and back; then the same
// with the redox titration's window: the X server shows every window drawn
// whole at the new scale, nothing clicked, and every frame whole on the
// screen.
void drawnAt125(QSize)
{
    closeIntro();
    const std::pair<const char *, const char *> families[]
        = {{"TitrateAcid", "WindowKa"}, {"TitrateE", "WindowR"}};
    for (const auto &[item, window] : families) {
        if (!openWithExample(item, window, "BevelButtonExample")) {
            return;
        }
        for (const int percent : {125, 100}) {
            const std::string when
                = std::string(window) + " open, at " + std::to_string(percent) + " %";
            changeScale(percent);
            const auto frames = settledFrames(when);
            checkWhole(frames, when);
            checkTitleBarsShow(frames, when);
            checkDrawnWhole(frames, when);
        }
    }
}

// The intro window kept open through 100 % -> 150 % -> 100 %: after each
// change every frame lies whole on the screen, the intro's and the main
// window's (as wide as the screen) with them, and every window is drawn
// whole; back at 100 % the main window stands where it stood. Then the
// intro opened anew at 150 %: whole on the screen too.
void introThroughScale(QSize)
{
    if (WindowIntro::ifOpen() == nullptr) {
        fault("no intro window at start");
        return;
    }
    const QRect before = checkWhole(settledFrames("the intro open"), "the intro open");
    for (const int percent : {150, 100}) {
        const std::string when = "the intro open, at " + std::to_string(percent) + " %";
        changeScale(percent);
        const auto frames = settledFrames(when);
        const QRect main = checkWhole(frames, when);
        checkTitleBarsShow(frames, when);
        checkDrawnWhole(frames, when);
        if (percent == 100 && main.topLeft() != before.topLeft()) {
            fault(when + ": the main window stands at " + rectText(main) + ", before at "
                  + rectText(before));
        }
    }
    if (WindowIntro::ifOpen() == nullptr) {
        fault("the intro window closed on its own");
    }
    // Opened anew at 150 %, over the main window placed at that scale.
    changeScale(150);
    closeIntro();
    settledFrames("the intro closed at 150 %");
    Window1::get()->runCommand(QStringLiteral("Aboutthisprogram"));
    if (WindowIntro::ifOpen() == nullptr) {
        fault("About this program opened no intro window");
        return;
    }
    const auto frames = settledFrames("the intro opened at 150 %");
    checkWhole(frames, "the intro opened at 150 %");
    checkTitleBarsShow(frames, "the intro opened at 150 %");
    checkDrawnWhole(frames, "the intro opened at 150 %");
    changeScale(100);
}

// 100 % -> 125 -> 150 -> 175 -> 200 -> 100 % with the pH titration and its
// help open:
// after each change every frame lies whole on the screen, to the pixel, and
// every window is drawn whole at the new scale without a click; the same
// once the menu titles have been clicked.
void scaleTour(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    // The help window too: it is placed anew at each change as the forms are.
    WindowMessage::showPage();
    if (WindowMessage::ifOpen() == nullptr) {
        fault("no help window");
    }
    settledFrames("the help window open");
    for (const int percent : {125, 150, 175, 200, 100}) {
        const std::string when = "at " + std::to_string(percent) + " %";
        changeScale(percent);
        auto frames = settledFrames(when);
        checkWhole(frames, when);
        checkTitleBarsShow(frames, when);
        checkDrawnWhole(frames, when);
        clickMenuTitles();
        frames = settledFrames(when + ", menus clicked");
        checkWhole(frames, when + ", menus clicked");
    }
}

// The promises every placement keeps, read from the X server: the main
// window's title and menu bars lie under no other window, and every window
// keeps at least 40 pixels of its title bar from its left edge (its icon and
// its title's start) uncovered, so that it can be read, raised and moved.
void checkReach(const std::map<QString, XFrames> &frames, const std::string &when)
{
    const std::map<QString, QRegion> parts = uncoveredParts(frames);
    const std::map<QString, QRegion> bars = uncoveredTitleBars(frames);
    for (const auto &[name, f] : frames) {
        if (name == QLatin1String("Window1")) {
            QMenuBar *menu = Window1::get()->menuBar();
            const double dpr = menu->devicePixelRatioF();
            const int menuBottom = f.content.top() + qRound((menu->geometry().bottom() + 1) * dpr);
            const QRect mainBars(f.frame.left(), f.frame.top(), f.frame.width(),
                                 menuBottom - f.frame.top());
            const auto part = parts.find(name);
            if (part == parts.end() || (QRegion(mainBars) - part->second).isEmpty() == false) {
                std::string over;
                for (const auto &[other, g] : frames) {
                    if (other != name && g.frame.intersects(mainBars)) {
                        over += " " + other.toStdString() + " " + rectText(g.frame);
                    }
                }
                fault(when + ": the main window's title or menu bar " + rectText(mainBars)
                      + " is covered; over it:" + over);
            }
            continue;
        }
        const QRect start(f.frame.left(), f.frame.top(), 40, f.content.top() - f.frame.top());
        const auto bar = bars.find(name);
        if (bar == bars.end() || !(QRegion(start) - bar->second).isEmpty()) {
            fault(when + ": the start of " + name.toStdString() + "'s title bar is covered");
        }
    }
}

// Promise 3 for the option windows opened one by one: each stands where
// it covers no more text fields and labels of the windows opened before it
// than the place that covers fewest among all that cover as little of what
// comes before them (placeCounts: the main window's bars, every earlier
// title bar's start, windows hidden whole or stood on, title bars' middles),
// a search over the area, 2 pixels apart. Prints where a window covers
// fields, how many and how large.
void checkFewestFields(const std::string &when)
{
    std::vector<const QWidget *> later;
    for (const char *name : optionWindows) {
        later.push_back(shownWindow(name));
    }
    // The counts up to the fields and their labels.
    const auto upToFields = [](const PlaceCounts &c) {
        return std::tuple {c.bars, c.grabs, c.hidden, c.stacked, c.middles, c.fields};
    };
    for (std::size_t i = 0; i < later.size(); ++i) {
        const QWidget *w = later[i];
        if (w == nullptr) {
            continue;
        }
        const std::vector<const QWidget *> after(later.begin() + static_cast<long>(i) + 1,
                                                 later.end());
        const zorva::Surroundings around = surroundingsAround(w, after);
        const QSize size = frameSizeOf(w);
        std::optional<PlaceCounts> least;
        zorva::Box best;
        const zorva::Box &a = around.area;
        for (int y = a.top; y + size.height() <= a.bottom(); y += 2) {
            for (int x = a.left; x + size.width() <= a.right(); x += 2) {
                const zorva::Box b {x, y, size.width(), size.height()};
                const PlaceCounts c = placeCounts(around, b);
                if (!least || upToFields(c) < upToFields(*least)) {
                    least = c;
                    best = b;
                }
            }
        }
        const QRect frame(frameOf(w).topLeft(), size);
        const PlaceCounts got = placeCounts(around, boxOf(frame));
        std::printf("%s: %s %s covers %s; the least any place covers: %s, at %d,%d\n", when.c_str(),
                    qPrintable(w->objectName()), rectText(frame).c_str(),
                    placeCountsText(got).c_str(), least ? placeCountsText(*least).c_str() : "-",
                    best.left, best.top);
        if (least && upToFields(got) > upToFields(*least)) {
            fault(when + ": " + w->objectName().toStdString() + " covers " + placeCountsText(got)
                  + " where a place covers " + placeCountsText(*least));
        }
    }
    std::fflush(stdout);
}

void closeOptionWindows()
{
    for (const char *name : optionWindows) {
        if (QWidget *w = shownWindow(name)) {
            w->close();
        }
    }
    settledFrames("the option windows closed");
}

// The four option windows opened one by one after the screen became a
// projector's 1024 x 768 and an old one's 800 x 600: every frame whole, the
// main window's bars free and every title bar's start in reach.
void optionsAfterChange(QSize start)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    for (const QSize size : {QSize(1024, 768), QSize(800, 600)}) {
        const std::string when = "opened at " + modeName(size).toStdString();
        changeResolution(size);
        settledFrames("at " + modeName(size).toStdString());
        openOptionWindows();
        const auto frames = settledFrames(when);
        checkWhole(frames, when);
        checkReach(frames, when);
        for (const std::string &field : coveredFields(frames)) {
            std::printf("%s: field %s\n", when.c_str(), field.c_str());
        }
        checkFewestFields(when);
        closeOptionWindows();
        changeResolution(start);
    }
}

// The four option windows open through 100 % -> 175 %: the five menu titles
// open their menus on real clicks, every title bar's start is in reach.
void optionsAt175(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    openOptionWindows();
    checkReach(settledFrames("opened"), "opened");
    changeScale(175);
    const auto frames = settledFrames("at 175 %");
    checkReach(frames, "at 175 %");
    clickMenuTitles();
    checkReach(settledFrames("at 175 %, menus clicked"), "at 175 %, menus clicked");
}

// The four option windows opened in two orders, each at once (a window
// opens while the ones before it still await their frames): after a change
// to 1024 x 768 they stand in the same frames, whatever the order.
void twoOrders(QSize start)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    std::map<QString, XFrames> first;
    for (const bool reversed : {false, true}) {
        std::vector<const char *> items(std::begin(optionItems), std::end(optionItems));
        if (reversed) {
            std::reverse(items.begin(), items.end());
        }
        for (const char *item : items) {
            Window1::get()->runCommand(QString::fromLatin1(item));
        }
        const std::string order = reversed ? "the second order" : "the first order";
        checkReach(settledFrames(order), order);
        changeResolution({1024, 768});
        const auto frames = settledFrames(order + " at 1024 x 768");
        checkWhole(frames, order + " at 1024 x 768");
        checkReach(frames, order + " at 1024 x 768");
        if (!reversed) {
            first = frames;
        } else {
            for (const char *name : optionWindows) {
                const auto a = first.find(QLatin1String(name));
                const auto b = frames.find(QLatin1String(name));
                if (a == first.end() || b == frames.end() || a->second.frame != b->second.frame) {
                    fault(std::string(name) + " stands elsewhere after the second order");
                }
            }
        }
        closeOptionWindows();
        changeResolution(start);
    }
}

// Zorva started on a desktop already at 150 %, its intro window open over
// the main window: every frame whole on the screen, every title bar's start
// in reach and every window drawn whole.
void startedAt150(QSize)
{
    if (WindowIntro::ifOpen() == nullptr) {
        fault("no intro window at start");
    }
    const std::string when = "started at 150 %";
    const auto frames = settledFrames(when);
    checkWhole(frames, when);
    checkTitleBarsShow(frames, when);
    checkDrawnWhole(frames, when);
}

// keep's Save dialog opened from the acid window with the pH titration's
// example: the real dialog, its frame read from the X server, lies whole on
// the screen; once measured it is cancelled.
void saveDialog(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    bool measured = false;
    QTimer::singleShot(0, qApp, [&measured] {
        QFileDialog *dialog = shownModal<QFileDialog>("the save dialog shown");
        if (dialog == nullptr) {
            fault("no save dialog");
            return;
        }
        const auto frames = settledFrames("the save dialog open");
        checkWhole(frames, "the save dialog open");
        if (frames.count(dialog->objectName()) == 0) {
            fault("the save dialog's frame was not read");
        }
        measured = true;
        dialog->reject();
    });
    WindowKa::ifOpen()->BevelButtonKeep->click();
    if (!measured) {
        fault("the save dialog was not measured");
    }
}

// Clicks the X server's pointer at the centre of `button`; false when
// xdotool could not.
bool clickInX(const QAbstractButton *button)
{
    const double dpr = button->devicePixelRatioF();
    const QPoint at = button->mapToGlobal(button->rect().center());
    return runTool(QStringLiteral("xdotool"),
                   {QStringLiteral("mousemove"), QString::number(qRound(at.x() * dpr)),
                    QString::number(qRound(at.y() * dpr)), QStringLiteral("click"),
                    QStringLiteral("1")})
        .has_value();
}

// Checks the page setup that Options > Print... opened, as the X server
// shows it: whole on the screen, every control at least at its size hint,
// OK and Cancel whole on the screen with nothing over them; then clicks
// `answer` with the X server's pointer and waits until the dialog is gone.
void answerPageSetup(QDialogButtonBox::StandardButton answer, const std::string &what)
{
    QDialog *dialog = shownModal<QPageSetupDialog>(what + ": page setup shown");
    if (dialog == nullptr) {
        fault(what + ": no page setup");
        return;
    }
    const auto frames = settledFrames(what);
    checkWhole(frames, what);
    for (const std::string &control : squeezedControls(dialog)) {
        fault(what + ": squeezed " + control);
    }
    const double dpr = dialog->devicePixelRatioF();
    const QRect logicalScreen(QPoint(0, 0), QSizeF(screenSize / dpr).toSize());
    std::vector<std::string> unanswerable;
    QAbstractButton *clicked = answerButton(dialog, answer, logicalScreen, &unanswerable);
    for (const std::string &why : unanswerable) {
        fault(what + ": " + why);
    }
    if (clicked == nullptr || !clickInX(clicked)) {
        fault(what + ": no click");
        dialog->reject();
        return;
    }
    const QPointer<QDialog> standing(dialog);
    waitFor([&standing] { return standing == nullptr || !standing->isVisible(); },
            what + ": page setup closed by the click");
}

// Options > Print... with the pH titration: page setup at the size its
// controls need, answered with a real click on Cancel, then on OK (the
// print dialog that follows is cancelled).
void pageSetup(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    QTimer::singleShot(0, qApp, [] { answerPageSetup(QDialogButtonBox::Cancel, "Cancel"); });
    Window1::get()->runCommand(QStringLiteral("OptionPrint"));
    QTimer::singleShot(0, qApp, [] { answerPageSetup(QDialogButtonBox::Ok, "OK"); });
    // The print dialog opens once page setup's loop has ended: looked for
    // from the loop that shows it, without a loop of our own.
    bool printAsked = false;
    QTimer lookout;
    lookout.setInterval(20);
    QObject::connect(&lookout, &QTimer::timeout, [&printAsked] {
        auto *print = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!printAsked && print != nullptr && print->isVisible()) {
            printAsked = true;
            print->reject();
        }
    });
    lookout.start();
    Window1::get()->runCommand(QStringLiteral("OptionPrint"));
    if (!printAsked) {
        fault("OK on page setup did not lead to the print dialog");
    }
}

// Checks the message box or question standing now, once the window manager
// has answered: its text (with `saying` in it) whole, without a scroll bar,
// its frame whole on the screen and still, in the X server over three more
// settled passes and in Zorva (no resize, no move); then clicks `answer`
// with the X server's pointer and waits until that one click has closed it.
void answerBoxInX(const QString &answer, const QString &saying, const std::string &what)
{
    QMessageBox *box = shownModal<QMessageBox>(what + " shown");
    if (box == nullptr) {
        fault(what + ": not shown");
        return;
    }
    const QPointer<QMessageBox> standing(box);
    if (!box->text().contains(saying)) {
        fault(what + ": it says \"" + box->text().toStdString() + "\"");
    }
    checkWhole(settledFrames(what), what);
    const auto *moves = new MoveCount(box);
    const std::optional<XFrames> first = xFramesOf(box);
    for (int pass = 1; pass <= 3; ++pass) {
        settledFrames(what + ", still");
        const std::optional<XFrames> now = xFramesOf(box);
        if (!first || !now || now->frame != first->frame || now->content != first->content) {
            fault(what + ": the frame went from "
                  + (first ? rectText(first->frame) : std::string("unread")) + " to "
                  + (now ? rectText(now->frame) : std::string("unread")));
        }
    }
    if (moves->count != 0) {
        fault(what + ": resized or moved " + std::to_string(moves->count) + " times once shown");
    }
    for (const QScrollBar *bar : box->findChildren<QScrollBar *>()) {
        if (bar->isVisibleTo(box)) {
            fault(what + ": a scroll bar shows");
        }
    }
    for (const std::string &text : messageTextFaults(box, PathLines::Checked)) {
        fault(what + ": " + text);
    }
    std::printf("%s: frame %s\n", what.c_str(),
                xFramesOf(box) ? rectText(xFramesOf(box)->frame).c_str() : "unread");
    QAbstractButton *clicked = boxButton(box, answer);
    const double dpr = box->devicePixelRatioF();
    const QRect logicalScreen(QPoint(0, 0), QSizeF(screenSize / dpr).toSize());
    const std::string why
        = clicked == nullptr ? std::string("no such button") : unreachable(clicked, logicalScreen);
    if (!why.empty() || !clickInX(clicked)) {
        fault(what + ": \"" + answer.toStdString() + "\" was not clicked: " + why);
        box->reject();
        return;
    }
    if (!waitFor([&standing] { return standing == nullptr || !standing->isVisible(); },
                 what + ": closed by one click")
        && standing != nullptr) {
        standing->reject();
    }
}

// keep's record saved onto a named pipe, as a user may do it: the pipe's
// name given in the Save dialog, Replace clicked on the question whether to
// replace it, then OK on the box that says the record could not be saved.
// Each shows its whole text and stands still, and one real click answers it.
void failedSaveBox(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    const QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("results.txt"));
    if (!folder.isValid() || ::mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0) {
        fault("no named pipe to save onto");
        return;
    }
    // Each dialog is looked for from the loop that shows it.
    enum class Stage { Save, Question, Failure, Done };
    Stage stage = Stage::Save;
    QTimer lookout;
    lookout.setInterval(20);
    QObject::connect(&lookout, &QTimer::timeout, [&stage, &lookout, &pipe] {
        QWidget *modal = QApplication::activeModalWidget();
        if (stage == Stage::Save) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal);
                dialog != nullptr && dialog->isVisible()) {
                stage = Stage::Question;
                dialog->selectFile(pipe);
                static_cast<QDialog *>(dialog)->accept(); // as Save does
            }
            return;
        }
        if (qobject_cast<QMessageBox *>(modal) == nullptr || !modal->isVisible()) {
            return;
        }
        lookout.stop();
        if (stage == Stage::Question) {
            stage = Stage::Failure;
            answerBoxInX(QStringLiteral("Replace"), QStringLiteral("already exists"),
                         "the question");
            lookout.start();
        } else if (stage == Stage::Failure) {
            stage = Stage::Done;
            answerBoxInX(QStringLiteral("OK"), QStringLiteral("could not be saved"),
                         "the failed save's box");
        }
    });
    lookout.start();
    WindowKa::ifOpen()->BevelButtonKeep->click();
    if (stage != Stage::Done) {
        fault("the failed save's box was not shown");
    }
}

// keep's record saved into folders that are not there (a removable disk
// pulled out), typed 12 folders deep in the Save dialog: the box that says
// why shows its whole text, without a scroll bar, and stands still, and one
// real click on OK answers it.
void failedDeepSaveBox(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    const QTemporaryDir folder;
    QString path = folder.path();
    for (int i = 1; i <= 12; ++i) {
        path += QStringLiteral("/Class_%1_Acid_Base_Titration_Results_2024")
                    .arg(i, 2, 10, QLatin1Char('0'));
    }
    path += QStringLiteral("/results.txt");
    bool saved = false;
    bool answered = false;
    QTimer lookout;
    lookout.setInterval(20);
    QObject::connect(&lookout, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QFileDialog *>(modal);
            !saved && dialog != nullptr && dialog->isVisible()) {
            saved = true;
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept(); // as Save does
        } else if (saved && qobject_cast<QMessageBox *>(modal) != nullptr && modal->isVisible()) {
            lookout.stop();
            answered = true;
            answerBoxInX(QStringLiteral("OK"), QStringLiteral("No such file or directory"),
                         "the failed save's box");
        }
    });
    lookout.start();
    WindowKa::ifOpen()->BevelButtonKeep->click();
    if (!answered) {
        fault("the failed save's box was not shown");
    }
}

// A failed save's box with a path longer than an 800 x 600 screen at 200 %
// (400 x 300 pixels), which scrolls its text there; the screen then grows
// to 1280 x 1024 (640 x 512 pixels) while the box stands. The box is sized
// again for the room it has now: its whole text shows without a scroll bar,
// it stands still, and one real click on OK answers it.
void boxRoomGrows(QSize)
{
    closeIntro();
    const QString path = QStringLiteral("/home/lecturer")
        + QStringLiteral("/TitrationOfAceticAcidWithSodiumHydroxideAt25C").repeated(18)
        + QStringLiteral(".txt");
    bool answered = false;
    QTimer::singleShot(0, qApp, [&answered] {
        const QMessageBox *box = shownModal<QMessageBox>("the box shown");
        if (box == nullptr) {
            fault("no box");
            return;
        }
        settledFrames("the box on the small screen");
        const auto bars = box->findChildren<QScrollBar *>();
        if (std::none_of(bars.begin(), bars.end(),
                         [box](const QScrollBar *bar) { return bar->isVisibleTo(box); })) {
            fault("the box does not scroll on the small screen: nothing to grow out of");
        }
        changeResolution({1280, 1024});
        answerBoxInX(QStringLiteral("OK"), QStringLiteral("could not be saved"),
                     "the box after the screen grew");
        answered = true;
    });
    platform().message(QStringLiteral("The record could not be saved to \"") + path
                       + QStringLiteral("\".\rNo such file or directory"));
    if (!answered) {
        fault("the box was not answered");
    }
}

// Help opened with the acid window's help button on a screen too narrow for
// both at their full widths: it leaves the acid window's title bar's start
// and its fields uncovered (and the main window's bars, and its own start).
void helpBeside(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    WindowKa::ifOpen()->BevelButtonHelp->click();
    const auto frames = settledFrames("Help open");
    checkWhole(frames, "Help open");
    checkReach(frames, "Help open");
    for (const std::string &field : coveredFields(frames)) {
        std::printf("Help open: field %s\n", field.c_str());
        if (field.rfind("WindowKa.", 0) == 0) {
            fault("Help open: the acid window's field " + field);
        }
    }
}

// From 100 % to each of 125, 150, 175 and 200 % and back, every window
// shown checked after each change: the X server shows it drawn whole at the
// new scale, nothing clicked.
void drawnThroughScales(const std::string &what)
{
    for (const int percent : {125, 100, 150, 100, 175, 100, 200, 100}) {
        const std::string when = what + ", at " + std::to_string(percent) + " %";
        QElapsedTimer since;
        since.start();
        changeScale(percent);
        const auto frames = settledFrames(when);
        checkWhole(frames, when);
        checkDrawnWhole(frames, when);
        std::printf("%s: drawn whole %lld ms after the change\n", when.c_str(),
                    static_cast<long long>(since.elapsed()));
    }
}

// The option windows the Options menu opens (Title, the indicator range,
// Davies f, Base Saturation, Preferences with its Colors window) over the pH
// titration, then the intro window About this program opens (it closes the
// others): each drawn whole at every scale.
void drawnOptions(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    for (const char *item : {"OptionTitle", "OptionIndicatorRange", "OptionDavies",
                             "OptionBaseSaturation", "OptionPreferences"}) {
        Window1::get()->runCommand(QString::fromLatin1(item));
        settledFrames(std::string("after ") + item);
    }
    QWidget *preferences = shownWindow("WindowPreferences");
    auto *colors = preferences == nullptr
        ? nullptr
        : preferences->findChild<QAbstractButton *>(QStringLiteral("PushButton2"));
    if (colors == nullptr) {
        fault("no Preferences window with its Colors button");
    } else {
        colors->click();
    }
    settledFrames("the option windows open");
    for (const char *window : {"WindowKa", "WindowTitle", "WindowIndicator", "WindowDavies",
                               "WindowBaseSaturation", "WindowPreferences", "WindowColor"}) {
        if (shownWindow(window) == nullptr) {
            fault(std::string(window) + " did not open");
        }
    }
    drawnThroughScales("the option windows open");

    Window1::get()->runCommand(QStringLiteral("Aboutthisprogram"));
    settledFrames("the intro opened");
    if (WindowIntro::ifOpen() == nullptr) {
        fault("About this program opened no intro window");
        return;
    }
    drawnThroughScales("the intro open");
}

// An input window with the plot item that opens it and its example button.
struct Family
{
    const char *item;
    const char *window;
    const char *example;
    bool help; // the help window shows a page for it (the master ion's closes)
};

// The input window of each family in turn, its example applied and its help
// page open: each drawn whole at every scale.
void drawnFamilies(const std::vector<Family> &families)
{
    closeIntro();
    for (const Family &f : families) {
        if (!openWithExample(f.item, f.window, f.example)) {
            continue;
        }
        std::string what = f.window;
        if (f.help) {
            WindowMessage::showPage();
            if (WindowMessage::ifOpen() == nullptr) {
                fault(std::string("no help window beside ") + f.window);
            }
            what += " and the help window";
        }
        drawnThroughScales(what + " open");
    }
}

// The eight families, in two runs of four.
void drawnAcidsAndMetals(QSize)
{
    drawnFamilies({{"TitrateAcid", "WindowKa", "BevelButtonExample", true},
                   {"LogConc", "WindowK", "BevelButtonExample", false},
                   {"TitrateKs", "WindowKs", "BevelButtonExample", true},
                   {"TitrateKf", "WindowKf", "BevelButtonExample", true}});
}

void drawnRedoxAndPourbaix(QSize)
{
    drawnFamilies({{"LogConcE", "WindowE", "BevelButtonExample", true},
                   {"TitrateE", "WindowR", "BevelButtonExample", true},
                   {"CyclicVoltammetry", "WindowCyclic", "BevelButtonExample1", true},
                   {"Pourbaix", "WindowP", "BevelButtonExample1", true}});
}

// The available area of the screen in _NET_WORKAREA's text as xprop prints
// it (its first desktop's), device pixels; null where it holds none.
QRect workAreaIn(const std::optional<QString> &said)
{
    const QRegularExpression re(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const QRegularExpressionMatch m = said ? re.match(*said) : QRegularExpressionMatch();
    if (!m.hasMatch()) {
        return {};
    }
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
            m.captured(4).toInt()};
}

// The available area of the screen as the window manager gives it
// (_NET_WORKAREA, its first desktop's), device pixels; null when it could
// not be read.
QRect workArea()
{
    return workAreaIn(runTool(QStringLiteral("xprop"),
                              {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}));
}

// 100 % -> 200 % -> 100 %, ten times, with the applied pH titration,
// Preferences and Davies f open; each change told while Zorva is busy for a
// while (none, then up to a third of a second), so that what the window
// system tells of the change comes at different moments. After each change
// the main window's frame lies whole on the available area, at its top
// left, as tall as the area, and as wide as its opening size of 1024 x 768
// pixels of the scale now allows: all of it where the acid window cannot
// stand beside a readable plot, else up to the acid window's frame.
// Device pixels, from the X server.
void scaleCyclesTo200(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    for (const char *item : {"OptionPreferences", "OptionDavies"}) {
        Window1::get()->runCommand(QString::fromLatin1(item));
        settledFrames(std::string("after ") + item);
    }
    constexpr int openWidth = 1024; // the opening canvas, pixels of the scale
    const int busyMs[] = {0, 40, 120, 330};
    int step = 0;
    for (int cycle = 1; cycle <= 10; ++cycle) {
        for (const int percent : {200, 100}) {
            const std::string when
                = "cycle " + std::to_string(cycle) + " at " + std::to_string(percent) + " %";
            changeScale(percent, std::chrono::milliseconds(busyMs[step++ % std::size(busyMs)]));
            const auto frames = settledFrames(when);
            checkWhole(frames, when);
            const auto main = frames.find(QStringLiteral("Window1"));
            const auto ka = frames.find(QStringLiteral("WindowKa"));
            const QRect area = workArea();
            if (main == frames.end() || ka == frames.end() || area.isNull()) {
                fault(when + ": the main window, the acid window or the work area is missing");
                continue;
            }
            const QRect &m = main->second.frame;
            const int decoration = m.width() - main->second.content.width();
            const int opening = openWidth * percent / 100 + decoration;
            const bool beside = m.right() + 1 == ka->second.frame.left();
            const int width
                = std::min(opening, area.width() - (beside ? ka->second.frame.width() : 0));
            std::printf("%s: main %s, acid window %s, area %s, %s\n", when.c_str(),
                        rectText(m).c_str(), rectText(ka->second.frame).c_str(),
                        rectText(area).c_str(), beside ? "side by side" : "over each other");
            // The window manager's one-pixel border is half a desktop pixel at
            // 200 %: a frame placed in desktop pixels may stand a device pixel
            // in from each edge of the area.
            const int slack = (percent + 99) / 100 - 1;
            const auto near = [slack](int v, int target, int sides) {
                return v <= target && v >= target - sides * slack;
            };
            if (!area.contains(m) || !near(area.left(), m.left(), 1)
                || !near(area.top(), m.top(), 1) || !near(m.height(), area.height(), 2)
                || !near(m.width(), width, 2)) {
                fault(when + ": the main window is " + rectText(m) + ", fitted "
                      + rectText({area.topLeft(), QSize(width, area.height())}));
            }
        }
    }
}

// Every shown window shows at least a twentieth of its frame (none is hidden
// whole under the others), and no two frames stand at the same corner
// (windows that do not fit cascade, never lie exactly over each other).
void checkNoneHidden(const std::map<QString, XFrames> &frames, const std::string &when)
{
    const std::map<QString, QRegion> parts = uncoveredParts(frames);
    for (const auto &[name, f] : frames) {
        qint64 shown = 0;
        const auto part = parts.find(name);
        if (part != parts.end()) {
            for (const QRect &r : part->second) {
                shown += static_cast<qint64>(r.width()) * r.height();
            }
        }
        const qint64 whole = static_cast<qint64>(f.frame.width()) * f.frame.height();
        std::printf("%s: %s shows %lld of %lld pixels\n", when.c_str(), qPrintable(name),
                    static_cast<long long>(shown), static_cast<long long>(whole));
        if (shown * 20 < whole) {
            fault(when + ": " + name.toStdString() + " shows " + std::to_string(shown) + " of its "
                  + std::to_string(whole) + " pixels, less than a twentieth");
        }
        for (const auto &[other, g] : frames) {
            if (other < name && g.frame.topLeft() == f.frame.topLeft()) {
                fault(when + ": " + name.toStdString() + " and " + other.toStdString()
                      + " stand at the same corner " + rectText(f.frame));
            }
        }
    }
    std::fflush(stdout);
}

// Every window in reach: each frame whole on the screen, none hidden whole,
// the main window's bars and every title bar's start uncovered; the same
// once each menu title has been clicked.
void checkEveryWindowInReach(const std::string &when)
{
    auto frames = settledFrames(when);
    checkWhole(frames, when);
    checkNoneHidden(frames, when);
    checkReach(frames, when);
    for (const std::string &field : coveredFields(frames)) {
        std::printf("%s: field %s\n", when.c_str(), field.c_str());
    }
    clickMenuTitles();
    frames = settledFrames(when + ", menus clicked");
    checkNoneHidden(frames, when + ", menus clicked");
    checkReach(frames, when + ", menus clicked");
}

// Started on an 800 x 600 screen at 150 % (a 533 x 400 desktop), the pH
// titration's example applied and the four option windows opened one by
// one: Base Saturation alone takes most of the room, so the windows cannot
// stand apart and must cascade, each keeping its title's start and some of
// itself in view. Back at 100 % they take their whole height again.
void startedSmallAt150(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    openOptionWindows();
    checkEveryWindowInReach("800 x 600 at 150 %, the four opened");
    // Back at 100 % every option window's form fits below the main window's
    // bars: arranged anew, none stays cut shorter, none scrolls.
    changeScale(100);
    checkEveryWindowInReach("back at 100 %");
    for (const char *name : optionWindows) {
        const auto *form = qobject_cast<const FormWindow *>(shownWindow(name));
        if (form != nullptr && form->formView() != nullptr) {
            fault(std::string("back at 100 %: ") + name + " still scrolls, "
                  + std::to_string(form->height()) + " pixels high");
        }
    }
}

// The redox titration's window with its example and the four option windows
// on 1366 x 768 at 200 %: opened at 100 % and arranged anew at 200 %, then
// closed and opened one by one at 200 %.
void redoxAt200(QSize)
{
    closeIntro();
    if (!openWithExample("TitrateE", "WindowR", "BevelButtonExample")) {
        return;
    }
    openOptionWindows();
    changeScale(200);
    checkEveryWindowInReach("the four opened at 100 %, at 200 %");
    closeOptionWindows();
    openOptionWindows();
    checkEveryWindowInReach("the four opened at 200 %");
}

// The help window opened last over the pH titration's window and the four
// option windows on a short screen: its page scrolls, so it cascades with
// them (cut shorter, lower down) rather than stand over title bars.
void helpOverOptions(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    openOptionWindows();
    WindowKa::ifOpen()->BevelButtonHelp->click();
    if (WindowMessage::ifOpen() == nullptr) {
        fault("no help window");
        return;
    }
    checkEveryWindowInReach("help opened over the four");
}

// The windows once the window manager has settled them: whole on the area,
// every title bar's start and the main window's bars in reach, and no text
// field and no label that names one covered (where there is room for that).
void checkNothingCovered(const std::string &when)
{
    const auto frames = settledFrames(when);
    checkWhole(frames, when);
    checkReach(frames, when);
    const std::vector<std::string> fields = coveredFields(frames);
    const std::vector<std::string> labels = coveredLabels(frames);
    std::printf("%s: %zu fields and %zu labels covered\n", when.c_str(), fields.size(),
                labels.size());
    for (const std::string &field : fields) {
        fault(when + ": field " + field);
    }
    for (const std::string &label : labels) {
        fault(when + ": label " + label);
    }
}

// The pH titration's window and the four option windows opened on 1366 x
// 768, then the screen becomes a projector's 1024 x 768: the windows are
// arranged anew together, and there is room for them to cover no text
// field and no label that names one.
void optionsBefore1024(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    openOptionWindows();
    changeResolution({1024, 768});
    checkNothingCovered("opened before the change to 1024 x 768");
}

// Window w dragged by its title bar with the pointer, as a user drags it:
// pressed in the bar, moved a step at a time (each step waited for) until
// its frame's top left corner stands at `to`, device pixels, and released;
// false when xdotool could not, or the frame did not follow. With `arrived`,
// the frame has followed once that holds of it (a window that fits itself to
// the monitor it comes onto may move as it does).
bool dragByTitle(const QWidget *w, QPoint to,
                 const std::function<bool(const QRect &)> &arrived = {})
{
    const auto f = xFramesOf(w);
    if (!f) {
        return false;
    }
    const QPoint grab(f->frame.left() + 60, (f->frame.top() + f->content.top()) / 2);
    const QPoint drop = grab + (to - f->frame.topLeft());
    const auto pointerTo = [](QPoint p) {
        return runTool(QStringLiteral("xdotool"),
                       {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                        QString::number(p.x()), QString::number(p.y())})
            .has_value();
    };
    const auto button = [](const char *what) {
        return runTool(QStringLiteral("xdotool"), {QString::fromLatin1(what), QStringLiteral("1")})
            .has_value();
    };
    if (!pointerTo(grab) || !button("mousedown")) {
        return false;
    }
    bool followed = true;
    for (int step = 1; step <= 8 && followed; ++step) {
        followed = pointerTo(grab + (drop - grab) * step / 8);
    }
    // The frame follows the pointer once the window manager has taken the
    // drag: waited for before the release.
    followed = followed
        && waitFor(
                   [&] {
                       const auto now = xFramesOf(w);
                       return now && (arrived ? arrived(now->frame) : now->frame.topLeft() == to);
                   },
                   "the window dragged");
    if (!followed) {
        const auto now = xFramesOf(w);
        std::printf("dragged to %s\n", now ? rectText(now->frame).c_str() : "-");
    }
    return button("mouseup") && followed;
}

// The number of monitors Qt knows of.
qsizetype monitorCount()
{
    return QGuiApplication::screens().size();
}

// The screen split into two monitors by RandR, a laptop's 1366 x 768 on the
// left and a 1280 x 1024 monitor on the right, as a monitor plugged in makes
// it: the laptop's monitor is named first, so that the screen growing to
// hold both leaves it as it is; false (a fault told) where xrandr could not,
// or Qt did not come to know of both.
bool makeTwoMonitors()
{
    const QSize both(1366 + 1280, 1024);
    if (!runTool(QStringLiteral("xrandr"),
                 {QStringLiteral("--setmonitor"), QStringLiteral("left"),
                  QStringLiteral("1366/361x768/203+0+0"), QStringLiteral("screen")})
        || !runTool(QStringLiteral("xrandr"),
                    {QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"),
                     modeName(both)})
        || !runTool(QStringLiteral("xrandr"),
                    {QStringLiteral("--setmonitor"), QStringLiteral("right"),
                     QStringLiteral("1280/338x1024/270+1366+0"), QStringLiteral("none")})) {
        fault("xrandr did not make the two monitors");
        return false;
    }
    screenSize = both;
    return waitFor([] { return monitorCount() == 2; }, "two monitors");
}

// The right monitor made by makeTwoMonitors removed and the screen set to
// 1366 x 768; false (a fault told) where xrandr could not, or Qt did not
// come to know of it.
bool removeRightMonitor()
{
    screenSize = {1366, 768};
    if (!runTool(QStringLiteral("xrandr"),
                 {QStringLiteral("--delmonitor"), QStringLiteral("right")})
        || !runTool(QStringLiteral("xrandr"),
                    {QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"),
                     modeName(screenSize)})) {
        fault("xrandr did not remove the right monitor");
        return false;
    }
    return waitFor(
        [] {
            const QScreen *s = QGuiApplication::primaryScreen();
            const double dpr = s->devicePixelRatio();
            // A fractional scale rounds the size by a pixel.
            return monitorCount() == 1
                && std::abs(s->geometry().width() * dpr - screenSize.width()) <= dpr
                && std::abs(s->geometry().height() * dpr - screenSize.height()) <= dpr
                && availableAsExpected(s, screenSize);
        },
        "one monitor of 1366 x 768");
}

// The Close and Apply buttons of the acid window that another window covers,
// in part or whole: a user must reach both.
std::vector<std::string> coveredKeysOfAcidWindow(const std::map<QString, XFrames> &frames)
{
    return coveredPieces(frames, [](const QWidget *w, const QWidget *c) {
        return w->objectName() == QLatin1String("WindowKa") && isCloseOrApply(c) && c->isVisible()
            ? c->rect()
            : QRect();
    });
}

// Whether a covered piece named by coveredPieces ("Window.Child ...") is the
// acid window's.
bool ofAcidWindow(const std::string &piece)
{
    return piece.rfind("WindowKa.", 0) == 0;
}

// The right monitor removed with the acid window on it: every window comes
// back whole, none hidden, every title bar's start and the main window's
// bars free, no field and no label of the acid window covered, nor its Close
// and Apply: it comes back beside the main window, and a window that stood
// there gives way to it. With `everyField`, no other window's field or
// label is covered either (where the desk holds them all side by side).
void checkRightMonitorRemoved(bool everyField)
{
    checkWhole(settledFrames("before the removal"), "before the removal");
    removeRightMonitor();
    const std::string when = "the right monitor removed";
    checkEveryWindowInReach(when);
    const auto frames = settledFrames(when);
    for (const std::string &field : coveredFields(frames)) {
        if (everyField || ofAcidWindow(field)) {
            fault(when + ": field " + field);
        }
    }
    for (const std::string &label : coveredLabels(frames)) {
        if (everyField || ofAcidWindow(label)) {
            fault(when + ": label " + label);
        }
    }
    for (const std::string &key : coveredKeysOfAcidWindow(frames)) {
        fault(when + ": button " + key);
    }
}

// The acid window dragged by its title bar onto the right monitor made by
// makeTwoMonitors; false (a fault told) where it could not be.
bool dragAcidWindowRight()
{
    WindowKa *ka = WindowKa::ifOpen();
    if (ka == nullptr || !dragByTitle(ka, {1366 + 200, 120})) {
        fault("the acid window could not be dragged");
        return false;
    }
    const auto frames = settledFrames("the acid window dragged");
    const QRect right(1366, 0, 1280, 1024);
    if (!right.contains(frames.at(QStringLiteral("WindowKa")).frame)) {
        fault("the acid window was not dragged onto the right monitor: "
              + rectText(frames.at(QStringLiteral("WindowKa")).frame));
        return false;
    }
    return true;
}

// Two monitors: the pH titration, Preferences and Davies f; the acid window
// dragged by its title bar onto the right monitor; its help (on the left),
// Title and Base Saturation; then the right monitor removed
// (checkRightMonitorRemoved).
void monitorRemoved(QSize)
{
    closeIntro();
    if (!makeTwoMonitors()) {
        return;
    }
    settledFrames("on two monitors");
    if (!openTitration()) {
        return;
    }
    for (const char *item : {"OptionPreferences", "OptionDavies"}) {
        Window1::get()->runCommand(QString::fromLatin1(item));
        settledFrames(std::string("after ") + item);
    }
    if (!dragAcidWindowRight()) {
        return;
    }
    WindowKa::ifOpen()->BevelButtonHelp->click();
    for (const char *item : {"OptionTitle", "OptionBaseSaturation"}) {
        Window1::get()->runCommand(QString::fromLatin1(item));
        settledFrames(std::string("after ") + item);
    }
    checkRightMonitorRemoved(true);
}

void openSevenWindows();

// Two monitors: the pH titration, its help, Title, Preferences, Davies f and
// Base Saturation opened on the left; the acid window dragged onto the right
// monitor; then the right monitor removed (checkRightMonitorRemoved): the
// option windows that stood beside the main window before give way to it.
// From 125 % on, seven windows do not fit side by side on the laptop: the
// option windows cover each other's fields before the removal already.
void monitorRemovedAfterSeven(QSize)
{
    closeIntro();
    if (!makeTwoMonitors()) {
        return;
    }
    settledFrames("on two monitors");
    openSevenWindows();
    if (dragAcidWindowRight()) {
        checkRightMonitorRemoved(false);
    }
}

// Faults every window of `before` whose frame on the X server is not where
// it stood.
void checkNoneMoved(const std::map<QString, XFrames> &before, const std::string &when)
{
    const std::map<QString, XFrames> now = settledFrames(when);
    for (const auto &[name, f] : before) {
        const auto found = now.find(name);
        if (found == now.end()) {
            fault(when + ": " + name.toStdString() + " is gone");
        } else if (found->second.frame != f.frame) {
            fault(when + ": " + name.toStdString() + " moved from " + rectText(f.frame) + " to "
                  + rectText(found->second.frame));
        }
    }
}

// The pH titration with its example, its help, Title, Preferences, Davies f
// and Base Saturation, on the screen as it is.
void openSevenWindows()
{
    if (!openTitration()) {
        return;
    }
    WindowKa::ifOpen()->BevelButtonHelp->click();
    settledFrames("after the help");
    for (const char *item :
         {"OptionTitle", "OptionPreferences", "OptionDavies", "OptionBaseSaturation"}) {
        Window1::get()->runCommand(QString::fromLatin1(item));
        settledFrames(std::string("after ") + item);
    }
}

// Seven windows on a laptop's 1366 x 768; a 1280 x 1024 monitor plugged in
// to its right: no window moves.
void monitorAdded(QSize)
{
    closeIntro();
    openSevenWindows();
    const auto before = settledFrames("seven windows on one monitor");
    checkWhole(before, "seven windows on one monitor");
    if (makeTwoMonitors()) {
        checkNoneMoved(before, "a monitor plugged in");
    }
}

// Seven windows on the left of two monitors; the right one, with nothing on
// it, unplugged: no window moves.
void emptyMonitorRemoved(QSize)
{
    closeIntro();
    if (!makeTwoMonitors()) {
        return;
    }
    settledFrames("on two monitors");
    openSevenWindows();
    const auto before = settledFrames("seven windows on the left monitor");
    for (const auto &[name, f] : before) {
        if (!QRect(0, 0, 1366, 768).contains(f.frame)) {
            fault(name.toStdString() + " " + rectText(f.frame) + " is not on the left monitor");
        }
    }
    if (removeRightMonitor()) {
        checkNoneMoved(before, "the empty monitor unplugged");
    }
}

// The right monitor makeTwoMonitors makes, device pixels.
const QRect rightMonitor(1366, 0, 1280, 1024);

// Window w as the X server shows it once it has come onto `monitor` (device
// pixels): its frame whole on the monitor, and each view that scrolls its
// content (a dialog's, a form's, the help page) scrolling only along a side
// of the frame that fills the monitor: where the monitor has room for it,
// the window shows whole, as one opened there does.
void checkFittedOn(const QWidget *w, const QRect &monitor, const std::string &when)
{
    const auto f = xFramesOf(w);
    if (!f) {
        fault(when + ": " + w->objectName().toStdString() + " is not on the X server");
        return;
    }
    std::printf("%s: %s frame %s\n", when.c_str(), qPrintable(w->objectName()),
                rectText(f->frame).c_str());
    std::fflush(stdout);
    if (!monitor.contains(f->frame)) {
        fault(when + ": " + rectText(f->frame) + " is not whole on " + rectText(monitor));
    }
    // A frame that fills the monitor may end a device pixel or two short of
    // its edge, where Qt rounds the area and the decoration each on its own.
    constexpr int slack = 4;
    for (const QAbstractScrollArea *view : w->findChildren<QAbstractScrollArea *>()) {
        const QString name = view->objectName();
        if (!view->isVisible()
            || (name != QLatin1String("DialogContentScroll") && name != QLatin1String("FormView")
                && name != QLatin1String("PageScroll"))) {
            continue;
        }
        const int down = view->verticalScrollBar()->maximum();
        const int across = view->horizontalScrollBar()->maximum();
        if (down > 0 && f->frame.height() + slack < monitor.height()) {
            fault(when + ": scrolls " + std::to_string(down) + " px down in a frame "
                  + rectText(f->frame) + " on " + rectText(monitor));
        }
        if (across > 0 && f->frame.width() + slack < monitor.width()) {
            fault(when + ": scrolls " + std::to_string(across) + " px across in a frame "
                  + rectText(f->frame) + " on " + rectText(monitor));
        }
    }
}

// Window w dragged by its title bar onto the right monitor, its frame's top
// left corner 40 device pixels inside the monitor's, where it has the most
// room; false (a fault told) where it could not be.
bool dragOntoRight(const QWidget *w)
{
    const auto onRight = [](const QRect &frame) { return rightMonitor.contains(frame.center()); };
    if (!dragByTitle(w, rightMonitor.topLeft() + QPoint(40, 0), onRight)) {
        fault(w->objectName().toStdString() + " could not be dragged onto the right monitor");
        return false;
    }
    return true;
}

// The modal dialog of class D standing now, once shown; nullptr (a fault
// told) when none comes.
template<class D> D *shownDialog(const std::string &what)
{
    D *dialog = shownModal<D>(what + " shown");
    if (dialog == nullptr) {
        fault("no " + what);
    }
    return dialog;
}

// Runs `command` of the main window, which opens a dialog of class D, and
// `check` on that dialog once the window manager has framed it; the dialog
// is then cancelled.
template<class D>
void withDialog(const char *command, const std::string &what, const std::function<void(D *)> &check)
{
    bool checked = false;
    QTimer::singleShot(0, qApp, [&] {
        D *dialog = shownDialog<D>(what);
        if (dialog == nullptr) {
            return;
        }
        settledFrames(what + " open");
        check(dialog);
        checked = true;
        dialog->reject();
    });
    Window1::get()->runCommand(QString::fromLatin1(command));
    if (!checked) {
        fault(what + " was not checked");
    }
}

// A laptop at 100 % and a monitor at 200 % to its right (named in
// QT_SCREEN_SCALE_FACTORS): the help, page setup and the Save dialog, each
// opened on the laptop and dragged onto the monitor, are fitted again for
// it: whole where it has room.
void draggedOntoTwiceTheScale(QSize)
{
    closeIntro();
    if (!makeTwoMonitors() || !openTitration()) {
        return;
    }
    WindowKa::ifOpen()->BevelButtonHelp->click();
    waitFor([] { return WindowMessage::ifOpen() != nullptr; }, "Help open");
    settledFrames("the help open");
    if (dragOntoRight(WindowMessage::ifOpen())) {
        settledFrames("the help dragged");
        checkFittedOn(WindowMessage::ifOpen(), rightMonitor, "the help dragged");
    }
    const auto dragged = [](QDialog *dialog, const std::string &what) {
        if (dragOntoRight(dialog)) {
            settledFrames(what + " dragged");
            checkFittedOn(dialog, rightMonitor, what + " dragged");
            for (const std::string &control : squeezedControls(dialog)) {
                fault(what + " dragged: squeezed " + control);
            }
        }
    };
    withDialog<QPageSetupDialog>("OptionPrint", "page setup",
                                 [&](QPageSetupDialog *d) { dragged(d, "page setup"); });
    withDialog<QFileDialog>("OptionSave", "the save dialog",
                            [&](QFileDialog *d) { dragged(d, "the save dialog"); });
}

// A laptop at 200 % and a monitor at 100 % to its right: Activity
// Corrections and the help, opened on the laptop where they scroll and
// dragged onto the monitor, are fitted again for it, whole and drawn whole.
void draggedOntoHalfTheScale(QSize)
{
    closeIntro();
    if (!makeTwoMonitors() || !openTitration()) {
        return;
    }
    Window1::get()->runCommand(QStringLiteral("OptionDavies"));
    settledFrames("Activity Corrections open");
    QWidget *davies = shownWindow("WindowDavies");
    if (davies != nullptr && dragOntoRight(davies)) {
        const auto frames = settledFrames("Activity Corrections dragged");
        checkFittedOn(davies, rightMonitor, "Activity Corrections dragged");
        checkDrawnWhole(frames, "Activity Corrections dragged");
    }
    WindowKa::ifOpen()->BevelButtonHelp->click();
    waitFor([] { return WindowMessage::ifOpen() != nullptr; }, "Help open");
    settledFrames("the help open");
    if (dragOntoRight(WindowMessage::ifOpen())) {
        const auto frames = settledFrames("the help dragged");
        checkFittedOn(WindowMessage::ifOpen(), rightMonitor, "the help dragged");
        checkDrawnWhole(frames, "the help dragged");
    }
}

// A laptop at 200 % and the main window dragged onto the monitor at 100 %
// to its right: page setup and the Save dialog open on the main window's
// monitor, whole there and centred on the main window.
void dialogsOnTheOwnersMonitor(QSize)
{
    closeIntro();
    if (!makeTwoMonitors() || !openTitration()) {
        return;
    }
    Window1::get()->runCommand(QStringLiteral("OptionClose"));
    settledFrames("the input window closed");
    QWidget *main = Window1::get();
    if (!dragOntoRight(main)) {
        return;
    }
    const auto frames = settledFrames("the main window dragged");
    if (!rightMonitor.contains(frames.at(QStringLiteral("Window1")).frame.center())) {
        fault("the main window is not on the right monitor");
        return;
    }
    const QPoint mainCentre = frames.at(QStringLiteral("Window1")).frame.center();
    const auto onMain = [&](QDialog *dialog, const std::string &what) {
        checkFittedOn(dialog, rightMonitor, what);
        const auto f = xFramesOf(dialog);
        if (!f) {
            return;
        }
        // Off the main window's centre by no more than its title bar and
        // borders, and a device pixel each way for the rounding.
        const QPoint off = f->frame.center() - mainCentre;
        const QSize decoration = f->frame.size() - f->content.size();
        if (std::abs(off.x()) > decoration.width() + 1
            || std::abs(off.y()) > decoration.height() + 1) {
            fault(what + ": " + rectText(f->frame) + " is not centred on the main window, centre "
                  + std::to_string(mainCentre.x()) + "," + std::to_string(mainCentre.y()));
        }
    };
    withDialog<QPageSetupDialog>("OptionPrint", "page setup",
                                 [&](QPageSetupDialog *d) { onMain(d, "page setup"); });
    withDialog<QFileDialog>("OptionSave", "the save dialog",
                            [&](QFileDialog *d) { onMain(d, "the save dialog"); });
}

// A form window of the test's own, caught while it opens: made and placed,
// not shown yet. A field near its bottom shows where its content lies.
class OpeningProbe : public FormWindow
{
public:
    OpeningProbe()
        : FormWindow(QStringLiteral("OpeningProbe"), QStringLiteral("Probe"))
    {
        setFormSize({300, 200});
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("ProbeField"));
        field->setGeometry(20, 160, 120, 22);
    }
    QLineEdit *field = nullptr;
};

// The probe as the windows around a window that opens count it, or
// nothing when they do not.
std::optional<zorva::FloatingWindow> countedProbe()
{
    for (const zorva::FloatingWindow &w : openWindowsAround(nullptr)) {
        if (w.name == "OpeningProbe") {
            return w;
        }
    }
    return std::nullopt;
}

// A window still opening counts with the frame it will have: its title bar
// and borders where the window manager puts them, its field where it will
// show. Counted before it is shown and a moment after, before the window
// manager has framed it; compared with its frame on the X server once framed.
void openingCountsItsFrame(QSize)
{
    closeIntro();
    settledFrames("the intro closed");
    auto *probe = new OpeningProbe;
    const zorva::Box area = Window1::place().area;
    probe->placeFrame({area.left + 300, area.top + 150});
    const auto beforeShown = countedProbe();
    probe->show();
    const auto shownAMoment = countedProbe();
    const auto frames = settledFrames("the probe shown");
    const auto x = frames.find(QStringLiteral("OpeningProbe"));
    if (x == frames.end()) {
        fault("the probe is not on the X server");
        return;
    }
    // At 100 % a desktop pixel is a device pixel.
    const QRect frame = x->second.frame;
    const QPoint inset = x->second.content.topLeft() - frame.topLeft();
    const zorva::Box field = boxOf(QRect(inset + QPoint(20, 160), QSize(120, 22)));
    std::printf("the probe's frame on the X server %s, content at %d,%d in it\n",
                rectText(frame).c_str(), inset.x(), inset.y());
    for (const auto &[when, counted] :
         {std::pair {"before it is shown", beforeShown}, std::pair {"just shown", shownAMoment}}) {
        if (!counted) {
            fault(std::string("the probe does not count ") + when);
            continue;
        }
        const QRect at = rectOf(counted->frame);
        std::printf("%s the probe counts as %s\n", when, rectText(at).c_str());
        if (at != frame) {
            fault(std::string(when) + ": the probe counts as " + rectText(at)
                  + ", its frame on the X server is " + rectText(frame));
        }
        if (counted->fields.size() != 1 || counted->fields.front() != field) {
            fault(std::string(when) + ": the probe's field does not count where it shows, "
                  + rectText(rectOf(field)) + " in the frame");
        }
    }
    probe->close();
}

// A window moved and fitted anew while it opens, before the window manager
// has framed it (as when the screen changes just then): its frame stands
// where it was put, not its content.
void movedWhileOpening(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    settledFrames("the acid window open");
    const zorva::Box area = Window1::place().area;
    const QPoint target(area.left + 40, area.top + 60);
    // Shown, so that its native window exists, and moved at once: the
    // window manager cannot have framed it yet.
    WindowMessage::showPage();
    QWidget *help = WindowMessage::ifOpen();
    if (help == nullptr) {
        fault("no help window");
        return;
    }
    moveFrameTo(help, target);
    help->setFixedSize(help->size() + QSize(4, 4));
    const auto frames = settledFrames("the help window moved as it opens");
    const auto x = frames.find(QStringLiteral("WindowMessage"));
    if (x == frames.end()) {
        fault("the help window is not on the X server");
        return;
    }
    // At 100 % a desktop pixel is a device pixel.
    std::printf("the help window's frame on the X server %s\n", rectText(x->second.frame).c_str());
    if (x->second.frame.topLeft() != target) {
        fault("the help window's frame stands at " + rectText(x->second.frame) + ", put at "
              + std::to_string(target.x()) + "," + std::to_string(target.y()));
    }
}

// The visible part of w's Close button on the X server, device pixels of the
// screen: what its form's view and the windows above it leave of it.
QRegion visibleClose(QWidget *w, const std::map<QString, XFrames> &frames)
{
    const auto *form = qobject_cast<const FormWindow *>(w);
    QWidget *close = form != nullptr ? form->control(QStringLiteral("PushButton1")) : nullptr;
    if (close == nullptr || !close->isVisible()) {
        return {};
    }
    QRect shown(close->mapToGlobal(QPoint(0, 0)), close->size());
    for (QWidget *p = close->parentWidget(); p != nullptr; p = p->parentWidget()) {
        shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p->isWindow()) {
            break;
        }
    }
    if (shown.isEmpty()) {
        return {};
    }
    const double dpr = w->devicePixelRatioF();
    const QRect device(
        QPoint(qCeil(shown.left() * dpr), qCeil(shown.top() * dpr)),
        QPoint(qFloor((shown.right() + 1) * dpr) - 1, qFloor((shown.bottom() + 1) * dpr) - 1));
    const std::map<QString, QRegion> parts = uncoveredParts(frames);
    const auto part = parts.find(w->objectName());
    return part == parts.end() ? QRegion() : part->second & device;
}

// Counts the mouse releases the program has been handed.
class ReleaseCount : public QObject
{
public:
    int releases = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
            ++releases;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Started on an 800 x 600 screen at 150 % with the pH titration and the four
// option windows: one real click on each Close that shows, at the middle of
// the largest piece of it that shows, closes its window, the one whose
// Close shows most first, until all five are closed. (Davies' Close showed
// 90 x 22 of its 90 x 30; the press gave it the focus, its form scrolled it
// into view and the release missed it.)
void closesAt150(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    openOptionWindows();
    std::vector<const char *> open(std::begin(optionWindows), std::end(optionWindows));
    open.push_back("WindowKa");
    ReleaseCount count;
    qApp->installEventFilter(&count);
    while (!open.empty()) {
        const auto frames = settledFrames("before a click on a Close");
        QWidget *best = nullptr;
        QRect target;
        for (const char *name : open) {
            QWidget *w = shownWindow(name);
            if (w == nullptr) {
                fault(std::string(name) + " closed without a click on its Close");
                continue;
            }
            const QRegion shown = visibleClose(w, frames);
            for (const QRect &r : shown) {
                if (r.width() * r.height() > target.width() * target.height()) {
                    target = r;
                    best = w;
                }
            }
        }
        if (best == nullptr) {
            std::string left;
            for (const char *name : open) {
                left += std::string(" ") + name;
            }
            fault("no Close shows of" + left);
            break;
        }
        const std::string name = best->objectName().toStdString();
        std::printf("%s's Close shows %dx%d; clicked at %d,%d\n", name.c_str(), target.width(),
                    target.height(), target.center().x(), target.center().y());
        std::fflush(stdout);
        const int before = count.releases;
        QPointer<QWidget> window = best;
        if (!runTool(QStringLiteral("xdotool"),
                     {QStringLiteral("mousemove"), QString::number(target.center().x()),
                      QString::number(target.center().y()), QStringLiteral("click"),
                      QStringLiteral("1")})) {
            fault("xdotool did not click " + name + "'s Close");
            break;
        }
        waitFor([&] { return count.releases > before; }, "the release of the click on " + name);
        QApplication::processEvents();
        if (!window.isNull() && window->isVisible()) {
            fault("a click on " + name + "'s Close left it open");
            break;
        }
        open.erase(
            std::find_if(open.begin(), open.end(), [&](const char *n) { return name == n; }));
    }
    qApp->removeEventFilter(&count);
}

// ------------------------------------------- the opening search's reference

// What a window that opens covers at a place, tier by tier in the order its
// search weighs them (window_arrangement.h, inFreeSpace's rules 0a to 0e),
// counted here anew (OpeningReference) from what the program searched among:
// the main window's bars, the starts of title bars (each one and the
// share of it covered), windows left with less than a twentieth of their
// frame in view, windows whose corner it stands on, the middles of title
// bars (centred titles), the pixels of its height cut, then the text fields
// and the labels that name them, the Close and Apply buttons and the other
// controls.
enum OpeningTier : std::size_t {
    kBars,
    kGrabs,
    kHidden,
    kStacked,
    kMiddles,
    kCut,
    kFields,
    kKeys,
    kControls,
    kOpeningTiers
};
const char *const openingTierNames[]
    = {"the main window's bars", "title bars' starts",      "windows hidden whole",
       "windows stood on",       "title bars' middles",     "its height cut",
       "fields and labels",      "Close and Apply buttons", "other controls"};
using OpeningCost = std::array<double, kOpeningTiers>;

// What a window that opens is placed among: the area, the main window's bars
// and the frames around (from the surroundings the program searched among),
// and the boxes on the windows around (title bars' starts and middles,
// fields, labels, Close and Apply buttons, other controls) counted anew from
// the windows as they stand, bottom first, each only where it shows: one
// that a window above it covers, in part or whole, is covered already, and
// a window opening over it covers nothing more.
class OpeningReference
{
public:
    OpeningReference(const zorva::Surroundings &around,
                     const std::vector<zorva::FloatingWindow> &windows,
                     const zorva::FloatingWindow &own)
        : around_(around)
        , own_(own)
    {
        for (std::size_t i = 0; i < around.stack.size(); ++i) {
            QRegion shows(rectOf(around.stack[i]));
            for (std::size_t j = i + 1; j < around.stack.size(); ++j) {
                shows -= rectOf(around.stack[j]);
            }
            shows_.push_back(shows);
            shown_.push_back(pixelsOf(shows));
        }
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const QRect frame = rectOf(windows[i].frame);
            const auto add = [&](std::vector<zorva::Box> &into, const QRect &r) {
                for (std::size_t j = i + 1; j < windows.size(); ++j) {
                    if (r.intersects(rectOf(windows[j].frame))) {
                        return;
                    }
                }
                into.push_back(boxOf(r));
            };
            const int bar = std::clamp(around.titleBar, 0, frame.height());
            const int grab = std::min(frame.width(), zorva::kTitleGrab);
            add(grabs_, QRect(frame.left(), frame.top(), grab, bar));
            add(middles_, QRect(frame.left() + (frame.width() - grab) / 2, frame.top(), grab, bar));
            const std::pair<const std::vector<zorva::Box> *, std::vector<zorva::Box> *> lists[]
                = {{&windows[i].fields, &fields_},
                   {&windows[i].labels, &fields_},
                   {&windows[i].keys, &keys_},
                   {&windows[i].controls, &controls_}};
            for (const auto &[from, into] : lists) {
                for (const zorva::Box &b : *from) {
                    // What lies below a frame cut shorter does not show.
                    if (b.top < frame.height()) {
                        add(*into, rectOf(b).translated(frame.topLeft()));
                    }
                }
            }
        }
    }

    OpeningCost cost(const zorva::Box &b) const
    {
        const QRect r = rectOf(b);
        // One for each box it covers and the share of it.
        const auto shares = [&r](const std::vector<zorva::Box> &boxes) {
            double sum = 0.0;
            for (const zorva::Box &o : boxes) {
                const QRect both = r & rectOf(o);
                if (!both.isEmpty()) {
                    sum += 1.0
                        + static_cast<double>(static_cast<qint64>(both.width()) * both.height())
                            / (static_cast<double>(o.width) * o.height);
                }
            }
            return sum;
        };
        const auto count = [&r](const std::vector<zorva::Box> &boxes) {
            return static_cast<double>(
                std::count_if(boxes.begin(), boxes.end(),
                              [&r](const auto &o) { return r.intersects(rectOf(o)); }));
        };
        OpeningCost c {};
        c[kBars] = shares({around_.mainBars});
        c[kGrabs] = shares(grabs_);
        for (std::size_t i = 0; i < around_.stack.size(); ++i) {
            const zorva::Box &frame = around_.stack[i];
            const qint64 whole = static_cast<qint64>(frame.width) * frame.height;
            const QRect both = r & rectOf(frame);
            const qint64 under
                = both.isEmpty() ? 0 : static_cast<qint64>(both.width()) * both.height();
            // What it hides of the window is at most what lies under it.
            const qint64 left = shown_[i] - under >= 0 && (shown_[i] - under) * 20 >= whole
                ? shown_[i]
                : pixelsOf(shows_[i] - r);
            c[kHidden] += left * 20 < whole ? 1 : 0;
            c[kStacked] += frame.left == b.left && frame.top == b.top ? 1 : 0;
        }
        c[kMiddles] = around_.centredTitles ? shares(middles_) : 0.0;
        c[kCut] = std::max(0, own_.frame.height - b.height);
        c[kFields] = count(fields_);
        c[kKeys] = count(keys_);
        c[kControls] = count(controls_);
        return c;
    }

    // Every place searched: on the area, every 2 pixels and at every edge of
    // the windows, title bars, fields and labels around (beside, below,
    // above, against them), at the window's full height; a window that may
    // be cut also at every lower top down to its least height, 2 pixels
    // apart, as high as the area leaves it.
    std::vector<zorva::Box> places() const
    {
        const zorva::Box &a = around_.area;
        const int w = own_.frame.width;
        const int h = own_.frame.height;
        std::vector<int> xs {own_.frame.left};
        std::vector<int> ys {own_.frame.top};
        for (int x = a.left; x < a.right(); x += 2) {
            xs.push_back(x);
        }
        for (int y = a.top; y < a.bottom(); y += 2) {
            ys.push_back(y);
        }
        std::vector<int> tops;
        for (const auto *boxes : {&around_.stack, &grabs_, &middles_, &fields_}) {
            for (const zorva::Box &o : *boxes) {
                xs.insert(xs.end(), {o.left - w, o.right(), o.left, o.right() - w});
                ys.insert(ys.end(), {o.top - h, o.bottom(), o.top, o.bottom() - h});
                tops.insert(tops.end(), {o.top, o.bottom()});
            }
        }
        for (const zorva::Box &o : {around_.mainBars}) {
            xs.insert(xs.end(), {o.left - w, o.right()});
            ys.insert(ys.end(), {o.top - h, o.bottom()});
        }
        const auto onArea = [](std::vector<int> &v, int low, int high) {
            for (int &k : v) {
                k = std::clamp(k, low, std::max(low, high));
            }
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
        };
        onArea(xs, a.left, a.right() - w);
        onArea(ys, a.top, a.bottom() - h);
        const int least = own_.leastHeight;
        if (least > 0 && least < h) {
            for (int y = a.bottom() - h + 1; y <= a.bottom() - least; y += 2) {
                tops.push_back(y);
            }
            std::erase_if(tops, [&](int y) {
                return y <= a.bottom() - h || y > a.bottom() - least || y < a.top;
            });
            std::sort(tops.begin(), tops.end());
            tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
        } else {
            tops.clear();
        }
        const int cutWidth = std::max(w, own_.cutWidth);
        std::vector<int> cutXs = xs;
        onArea(cutXs, a.left, a.right() - cutWidth);
        std::vector<zorva::Box> all;
        all.reserve(xs.size() * ys.size() + cutXs.size() * tops.size());
        for (const int x : xs) {
            for (const int y : ys) {
                all.push_back({x, y, w, h});
            }
        }
        for (const int x : cutXs) {
            for (const int y : tops) {
                all.push_back({x, y, cutWidth, a.bottom() - y});
            }
        }
        return all;
    }

private:
    static qint64 pixelsOf(const QRegion &region)
    {
        qint64 pixels = 0;
        for (const QRect &part : region) {
            pixels += static_cast<qint64>(part.width()) * part.height();
        }
        return pixels;
    }

    const zorva::Surroundings &around_;
    const zorva::FloatingWindow &own_;
    std::vector<QRegion> shows_;
    std::vector<qint64> shown_;
    std::vector<zorva::Box> grabs_;
    std::vector<zorva::Box> middles_;
    std::vector<zorva::Box> fields_; // and the labels that name them
    std::vector<zorva::Box> keys_;
    std::vector<zorva::Box> controls_;
};

// Whether a costs less than b through tier `last`, tier by tier (shares that
// differ by rounding alone count as equal).
bool cheaperThrough(const OpeningCost &a, const OpeningCost &b, std::size_t last)
{
    for (std::size_t k = 0; k <= last; ++k) {
        if (std::abs(a[k] - b[k]) > 1e-9) {
            return a[k] < b[k];
        }
    }
    return false;
}

std::string costText(const OpeningCost &c)
{
    std::string text;
    for (std::size_t k = 0; k < kOpeningTiers; ++k) {
        text += (k == 0 ? "" : ", ") + std::string(openingTierNames[k]) + " "
            + QString::number(c[k], 'g', 4).toStdString();
    }
    return text;
}

// A window as it opened: what its place was searched among, and the frame
// it asked for (its preferred place, size and least height).
struct Opened
{
    QWidget *window = nullptr;
    zorva::Surroundings around;
    std::vector<zorva::FloatingWindow> windows; // around it, bottom first
    zorva::FloatingWindow own;
};

// Runs `open`, which opens the window named `name` (it is placed while it
// opens); what it was placed among, read right after, before anything else
// runs: the surroundings the program's search was given.
Opened openWatched(const char *name, const std::function<void()> &open)
{
    open();
    Opened o;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) && isOpenFloatingWindow(w)) {
            o.window = w;
        }
    }
    if (o.window == nullptr) {
        fault(std::string(name) + " did not open");
        return o;
    }
    o.around = surroundingsAround(o.window);
    o.windows = openWindowsAround(o.window);
    o.own = floatingWindowOf(o.window, true);
    return o;
}

// The window of `o`, once the window manager has framed it, covers no more
// fields and labels than the least-cost place by the search's tiers counted
// anew through the fields (OpeningReference), and costs no more through
// them. Prints what it covers now, what an earlier build covered where it was
// counted (`before`, -1: not counted), what the least-cost place
// covers, and where a place covering fewer fields loses, the tier that
// decides.
void checkOpening(const Opened &o, const std::string &when, int before = -1)
{
    if (o.window == nullptr) {
        return;
    }
    const auto settled = settledFrames(when);
    const std::string name = o.window->objectName().toStdString();
    // The frame as the program reads it (frameOf): Qt learns of the
    // decoration the window manager drew with its next move of the framed
    // window, which may come after the X server's frames stand still; on a
    // busy machine a frame read before it was the content alone, and its
    // missing title bar counted as height cut.
    const auto x = settled.find(o.window->objectName());
    if (x != settled.end() && x->second.frame != x->second.content) {
        waitFor(
            [&o] {
                QApplication::processEvents(QEventLoop::AllEvents);
                return isDecorated(o.window);
            },
            when + ": the decoration of " + name + " known to the program");
    }
    QElapsedTimer timer;
    timer.start();
    const OpeningReference reference(o.around, o.windows, o.own);
    const zorva::Box taken = boxOf(frameOf(o.window));
    const OpeningCost got = reference.cost(taken);
    const std::vector<zorva::Box> places = reference.places();
    std::vector<OpeningCost> costs;
    costs.reserve(places.size());
    std::optional<std::size_t> best;
    for (std::size_t k = 0; k < places.size(); ++k) {
        costs.push_back(reference.cost(places[k]));
        if (!best || cheaperThrough(costs[k], costs[*best], kOpeningTiers - 1)) {
            best = k;
        }
    }
    if (!best) {
        fault(when + ": no place searched");
        return;
    }
    const OpeningCost &least = costs[*best];
    const zorva::Box asked = zorva::arrangeWindows(o.around, {o.own}).frames.front();
    std::printf("%s: %s at %s (the search gives %s) covers %g fields and labels (%s; before: "
                "%s); the least-cost place %s covers %g (%s); reference %lld ms over %zu "
                "places\n",
                when.c_str(), name.c_str(), rectText(rectOf(taken)).c_str(),
                rectText(rectOf(asked)).c_str(), got[kFields], costText(got).c_str(),
                before < 0 ? "not counted" : std::to_string(before).c_str(),
                rectText(rectOf(places[*best])).c_str(), least[kFields], costText(least).c_str(),
                static_cast<long long>(timer.elapsed()), places.size());
    // Where fewer fields and labels can be covered, the tier that forbids
    // it: for each tier before the fields, the fewest covered by a place as
    // good as the least-cost one in every other tier before them.
    for (std::size_t t = 0; t < kFields; ++t) {
        std::optional<std::size_t> fewest;
        for (std::size_t k = 0; k < places.size(); ++k) {
            bool asGood = true;
            for (std::size_t e = 0; e < kFields && asGood; ++e) {
                asGood = e == t || costs[k][e] <= least[e] + 1e-9;
            }
            if (asGood && (!fewest || costs[k][kFields] < costs[*fewest][kFields])) {
                fewest = k;
            }
        }
        if (fewest && costs[*fewest][kFields] < least[kFields]) {
            std::printf("%s: a place %s covers %g fields and labels but loses on %s alone (%g "
                        "against %g)\n",
                        when.c_str(), rectText(rectOf(places[*fewest])).c_str(),
                        costs[*fewest][kFields], openingTierNames[t], costs[*fewest][t], least[t]);
        }
    }
    std::fflush(stdout);
    if (cheaperThrough(least, got, kFields)) {
        fault(when + ": " + name + " at " + rectText(rectOf(taken)) + " costs " + costText(got)
              + " where " + rectText(rectOf(places[*best])) + " costs " + costText(least));
    }
}

// Opens the option windows one by one from the menu, each checked as it
// opens (checkOpening); `before`: what an earlier build's Base Saturation
// covered, where it was counted.
void openOptionWindowsChecked(const std::string &when, int before = -1)
{
    for (std::size_t i = 0; i < std::size(optionItems); ++i) {
        const Opened o = openWatched(optionWindows[i], [i] {
            Window1::get()->runCommand(QString::fromLatin1(optionItems[i]));
        });
        const bool last = i + 1 == std::size(optionItems);
        checkOpening(o, when + ", " + optionWindows[i] + " opened", last ? before : -1);
    }
}

// Opens the help of input window `window` (its BevelButtonHelp), checked
// as it opens.
void openHelpChecked(const char *window, const std::string &when)
{
    QWidget *w = shownWindow(window);
    auto *help = w == nullptr ? nullptr
                              : w->findChild<QAbstractButton *>(QStringLiteral("BevelButtonHelp"));
    if (help == nullptr) {
        fault(std::string(window) + " has no help button");
        return;
    }
    checkOpening(openWatched("WindowMessage", [help] { help->click(); }),
                 when + ", the help opened");
}

// 1366 x 768, the pH titration, the screen becomes a projector's 1024 x 768,
// then the four option windows opened one by one: each stands where it
// covers no more fields and labels than the least-cost place (the old
// program's Base Saturation covered 5 of the acid window's fields and 2
// labels where a place covering 3 lay free).
void openedAfter1024(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    changeResolution({1024, 768});
    settledFrames("at 1024 x 768");
    openOptionWindowsChecked("at 1024 x 768", 7);
    const auto frames = settledFrames("the four opened at 1024 x 768");
    checkWhole(frames, "the four opened at 1024 x 768");
    checkReach(frames, "the four opened at 1024 x 768");
}

// Started at 175 % on 1366 x 768: the pH titration, its help, then the four
// option windows opened one by one (an earlier build's Base Saturation
// covered Davies' 8 fields, a label and its Close where a place keeping
// the menu bar and every title's start free covered 1).
void helpThenOptionsAt175(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    openHelpChecked("WindowKa", "at 175 %");
    openOptionWindowsChecked("at 175 %", 9);
    const auto frames = settledFrames("the help and the four opened at 175 %");
    checkWhole(frames, "the help and the four opened at 175 %");
    checkReach(frames, "the help and the four opened at 175 %");
}

// 1280 x 800 at 150 % with a panel along the bottom: the redox titration,
// its help, Title, Preferences and Davies f, then the colour palettes from
// Preferences' button (an earlier build's Colors covered 17 fields, 14
// labels and the Close and Apply of the redox window where a place covering
// 1 lay free).
void colorsOverRedox(QSize)
{
    closeIntro();
    if (!openWithExample("TitrateE", "WindowR", "BevelButtonExample")) {
        return;
    }
    const std::string when = "1280 x 800 at 150 % above a panel";
    openHelpChecked("WindowR", when);
    for (std::size_t i = 0; i < 3; ++i) {
        checkOpening(
            openWatched(optionWindows[i],
                        [i] { Window1::get()->runCommand(QString::fromLatin1(optionItems[i])); }),
            when + ", " + optionWindows[i] + " opened");
    }
    auto *preferences = qobject_cast<WindowPreferences *>(shownWindow("WindowPreferences"));
    if (preferences == nullptr) {
        fault("no preferences window");
        return;
    }
    checkOpening(openWatched("WindowColor", [preferences] { preferences->PushButton2->click(); }),
                 when + ", WindowColor opened", 31);
    const auto frames = settledFrames(when + ", the colours opened");
    checkWhole(frames, when + ", the colours opened");
    checkReach(frames, when + ", the colours opened");
}

// 1440 x 900 with panels along the top and the left edge: the pH titration,
// its help and the four option windows, then the scale from 100 % to 150 %:
// arranged anew together, no field and no label is covered (there is room
// for that; an earlier build's Preferences covered the labels of the charge,
// of the spectator ion charge and Base Saturation's, and a later one, which
// did not count captions a window draws itself, "Log Ka1" .. "Log Kw").
void panelsTo150(QSize)
{
    closeIntro();
    if (!openTitration()) {
        return;
    }
    WindowKa::ifOpen()->BevelButtonHelp->click();
    settledFrames("the help opened");
    openOptionWindows();
    changeScale(150);
    checkNothingCovered("between panels at 150 %");
}

// argv: the case, the screen's first size "WxH", xsettingsd's pid and file, the
// panels ("l,t,r,b", Panels::text).
int runCase(int argc, char **argv)
{
    if (argc < 7) {
        return 2;
    }
    const std::string name = argv[3];
    const QStringList wh = QString::fromLatin1(argv[4]).split(QLatin1Char('x'));
    const QSize start(wh.value(0).toInt(), wh.value(1).toInt());
    desktop.settingsPid = QString::fromLatin1(argv[5]).toLongLong();
    desktop.settingsFile = QString::fromLocal8Bit(argv[6]);
    screenPanels = argc > 7 ? Panels::fromText(QString::fromLatin1(argv[7])) : Panels {};
    screenSize = start;
    void (*run)(QSize) = name == "scale-cycles"  ? scaleCycles
        : name == "height-change"                ? heightChange
        : name == "projector"                    ? projector
        : name == "drawn-at-125"                 ? drawnAt125
        : name == "intro-through-scale"          ? introThroughScale
        : name == "scale-tour"                   ? scaleTour
        : name == "options-after-change"         ? optionsAfterChange
        : name == "options-at-175"               ? optionsAt175
        : name == "two-orders"                   ? twoOrders
        : name == "started-at-150"               ? startedAt150
        : name == "save-dialog"                  ? saveDialog
        : name == "help-beside"                  ? helpBeside
        : name == "drawn-options"                ? drawnOptions
        : name == "drawn-acids-and-metals"       ? drawnAcidsAndMetals
        : name == "drawn-redox-and-pourbaix"     ? drawnRedoxAndPourbaix
        : name == "scale-cycles-to-200"          ? scaleCyclesTo200
        : name == "started-small-at-150"         ? startedSmallAt150
        : name == "redox-at-200"                 ? redoxAt200
        : name == "options-before-1024"          ? optionsBefore1024
        : name == "opening-counts-its-frame"     ? openingCountsItsFrame
        : name == "moved-while-opening"          ? movedWhileOpening
        : name == "help-over-options"            ? helpOverOptions
        : name == "page-setup"                   ? pageSetup
        : name == "failed-save-box"              ? failedSaveBox
        : name == "failed-deep-save-box"         ? failedDeepSaveBox
        : name == "box-room-grows"               ? boxRoomGrows
        : name == "monitor-removed"              ? monitorRemoved
        : name == "monitor-removed-after-seven"  ? monitorRemovedAfterSeven
        : name == "monitor-added"                ? monitorAdded
        : name == "empty-monitor-removed"        ? emptyMonitorRemoved
        : name == "closes-at-150"                ? closesAt150
        : name == "opened-after-1024"            ? openedAfter1024
        : name == "help-then-options-at-175"     ? helpThenOptionsAt175
        : name == "colors-over-redox"            ? colorsOverRedox
        : name == "panels-to-150"                ? panelsTo150
        : name == "dragged-onto-twice-the-scale" ? draggedOntoTwiceTheScale
        : name == "dragged-onto-half-the-scale"  ? draggedOntoHalfTheScale
        : name == "dialogs-on-owners-monitor"    ? dialogsOnTheOwnersMonitor
                                                 : nullptr;
    if (run == nullptr) {
        return 2;
    }
    int qtArgc = 1;
    return runZorva(qtArgc, argv, [run, start] {
        settledFrames("at start");
        run(start);
        std::printf("done\n");
        std::fflush(stdout);
        QCoreApplication::exit(childRunCode());
    });
}

const char *const caseRun = "window-manager-case";
[[maybe_unused]] const bool caseRunAdded = addChildRun(caseRun, runCase);

// argv: the panels ("l,t,r,b", Panels::text) and the screen's size "WxH",
// device pixels. A dock window along each edge that has a panel, which
// reserves its strip of the screen (_NET_WM_STRUT_PARTIAL, and _NET_WM_STRUT
// for a window manager that reads only that one), as a desktop's panel does;
// says "panels up" once they are, and stays until its standard input closes.
int runPanels(int argc, char **argv)
{
    if (argc < 5) {
        return 2;
    }
    const Panels p = Panels::fromText(QString::fromLatin1(argv[3]));
    const QStringList wh = QString::fromLatin1(argv[4]).split(QLatin1Char('x'));
    const int w = wh.value(0).toInt();
    const int h = wh.value(1).toInt();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // The strip and its strut: left, right, top, bottom, then where each
    // edge's strip starts and ends along it.
    struct Strip
    {
        QRect rect;
        std::array<int, 12> strut;
    };
    std::vector<Strip> strips;
    if (p.left > 0) {
        strips.push_back({{0, 0, p.left, h}, {p.left, 0, 0, 0, 0, h - 1, 0, 0, 0, 0, 0, 0}});
    }
    if (p.right > 0) {
        strips.push_back(
            {{w - p.right, 0, p.right, h}, {0, p.right, 0, 0, 0, 0, 0, h - 1, 0, 0, 0, 0}});
    }
    if (p.top > 0) {
        strips.push_back({{0, 0, w, p.top}, {0, 0, p.top, 0, 0, 0, 0, 0, 0, w - 1, 0, 0}});
    }
    if (p.bottom > 0) {
        strips.push_back(
            {{0, h - p.bottom, w, p.bottom}, {0, 0, 0, p.bottom, 0, 0, 0, 0, 0, 0, 0, w - 1}});
    }
    std::vector<std::unique_ptr<QWidget>> docks;
    for (const Strip &strip : strips) {
        auto dock = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        dock->setAttribute(Qt::WA_X11NetWmWindowTypeDock);
        dock->setGeometry(strip.rect);
        dock->show();
        const QString id = QStringLiteral("0x%1").arg(dock->winId(), 0, 16);
        QStringList values;
        for (const int v : strip.strut) {
            values << QString::number(v);
        }
        for (const auto &[property, count] :
             {std::pair(QStringLiteral("_NET_WM_STRUT_PARTIAL"), 12),
              std::pair(QStringLiteral("_NET_WM_STRUT"), 4)}) {
            if (!runTool(QStringLiteral("xprop"),
                         {QStringLiteral("-id"), id, QStringLiteral("-f"), property,
                          QStringLiteral("32c"), QStringLiteral("-set"), property,
                          values.mid(0, count).join(QStringLiteral(", "))})) {
                fault("xprop did not set " + property.toStdString());
                return childRunCode();
            }
        }
        docks.push_back(std::move(dock));
    }
    std::printf("panels up\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app, &input] {
        char c = 0;
        if (::read(STDIN_FILENO, &c, 1) <= 0) {
            input.setEnabled(false);
            app.quit();
        }
    });
    return QApplication::exec();
}

const char *const panelRun = "window-manager-panels";
[[maybe_unused]] const bool panelRunAdded = addChildRun(panelRun, runPanels);

// ---------------------------------------------------------------- parent

// An X server with RandR, openbox and xsettingsd, on a display of its own.
class XSession
{
public:
    ~XSession()
    {
        // The panels end once their standard input closes.
        if (panels_.state() != QProcess::NotRunning) {
            panels_.closeWriteChannel();
            panels_.waitForFinished(static_cast<int>(kLivenessBound.count()));
        }
        for (QProcess *p : {&panels_, &settings_, &wm_, &server_}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(static_cast<int>(kLivenessBound.count()))) {
                    p->kill();
                    p->waitForFinished();
                }
            }
        }
    }

    // Starts the session on a screen of `size` at `percent` % (96 dots per
    // inch at 100 %), with `panels` along its edges; false with the reason
    // in `why` when a part would not start.
    bool start(QSize size, int percent, std::string &why, Panels panels = {})
    {
        panelsGiven_ = panels;
        if (!dir_.isValid()) {
            why = "no temporary folder";
            return false;
        }
        for (const char *tool :
             {"Xvfb", "openbox", "xsettingsd", "xrandr", "xwininfo", "xprop", "xdotool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                why = std::string(tool) + " is not installed (scripts/install-deps.sh)";
                return false;
            }
        }
        // The server picks a free display and writes its number when ready.
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("2646x1200x24"),
                       QStringLiteral("+extension"), QStringLiteral("RANDR"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                       // The modes added below live as long as the server:
                       // without this it starts afresh whenever its last
                       // client leaves.
                       QStringLiteral("-noreset")});
        const QByteArray number
            = readUntil(server_, QProcess::StandardOutput, "\n", "Xvfb's display number");
        if (!number.contains('\n')) {
            why = "Xvfb did not start: " + server_.readAllStandardError().toStdString();
            return false;
        }
        display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("DISPLAY"), display_);
        env_.remove(QStringLiteral("QT_SCALE_FACTOR"));
        env_.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
        env_.remove(QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"));
        env_.remove(QStringLiteral("QT_FONT_DPI"));
        env_.remove(QStringLiteral("XAUTHORITY"));

        for (const QSize s : screenSizes) {
            const int htotal = s.width() + 160;
            const int vtotal = s.height() + 30;
            const QString clock = QString::number(htotal * vtotal * 60 / 1e6, 'f', 2);
            if (!x(QStringLiteral("xrandr"),
                   {QStringLiteral("--newmode"), modeName(s), clock, QString::number(s.width()),
                    QString::number(s.width() + 40), QString::number(s.width() + 120),
                    QString::number(htotal), QString::number(s.height()),
                    QString::number(s.height() + 3), QString::number(s.height() + 10),
                    QString::number(vtotal)})
                || !x(QStringLiteral("xrandr"),
                      {QStringLiteral("--addmode"), QStringLiteral("screen"), modeName(s)})) {
                why = "xrandr could not add the mode " + modeName(s).toStdString();
                return false;
            }
        }
        if (!x(QStringLiteral("xrandr"),
               {QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"),
                modeName(size)})) {
            why = "xrandr could not set " + modeName(size).toStdString();
            return false;
        }

        wm_.setProcessEnvironment(env_);
        wm_.start(QStringLiteral("openbox"), {});
        const bool managed = waitFor(
            [this] {
                const auto out = x(QStringLiteral("xprop"),
                                   {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")});
                return (out && out->contains(QLatin1Char('=')))
                    || wm_.state() == QProcess::NotRunning;
            },
            "openbox managing the screen");
        if (!managed || wm_.state() == QProcess::NotRunning) {
            why = "openbox did not start: " + wm_.readAllStandardError().toStdString();
            return false;
        }

        settingsFile_ = dir_.filePath(QStringLiteral("xsettingsd.conf"));
        QFile file(settingsFile_);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(QStringLiteral("Xft/DPI %1\n").arg(96 * 1024 * percent / 100).toLatin1())
                < 0) {
            why = "the xsettingsd file could not be written";
            return false;
        }
        file.close();
        settings_.setProcessEnvironment(env_);
        settings_.start(QStringLiteral("xsettingsd"), {QStringLiteral("-c"), settingsFile_});
        const QByteArray said = readUntil(settings_, QProcess::StandardError, "Took ownership",
                                          "xsettingsd owning the settings");
        if (!said.contains("Took ownership")) {
            why = "xsettingsd did not start: " + said.toStdString();
            return false;
        }
        return !panels.any() || startPanels(size, why);
    }

    // Runs the child case `name` under Xvfb, starting on a screen of `size`,
    // with QT_SCREEN_SCALE_FACTORS at `screenFactors` where that is given
    // (the scale of each monitor by name).
    ChildOutcome runCase(const char *name, QSize size, const QString &screenFactors = {})
    {
        ChildOutcome outcome;
        QProcess child;
        setChildRun(child, caseRun,
                    {QString::fromLatin1(name),
                     QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                     QString::number(settings_.processId()), settingsFile_, panelsGiven_.text()});
        QProcessEnvironment env = childEnvironment();
        if (!screenFactors.isEmpty()) {
            env.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), screenFactors);
        }
        child.setProcessEnvironment(env);
        child.start();
        // Every wait of the child is bounded; this bounds the whole run.
        outcome.ended = child.waitForFinished(8 * 60 * 1000);
        if (!outcome.ended) {
            child.kill();
            child.waitForFinished();
        }
        outcome.out = QString::fromLocal8Bit(child.readAllStandardOutput()).toStdString();
        outcome.err = QString::fromLocal8Bit(child.readAllStandardError()).toStdString();
        outcome.normalExit = child.exitStatus() == QProcess::NormalExit;
        outcome.code = child.exitCode();
        return outcome;
    }

private:
    // The environment of a child run of this program on the session's
    // display.
    QProcessEnvironment childEnvironment()
    {
        QProcessEnvironment env = env_;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // On X, Qt talks to the session's message bus, whose library keeps a
        // buffer to the end; the leak checker still checks everything else.
        const QString suppressions = dir_.filePath(QStringLiteral("leaks.supp"));
        QFile file(suppressions);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("leak:libdbus-1.so\n");
            file.close();
            env.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("suppressions=") + suppressions);
        }
        return env;
    }

    // Starts the panels (runPanels) on a screen of `size` and waits until the
    // window manager's available area leaves them out.
    bool startPanels(QSize size, std::string &why)
    {
        setChildRun(
            panels_, panelRun,
            {panelsGiven_.text(), QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
        QProcessEnvironment env = childEnvironment();
        // The panels' strips in device pixels whatever the scale.
        env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
        panels_.setProcessEnvironment(env);
        panels_.start();
        const QByteArray said
            = readUntil(panels_, QProcess::StandardOutput, "panels up", "the panels up");
        if (!said.contains("panels up")) {
            why = "the panels did not start: " + said.toStdString()
                + panels_.readAllStandardError().toStdString();
            return false;
        }
        const QRect want = panelsGiven_.workOf(size);
        QRect area;
        if (!waitFor(
                [&] {
                    area
                        = workAreaIn(x(QStringLiteral("xprop"),
                                       {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}));
                    return area == want;
                },
                "the available area without the panels")) {
            why = "the available area is " + rectText(area) + ", not " + rectText(want);
            return false;
        }
        return true;
    }

    // What `process` writes on `channel` until it has written `said` or
    // ended (a minute at most).
    static QByteArray readUntil(QProcess &process, QProcess::ProcessChannel channel,
                                const char *said, const std::string &what)
    {
        QByteArray read;
        process.setReadChannel(channel);
        waitFor(
            [&] {
                process.waitForReadyRead(100);
                read += process.readAll();
                return read.contains(said) || process.state() == QProcess::NotRunning;
            },
            what);
        return read;
    }

    std::optional<QString> x(const QString &program, const QStringList &arguments)
    {
        QProcess tool;
        tool.setProcessEnvironment(env_);
        tool.start(program, arguments);
        if (!tool.waitForFinished(static_cast<int>(kLivenessBound.count()))
            || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
            return std::nullopt;
        }
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }

    QTemporaryDir dir_;
    QProcess server_;
    QProcess wm_;
    QProcess settings_;
    QProcess panels_;
    Panels panelsGiven_;
    QString display_;
    QString settingsFile_;
    QProcessEnvironment env_;
};

void expectCasePasses(const char *name, QSize size, int percent = 100, Panels panels = {},
                      const QString &screenFactors = {})
{
    XSession session;
    std::string why;
    ASSERT_TRUE(session.start(size, percent, why, panels)) << why;
    const ChildOutcome child = session.runCase(name, size, screenFactors);
    ASSERT_TRUE(child.ended) << "the child did not end\n" << child.out << child.err;
    // ZORVA_WM_SHOW=1 prints what the child saw (frames, covered fields)
    // when it passes too.
    if (qEnvironmentVariableIsSet("ZORVA_WM_SHOW")) {
        std::printf("%s", child.out.c_str());
    }
    ASSERT_TRUE(child.normalExit) << child.out << child.err;
    EXPECT_EQ(child.code, 0) << child.out << child.err;
    EXPECT_NE(child.out.find("done"), std::string::npos) << child.out << child.err;
}

} // namespace

TEST(RealWindowManager, TheMainWindowStaysWholeThroughThreeScaleCyclesWithTheMenusClicked)
{
    expectCasePasses("scale-cycles", {1366, 768});
}

TEST(RealWindowManager, TheMainWindowTakesItsHeightBackAfterAHeightOnlyChange)
{
    for (const QSize start : {QSize(1366, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(std::to_string(start.width()) + " x " + std::to_string(start.height()));
        expectCasePasses("height-change", start);
    }
}

TEST(RealWindowManager, OptionWindowsStandClearOfEachOtherOnAProjectorAndBack)
{
    for (const QSize start : {QSize(1366, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(std::to_string(start.width()) + " x " + std::to_string(start.height()));
        expectCasePasses("projector", start);
    }
}

TEST(RealWindowManager, WindowsAreDrawnWholeAt125PercentWithoutAClick)
{
    expectCasePasses("drawn-at-125", {1366, 768});
}

TEST(RealWindowManager, TheIntroWindowKeepsEveryFrameOnTheScreenThroughAScaleChangeAndBack)
{
    expectCasePasses("intro-through-scale", {1366, 768});
}

TEST(RealWindowManager, FramesStayWholeAndWindowsDrawnAtEveryScaleFrom100To200Percent)
{
    expectCasePasses("scale-tour", {1366, 768});
}

TEST(RealWindowManager, OptionWindowsOpenedOnAProjectorKeepTheMenuBarAndEveryTitleBarInReach)
{
    expectCasePasses("options-after-change", {1366, 768});
}

TEST(RealWindowManager, OptionWindowsAt175PercentLeaveTheMenusAndEveryTitleBarInReach)
{
    expectCasePasses("options-at-175", {1366, 768});
}

TEST(RealWindowManager, TwoOpeningOrdersGiveTheSameFramesAfterAChange)
{
    expectCasePasses("two-orders", {1366, 768});
}

TEST(RealWindowManager, StartedAt150PercentTheIntroAndTheMainWindowAreWholeOnTheScreen)
{
    expectCasePasses("started-at-150", {1366, 768}, 150);
}

TEST(RealWindowManager, KeepsSaveDialogLiesWholeOnASmallScreenAt150And200Percent)
{
    expectCasePasses("save-dialog", {800, 600}, 150);
    expectCasePasses("save-dialog", {1366, 768}, 200);
}

TEST(RealWindowManager, HelpOnAnOldScreenLeavesTheAcidWindowsTitleBarAndFieldsFree)
{
    expectCasePasses("help-beside", {800, 600});
}

TEST(RealWindowManager, OptionWindowsAndTheIntroAreDrawnWholeAtEveryScaleWithoutAClick)
{
    expectCasePasses("drawn-options", {1366, 768});
}

TEST(RealWindowManager, AcidAndMetalWindowsAndTheirHelpAreDrawnWholeAtEveryScaleWithoutAClick)
{
    expectCasePasses("drawn-acids-and-metals", {1366, 768});
}

TEST(RealWindowManager, RedoxAndPourbaixWindowsAndTheirHelpAreDrawnWholeAtEveryScaleWithoutAClick)
{
    expectCasePasses("drawn-redox-and-pourbaix", {1366, 768});
}

TEST(RealWindowManager, TheMainWindowKeepsItsFittedSizeThroughTenCyclesTo200Percent)
{
    expectCasePasses("scale-cycles-to-200", {1366, 768});
}

TEST(RealWindowManager, StartedSmallAt150PercentTheFourOptionWindowsCascadeEachInReach)
{
    expectCasePasses("started-small-at-150", {800, 600}, 150);
}

TEST(RealWindowManager, At200PercentTheRedoxWindowAndTheFourOptionWindowsAreEachInReach)
{
    expectCasePasses("redox-at-200", {1366, 768});
}

TEST(RealWindowManager, HelpOpenedOverTheFourOptionWindowsCascadesWithThemOnShortScreens)
{
    expectCasePasses("help-over-options", {1024, 768}, 125);
    expectCasePasses("help-over-options", {800, 600}, 150);
}

TEST(RealWindowManager, ArrangedAfterAChangeTo1024x768NoFieldAndNoLabelIsCovered)
{
    expectCasePasses("options-before-1024", {1366, 768});
}

TEST(RealWindowManager, AWindowStillOpeningCountsWithTheFrameItWillHave)
{
    expectCasePasses("opening-counts-its-frame", {1366, 768});
}

TEST(RealWindowManager, AWindowMovedBeforeItIsFramedHasItsFrameWhereItWasPut)
{
    expectCasePasses("moved-while-opening", {1366, 768});
}

TEST(RealWindowManager, PageSetupOnShortScreensKeepsItsControlsReadableAndAnswersRealClicks)
{
    expectCasePasses("page-setup", {1280, 720}, 200);
    expectCasePasses("page-setup", {800, 600}, 150);
    expectCasePasses("page-setup", {1366, 768}, 175);
}

TEST(RealWindowManager,
     TheFailedSavesQuestionAndBoxShowTheirWholeTextStandStillAndAnswerOneRealClick)
{
    expectCasePasses("failed-save-box", {1366, 768});
    expectCasePasses("failed-save-box", {800, 600}, 150);
    expectCasePasses("failed-deep-save-box", {800, 600}, 150);
    expectCasePasses("failed-deep-save-box", {1280, 720}, 200);
}

TEST(RealWindowManager, ABoxThatScrollsIsSizedAgainWhenItsScreenGrows)
{
    expectCasePasses("box-room-grows", {800, 600}, 200);
}

TEST(RealWindowManager, AWindowOnAMonitorThatIsRemovedIsArrangedAmongTheOthers)
{
    expectCasePasses("monitor-removed", {1366, 768});
}

TEST(RealWindowManager, AnInputWindowBackFromAMonitorThatIsRemovedIsCoveredNowhereAtAnyScale)
{
    for (const int percent : {100, 125, 150, 175, 200}) {
        SCOPED_TRACE(std::to_string(percent) + " %");
        expectCasePasses("monitor-removed-after-seven", {1366, 768}, percent);
    }
}

TEST(RealWindowManager, AMonitorPluggedInOrAnEmptyOneUnpluggedMovesNoWindow)
{
    for (const int percent : {100, 150}) {
        SCOPED_TRACE(std::to_string(percent) + " %");
        expectCasePasses("monitor-added", {1366, 768}, percent);
        expectCasePasses("empty-monitor-removed", {1366, 768}, percent);
    }
}

TEST(RealWindowManager, At150PercentOnAnOldScreenOneClickOnEachCloseThatShowsClosesItsWindow)
{
    expectCasePasses("closes-at-150", {800, 600}, 150);
}

TEST(RealWindowManager, OptionWindowsOpenedAfterAChangeTo1024x768CoverNoMoreFieldsThanTheBestPlace)
{
    expectCasePasses("opened-after-1024", {1366, 768});
}

TEST(RealWindowManager,
     OptionWindowsOpenedAfterTheHelpAt175PercentCoverNoMoreFieldsThanTheBestPlace)
{
    expectCasePasses("help-then-options-at-175", {1366, 768}, 175);
}

TEST(RealWindowManager, ColorsOpenedOverTheRedoxWindowAboveAPanelCoverNoMoreFieldsThanTheBestPlace)
{
    expectCasePasses("colors-over-redox", {1280, 800}, 150, {.bottom = 40});
}

TEST(RealWindowManager, ArrangedBetweenPanelsAfterAChangeTo150PercentNoFieldAndNoLabelIsCovered)
{
    expectCasePasses("panels-to-150", {1440, 900}, 100, {.left = 32, .top = 32});
}

TEST(RealWindowManager, AWindowOrDialogDraggedOntoAMonitorOfAnotherScaleIsFittedAgainForIt)
{
    // Xvfb's one output is "screen" until makeTwoMonitors splits it into
    // "left" (the laptop) and "right".
    expectCasePasses("dragged-onto-twice-the-scale", {1366, 768}, 100, {},
                     QStringLiteral("screen=1;left=1;right=2"));
    expectCasePasses("dragged-onto-half-the-scale", {1366, 768}, 100, {},
                     QStringLiteral("screen=2;left=2;right=1"));
}

TEST(RealWindowManager, DialogsOpenOnTheMainWindowsMonitorWhenTheLaptopIsAt200Percent)
{
    expectCasePasses("dialogs-on-owners-monitor", {1366, 768}, 100, {},
                     QStringLiteral("screen=2;left=2;right=1"));
}
