#include "shell/form_window.h"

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
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

// The deletion holds standing, and the windows whose deletion waits for them.
int deletionHolds = 0;
std::vector<QPointer<FormWindow>> &heldDeletions()
{
    static std::vector<QPointer<FormWindow>> held;
    return held;
}

} // namespace

DeletionHold::DeletionHold()
{
    ++deletionHolds;
}

DeletionHold::~DeletionHold()
{
    if (--deletionHolds > 0) {
        return;
    }
    // Posted from here, the deletion waits until the event being handled
    // (and every routine it runs) is done.
    std::vector<QPointer<FormWindow>> held;
    held.swap(heldDeletions());
    for (const QPointer<FormWindow> &w : held) {
        if (!w.isNull()) {
            w->deleteLater();
        }
    }
}

bool isKeyWindow(const QWidget *w)
{
    return w != nullptr && w->isVisible() && QApplication::activeWindow() == w->window();
}

QSize mainWindowDecoration()
{
    const Window1 *w = Window1::ifExists();
    if (w == nullptr) {
        return {0, 0};
    }
    const QRect frame = w->frameGeometry();
    const QRect content = w->geometry();
    return {std::max(0, frame.width() - content.width()),
            std::max(0, frame.height() - content.height())};
}

QSize frameSizeFrom(QSize content, QSize measuredFrame, bool shown, QSize mainDecoration)
{
    if (shown && measuredFrame != content) {
        return measuredFrame;
    }
    return content + mainDecoration;
}

QSize frameSizeOf(const QWidget *w)
{
    return frameSizeFrom(w->size(), w->frameGeometry().size(), w->isVisible(),
                         mainWindowDecoration());
}

WindowsAround openWindowsAround(const QWidget *self)
{
    WindowsAround around;
    const QWidget *main = Window1::ifExists();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == self || w == main || w->windowType() == Qt::Popup
            || w->windowType() == Qt::ToolTip) {
            continue;
        }
        const auto *form = qobject_cast<const FormWindow *>(w);
        if (form != nullptr && form->isClosed()) {
            continue;
        }
        if (!w->isVisible() && (form == nullptr || !form->isOpening())) {
            continue;
        }
        const zorva::Box frame = boxOf(QRect(w->frameGeometry().topLeft(), frameSizeOf(w)));
        if (form != nullptr && form->holdsInputs()) {
            around.inputs.push_back(frame);
        } else {
            around.others.push_back(frame);
        }
    }
    return around;
}

QPoint freeSpot(const QWidget *self, QSize frame, QPoint preferred)
{
    return freeSpotIn(surroundingsOf(Window1::place(), openWindowsAround(self)), frame, preferred);
}

FormWindow::FormWindow(const QString &objectName, const QString &title)
    : QWidget(Window1::get(),
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    fit_ = new FormFit(this, [this](QPainter &painter) { paintAroundBand(painter); });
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

void FormWindow::setFormSize(QSize size)
{
    designed_ = size;
    if (band_ == 0) {
        fit_->setFormSize(size);
        return;
    }
    // A new width: the band follows it.
    fit_->reshape(
        [&] {
            if (bandLabel_ != nullptr) {
                bandLabel_->setGeometry(kBandMargin, bandTop_, size.width() - 2 * kBandMargin,
                                        band_);
            }
        },
        {size.width(), size.height() + band_});
}

void FormWindow::placeWarning(QLabel *label, const QRect &place, int band)
{
    band = std::max(0, band);
    const bool holds = label == bandLabel_ && band_ > 0;
    if (band == 0 && !holds) {
        if (label->geometry() != place) {
            label->setGeometry(place);
        }
        return;
    }
    if (band > 0 && band_ > 0 && !holds) {
        return; // another warning holds the band
    }
    const QSize form = formSize();
    fit_->reshape(
        [&] {
            if (band_ == 0) {
                bandTop_ = fit_->bottomRowTop();
            }
            // The controls below the band move by the change of its height.
            const int by = band - band_;
            for (QWidget *c : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (!c->isWindow() && c != label && c->y() >= bandTop_ + band_) {
                    c->move(c->x(), c->y() + by);
                }
            }
            label->setGeometry(
                band > 0 ? QRect(kBandMargin, bandTop_, form.width() - 2 * kBandMargin, band)
                         : place);
            // Known before the form is fitted again: a repaint on the way
            // that shows the warning again finds the band as it now is.
            band_ = band;
            bandLabel_ = band > 0 ? label : nullptr;
        },
        {form.width(), form.height() + band});
    update();
}

void FormWindow::paintAroundBand(QPainter &painter)
{
    if (band_ == 0) {
        paintForm(painter);
        return;
    }
    const int width = formSize().width();
    painter.save();
    painter.setClipRect(QRect(0, 0, width, bandTop_), Qt::IntersectClip);
    paintForm(painter);
    painter.restore();
    painter.save();
    painter.setClipRect(QRect(0, bandTop_ + band_, width, formSize().height() - bandTop_),
                        Qt::IntersectClip);
    painter.translate(0, band_);
    paintForm(painter);
    painter.restore();
}

void FormWindow::fitToMainScreen()
{
    fit_->fitTo(rectOf(Window1::place().area));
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

void FormWindow::setKeyboardOrder(const QList<QWidget *> &order)
{
    designedOrder_.clear();
    for (QWidget *w : order) {
        designedOrder_.append(w);
    }
}

QList<QWidget *> FormWindow::designedKeyboardOrder() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &w : designedOrder_) {
        if (w != nullptr) {
            out.append(w);
        }
    }
    return out;
}

QList<QWidget *> FormWindow::keyboardOrder() const
{
    QList<QWidget *> order;
    const auto usable = [this](const QWidget *c) { return c->isVisibleTo(this) && c->isEnabled(); };
    for (QWidget *c : designedKeyboardOrder()) {
        if (usable(c) && !order.contains(c)) {
            order.append(c);
        }
    }
    std::vector<QWidget *> reached;
    for (QWidget *c : fit_->formControls()) {
        // Qt takes the Tab key from the radio buttons of an exclusive set
        // that are not selected (one stop a set); here each is a stop.
        const Qt::FocusPolicy policy = c->focusPolicy();
        const bool tabStop = (policy & Qt::TabFocus) == Qt::TabFocus
            || (qobject_cast<QRadioButton *>(c) != nullptr
                && (policy & Qt::ClickFocus) == Qt::ClickFocus);
        if (tabStop && usable(c) && !order.contains(c)) {
            reached.push_back(c);
        }
    }
    // Form pixels on the window and on the pages of a scrolling form alike.
    std::stable_sort(reached.begin(), reached.end(), [](const QWidget *a, const QWidget *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    for (std::size_t first = 0; first < reached.size();) {
        const int line = reached[first]->y() + kRowSlack;
        std::size_t end = first + 1;
        while (end < reached.size() && reached[end]->y() < line) {
            ++end;
        }
        std::stable_sort(reached.begin() + static_cast<std::ptrdiff_t>(first),
                         reached.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
        for (std::size_t i = first; i < end; ++i) {
            order.append(reached[i]);
        }
        first = end;
    }
    return order;
}

bool FormWindow::focusNextPrevChild(bool next)
{
    const QList<QWidget *> order = keyboardOrder();
    if (order.isEmpty()) {
        return QWidget::focusNextPrevChild(next);
    }
    // A control's own inner widget (the field of a combo box) counts as it.
    const QWidget *focus = focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < order.size() && at < 0; ++i) {
        if (order[i] == focus || (focus != nullptr && order[i]->isAncestorOf(focus))) {
            at = i;
        }
    }
    const qsizetype n = order.size();
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    QWidget *target = order[to];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // On a scrolling form it comes into view, whether or not the window is
    // the active one (which the focus-change signal needs).
    if (QScrollArea *view = fit_->view(); view != nullptr && view->widget()->isAncestorOf(target)) {
        view->ensureWidgetVisible(target);
    }
    return true;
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

void FormWindow::placeFrame(QPoint p)
{
    move(p);
    frameTarget_ = p;
    frameCheckPending_ = true;
}

void FormWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The first move with a decorated frame tells where the frame landed.
    if (frameCheckPending_ && isVisible() && frameGeometry().size() != size()) {
        checkFrame();
    }
    fit_->followScreen();
}

void FormWindow::checkFrame()
{
    if (!frameCheckPending_ || !isVisible()) {
        return;
    }
    frameCheckPending_ = false;
    if (frameGeometry().topLeft() != frameTarget_) {
        QTimer::singleShot(0, this, [this] { move(frameTarget_); });
    }
}

bool FormWindow::event(QEvent *event)
{
    if (event->type() == QEvent::DeferredDelete && deletionHolds > 0) {
        heldDeletions().emplace_back(this);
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
    if (frameCheckPending_) {
        // Framed and mapped: where the frame landed is known now, also when
        // the window manager framed it without moving it.
        afterFirstExpose(this, [this] { checkFrame(); });
    }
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
    if (deletionHolds > 0 && testAttribute(Qt::WA_DeleteOnClose)) {
        // Deleted when the hold ends, not by the close: a deletion asked for
        // now and held would stand in the way of the one asked for then
        // (Qt drops a second request while events wait for the window).
        setAttribute(Qt::WA_DeleteOnClose, false);
        heldDeletions().emplace_back(this);
    }
}
