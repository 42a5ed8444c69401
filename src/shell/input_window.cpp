#include "shell/input_window.h"

#include "shell/core/screen_geometry.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_places.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

InputWindow::InputWindow(const QString &objectName, const QString &title, int width, int height)
    : FormWindow(objectName, title)
{
    // Wide enough for its title to show whole; the form keeps its place.
    setFixedSize(std::max(width, widthForTitle(title)), height);
}

void InputWindow::invalidateWindow()
{
    refresh();
    update();
}

bool InputWindow::shown(const QWidget *w)
{
    return w != nullptr && !w->isHidden();
}

int InputWindow::leftOfRelated(int relatedLeft, int ownWidth, Integer bord, int screenLeft)
{
    // The half pixel of an odd bord is dropped downwards, so that the gap is
    // the same wherever the screen lies on the desktop (at negative x too);
    // the whole number screenLeft stays as it is.
    const double left
        = std::max(static_cast<double>(relatedLeft) - ownWidth - static_cast<double>(bord) * 0.5,
                   static_cast<double>(screenLeft));
    return static_cast<int>(std::floor(left));
}

void InputWindow::placeBesideMain(bool keepTop)
{
    // Frame beside frame: the main window's frame and this window's frame,
    // estimated from the main window's decoration until it has its own.
    // Where the two would overlap the main window makes room, if the screen
    // has it.
    Window1 *main = Window1::get();
    const QSize own = frameSizeOf(this);
    // On the main window's screen. The main window as wide as the user left
    // it: a width given up to a wider window before comes back where there is
    // room.
    const MainWindowPlace at = Window1::place();
    const zorva::MainAndInput places
        = zorva::besideMain(zorva::fitFrame(boxOf(main->wantedFrame()), at.area), at.canvasInset,
                            own.width(), own.height(), at.area, at.screenRight, at.legendMargin);
    if (rectOf(places.main) != main->frameGeometry()) {
        main->setFrame(rectOf(places.main));
    }
    placeFrame({places.input.left, keepTop ? frameGeometry().y() : places.input.top});
}

void InputWindow::placeLeftOf(const QWidget *related)
{
    // Left of the related window with half a border unit between
    // the frames, tops level; moved into free space where that would cover
    // another input window or the plot.
    const QRect r = related->frameGeometry();
    const QSize own = frameSizeOf(this);
    placeFrame(freeSpot(
        this, own,
        {leftOfRelated(r.x(), own.width(), Module1.bord, Window1::place().area.left), r.y()}));
}

const QWidget *InputWindow::placeBeside(std::initializer_list<const QWidget *> related)
{
    for (const QWidget *r : related) {
        if (r != nullptr) {
            placeLeftOf(r);
            return r;
        }
    }
    placeBesideMain();
    return nullptr;
}

Integer InputWindow::shownSeries()
{
    return Module1.no2;
}

QWidget *InputWindow::openWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != name) {
            continue;
        }
        // A closed window may wait for its deletion; an input window counts as
        // open from its creation (its open event runs before it is shown).
        const auto *form = qobject_cast<FormWindow *>(w);
        if (form != nullptr ? !form->isClosed() : w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

void InputWindow::recolourWarnings(std::initializer_list<QLabel *> warnings)
{
    if (!platform().darkMode()) {
        return;
    }
    for (QLabel *warning : warnings) {
        QPalette p = warning->palette();
        p.setColor(QPalette::WindowText, QColor(255, 225, 0));
        warning->setPalette(p);
    }
}

namespace {

// Whether text set in label fits its box, wrapped when the label wraps.
bool fitsLabel(const QLabel *label, const QString &text)
{
    const QFontMetrics metrics(label->font());
    const QRect box = label->contentsRect();
    const int flags = (label->wordWrap() ? int(Qt::TextWordWrap) : 0) | int(Qt::AlignLeft);
    const QRect need = metrics.boundingRect(QRect(0, 0, box.width(), 1 << 20), flags, text);
    return need.width() <= box.width() && need.height() <= box.height();
}

} // namespace

void InputWindow::showWarning(QLabel *label, const QString &text)
{
    if (label == nullptr) {
        return;
    }
    label->setToolTip(text);
    // Warnings are a few dozen characters: shortening one character at a
    // time measures at most that many times.
    QString shown = text;
    for (qsizetype keep = text.size(); keep > 0 && !fitsLabel(label, shown); --keep) {
        shown = text.left(keep - 1).trimmed() + QChar(0x2026);
    }
    label->setText(shown);
    label->setVisible(!text.isEmpty());
}

QString InputWindow::warningOf(const QLabel *label)
{
    return label == nullptr ? QString() : label->toolTip();
}

void InputWindow::mirrorText(QLineEdit *field, const QString &text)
{
    if (field != nullptr && field->text() != text) {
        field->setText(text);
        // A computed value can be longer than the field (17 digits of a
        // double): show its leading digits, not its tail, unless the user is
        // typing in that field.
        if (!field->hasFocus()) {
            field->setCursorPosition(0);
        }
    }
}

void InputWindow::showNavigator(QGroupBox *frame, QPushButton *previous, QLabel *counter,
                                QPushButton *next, bool allowed, const QString &prefix)
{
    if (!allowed || Module1.io != 1 || Module1.no < 2) {
        counter->hide();
        frame->hide();
        previous->hide();
        next->hide();
        return;
    }
    counter->setText(prefix + Str(Module1.no2) + QStringLiteral(" of ") + Str(Module1.no));
    counter->show();
    frame->show();
    previous->setVisible(Module1.no2 != 1);
    next->setVisible(Module1.no2 != Module1.no);
}

void InputWindow::stepSeries(int step)
{
    store(Module1.no2);
    if (step < 0 && Module1.no2 >= 2) {
        Module1.no2 -= 1;
    } else if (step > 0 && Module1.no2 < Module1.no) {
        Module1.no2 += 1;
    }
    overlay();
    retrieve(Module1.no2);
}
