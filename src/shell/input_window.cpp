// The base of the equilibrium input windows: the series navigator, Apply, warnings and the data-
// set note.

#include "shell/input_window.h"

#include "shell/core/screen_geometry.h"
#include "shell/floating_frames.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/warning_fit.h"
#include "shell/window1.h"
#include "shell/window_places.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStringView>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>

InputWindow::InputWindow(const QString &objectName, const QString &title, int width, int height)
    : FormWindow(objectName, title)
{
    // Wide enough for its title to show whole; the form keeps its place.
    setFormSize({std::max(width, widthForTitle(title)), height});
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

void InputWindow::relateTo(const QWidget *related)
{
    const zorva::WindowKind kind = placingKind();
    related_ = related;
    if (placingKind() != kind) {
        fitToMainScreen();
    }
}

void InputWindow::placeBesideMain(bool keepTop)
{
    relateTo(nullptr);
    // Frame beside frame: the main window's frame and this window's frame,
    // estimated from the main window's decoration until it has its own.
    // Where the two would overlap the main window makes room, if the screen
    // has it.
    Window1 *main = Window1::get();
    const QSize own = frameSizeOf(this);
    // On the main window's screen. The main window as wide as the user left
    // it: a width given up to a wider window before comes back where there
    // is room.
    const MainWindowPlace at = Window1::place();
    const zorva::MainAndInput places = zorva::besideMain(
        zorva::fitFrame(boxOf(main->wantedFrame()), at.area), at.barsKeptClear(), own.width(),
        own.height(), at.area, at.screenRight, at.legendMargin);
    if (rectOf(places.main) != frameOf(main)) {
        main->setFrame(rectOf(places.main));
    }
    placeFrame({places.input.left, keepTop ? frameOf(this).y() : places.input.top});
}

void InputWindow::placeLeftOf(const QWidget *related)
{
    if (related == nullptr) {
        placeBesideMain();
        return;
    }
    // Left of the related window with half a border unit between the frames,
    // tops level; moved into free space where that would cover another
    // window's controls or the plot.
    relateTo(related);
    placeOpening(this);
}

const QWidget *InputWindow::related() const
{
    const auto *form = qobject_cast<const FormWindow *>(related_.data());
    return form != nullptr && form->isClosed() ? nullptr : related_.data();
}

zorva::WindowKind InputWindow::placingKind() const
{
    return related() != nullptr ? zorva::WindowKind::Table : zorva::WindowKind::Input;
}

QPoint InputWindow::preferredPlace(QSize frame) const
{
    const QWidget *other = related();
    if (other == nullptr) {
        return frameOf(this).topLeft();
    }
    const QRect r = frameOf(other);
    return {leftOfRelated(r.x(), frame.width(), Module1.bord, Window1::place().area.left), r.y()};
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
        // A closed window may wait for its deletion; an input window counts as
        // open from its creation (its open event runs before it is shown).
        if (w->objectName() == name && isOpenFloatingWindow(w)) {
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

constexpr QChar kBreak(0x200b); // a zero-width space: a line may break there

// text with a break allowed between the characters of each word wider than
// width pixels in metrics (a long name), so that wrapping never runs a line
// past the width; the blanks between words break lines as ever.
QString breakable(const QFontMetrics &metrics, const QString &text, int width)
{
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text.at(end).isSpace()) {
            ++end;
        }
        const QStringView word = QStringView(text).sliced(start, end - start);
        if (word.size() > 1 && metrics.horizontalAdvance(word.toString()) > width) {
            for (qsizetype i = 0; i < word.size(); ++i) {
                const QChar c = word.at(i);
                // Never inside a surrogate pair or before a combining mark.
                const bool joins = c.isLowSurrogate() || c.category() == QChar::Mark_NonSpacing
                    || c.category() == QChar::Mark_Enclosing
                    || c.category() == QChar::Mark_SpacingCombining;
                if (i > 0 && !joins) {
                    out.append(kBreak);
                }
                out.append(c);
            }
        } else {
            out.append(word);
        }
        while (end < text.size() && text.at(end).isSpace()) {
            out.append(text.at(end));
            ++end;
        }
        start = end;
    }
    return out;
}

// The height label takes to show text wrapped `width` pixels wide, margins
// included.
int wrappedHeight(const QLabel *label, const QString &text, int width)
{
    const QMargins margins = label->contentsMargins();
    const QFontMetrics metrics(label->font());
    const int inner = std::max(1, width - margins.left() - margins.right());
    return metrics
               .boundingRect(QRect(0, 0, inner, 1 << 20),
                             int(Qt::TextWordWrap) | int(Qt::AlignLeft), text)
               .height()
        + margins.top() + margins.bottom();
}

QString shownIn(const QLabel *label, const QString &text, int width)
{
    const QMargins margins = label->contentsMargins();
    return breakable(QFontMetrics(label->font()), text,
                     std::max(1, width - margins.left() - margins.right()));
}

const char *const roomProperty = "warningRoom";
const char *const fillProperty = "warningFillsRoom";

} // namespace

void InputWindow::showWarning(QLabel *label, const QString &text)
{
    if (label == nullptr) {
        return;
    }
    // The room the label was given, or the box it was built with, which a
    // text it holds keeps whole.
    const QVariant room = label->property(roomProperty);
    if (room.isValid()) {
        showWarningIn(label, text, room.toRect(), Qt::TopEdge,
                      label->property(fillProperty).toBool());
    } else {
        showWarningIn(label, text, label->geometry(), Qt::TopEdge, true);
    }
}

void showWarningIn(QLabel *label, const QString &text, const QRect &room, Qt::Edge from,
                   bool fillRoom)
{
    if (label == nullptr) {
        return;
    }
    label->setProperty(roomProperty, room);
    label->setProperty(fillProperty, fillRoom);
    label->setToolTip(text);
    // A typed name is shown as typed, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto *form = qobject_cast<FormWindow *>(label->window());
    const QMargins margins = label->contentsMargins();
    const int oneLine = QFontMetrics(label->font()).height() + margins.top() + margins.bottom();
    // The label's place in `within` for a text `need` pixels high: from the
    // room's edge, as many lines as the text takes (the whole of it for a
    // label at its designed box).
    const auto placeIn = [&](const QRect &within, int need) {
        const int height = need > within.height()
            ? need
            : (fillRoom ? within.height()
                        : std::clamp(need, std::min(oneLine, within.height()), within.height()));
        const int top = from == Qt::TopEdge ? within.top() : within.bottom() + 1 - height;
        return QRect(within.left(), top, within.width(), height);
    };
    QString shown = shownIn(label, text, room.width());
    if (form == nullptr || text.isEmpty()) {
        // A window of no form grows the label past its room instead.
        const QRect place
            = placeIn(room, text.isEmpty() ? 0 : wrappedHeight(label, shown, room.width()));
        if (form != nullptr) {
            form->placeWarning(label, place, 0);
        } else {
            label->setGeometry(place);
        }
        label->setText(shown);
        label->setVisible(!text.isEmpty());
        return;
    }
    // The warning lies over nothing else the form shows or draws, two pixels
    // around it included. Where its place meets another's ink, the room
    // gives up a side: the side of the clear margin that ink lies in, or for
    // ink over the place itself the side beyond the place's centre it lies
    // on; the text wraps in what is left while that is at least half the
    // room's width and a line high. A text the room cannot hold so shows in
    // the band. The label is hidden meanwhile: its own text is no other ink.
    label->hide();
    if (form->warningBandLabel() == label) {
        // Its room as the form lies with the band closed.
        form->placeWarning(label, room, 0);
    }
    constexpr int clear = FormWindow::kWarningClear;
    const QRect reach = room.adjusted(-clear, -clear, clear, clear);
    const QImage ink = form->inkWithin(reach, label);
    const auto inked
        = [&](int x, int y) { return qAlpha(ink.pixel(x - reach.left(), y - reach.top())) != 0; };
    QRect within = room;
    bool placed = false;
    for (int step = 0; step < 16 && !placed; ++step) {
        shown = shownIn(label, text, within.width());
        const int need = wrappedHeight(label, shown, within.width());
        if (need > within.height()) {
            break;
        }
        const QRect place = placeIn(within, need);
        const QRect grown = place.adjusted(-clear, -clear, clear, clear);
        int left = within.left();
        int right = within.right();
        int top = within.top();
        int bottom = within.bottom();
        QRect over; // ink over the place itself
        bool met = false;
        for (int y = grown.top(); y <= grown.bottom(); ++y) {
            for (int x = grown.left(); x <= grown.right(); ++x) {
                if (!inked(x, y)) {
                    continue;
                }
                met = true;
                const bool inColumns = x >= place.left() && x <= place.right();
                if (place.contains(x, y)) {
                    over |= QRect(x, y, 1, 1);
                } else if (inColumns && y < place.top()) {
                    top = std::max(top, y + clear + 1);
                } else if (inColumns) {
                    bottom = std::min(bottom, y - clear - 1);
                } else if (x < place.left()) {
                    left = std::max(left, x + clear + 1);
                } else {
                    right = std::min(right, x - clear - 1);
                }
            }
        }
        if (!met) {
            form->placeWarning(label, place, 0);
            placed = true;
            break;
        }
        if (!over.isNull()) {
            const QPoint centre = place.center();
            if (over.left() > centre.x()) {
                right = std::min(right, over.left() - clear - 1);
            } else if (over.right() < centre.x()) {
                left = std::max(left, over.right() + clear + 1);
            } else if (over.top() > centre.y()) {
                bottom = std::min(bottom, over.top() - clear - 1);
            } else if (over.bottom() < centre.y()) {
                top = std::max(top, over.bottom() + clear + 1);
            } else {
                break;
            }
        }
        within = QRect(QPoint(left, top), QPoint(right, bottom));
        if (2 * within.width() < room.width()
            || within.height() < std::min(oneLine, room.height())) {
            break;
        }
    }
    if (!placed) {
        // Whole, in the band across the form.
        const int width = form->formSize().width() - 2 * FormWindow::kBandMargin;
        shown = shownIn(label, text, width);
        form->placeWarning(label, QRect(), wrappedHeight(label, shown, width));
    }
    label->setText(shown);
    label->setVisible(true);
}

QString InputWindow::warningOf(const QLabel *label)
{
    return label == nullptr ? QString() : label->toolTip();
}

void InputWindow::mirrorText(QLineEdit *field, const QString &text)
{
    // The field the user is typing in keeps the user's text; any other keeps
    // its text of before the run of typing, to be given back if the run ends
    // refused.
    if (field != nullptr && field->text() != text && TypingRun::mayMirrorInto(field)) {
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
    const WindowWatch watch(this);
    store(Module1.no2);
    if (watch.gone()) {
        return; // closed while a box of store stood
    }
    if (step < 0 && Module1.no2 >= 2) {
        Module1.no2 -= 1;
    } else if (step > 0 && Module1.no2 < Module1.no) {
        Module1.no2 += 1;
    }
    overlay();
    retrieve(Module1.no2);
}
