#include "support/gui_test.h"

#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWidget>

void GuiTest::SetUp()
{
    setPlatform(&fake);
    Window1 *w = Window1::get();
    registerWindows();
    // Close every floating window a previous test left open.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != w && top->isVisible()) {
            top->close();
        }
    }
    processEvents();
    w->resize(1024, 768 + w->menuBar()->height());
    w->Canvas1->resize(1024, 768);
    resetModule1();
    for (QAction *a : w->menuBar()->findChildren<QAction *>()) {
        a->setChecked(false);
    }
    w->ScrollBar1->hide();
    w->ScrollBar1->setValue(0);
    w->Slider1->hide();
    w->Slider1->setValue(0);
    w->Label1->hide();
    w->enableMenuItems();
    missingMenuItems().clear();
    processEvents();
}

void GuiTest::TearDown()
{
    EXPECT_TRUE(missingMenuItems().isEmpty()) << missingMenuItems().join(", ").toStdString();
    setPlatform(nullptr);
}

void GuiTest::processEvents()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

int GuiTest::paintNow()
{
    Window1 *w = Window1::get();
    const int before = w->paintCount();
    w->Canvas1->repaint();
    return w->paintCount() - before;
}

void GuiTest::chooseItem(const char *item)
{
    QAction *action = menuItem(QString::fromLatin1(item));
    action->trigger();
    if (!action->isChecked()) {
        action->trigger();
    }
    processEvents();
}

void GuiTest::type(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}
