// The window base of every floating window with a fixed form: its making
// from a geometry table, its open flag and single instance, its default
// button and hint, its place among the floating windows and the check of
// where its frame landed, and its close. The keyboard order and the warning
// band have files of their own.

#include "shell/form_window.h"

#include "shell/deletion_hold.h"
#include "shell/drawn_text.h"
#include "shell/floating_frames.h"
#include "shell/form_fit.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <vector>

bool isKeyWindow(const QWidget *w)
{
    return w != nullptr && w->isVisible() && QApplication::activeWindow() == w->window();
}

FormWindow::FormWindow(const QString &objectName, const QString &title)
    : QWidget(Window1::get(),
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    fit_ = new FormFit(this, [this](QPainter &painter) { paintAroundBand(painter); });
    fit_->setRoomAbove([this](const QRect &area) { return roomAbove(area); });
}

int FormWindow::roomAbove(const QRect &area) const
{
    // The main window's title and menu bars stay within reach: a window that
    // may stand over the main window is no taller than the area below them.
    // An input window beside the main window stands clear of it where the
    // screen holds both.
    if (placingKind() == zorva::WindowKind::Input) {
        // As wide as it is when its form scrolls, with a scroll bar.
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const int frameWidth = formSize().width() + floatingDecorationSize().width() + scrollBar;
        if (zorva::holdsBoth(area.width(), Window1::place().canvasInset, frameWidth)) {
            return 0;
        }
    }
    return mainBarsRoomIn(Window1::place(), area);
}

zorva::WindowKind FormWindow::placingKind() const
{
    return holdsInputs() ? zorva::WindowKind::Table : zorva::WindowKind::Option;
}

QPoint FormWindow::preferredPlace(QSize) const
{
    return frameOf(this).topLeft();
}

void FormWindow::placeFrame(QPoint p)
{
    // A framed window whose frame stands there already is not moved, and no
    // move of the window manager's comes to be checked: a check left waiting
    // would take the user's next drag of the window for a frame that landed
    // elsewhere, and put it back.
    if (isDecorated(this) && frameOf(this).topLeft() == p) {
        dropFrameCheck(this);
        return;
    }
    moveFrameTo(this, p);
    checkFrameAt(this, p);
}

void FormWindow::placeFrame(const QRect &frame)
{
    cutFrameTo(frame.height());
    placeFrame(frame.topLeft());
}

void FormWindow::cutFrameTo(int frameHeight)
{
    fit_->cutTo(frameHeight - decorationSizeOf(this).height());
}

int FormWindow::cutFrameWidth() const
{
    return fit_->cutWidth() + decorationSizeOf(this).width();
}

int FormWindow::leastFrameHeight() const
{
    return fit_->leastHeight() + decorationSizeOf(this).height();
}

void FormWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    fit_->followScreen();
}

FormWindow::~FormWindow()
{
    // Destroyed without a close event (its parent went first): still open.
    release();
}

void FormWindow::clearOpenFlag()
{
    if (openFlag_ != nullptr) {
        *openFlag_ = false;
        openFlag_ = nullptr;
        // Its refused texts close with it: the series hold the forms taken.
        Module1.refusedForms.forget(objectName());
    }
}

void FormWindow::release()
{
    clearOpenFlag();
    if (forget_ != nullptr) {
        forget_(this);
        forget_ = nullptr;
    }
}

QWidget *FormWindow::control(const QString &name) const
{
    return fit_->control(name);
}

QSize FormWindow::formSize() const
{
    return designed_.isValid() ? designed_ : fit_->formSize();
}

QScrollArea *FormWindow::formView() const
{
    return fit_->view();
}

void FormWindow::fitToMainScreen()
{
    // At the height the screen allows: a window cut to cascade with others
    // is cut again where the arrangement places it.
    fit_->uncut();
    fit_->fitTo(rectOf(Window1::place().area));
}

std::vector<WindowPlacing::DrawnText> FormWindow::drawnTexts() const
{
    // Drawing the form to measure it changes nothing of the window; the
    // painting routines are not const only because a paint event calls them.
    auto *self = const_cast<FormWindow *>(this);
    const std::vector<TextLine> lines
        = textLinesDrawn([self](QPainter &painter) { self->paintAroundBand(painter); },
                         formSize() + QSize(0, band_), *this);
    std::vector<DrawnText> out;
    out.reserve(lines.size());
    for (const TextLine &line : lines) {
        out.push_back({fit_->surfaceAt(line.box.center().y()), line.box, line.text});
    }
    return out;
}

void FormWindow::paintForm(QPainter &) { }

void FormWindow::paintEvent(QPaintEvent *)
{
    // A form that scrolls is drawn by its pages.
    if (!fit_->scrolls()) {
        QPainter painter(this);
        paintAroundBand(painter);
    }
}

QButtonGroup *FormWindow::radioSet(const QString &base) const
{
    return findChild<QButtonGroup *>(base, Qt::FindDirectChildrenOnly);
}

void FormWindow::buildForm(const ControlSpec *table, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const ControlSpec &c = table[i];
        const QString name = QString::fromLatin1(c.name);
        const QString caption = displayText(QString::fromUtf8(c.caption));
        QWidget *w = nullptr;
        switch (c.kind) {
        case ControlSpec::Label: {
            auto *label = new QLabel(caption, this);
            label->setWordWrap((c.style & ControlSpec::MultiLine) != 0);
            Qt::Alignment align = Qt::AlignTop;
            if ((c.style & ControlSpec::Centred) != 0) {
                align |= Qt::AlignHCenter;
            } else if ((c.style & ControlSpec::RightAligned) != 0) {
                align |= Qt::AlignRight;
            } else {
                align |= Qt::AlignLeft;
            }
            label->setAlignment(align);
            label->setTextInteractionFlags(Qt::NoTextInteraction);
            if ((c.style & ControlSpec::Blue) != 0) {
                QPalette p = label->palette();
                p.setColor(QPalette::WindowText, QColor(0, 0, 255));
                label->setPalette(p);
            }
            w = label;
            break;
        }
        case ControlSpec::TextField:
            w = new QLineEdit(caption, this);
            break;
        case ControlSpec::CheckBox: {
            auto *box = new QCheckBox(caption, this);
            box->setChecked((c.style & ControlSpec::Checked) != 0);
            w = box;
            break;
        }
        case ControlSpec::RadioButton: {
            // "Name(i)": button i of the control set Name, one exclusive group.
            auto *radio = new QRadioButton(caption, this);
            const qsizetype open = name.indexOf(QLatin1Char('('));
            const QString base = open < 0 ? name : name.left(open);
            const int index = open < 0 ? 0 : name.mid(open + 1).chopped(1).toInt();
            QButtonGroup *set = radioSet(base);
            if (set == nullptr) {
                set = new QButtonGroup(this);
                set->setObjectName(base);
                set->setExclusive(true);
            }
            set->addButton(radio, index);
            radio->setChecked((c.style & ControlSpec::Checked) != 0);
            w = radio;
            break;
        }
        case ControlSpec::PushButton:
        case ControlSpec::BevelButton: {
            auto *button = new QPushButton(caption, this);
            button->setAutoDefault(false);
            if (c.kind == ControlSpec::BevelButton) {
                // Reached by the Tab key; a click leaves the focus in the
                // field being typed in.
                button->setFocusPolicy(Qt::TabFocus);
            }
            w = button;
            break;
        }
        case ControlSpec::GroupBox:
            w = new QGroupBox(caption, this);
            break;
        }
        w->setObjectName(name);
        w->setGeometry(c.left, c.top, c.width, c.height);
        if (c.fontSize > 0 || (c.style & ControlSpec::Bold) != 0) {
            QFont font = w->font();
            if (c.fontSize > 0) {
                font.setPixelSize(c.fontSize);
            }
            font.setBold((c.style & ControlSpec::Bold) != 0);
            w->setFont(font);
        }
        w->setVisible(c.visible);
        if (c.target.store != nullptr) {
            c.target.store(this, w, c.target.index);
        }
    }
}

void FormWindow::setDefaultButton(QPushButton *button, QLabel *hint)
{
    defaultButton_ = button;
    hint_ = hint;
    if (button != nullptr) {
        button->setDefault(true);
    }
    // A window is made inactive: the hint waits for its first activation.
    syncHint();
}

void FormWindow::syncHint()
{
    if (hint_ != nullptr) {
        hint_->setVisible(isKeyWindow(this));
    }
}

bool FormWindow::event(QEvent *event)
{
    if (event->type() == QEvent::DeferredDelete && DeletionHold::standing()) {
        DeletionHold::deleteWhenReleased(this);
        return true;
    }
    return QWidget::event(event);
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (defaultButton_ != nullptr) {
            defaultButton_->click();
        }
        event->accept();
        return;
    case Qt::Key_Escape:
        event->accept(); // the window stays open
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void FormWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        syncHint();
    }
    QWidget::changeEvent(event);
}

void FormWindow::setVisible(bool visible)
{
    visibilityAsked_ = true;
    QWidget::setVisible(visible);
}

void FormWindow::showEvent(QShowEvent *event)
{
    // Shown behind the active window (or without the focus), it is not active.
    syncHint();
    QWidget::showEvent(event);
}

void FormWindow::hideEvent(QHideEvent *event)
{
    syncHint();
    QWidget::hideEvent(event);
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    if (!closed_) {
        closed_ = true;
        // The flag first, so that the window's own handler and whatever it
        // calls see the window closed; the instance last, so that until
        // then the class still reaches this window.
        clearOpenFlag();
        closed();
        release();
    }
    event->accept();
    if (DeletionHold::standing() && testAttribute(Qt::WA_DeleteOnClose)) {
        // Deleted when the hold ends, not by the close: a deletion asked for
        // now and held would stand in the way of the one asked for then
        // (Qt drops a second request while events wait for the window).
        setAttribute(Qt::WA_DeleteOnClose, false);
        DeletionHold::deleteWhenReleased(this);
    }
}
