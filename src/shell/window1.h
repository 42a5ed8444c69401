#pragma once

// The main window: a white canvas that fills the window and on which the
// current plot, definitions page or start text is drawn; the owner of the menu
// bar's commands; the host of the definitions scroll bar and the voltammetry
// time slider and label.

#include "shell/window_places.h"

#include <QMainWindow>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <vector>

class Graphics;
class QLabel;
class QScrollBar;
class QSlider;
class ScreenFollow;
class Window1;

// Canvas1: the drawing area covering the whole window below the menu bar.
class Canvas : public QWidget
{
    Q_OBJECT
public:
    explicit Canvas(Window1 *owner);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    Window1 *owner_;
    double wheelRemainder_ = 0.0; // scroll-bar steps not yet taken
};

class Window1 : public QMainWindow
{
    Q_OBJECT
public:
    // The main window, created (and shown) on first use.
    static Window1 *get();
    // The main window when it exists.
    static Window1 *ifExists();

    Canvas *Canvas1 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    QSlider *Slider1 = nullptr;
    QLabel *Label1 = nullptr;

    // Ordinary repaint request: the paint beeps unless Silent is set.
    void invalidate();
    // Repaint request whose paint does not beep (one-shot; a quiet and an
    // ordinary request answered by one paint count as quiet).
    void invalidateQuiet();
    // The next paint draws plot type code `code` instead of Module1.itype.
    void drawNextPaintAs(qint64 code);

    // Enables the four plot-dependent Options items for the current plot type.
    void enableMenuItems();

    // Enables the Edit items by what the focused text field can do.
    void updateEditItems();

    // Hides the definitions scroll bar without changing its value.
    void hidescrollbar();

    // Runs the command of a menu item by its name, as when the user chooses it.
    void runCommand(const QString &itemName);

    // Number of paints so far (for tests).
    int paintCount() const { return paintCount_; }

    // Paint handler of Canvas1.
    void paint(QPainter &painter);
    void canvasResized();
    void canvasDoubleClick();
    // Mouse wheel over the canvas, in whole steps, positive downwards.
    void canvasMouseWheel(int steps);

    // Puts the window's frame (title bar and borders included) at `frame`:
    // its place and its size. A window made smaller this way remembers the
    // size it had until the user resizes it.
    void setFrame(const QRect &frame);
    // The frame at its present place, of the size the user last gave it (at
    // start, the opening size): the layout made it smaller for a floating
    // window or a smaller screen only for as long as that lasts.
    QRect wantedFrame() const;
    // The wanted frame where the available area of its screen (the one
    // holding its frame's centre) holds it; else the largest size that fits
    // (frame included), moved into the area.
    void fitToScreen();
    // The main window as the window layout sees it: frame, canvas inset, plot
    // margin and its screen; without a main window, the screen holding the
    // desktop's origin and no frame.
    static MainWindowPlace place();
    // Runs `then` once the window has its place and frame on the screen: at
    // once when it has them, else as soon as its window is first exposed
    // (mapped, and so placed and framed by a window manager, if any).
    void whenPlaced(std::function<void()> then);
    // Whether the window has its place and frame on the screen.
    bool isPlaced() const { return placed_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Window1();
    void registerCommands();
    void placeControls();
    // Marks the window placed once its frame is known (a decorated frame, or
    // its first expose); fits it to its screen and runs what waited for it.
    void checkPlaced();
    void settlePlace();
    // After the screen holding the main window changed (another screen, its
    // available area, resolution or scale) or the monitors did (one come or
    // gone, or its geometry changed, wherever it stands): every floating
    // window fits itself to that screen first; the main window takes its
    // wanted frame on it, as on opening (grown back on a taller screen);
    // then every floating window is placed anew by its own rule, in a fixed
    // order of kinds (arrangeFloatingWindows): the input window beside the
    // main window, which makes room for it as it does then, the tables
    // beside it, the intro window over the main window below its bars, the
    // option and help windows in free room. The window is drawn again whole.
    void placeAgainOnScreen();

    // Plot and Solve commands
    void typeCommand(const QString &itemName);

    std::map<QString, std::function<void()>> commands_;
    bool quietPending_ = false;
    bool overridePending_ = false;
    qint64 overrideCode_ = 0;
    bool trackPending_ = false;
    int paintCount_ = 0;
    bool placed_ = false;
    // Content size the user last gave the window (at start, the opening
    // size), desktop pixels, which the layout gives back where the screen
    // has room, at any scale.
    QSize wantedSize_;
    // A content size and the scale (device pixels per desktop pixel) it
    // was had or asked at.
    struct SizeAt
    {
        QSize size;
        double ratio = 0.0;
    };
    // The sizes the window system may still tell of that are not the
    // user's, the latest at notUsersNext_ - 1: each size setFrame asked for,
    // and the size the window had before each change of scale.
    std::array<SizeAt, 8> notUsers_ {};
    std::size_t notUsersNext_ = 0;
    // The size the window has, as it was last told or asked, and its scale.
    SizeAt had_;
    // Counts `had_` among the sizes that are not the user's when the scale
    // has changed since; `had_` becomes the window's size now.
    void noteSize();
    void rememberNotUsers(SizeAt size);
    std::vector<std::function<void()>> whenPlaced_;
    ScreenFollow *follow_ = nullptr;
};
