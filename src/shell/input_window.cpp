#include "shell/input_window.h"

#include "shell/numtext.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

InputWindow::InputWindow(const QString &objectName, const QString &title, int width, int height)
    : QWidget(Window1::get(),
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(width, height);
}

void InputWindow::buildForm(const ControlSpec *table, std::size_t count)
{
    QButtonGroup *radios = nullptr;
    QWidget *previous = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const ControlSpec &c = table[i];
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
        case ControlSpec::TextField: {
            auto *field = new QLineEdit(caption, this);
            w = field;
            break;
        }
        case ControlSpec::CheckBox: {
            auto *box = new QCheckBox(caption, this);
            box->setChecked((c.style & ControlSpec::Checked) != 0);
            w = box;
            break;
        }
        case ControlSpec::RadioButton: {
            // Consecutive radio buttons form one exclusive set.
            auto *radio = new QRadioButton(caption, this);
            if (radios == nullptr || qobject_cast<QRadioButton *>(previous) == nullptr) {
                radios = new QButtonGroup(this);
                radios->setExclusive(true);
            }
            radios->addButton(radio);
            radio->setChecked((c.style & ControlSpec::Checked) != 0);
            w = radio;
            break;
        }
        case ControlSpec::PushButton:
        case ControlSpec::BevelButton: {
            auto *button = new QPushButton(caption, this);
            button->setAutoDefault(false);
            if (c.kind == ControlSpec::BevelButton) {
                button->setFocusPolicy(Qt::NoFocus); // bevel buttons never take the focus
            }
            w = button;
            break;
        }
        case ControlSpec::GroupBox:
            w = new QGroupBox(caption, this);
            break;
        }
        w->setObjectName(QString::fromLatin1(c.name));
        w->setGeometry(c.left, c.top, c.width, c.height);
        if (c.fontSize > 0 || (c.style & ControlSpec::Bold) != 0) {
            QFont font = w->font();
            if (c.fontSize > 0) {
                font.setPixelSize(c.fontSize);
            }
            font.setBold((c.style & ControlSpec::Bold) != 0);
            w->setFont(font);
        }
        w->setVisible(c.visible); // later controls lie above earlier ones
        previous = w;
    }
}

void InputWindow::setDefaultButton(QPushButton *button, QLabel *hint)
{
    defaultButton_ = button;
    hint_ = hint;
    if (button != nullptr) {
        button->setDefault(true);
        button->setFocusPolicy(Qt::ClickFocus); // not reached by the Tab key
    }
}

QWidget *InputWindow::control(const QString &name) const
{
    return findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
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

int InputWindow::leftBesideMain(int mainLeft, int mainWidth, int ownWidth, int screenWidth)
{
    const double left = std::min(static_cast<double>(mainLeft) + mainWidth,
                                 static_cast<double>(screenWidth) - ownWidth);
    return static_cast<int>(std::trunc(left));
}

int InputWindow::leftOfRelated(int relatedLeft, int ownWidth, Integer bord)
{
    const double left = std::max(
        static_cast<double>(relatedLeft) - ownWidth - static_cast<double>(bord) * 0.5, 0.0);
    return static_cast<int>(std::trunc(left));
}

void InputWindow::placeBesideMain()
{
    const QRect main = Window1::get()->frameGeometry();
    move(leftBesideMain(main.x(), main.width(), frameGeometry().width(),
                        platform().mainScreenWidth()),
         main.y());
}

void InputWindow::placeLeftOf(const QWidget *related)
{
    const QRect r = related->frameGeometry();
    move(leftOfRelated(r.x(), frameGeometry().width(), Module1.bord), r.y());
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

void InputWindow::setProcessing(bool on)
{
    Module1.doprocess = on;
}

QWidget *InputWindow::openWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != name) {
            continue;
        }
        // A closed window may wait for its deletion; an input window counts as
        // open from its creation (its open event runs before it is shown).
        const auto *input = qobject_cast<InputWindow *>(w);
        if (input != nullptr ? !input->closed_ : w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

void InputWindow::mirrorText(QLineEdit *field, const QString &text)
{
    if (field != nullptr && field->text() != text) {
        field->setText(text);
    }
}

void InputWindow::showNavigator(QGroupBox *frame, QPushButton *previous, QLabel *counter,
                                QPushButton *next, bool allowed)
{
    if (!allowed || Module1.io != 1 || Module1.no < 2) {
        counter->hide();
        frame->hide();
        previous->hide();
        next->hide();
        return;
    }
    counter->setText(QStringLiteral("Equilibrium series ") + Str(Module1.no2)
                     + QStringLiteral(" of ") + Str(Module1.no));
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

void InputWindow::keyPressEvent(QKeyEvent *event)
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
        event->accept(); // an input window stays open
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void InputWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && hint_ != nullptr) {
        hint_->setVisible(isActiveWindow());
    }
    QWidget::changeEvent(event);
}

void InputWindow::closeEvent(QCloseEvent *event)
{
    if (!closed_) {
        closed_ = true;
        closed();
    }
    event->accept();
}
