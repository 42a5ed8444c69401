// The GUI test fixture: the platform double, a fresh Module1 and the main window at its opening
// size.

#include "support/gui_test.h"

#include "support/session.h"

#include "app/register_windows.h"
#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWidget>

// Frames each test between preparing a session on the fake platform and tearing it down, and
// drives the main window as a user would. SetUp empties the list of missing menu items; TearDown
// fails the test if any were added since.
void GuiTest::SetUp()
{
    prepareSession(fake);
    missingMenuItems().clear();
}

void GuiTest::TearDown()
{
    closeFloatingWindows();
    EXPECT_TRUE(missingMenuItems().isEmpty()) << missingMenuItems().join(", ").toStdString();
    setPlatform(nullptr);
}

void GuiTest::processEvents()
{
    settleEvents();
}

int GuiTest::paintNow()
{
    Window1 *w = Window1::get();
    const int before = w->paintCount();
    // repaint() paints before it returns, so the difference of the two counts is what this call
    // caused.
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
    // With everything selected one Backspace empties the field, so an empty `text` leaves it
    // blank.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void GuiTest::enter(QLineEdit *field, const QString &text)
{
    type(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    processEvents();
}
