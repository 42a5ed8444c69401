// A clean session for a GUI test or a random run, and the events it lets settle.

#include "support/session.h"

#include "app/register_windows.h"
#include "shell/field_values.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/fake_platform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>
#include <QWidget>

#include <algorithm>
#include <vector>

void settleEvents()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void closeFloatingWindows()
{
    const Window1 *main = Window1::get();
    // A floating window is deleted when closed; closing clears its
    // delete-on-close mark, so a window that still has it is open, hidden or
    // not. A close handler may close or open another window: look again until
    // a pass finds nothing left, giving up after four passes (a window that
    // reopens itself every time).
    const auto leftOpen = [main](const QWidget *top) {
        return top != main && (top->isVisible() || top->testAttribute(Qt::WA_DeleteOnClose));
    };
    settleEvents();
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<QPointer<QWidget>> open;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (leftOpen(top)) {
                open.emplace_back(top);
            }
        }
        if (open.empty()) {
            return;
        }
        for (const QPointer<QWidget> &top : open) {
            if (!top.isNull() && leftOpen(top)) {
                top->close();
            }
        }
        settleEvents();
    }
}

void prepareSession(FakePlatform &fake)
{
    setPlatform(&fake);
    Window1 *w = Window1::get();
    registerWindows();
    closeFloatingWindows();
    // Where a session starts it, at the screen's origin: a test that moved
    // it (or a layout that made it room) leaves the next test no other place.
    w->move(0, 0);
    w->resize(1024, 768 + w->menuBar()->height());
    w->Canvas1->resize(1024, 768);
    resetModule1();
    // Typed numbers are read as in a point locale unless a test chooses the
    // comma, whatever locale the machine running the tests has.
    setTypedDecimalMark(DecimalMark::Point);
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

QAbstractButton *firstExampleButton(QWidget *&window)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top == Window1::get() || !top->isVisible()) {
            continue;
        }
        for (QAbstractButton *b : top->findChildren<QAbstractButton *>()) {
            if (b->isVisible() && b->isEnabled()
                && b->text().contains(QStringLiteral("example"), Qt::CaseInsensitive)) {
                window = top;
                return b;
            }
        }
    }
    return nullptr;
}

std::vector<QWidget *> floatingWindows()
{
    std::vector<QWidget *> out;
    const Window1 *main = Window1::get();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w == main || !w->isVisible() || qobject_cast<QMenu *>(w) != nullptr
            || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)) {
            continue;
        }
        out.push_back(w);
    }
    std::stable_sort(out.begin(), out.end(), [](const QWidget *a, const QWidget *b) {
        if (a->objectName() != b->objectName()) {
            return a->objectName() < b->objectName();
        }
        return a->windowTitle() < b->windowTitle();
    });
    return out;
}
