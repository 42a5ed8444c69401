#include "options/option_window.h"

#include "options/core/option_rules.h"
#include "shell/core/screen_geometry.h"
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
    : FormWindow(objectName, title)
{ }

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
    return mainWindowDecoration();
}

void OptionWindow::placeBesideMainBottom()
{
    const QRect main = mainFrame();
    if (main.isNull()) {
        return;
    }
    // Before it is shown a window has no frame yet: count the one it will get.
    const QSize frame = frameSizeOf(this);
    placeFrame(
        {zorva::besideMainLeft(main.x(), main.width(), frame.width(), platform().mainScreenWidth()),
         zorva::bottomLevelTop(main.y(), main.height(), frame.height())});
}

QRect OptionWindow::mainFrame()
{
    const Window1 *w = Window1::ifExists();
    return w == nullptr ? QRect() : w->frameGeometry();
}
