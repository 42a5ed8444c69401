// The main window: the canvas that draws the current plot, its menu bar, and its place on the
// screen.

#include "shell/window1.h"

#include "shell/core/menu_rules.h"
#include "shell/core/plot_types.h"
#include "shell/core/window_arrangement.h"
#include "shell/definitions.h"
#include "shell/draw.h"
#include "shell/floating_frames.h"
#include "shell/form_fit.h"
#include "shell/form_window.h"
#include "shell/graphics.h"
#include "shell/input_window.h"
#include "shell/menu_bar.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window_places.h"
#include "shell/window_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

Window1 *instance = nullptr;

constexpr int openWidth = 1024;
constexpr int openHeight = 768;

} // namespace

// ---- Canvas1 ----------------------------------------------------------------

Canvas::Canvas(Window1 *owner)
    : QWidget(owner)
    , owner_(owner)
{
    setObjectName(QStringLiteral("Canvas1"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    owner_->paint(painter);
}

void Canvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    owner_->canvasResized();
}

void Canvas::mouseDoubleClickEvent(QMouseEvent *)
{
    owner_->canvasDoubleClick();
}

void Canvas::wheelEvent(QWheelEvent *event)
{
    // Whole scroll steps, positive when the user scrolls down: one wheel notch
    // (120 eighths of a degree) scrolls the desktop's number of lines per notch,
    // each a text line high, as Qt's views do. A step of the scroll bar moves
    // the page a hundredth of its travel, so the lines become pixels and the
    // pixels steps; where the page does not move that way a line is a step.
    // Fractions of a step (a touchpad's, or a long page's) add up until they
    // make a whole one.
    const double lines = -event->angleDelta().y() / 120.0 * QApplication::wheelScrollLines();
    const double perStep = definitionsPixelsPerStep(Module1.itype, width(), height());
    wheelRemainder_ += perStep > 0.0 ? lines * fontMetrics().lineSpacing() / perStep : lines;
    const double steps = std::trunc(wheelRemainder_);
    wheelRemainder_ -= steps;
    owner_->canvasMouseWheel(static_cast<int>(std::clamp(steps, -1.0e9, 1.0e9)));
    event->ignore();
}

// ---- Window1 ----------------------------------------------------------------

Window1 *Window1::get()
{
    if (instance == nullptr) {
        instance = new Window1();
        instance->show();
    }
    return instance;
}

Window1 *Window1::ifExists()
{
    return instance;
}

Window1::Window1()
{
    instance = this;
    setDialogOwner(this);
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Zorva"));

    auto *bar = new QMenuBar(this);
    bar->setNativeMenuBar(false);
    buildMenuBar(bar);
    setMenuBar(bar);

    Canvas1 = new Canvas(this);
    setCentralWidget(Canvas1);
    QPalette pal = Canvas1->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Canvas1->setPalette(pal);

    ScrollBar1 = new QScrollBar(Qt::Vertical, Canvas1);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setRange(0, 100);
    ScrollBar1->setValue(0);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(10);
    ScrollBar1->setTracking(true);
    ScrollBar1->hide();
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [] { Module1.window1invalidatequiet(); });

    Slider1 = new QSlider(Qt::Horizontal, Canvas1);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(0, 50);
    Slider1->setValue(0);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(1);
    Slider1->setTracking(true);
    Slider1->setTickPosition(QSlider::NoTicks);
    Slider1->hide();
    connect(Slider1, &QSlider::valueChanged, this, [] { Module1.window1invalidatequiet(); });

    Label1 = new QLabel(QStringLiteral("0 seconds, 0 volts"), Canvas1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setTextInteractionFlags(Qt::NoTextInteraction);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    QPalette labelPalette = Label1->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(labelPalette);
    Label1->hide();

    registerCommands();

    // Another screen, or a change of its own (resolution, scale, available
    // area), or any change of the monitors, wherever the main window stands
    // (a monitor taken away, whose windows Qt hands to the primary screen
    // where they stand and a window manager pulls where it likes; one added;
    // one whose geometry changed): the windows are laid out again for the
    // screen the main window is on, once the other windows have followed it
    // (they follow from the same signals, queued after this, and leave a
    // change of the monitors to this arrangement).
    // At a change of scale the window takes its own size in desktop pixels
    // (as the user left it), fitted to the screen at the new scale, at once:
    // before anything the window system still tells of the old scale is
    // handled, so that its request comes after every request made before
    // the change, and the window ends at it.
    follow_ = new ScreenFollow(
        this,
        [this](const QRect &) {
            fitToScreen();
            QTimer::singleShot(0, this, [this] { placeAgainOnScreen(); });
        },
        ScreenFollow::Change::Monitors, ScreenFollow::Placing::ByFit);

    // The window opens with a drawing area of 1024 x 768 pixels; the menu bar
    // comes on top of it. It opens at the top left corner of the primary
    // screen's available area.
    resize(openWidth, openHeight + menuBar()->sizeHint().height());
    Canvas1->resize(openWidth, openHeight);
    if (layout() != nullptr) {
        layout()->activate();
    }
    wantedSize_ = size();
    const Platform::Screen primary = platform().primaryScreen();
    move(wholeInDevicePixels(primary.available.isEmpty() ? primary.whole : primary.available)
             .topLeft());
    // A screen smaller than that: the largest size that fits. The
    // frame is not known before the window is shown; it is fitted again then.
    fitToScreen();
    placeControls();
    enableMenuItems();
}

void Window1::placeControls()
{
    // Anchors, as placed on the 1024 x 768 drawing area: the scroll bar keeps
    // its right, top and bottom distances; the slider and the label keep their left, right and
    // bottom ones.
    const int w = Canvas1->width();
    const int h = Canvas1->height();
    ScrollBar1->setGeometry(w - (openWidth - 1006), 0, 15, std::max(0, h));
    Slider1->setGeometry(666, h - (openHeight - 468), std::max(0, w - 666 - (openWidth - 922)), 23);
    Label1->setGeometry(666, h - (openHeight - 483), std::max(0, w - 666 - (openWidth - 922)), 20);
}

void Window1::invalidate()
{
    enableMenuItems();
    Canvas1->update();
}

void Window1::invalidateQuiet()
{
    quietPending_ = true;
    invalidate();
}

void Window1::drawNextPaintAs(qint64 code)
{
    overridePending_ = true;
    overrideCode_ = code;
}

void Window1::enableMenuItems()
{
    const zorva::OptionsEnabling on = zorva::optionsEnabling(Module1.itype);
    menuItem(QStringLiteral("OptionIndicatorRange"))->setEnabled(on.indicatorRange);
    menuItem(QStringLiteral("OptionOverlay"))->setEnabled(on.overlay);
    menuItem(QStringLiteral("OptionRun"))->setEnabled(on.run);
    menuItem(QStringLiteral("OptionTitle"))->setEnabled(on.title);
}

void Window1::updateEditItems()
{
    QWidget *focus = QApplication::focusWidget();
    auto *line = qobject_cast<QLineEdit *>(focus);
    auto *text = qobject_cast<QPlainTextEdit *>(focus);
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool undo = false;
    const bool clip = !QApplication::clipboard()->text().isEmpty();
    if (line != nullptr) {
        copy = line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
        cut = copy && !line->isReadOnly();
        paste = clip && !line->isReadOnly();
        undo = line->isUndoAvailable();
    } else if (text != nullptr) {
        copy = text->textCursor().hasSelection();
        cut = copy && !text->isReadOnly();
        paste = clip && !text->isReadOnly();
        undo = text->document()->isUndoAvailable();
    }
    menuItem(QStringLiteral("EditCut"))->setEnabled(cut);
    menuItem(QStringLiteral("EditCopy"))->setEnabled(copy);
    menuItem(QStringLiteral("EditPaste"))->setEnabled(paste);
    menuItem(QStringLiteral("EditUndo"))->setEnabled(undo);
}

void Window1::hidescrollbar()
{
    ScrollBar1->hide();
}

void Window1::paint(QPainter &painter)
{
    ++paintCount_;
    const bool quiet = quietPending_;
    quietPending_ = false;
    qint64 code = Module1.itype;
    if (overridePending_) {
        code = overrideCode_;
        overridePending_ = false;
    }

    if (Module1.track && !trackPending_) {
        // A modal box cannot run inside a paint: it is shown right after it, once.
        trackPending_ = true;
        QTimer::singleShot(0, this, [this] {
            trackPending_ = false;
            Module1.trackmessage(QStringLiteral("Window1.Paint"));
        });
    }

    Graphics g(painter, Canvas1->width(), Canvas1->height());
    drawPlot(g, code, ScrollBar1);

    if (Module1.windowMessageisopen) {
        // The help window follows the plot type just drawn; its own paint comes later.
        QTimer::singleShot(0, this, [] {
            if (Module1.windowMessageisopen) {
                repaintWindow(WindowId::Message);
            }
        });
    }
    if (Module1.isilent == 0 && !quiet) {
        platform().beep();
    }
}

void Window1::canvasResized()
{
    placeControls();
    Module1.screen();
}

void Window1::canvasDoubleClick()
{
    Module1.iscale = 1 - Module1.iscale;
    invalidate();
}

void Window1::canvasMouseWheel(int steps)
{
    if (!zorva::showsPage(Module1.itype) || steps == 0) {
        return;
    }
    // The scroll bar keeps its value within its range, visible or not.
    const qint64 value = static_cast<qint64>(ScrollBar1->value()) + steps;
    ScrollBar1->setValue(
        static_cast<int>(std::clamp<qint64>(value, ScrollBar1->minimum(), ScrollBar1->maximum())));
}

void Window1::closeEvent(QCloseEvent *event)
{
    event->accept();
    platform().quit();
}

void Window1::setFrame(const QRect &frame)
{
    const QSize decoration = frameOf(this).size() - geometry().size();
    const QSize asked = (frame.size() - decoration).expandedTo(minimumSize());
    noteSize();
    rememberNotUsers({asked, devicePixelRatioF()});
    resize(asked);
    moveFrameTo(this, frame.topLeft());
    noteSize();
}

void Window1::noteSize()
{
    const double ratio = devicePixelRatioF();
    if (had_.ratio != 0.0 && had_.ratio != ratio) {
        rememberNotUsers(had_);
    }
    had_ = {size(), ratio};
}

void Window1::rememberNotUsers(SizeAt size)
{
    notUsers_[notUsersNext_] = size;
    notUsersNext_ = (notUsersNext_ + 1) % notUsers_.size();
}

QRect Window1::wantedFrame() const
{
    const QRect now = frameOf(this);
    return {now.topLeft(), wantedSize_ + (now.size() - geometry().size())};
}

void Window1::fitToScreen()
{
    const zorva::Box area = place().area;
    const zorva::Box fitted = zorva::fitFrame(boxOf(wantedFrame()), area);
    if (!(fitted == boxOf(frameOf(this)))) {
        setFrame(rectOf(fitted));
    }
    follow_->fitted(rectOf(area));
}

MainWindowPlace Window1::place()
{
    MainWindowPlace p;
    // The plot routines widen the right margin for their legends while they
    // draw and set it back after: the Log C and Pourbaix legends take five
    // units (three right of the frame), which stands for every plot here.
    p.legendMargin = static_cast<int>(std::clamp<Integer>(Module1.ibord, 5, 10));
    QPoint centre(0, 0);
    if (instance != nullptr) {
        const QRect frame = frameOf(instance);
        const QRect canvas(instance->Canvas1->mapTo(instance, QPoint(0, 0))
                               + instance->geometry().topLeft(),
                           instance->Canvas1->size());
        p.shown = instance->isVisible();
        p.frame = boxOf(frame);
        p.canvasInset = {canvas.left() - frame.left(), canvas.top() - frame.top(),
                         frame.right() - canvas.right(), frame.bottom() - canvas.bottom()};
        p.titleBar = std::max(0, instance->geometry().top() - frame.top());
        p.ratio = instance->devicePixelRatioF();
        centre = frame.center();
    }
    const Platform::Screen screen = platform().screenAt(centre);
    // A screen that reports no available area: the whole screen stands for it.
    p.area
        = boxOf(wholeInDevicePixels(screen.available.isEmpty() ? screen.whole : screen.available));
    const QRect whole = wholeInDevicePixels(screen.whole);
    p.screenLeft = whole.left();
    p.screenRight = whole.x() + whole.width();
    return p;
}

namespace {

// The shell's base reaches the main window through these.
[[maybe_unused]] const bool mainReached
    = (reachMainWindowBy({[]() -> QWidget * { return Window1::ifExists(); }, &Window1::place}),
       true);

} // namespace

void Window1::whenPlaced(std::function<void()> then)
{
    if (placed_) {
        then();
    } else {
        whenPlaced_.push_back(std::move(then));
    }
}

void Window1::checkPlaced()
{
    // A window manager has placed the window once it has decorated it.
    if (!placed_ && isDecorated(this)) {
        settlePlace();
    }
}

void Window1::settlePlace()
{
    if (placed_) {
        return;
    }
    placed_ = true;
    fitToScreen();
    std::vector<std::function<void()>> waiting;
    waiting.swap(whenPlaced_);
    for (const auto &then : waiting) {
        then();
    }
}

void Window1::placeAgainOnScreen()
{
    if (!isVisible()) {
        return;
    }
    const QRect area = rectOf(place().area);
    follow_->fitted(area);
    // A frame put at the area's left or top edge at a fractional scale may
    // stand a device pixel inside it (no place in pixels of that scale puts
    // it at the edge), a pixel at the next scale: it goes back to the edge.
    QPoint corner = frameOf(this).topLeft();
    corner.rx() -= corner.x() - area.left() == 1 ? 1 : 0;
    corner.ry() -= corner.y() - area.top() == 1 ? 1 : 0;
    if (corner != frameOf(this).topLeft()) {
        moveFrameTo(this, corner);
    }
    // The floating windows open, shown or not: an open form window that is
    // hidden for now (Colours) is placed too; it shows where it stands.
    std::vector<QWidget *> floating;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (isOpenFloatingWindow(w)) {
            floating.push_back(w);
        }
    }
    // Each one at its size on this screen (a form that scrolls on a short
    // one is narrower or wider than where it fits) before any is placed.
    for (QWidget *w : floating) {
        if (auto *placing = dynamic_cast<WindowPlacing *>(w)) {
            placing->fitToMainScreen();
        }
    }
    // One layout from the screen as it is now and the windows' own sizes,
    // not from where they stood on the old screen nor from the order they
    // opened in: the main window grown back to what the screen allows, then
    // every floating window by its own rule (the input window beside the
    // main window, which makes room for it).
    fitToScreen();
    arrangeFloatingWindows(floating);
    // At the screen's scale: the menu bar and the canvas drawn anew, nothing
    // left of what stood there before.
    menuBar()->updateGeometry();
    if (layout() != nullptr) {
        layout()->activate();
    }
    update();
    Module1.window1invalidatequiet();
}

void Window1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    checkPlaced();
    if (!placed_) {
        // A window manager places and frames a window before it maps it; a
        // window without one stands where it was put. Either way its place is
        // final once it is exposed.
        afterFirstExpose(this, [this] { settlePlace(); });
    }
}

void Window1::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    checkPlaced();
    follow_->follow();
}

void Window1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A size the layout did not ask for is the user's: the layout gives it
    // back where a screen has room. The window system tells of each size
    // asked, and may tell of one after the layout has asked for the next (a
    // screen change fits the window, then narrows it beside the input
    // window): any size among the last ones asked is the layout's. A size
    // asked comes back through device pixels, rounded at a fractional scale
    // factor. After a change of scale it may still tell of the window as it
    // was at the old scale, its device pixels now read at the new one (a
    // window of 992 x 743 at 100 % told of as 496 x 371 at 200 %): a size
    // had or asked at another scale, the same in device pixels, is not the
    // user's either.
    const QSize now = event->size();
    const double ratio = devicePixelRatioF();
    noteSize();
    const bool notUsers = std::any_of(notUsers_.begin(), notUsers_.end(), [&](const SizeAt &a) {
        if (!a.size.isValid()) {
            return false;
        }
        return a.ratio == ratio ? zorva::sameWindowSize(now.width(), now.height(), a.size.width(),
                                                        a.size.height(), ratio)
                                : zorva::sameDeviceSize(now.width(), now.height(), ratio,
                                                        a.size.width(), a.size.height(), a.ratio);
    });
    if (!notUsers) {
        wantedSize_ = now;
    }
    checkPlaced();
}

void Window1::runCommand(const QString &itemName)
{
    menuItem(itemName)->trigger();
}
