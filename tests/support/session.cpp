#include "support/session.h"

#include "app/register_windows.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/fake_platform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QSlider>
#include <QWidget>

void settleEvents()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void prepareSession(FakePlatform &fake)
{
    setPlatform(&fake);
    Window1 *w = Window1::get();
    registerWindows();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != w && top->isVisible()) {
            top->close();
        }
    }
    settleEvents();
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
    settleEvents();
}
