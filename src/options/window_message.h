#pragma once

// The help window "Help": one page of text that explains the input window of
// the current plot type, redrawn from Module1.itype at every repaint, so the
// page follows the plot type while the window stays open. The main window asks
// it to repaint after each of its own paints; the Definitions commands and
// "Close windows" close it. On a screen too short for the whole window it
// takes the available height: the page scrolls above the Close button, which
// stays in the window's bottom strip. On one too narrow for it beside the
// input window it takes the room beside that window, and the page scrolls
// across. Moved onto a screen of another size, it fits itself to that screen
// the same way, and onto it.

#include "shell/window_places.h"

#include <QSize>
#include <QWidget>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class ScreenFollow;
struct DrawRecord;

class WindowMessage : public QWidget, public WindowPlacing
{
    Q_OBJECT
public:
    // An option window; its own place: the right edge one border unit inside
    // the main window's right edge, centred on the main window's screen.
    zorva::WindowKind placingKind() const override;
    QPoint preferredPlace(QSize frame) const override;
    // Its page scrolls: on a short screen it may be cut to its Close strip
    // and the shortest view of the page to cascade with the others.
    int leastFrameHeight() const override;
    int cutFrameWidth() const override;
    void cutFrameTo(int frameHeight) override;
    void fitToMainScreen() override;
    // Creates the window when it does not exist (it places itself and sets
    // Module1.windowMessageisopen), shows it and brings it to the front; an
    // open window is not moved.
    static WindowMessage *get();
    static WindowMessage *ifOpen();
    // The shell's show request: get(), then the page of the current plot
    // type (or closing, for a type without one).
    static void showPage();

    QPushButton *PushButton1 = nullptr; // "Close", the default button
    QWidget *Canvas1 = nullptr; // the application icon, on the page
    QLabel *Label7 = nullptr; // "(keyboard = enter)", shown while the window is active
    // The page above the Close button: Page draws the text, at the window's
    // top left while the whole page shows; PageScroll shows it, with a
    // vertical scroll bar where the window is shorter than the page.
    QScrollArea *PageScroll = nullptr;
    QWidget *Page = nullptr;

    // The repaint step: for the plot types without a help page of their own
    // (the master-ion family and the activity-correction record) the window
    // closes; otherwise its page is repainted from Module1.itype.
    void refresh();

    // Left edge that puts the right edge bord pixels inside the main window's
    // right edge, never left of 0.
    static int openLeft(int mainLeft, int mainWidth, int ownWidth, int bord);

    // Content size for pages whose lowest pixel is pageBottom and whose widest
    // line ends at pageRight: 475 x 620, grown so that the page clears the
    // Close button and the right edge.
    static QSize contentSize(double pageBottom, double pageRight);
    // Top left of the Close button in a window of the given content size.
    static QPoint closeButtonPos(QSize content);
    // Content size of the window whose whole form is `content` on a screen
    // whose available area leaves `availableHeight` pixels for the content
    // (the area's height less the window's title bar and borders): the form
    // where it fits; else the available height (never less than the Close
    // strip and a few lines), the width grown by `scrollBarWidth` so that the
    // scroll bar covers no text.
    static QSize fittedSize(QSize content, int availableHeight, int scrollBarWidth);

    // Content width of a window whose whole form is `width` wide, where the
    // screen's available area leaves `roomWidth` pixels for its content and
    // the room beside the open input window leaves `besideInput` (0: no input
    // window open): the form where both hold it; else the narrower room, in
    // which the page scrolls across, so that the window leaves the input
    // window's title bar and fields free; never narrower than 240 pixels to
    // stand beside the input window (the area's width where that is less).
    // The form where there is no room to measure (roomWidth 0).
    static int fittedWidth(int width, int roomWidth, int besideInput);

    // Tests: every later paint of the window appends what it draws to records.
    static void setRecorder(std::vector<DrawRecord> *records);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    WindowMessage();
    ~WindowMessage() override;
    // Sizes the window for the screen of available area `area` and puts the
    // page view, Close and its hint in their places.
    void fitTo(const QRect &area);
    // Its content size on the screen of available area `area`, no taller
    // than `cut` pixels where that is more than 0, and whether its page then
    // scrolls across.
    std::pair<QSize, bool> sizeIn(const QRect &area, int cut) const;
    // The screen's available area it was last fitted to, else the main
    // window's screen's.
    QRect fittedArea() const;

    QSize form_; // the whole window, every page showing whole
    int cut_ = 0; // the content height it is cut to, pixels; 0: not cut
    ScreenFollow *follow_ = nullptr;
};
