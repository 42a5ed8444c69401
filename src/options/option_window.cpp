#include "options/option_window.h"

#include "options/core/option_rules.h"
#include "shell/menu_bar.h"
#include "shell/platform.h"
#include "shell/window1.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

OptionWindow::OptionWindow(const QString &objectName, const QString &title)
    : QWidget(Window1::get(),
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
}

QWidget *OptionWindow::control(const QString &name) const
{
    return findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

QButtonGroup *OptionWindow::radioSet(const QString &base) const
{
    return findChild<QButtonGroup *>(base, Qt::FindDirectChildrenOnly);
}

void OptionWindow::buildForm(const ControlSpec *table, std::size_t count)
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
                button->setFocusPolicy(Qt::NoFocus); // bevel buttons never take the focus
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
    }
}

void OptionWindow::setDefaultButton(QPushButton *button, QLabel *hint)
{
    defaultButton_ = button;
    hint_ = hint;
    if (button != nullptr) {
        button->setDefault(true);
        button->setFocusPolicy(Qt::ClickFocus); // not reached by the Tab key
    }
}

void OptionWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (defaultButton_ != nullptr) {
            defaultButton_->click();
        }
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void OptionWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && hint_ != nullptr) {
        hint_->setVisible(isActiveWindow());
    }
    QWidget::changeEvent(event);
}

void OptionWindow::closeEvent(QCloseEvent *event)
{
    if (!closed_) {
        closed_ = true;
        closed();
    }
    event->accept();
}

bool OptionWindow::mainWindowAlive()
{
    if (QCoreApplication::closingDown()) {
        return false;
    }
    const Window1 *w = Window1::ifExists();
    return w != nullptr && w->isVisible();
}

void OptionWindow::repaintMainWindow()
{
    if (mainWindowAlive()) {
        Window1::ifExists()->invalidate();
    }
}

void OptionWindow::clearMenuMark(const char *item)
{
    if (Window1::ifExists() != nullptr && !QCoreApplication::closingDown()) {
        menuItem(QString::fromLatin1(item))->setChecked(false);
    }
}

QSize OptionWindow::decoration()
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

void OptionWindow::placeBesideMainBottom()
{
    const QRect main = mainFrame();
    if (main.isNull()) {
        return;
    }
    // Before it is shown a window has no frame yet: count the one it will get.
    const QSize frame = isVisible() ? frameGeometry().size() : size() + decoration();
    move(zorva::besideMainLeft(main.x(), main.width(), frame.width(), platform().mainScreenWidth()),
         zorva::bottomLevelTop(main.y(), main.height(), frame.height()));
}

QRect OptionWindow::mainFrame()
{
    const Window1 *w = Window1::ifExists();
    return w == nullptr ? QRect() : w->frameGeometry();
}
