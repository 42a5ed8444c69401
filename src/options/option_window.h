#pragma once

// Common ground of the option windows opened from the Options menu (plot
// title, preferences, colour palettes, indicator range, activity
// corrections):
//
// - a floating tool window above the main window with a close button only,
//   deleted when closed; its close event clears its open flag, runs the
//   window's own close handler once and releases the single instance
//   (SingleInstance<W>, form_window.h);
// - a form built from a geometry table of ControlSpec rows (form_window.h)
//   (one row per control: name, place, size, caption); a control set is named "Name(i)" and its
//   radio buttons form one exclusive QButtonGroup whose ids are the indexes;
// - Return and Enter press the default button; the hint "(keyboard = enter)"
//   is shown exactly while the window is active;
// - what the windows ask of the main window (its ordinary repaint, clearing
//   an Options item's mark, its frame for placement) goes through guards that
//   do nothing once the main window has closed or the application is
//   closing down, so a close handler that runs while the application quits
//   never touches a main window that is gone, nor creates a new one.

#include "shell/form_window.h"

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <cstddef>

class QButtonGroup;
class QLabel;
class QPushButton;

class OptionWindow : public FormWindow
{
    Q_OBJECT
public:
    // The main window's ordinary repaint (it beeps afterwards unless Silent is
    // on); dropped when the main window is closed or the application is
    // closing down.
    static void repaintMainWindow();
    // Removes the check mark of an Options item; nothing when the main window
    // and its menu bar are gone.
    static void clearMenuMark(const char *item);
    // The main window's frame on the screen; an empty rectangle when it is gone.
    static QRect mainFrame();
    // Whether the main window is there to be repainted or measured.
    static bool mainWindowAlive();
    // What the window manager adds around a window's content (title bar and
    // borders), judged from the main window; zero where there is no frame.
    static QSize decoration();
    // Moves the window so that it stands right of the main window (or against
    // the screen's right edge) with its bottom edge level with the main
    // window's bottom edge. Nothing when the main window is gone.
    void placeBesideMainBottom();
    // Moves the window to where the platform opens a window that does not
    // place itself, centred on the main window's screen, where that is free;
    // else into the nearest free space. Nothing when the main window is gone.
    void placeCentred();
    // Where the rule the window opened by (one of the two above) puts it.
    QPoint preferredPlace(QSize frame) const override;

protected:
    OptionWindow(const QString &objectName, const QString &title);

private:
    enum class Rule { BesideMainBottom, Centred };
    Rule rule_ = Rule::BesideMainBottom;
};

// An equation page of the resources (HTML) drawn into a white picture of
// `size` pixels at twice the display size, in the program's font at
// `fontPixels`: laid out `textWidth` pixels wide (0: each line as wide as it
// needs), shrunk to fit where it is larger, centred. A null picture when the
// page is missing.
QImage equationPicture(const QString &resource, QSizeF size, int fontPixels, double textWidth);
