// What Tab, Shift+Tab or the program gives the focus to on a form that
// scrolls shows whole in the form's view, to the device pixel, and clear of
// the Close and Apply buttons that float over the form at the view's edge,
// on an 800 x 600 screen at 100 % and at 150 %: the pH titration applied
// with Title, Preferences, Davies f and Base Saturation over it, then the
// voltammetry window (its Close over its Apply beside its fields) and the
// Pourbaix window (its form scrolls across too), each window as the
// arrangement cut it and cut to its least height.

#include "acidbase/window_ka.h"
#include "app/startup.h"
#include "shell/form_window.h"
#include "shell/window1.h"
#include "shell/window_places.h"
#include "support/child_process.h"
#include "support/rect_text.h"
#include "support/session.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char *tabKind = "tab-into-view";

// r, logical pixels of a window at `ratio` device pixels each, in device
// pixels as they are drawn: every edge rounded to the nearest.
QRect inDevicePixels(const QRect &r, double ratio)
{
    const auto px = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    return QRect(QPoint(px(r.left()), px(r.top())),
                 QPoint(px(r.left() + r.width()) - 1, px(r.top() + r.height()) - 1));
}

// The faults of the control that holds the focus of w, when it lies on the
// scrolling page of w's form: a part of it out of the view, or a Close or
// Apply button over it.
std::vector<std::string> focusFaults(FormWindow *w, const std::string &step)
{
    std::vector<std::string> faults;
    QScrollArea *view = w->formView();
    QWidget *now = w->focusWidget();
    if (view == nullptr || now == nullptr || !view->widget()->isAncestorOf(now)) {
        return faults;
    }
    const double ratio = w->devicePixelRatioF();
    QWidget *viewport = view->viewport();
    const QRect at(now->mapTo(viewport, QPoint(0, 0)), now->size());
    const QRect whole = inDevicePixels(at, ratio);
    const QRect room = inDevicePixels(viewport->rect(), ratio);
    const std::string what
        = w->objectName().toStdString() + " " + step + " " + now->objectName().toStdString();
    if (!room.contains(whole)) {
        const QRect shown = room & whole;
        faults.push_back(what + " shows " + std::to_string(shown.height()) + " x "
                         + std::to_string(shown.width()) + " of its "
                         + std::to_string(whole.height()) + " x " + std::to_string(whole.width())
                         + " device px: " + rectText(whole) + " in " + rectText(room));
    }
    for (QWidget *key : view->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (key != now && isCloseOrApply(key) && key->isVisibleTo(w)) {
            const QRect over = QRect(key->mapTo(viewport, QPoint(0, 0)), key->size()) & at;
            if (!over.isEmpty()) {
                faults.push_back(what + " lies under " + key->objectName().toStdString() + " at "
                                 + rectText(over));
            }
        }
    }
    return faults;
}

// The faults of a scroll further than the focus needed, down, up or across,
// where it came to a control of the scrolling page of w with the form
// scrolled to `before`: the control shows whole and clear of Close and Apply
// (focusFaults), and so it would with either bar that moved moved one pixel
// less far. Tab to a control below the view brings it to the view's bottom,
// not its top; Shift+Tab to one above brings it to the view's top; one to
// the left or right of the view comes to that edge of it.
std::vector<std::string> overScrolled(FormWindow *w, QPoint before, const std::string &step)
{
    std::vector<std::string> faults;
    QScrollArea *view = w->formView();
    const QWidget *now = w->focusWidget();
    if (view == nullptr || now == nullptr || !view->widget()->isAncestorOf(now)
        || !focusFaults(w, step).empty()) {
        return faults;
    }
    for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()}) {
        const bool down = bar == view->verticalScrollBar();
        const int from = down ? before.y() : before.x();
        const int to = bar->value();
        if (to == from) {
            continue;
        }
        const int less = to > from ? to - 1 : to + 1;
        bar->setValue(less);
        const bool shows = focusFaults(w, step).empty();
        bar->setValue(to);
        if (shows) {
            faults.push_back(w->objectName().toStdString() + " " + step + " "
                             + now->objectName().toStdString() + " scrolled "
                             + (down ? "down" : "across") + " from " + std::to_string(from) + " to "
                             + std::to_string(to) + ", though " + std::to_string(less)
                             + " shows it whole");
        }
    }
    return faults;
}

// How the focus comes to a control.
enum class Way { Tab, Backtab, Program };

// Clicks the first field of w, then presses Tab round the form and once
// more, then Shift+Tab as often, as a user walks it. Then every control of
// the scrolling page is given the focus from the form scrolled so that it
// stands cut by each pixel of its height at the view's top and bottom, of
// its width at the view's left and right, and from either end of each
// scroll bar: by Tab from the control before it, by Shift+Tab from the one
// after it and by the program. Tells the faults at every step.
void walk(FormWindow *w, const std::string &when)
{
    w->activateWindow();
    waitForActive(w, w->objectName().toStdString() + " active");
    const QList<QWidget *> order = w->keyboardOrder();
    int faults = 0;
    QScrollArea *view = w->formView();
    // The scroll before the focus moved.
    const auto scroll = [view] {
        return QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
    };
    const auto check = [&](const std::string &step, QPoint before) {
        std::vector<std::string> seen = focusFaults(w, step);
        for (const std::string &over : overScrolled(w, before, step)) {
            seen.push_back(over);
        }
        for (const std::string &found : seen) {
            // The first few of a window tell enough; the count tells the rest.
            if (++faults <= 12) {
                fault(when + ": " + found);
            }
        }
    };
    for (QWidget *c : order) {
        if (qobject_cast<QLineEdit *>(c) != nullptr) {
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
            break;
        }
    }
    for (int i = 0; i <= order.size(); ++i) {
        QWidget *at = w->focusWidget() != nullptr ? w->focusWidget() : w;
        const QPoint before = scroll();
        QTest::keyClick(at, Qt::Key_Tab);
        check("Tab " + std::to_string(i + 1), before);
    }
    for (int i = 0; i <= order.size(); ++i) {
        QWidget *at = w->focusWidget() != nullptr ? w->focusWidget() : w;
        const QPoint before = scroll();
        QTest::keyClick(at, Qt::Key_Backtab, Qt::ShiftModifier);
        check("Shift+Tab " + std::to_string(i + 1), before);
    }

    const qsizetype n = order.size();
    for (qsizetype i = 0; i < n && n > 1; ++i) {
        QWidget *c = order[i];
        // The keys stand in view at every scroll.
        if (!view->widget()->isAncestorOf(c) || isCloseOrApply(c)) {
            continue;
        }
        const QRect at(c->mapTo(view->widget(), QPoint(0, 0)), c->size());
        for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()}) {
            const bool down = bar == view->verticalScrollBar();
            const int start = down ? at.top() : at.left();
            const int length = down ? at.height() : at.width();
            const int room = down ? view->viewport()->height() : view->viewport()->width();
            std::vector<int> scrolls {bar->minimum(), bar->maximum()};
            for (int cut = 1; cut < length; ++cut) {
                scrolls.push_back(start + cut);
                scrolls.push_back(start + length - cut - room);
            }
            std::sort(scrolls.begin(), scrolls.end());
            scrolls.erase(std::unique(scrolls.begin(), scrolls.end()), scrolls.end());
            for (const int value : scrolls) {
                if (value < bar->minimum() || value > bar->maximum()) {
                    continue;
                }
                for (const Way way : {Way::Tab, Way::Backtab, Way::Program}) {
                    // A click gives the focus to where it starts, scrolling
                    // nothing.
                    QWidget *from = order[way == Way::Backtab ? (i + 1) % n : (i + n - 1) % n];
                    from->setFocus(Qt::MouseFocusReason);
                    bar->setValue(value);
                    const QPoint before = scroll();
                    if (way == Way::Program) {
                        c->setFocus(Qt::OtherFocusReason);
                    } else {
                        QTest::keyClick(from, way == Way::Tab ? Qt::Key_Tab : Qt::Key_Backtab,
                                        way == Way::Tab ? Qt::NoModifier : Qt::ShiftModifier);
                    }
                    const std::string step = std::string(way == Way::Tab           ? "Tab"
                                                             : way == Way::Backtab ? "Shift+Tab"
                                                                                   : "the program")
                        + " from scroll " + (down ? "down " : "across ") + std::to_string(value)
                        + " to";
                    if (w->focusWidget() != c) {
                        fault(when + ": " + step + " " + c->objectName().toStdString()
                              + " did not reach it");
                        ++faults;
                    }
                    check(step, before);
                }
            }
        }
    }
    if (faults > 12) {
        fault(when + ": " + w->objectName().toStdString() + ", " + std::to_string(faults)
              + " faults in all");
    }
}

// Walks every form window on screen whose form scrolls, as the arrangement
// cut it and then cut to its least height, telling the faults; `walked`
// counts the walks.
void walkEveryCutForm(int &walked)
{
    for (const bool least : {false, true}) {
        for (QWidget *top : floatingWindows()) {
            auto *w = qobject_cast<FormWindow *>(top);
            if (w == nullptr) {
                continue;
            }
            if (least) {
                w->cutFrameTo(w->leastFrameHeight());
                waitForWindowsSteady("the windows laid out after a cut");
            }
            if (w->formView() != nullptr) {
                ++walked;
                walk(w, least ? "cut to its least height" : "as arranged");
            }
        }
    }
}

// The shown window named name, or nullptr.
QWidget *shown(const char *name)
{
    for (QWidget *top : floatingWindows()) {
        if (top->isVisible() && top->objectName() == QLatin1String(name)) {
            return top;
        }
    }
    return nullptr;
}

// Chooses plot type `item` (once more where choosing it switched it off)
// and presses the example of its window, named `window`.
void chooseWithExample(const char *item, const char *window)
{
    for (int times = 0; times < 2 && shown(window) == nullptr; ++times) {
        Window1::get()->runCommand(QString::fromLatin1(item));
        waitForWindowsSteady(std::string("the windows laid out after ") + item);
    }
    QWidget *opened = nullptr;
    if (QAbstractButton *example = firstExampleButton(opened)) {
        example->click();
        waitForWindowsSteady(std::string("the windows laid out after the example of ") + item);
    }
}

// The pH titration with its example applied, Title, Preferences, Davies f
// and Base Saturation opened over it; then the voltammetry window; then the
// Pourbaix window.
void tabThroughCutForms()
{
    std::printf("screen %s\n",
                rectText(QGuiApplication::primaryScreen()->availableGeometry()).c_str());
    int walked = 0;
    chooseWithExample("TitrateAcid", "WindowKa");
    WindowKa *ka = WindowKa::ifOpen();
    if (ka == nullptr) {
        fault("no acid window");
    } else {
        ka->PushButton4->click();
        waitForWindowsSteady("the windows laid out after Apply");
    }
    for (const char *item :
         {"OptionTitle", "OptionPreferences", "OptionDavies", "OptionBaseSaturation"}) {
        Window1::get()->runCommand(QString::fromLatin1(item));
        waitForWindowsSteady(std::string("the windows laid out after ") + item);
    }
    walkEveryCutForm(walked);
    closeFloatingWindows();
    chooseWithExample("CyclicVoltammetry", "WindowCyclic");
    walkEveryCutForm(walked);
    closeFloatingWindows();
    chooseWithExample("Pourbaix", "WindowP");
    walkEveryCutForm(walked);
    std::printf("walked %d\n", walked);
    std::fflush(stdout);
    QCoreApplication::exit(childRunCode() == 0 && walked >= 6 ? 0 : 1);
}

int runTabThroughCutForms(int, char **argv)
{
    int qtArgc = 1; // Qt must not see the child's own arguments
    return runZorva(qtArgc, argv, [] { tabThroughCutForms(); });
}

[[maybe_unused]] const bool tabRunAdded = addChildRun(tabKind, runTabThroughCutForms);

} // namespace

TEST(TabIntoView, WhatTabReachesOnACutFormShowsWholeAndClearOfCloseAndApply)
{
    for (const char *scale : {"", "1.5"}) {
        SCOPED_TRACE(std::string("scale ") + scale);
        const ChildOutcome child = runOnOffscreenScreens(tabKind, {QRect(0, 0, 800, 600)},
                                                         QString::fromLatin1(scale), 300000);
        ASSERT_TRUE(child.ended) << "the child did not end";
        ASSERT_TRUE(child.normalExit) << child.err;
        EXPECT_EQ(child.code, 0) << child.out << child.err;
    }
}
