// The help window: the page that explains the current plot type's input window.

#include "options/window_message.h"

#include "options/help_pages.h"
#include "shell/core/plot_types.h"
#include "shell/core/window_arrangement.h"
#include "shell/floating_frames.h"
#include "shell/form_fit.h"
#include "shell/form_window.h"
#include "shell/graphics.h"
#include "shell/icon_canvas.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"

#include <QCloseEvent>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

WindowMessage *instance = nullptr;
std::vector<DrawRecord> *recorder = nullptr;

// The window at its smallest and the places of its controls, in pixels.
constexpr int formWidth = 475;
constexpr int formHeight = 620;
constexpr int buttonLeft = 390;
constexpr int buttonTop = 580;
constexpr int hintLeft = 365;
constexpr int hintTop = 603;
constexpr int pageGap = 8; // free pixels between the page and the Close button
constexpr int rightMargin = 20; // free pixels right of the widest line
// The shortest page view a short screen leaves: the icon and a few lines.
constexpr int shortestView = 100;
// The narrowest the window becomes to stand beside an input window, content
// pixels: half the form, the page's start and the Close button with its hint.
// Where the room beside is narrower, it stands partly over the input window.
constexpr int narrowestBeside = 240;

// The page of the current plot type, drawn at every paint.
class PageCanvas : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        Graphics g(p, width(), height());
        g.setRecorder(recorder);
        paintHelp(g, Module1.itype, platform().darkMode());
    }
};

// How far down and right the pages of all plot type codes reach in the page
// font, so that one window size holds every page.
HelpExtent allPagesExtent()
{
    QImage scratch(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scratch);
    Graphics g(p, scratch.width(), scratch.height());
    const int dy = helpLineStep(g);
    HelpExtent all;
    for (qint64 code = 0; code <= zorva::lastPlotType; ++code) {
        const HelpExtent e = helpPageExtent(g, helpPage(code), dy);
        all.bottom = std::max(all.bottom, e.bottom);
        all.right = std::max(all.right, e.right);
    }
    return all;
}

} // namespace

WindowMessage *WindowMessage::get()
{
    if (instance == nullptr) {
        instance = new WindowMessage();
    }
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance;
}

WindowMessage *WindowMessage::ifOpen()
{
    return instance;
}

void WindowMessage::showPage()
{
    get()->refresh();
}

void WindowMessage::setRecorder(std::vector<DrawRecord> *records)
{
    recorder = records;
}

int WindowMessage::openLeft(int mainLeft, int mainWidth, int ownWidth, int bord)
{
    const double left = static_cast<double>(mainLeft) + mainWidth - ownWidth - bord;
    return static_cast<int>(std::max(left, 0.0));
}

QSize WindowMessage::contentSize(double pageBottom, double pageRight)
{
    const int down = std::max(0, static_cast<int>(std::ceil(pageBottom + pageGap - buttonTop)));
    const int across
        = std::max(0, static_cast<int>(std::ceil(pageRight + rightMargin - formWidth)));
    return {formWidth + across, formHeight + down};
}

QPoint WindowMessage::closeButtonPos(QSize content)
{
    return {buttonLeft + content.width() - formWidth, buttonTop + content.height() - formHeight};
}

QSize WindowMessage::fittedSize(QSize content, int availableHeight, int scrollBarWidth)
{
    if (content.height() <= availableHeight) {
        return content;
    }
    const int strip = formHeight - buttonTop; // the Close button's strip at the bottom
    return {content.width() + std::max(0, scrollBarWidth),
            zorva::fittedHeight(content.height(), availableHeight, strip, shortestView)};
}

int WindowMessage::fittedWidth(int width, int roomWidth, int besideInput)
{
    if (roomWidth <= 0) {
        return width; // no screen to fit: the form
    }
    int fitted = std::min(width, roomWidth);
    if (besideInput > 0) {
        fitted = std::min(fitted, std::max(besideInput, narrowestBeside));
    }
    return fitted;
}

WindowMessage::WindowMessage()
    : QWidget(Window1::get(),
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("WindowMessage"));
    setWindowTitle(QStringLiteral("Help"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The form of 475 x 620 pixels holds the pages only for a small enough font: the
    // window grows so that no line runs under the Close button or off the edge.
    static const HelpExtent pages = allPagesExtent();
    form_ = contentSize(pages.bottom, pages.right);
    // The page is the form above the Close button's strip.
    const int pageHeight = closeButtonPos(form_).y();

    Page = new PageCanvas();
    Page->setObjectName(QStringLiteral("Page"));
    Page->setFixedSize(form_.width(), pageHeight);
    PageScroll = new QScrollArea(this);
    PageScroll->setObjectName(QStringLiteral("PageScroll"));
    PageScroll->setFrameShape(QFrame::NoFrame);
    PageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PageScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Keys go to the window (Return presses Close); the wheel and the bar scroll.
    PageScroll->setFocusPolicy(Qt::NoFocus);
    PageScroll->setWidget(Page);

    Canvas1 = new IconCanvas(Page);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(20, 16, 64, 64);

    PushButton1 = new QPushButton(QStringLiteral("Close"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->resize(60, 20);
    // Tab reaches it (the window's one control); Return presses it wherever
    // the focus stands.
    PushButton1->setFocusPolicy(Qt::StrongFocus);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, [this] { close(); });

    Label7 = new QLabel(QStringLiteral("(keyboard = enter)"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->resize(109, 15);
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont small = Label7->font();
    small.setPixelSize(10);
    Label7->setFont(small);
    Label7->hide();

    // On a screen too short for the form the window takes the available
    // height of the main window's screen, its frame included, and the page
    // scrolls: the Close button stays on the screen.
    follow_ = new ScreenFollow(this, [this](const QRect &area) {
        // Dragged onto another monitor, it is fitted as one opened there:
        // a cut is made for the room of the screen it was made on.
        if (follow_->movedOntoAnotherScreen()) {
            cut_ = 0;
        }
        fitTo(area);
    });
    const zorva::Box area = Window1::place().area;
    fitTo(rectOf(area));

    // Open: set the flag, then place the window. Its own place: the right
    // edge one border unit inside the main window's right edge, the top where
    // a new window opens, centred on the main window's screen. Where that
    // would cover an input window's fields, the plot title or legend or
    // another window, the nearest free space, hiding least of the curves.
    Module1.windowMessageisopen = true;
    // Frame against frame, this window's frame estimated before it is shown.
    placeOpening(this);
}

zorva::WindowKind WindowMessage::placingKind() const
{
    return zorva::WindowKind::Option;
}

QPoint WindowMessage::preferredPlace(QSize frame) const
{
    const zorva::Box at = Window1::place().area;
    const QRect main = frameOf(Window1::get());
    return {at.left
                + openLeft(main.x() - at.left, main.width(), frame.width(),
                           static_cast<int>(Module1.bord)),
            at.top + std::max(0, (at.height - frame.height()) / 2)};
}

std::pair<QSize, bool> WindowMessage::sizeIn(const QRect &area, int cut) const
{
    // The window's title bar and borders take their part of the area, and
    // the main window's title and menu bars stay within reach: the window
    // may stand over the main window, so it is no taller than the area below
    // them (nor than its cut).
    const QSize room = contentRoomIn(this, area.size());
    int height = room.height() - mainBarsRoomIn(Window1::place(), area);
    if (cut > 0) {
        height = std::min(height, cut);
    }
    QSize size = fittedSize(form_, height,
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, PageScroll));
    // On a screen narrower than the page, the window takes the area's width,
    // or the room beside the input window where that is narrower, and the
    // page scrolls across too.
    int inputWidth = 0;
    for (const zorva::FloatingWindow &w : openWindowsAround(this)) {
        // One on another monitor leaves this one its room.
        if (w.kind == zorva::WindowKind::Input && rectOf(w.frame).intersects(area)) {
            inputWidth = std::max(inputWidth, w.frame.width);
        }
    }
    const int beside
        = inputWidth > 0 ? contentRoomIn(this, {area.width() - inputWidth, 0}).width() : 0;
    const int width = fittedWidth(size.width(), room.width(), beside);
    const bool across = width < size.width();
    size.setWidth(width);
    return {size, across};
}

QRect WindowMessage::fittedArea() const
{
    const QRect area = follow_ != nullptr ? follow_->area() : QRect();
    return area.isNull() ? rectOf(Window1::place().area) : area;
}

int WindowMessage::leastFrameHeight() const
{
    // Cut to a pixel: its Close strip and the shortest view of the page.
    const int least = std::min(sizeIn(fittedArea(), 1).first.height(), ownSizeOf(this).height());
    return least + decorationSizeOf(this).height();
}

int WindowMessage::cutFrameWidth() const
{
    return sizeIn(fittedArea(), 1).first.width() + decorationSizeOf(this).width();
}

void WindowMessage::cutFrameTo(int frameHeight)
{
    const QRect area = fittedArea();
    // Never below a pixel: the fit then gives it its least height.
    const int height = std::max(1, frameHeight - decorationSizeOf(this).height());
    cut_ = height < sizeIn(area, 0).first.height() ? height : 0;
    fitTo(area);
}

void WindowMessage::fitToMainScreen()
{
    cut_ = 0;
    fitTo(rectOf(Window1::place().area));
}

void WindowMessage::fitTo(const QRect &area)
{
    const auto [size, across] = sizeIn(area, cut_);
    PageScroll->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOff);
    setFixedSize(size);
    const QPoint shift = closeButtonPos(size) - QPoint(buttonLeft, buttonTop);
    PageScroll->setGeometry(0, 0, size.width(), closeButtonPos(size).y());
    PushButton1->move(buttonLeft + shift.x(), buttonTop + shift.y());
    Label7->move(hintLeft + shift.x(), hintTop + shift.y());
    follow_->fitted(area);
}

void WindowMessage::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    follow_->follow();
}

WindowMessage::~WindowMessage()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void WindowMessage::refresh()
{
    if (helpClosesFor(Module1.itype)) {
        // Closing is done here, never inside the paint handler.
        if (Module1.windowMessageisopen) {
            close();
        }
        return;
    }
    Page->update();
}

void WindowMessage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        Label7->setVisible(isKeyWindow(this));
    }
    QWidget::changeEvent(event);
}

void WindowMessage::closeEvent(QCloseEvent *event)
{
    Module1.windowMessageisopen = false;
    if (instance == this) {
        instance = nullptr;
    }
    event->accept();
}

void WindowMessage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushButton1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
