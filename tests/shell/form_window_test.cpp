// The default-button hint of a form window follows the keyboard: hidden from
// the moment the form is built until the window is the one keys go to, so a
// window that opens behind the active one never shows it.

#include "shell/form_fit.h"
#include "shell/form_window.h"
#include "shell/window1.h"
#include "shell/window_places.h"
#include "support/gui_test.h"
#include "support/rect_text.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

class HintForm : public FormWindow
{
public:
    HintForm()
        : FormWindow(QStringLiteral("HintForm"), QStringLiteral("Hint"))
    {
        static const ControlSpec form[] = {
            {into<&HintForm::apply>(), "Apply", ControlSpec::PushButton, 10, 10, 80, 20, "Apply",
             true, ControlSpec::Default},
            {into<&HintForm::hint>(), "Label7", ControlSpec::Label, 0, 32, 109, 15,
             "(keyboard = enter)", true, ControlSpec::Centred, 10},
        };
        buildForm(form);
        setDefaultButton(apply, hint);
    }
    QPushButton *apply = nullptr;
    QLabel *hint = nullptr;
};

// Hands every event of the object it watches to `seen`, after the filters
// installed after it (which Qt runs first) have seen it.
class EventWatch : public QObject
{
public:
    EventWatch(QObject *watched, std::function<void(QEvent *)> seen)
        : seen_(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        seen_(event);
        return false;
    }

private:
    std::function<void(QEvent *)> seen_;
};

class FormWindowTest : public GuiTest
{ };

} // namespace

TEST_F(FormWindowTest, HintOnlyOnTheWindowKeysGoTo)
{
    QApplication::setActiveWindow(Window1::get());
    processEvents();
    auto *w = new HintForm;
    // Built, not shown, not active: the hint waits for the activation.
    EXPECT_TRUE(w->hint->isHidden());
    w->show();
    processEvents();
    EXPECT_EQ(!w->hint->isHidden(), QApplication::activeWindow() == w);
    QApplication::setActiveWindow(Window1::get());
    processEvents();
    EXPECT_TRUE(w->hint->isHidden());
    QApplication::setActiveWindow(w);
    processEvents();
    EXPECT_FALSE(w->hint->isHidden());
    w->close();
    processEvents();
}

// A window placed again once its frame has come, before the check of the
// place it opened at has run (the windows arranged after a screen change in
// the same pass of the event loop as the opening window's first frame),
// stays where it was put last: the check of the earlier place, fired on that
// frame, does not put it back there. (Under a window manager that answers
// later, a check of the later place may have been satisfied by then, and the
// window stays back where it opened.)
TEST_F(FormWindowTest, AWindowPlacedAgainBeforeItsOpeningPlaceIsCheckedStaysWhereItWasPutLast)
{
    auto *w = new HintForm;
    w->winId();
    const QPoint opening(100, 120);
    const QPoint arranged(300, 240);
    bool placedAgain = false;
    std::vector<QPoint> since; // the frame's places from the later place on
    // Watching before the frame check does: the later place comes after the
    // check has seen the window's first event on the screen, before it runs.
    const EventWatch arrange(w->windowHandle(), [&](QEvent *event) {
        if (!placedAgain && (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
            placedAgain = true;
            w->placeFrame(arranged);
        }
    });
    const EventWatch moves(w, [&](QEvent *event) {
        if (placedAgain && event->type() == QEvent::Move) {
            since.push_back(frameOf(w).topLeft());
        }
    });
    w->placeFrame(opening);
    w->show();
    ASSERT_TRUE(waitFor([&] { return placedAgain; }, "the window on the screen"));
    waitForWindowsSteady("the window's frame checked");
    EXPECT_EQ(frameOf(w).topLeft(), arranged) << rectText(frameOf(w));
    EXPECT_EQ(std::count(since.begin(), since.end(), opening), 0)
        << "put back where it opened after it was placed again";
    w->close();
    processEvents();
}

// A form wider than its screen scrolls across, and the strip of buttons at
// its bottom with it: dragged to its end, the right-most button shows whole,
// in line with the fields above it. Given the room again, the form is whole.
TEST_F(FormWindowTest, AFormWiderThanTheScreenScrollsAcrossWithItsStrip)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    field->setGeometry(10, 10, 880, 22);
    auto *left = new QPushButton(QStringLiteral("left"), &window);
    left->setGeometry(10, 370, 60, 20);
    auto *right = new QPushButton(QStringLiteral("right"), &window);
    right->setGeometry(830, 370, 60, 20);
    FormFit fit(&window, {});
    fit.setFormSize({900, 400});
    fit.fitTo(QRect(0, 0, 600, 900));
    ASSERT_TRUE(fit.scrolls());
    EXPECT_LE(window.width(), 600);
    EXPECT_EQ(right->parentWidget()->objectName(), QStringLiteral("StripPage"));
    QScrollBar *across = fit.view()->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    across->setValue(across->maximum());
    processEvents();
    const QRect shown(right->mapTo(&window, QPoint(0, 0)), right->size());
    EXPECT_TRUE(window.rect().contains(shown)) << shown.x() << " in " << window.width();
    EXPECT_EQ(shown.x() - 830, field->mapTo(&window, QPoint(0, 0)).x() - 10);
    fit.fitTo(QRect(0, 0, 1200, 900));
    EXPECT_FALSE(fit.scrolls());
    EXPECT_EQ(window.size(), QSize(900, 400));
    EXPECT_EQ(right->parentWidget(), &window);
}

// A form cut shorter than its screen allows (to cascade with other windows)
// scrolls above its strip of buttons, which shows whole at the window's
// bottom; the cut holds through every later fit to a screen, however tall,
// and goes where the window is given its height whole or the cut is dropped.
// It is never cut below the strip and the shortest view of the form.
TEST_F(FormWindowTest, AFormCutShorterKeepsItsHeightThroughEveryFitUntilGivenItWhole)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    field->setGeometry(10, 10, 200, 22);
    auto *close = new QPushButton(QStringLiteral("Close"), &window);
    close->setGeometry(300, 370, 80, 20);
    FormFit fit(&window, {});
    fit.setFormSize({400, 400});
    const QRect tall(0, 0, 1200, 1000);
    fit.fitTo(tall);
    ASSERT_FALSE(fit.scrolls());
    // The strip: from the row of buttons at 370 to the bottom.
    EXPECT_EQ(fit.leastHeight(), 30 + FormFit::kShortestView);
    fit.cutTo(200);
    ASSERT_TRUE(fit.scrolls());
    EXPECT_EQ(window.height(), 200);
    const QRect shown(close->mapTo(&window, QPoint(0, 0)), close->size());
    EXPECT_TRUE(window.rect().contains(shown)) << shown.y() << " in " << window.height();
    for (const QRect &area : {tall, QRect(0, 0, 800, 600), QRect(0, 0, 1920, 1080)}) {
        fit.fitTo(area);
        EXPECT_EQ(window.height(), 200) << area.width() << " x " << area.height();
    }
    fit.cutTo(400);
    EXPECT_FALSE(fit.scrolls());
    EXPECT_EQ(window.size(), QSize(400, 400));
    fit.cutTo(200);
    fit.uncut();
    fit.fitTo(tall);
    EXPECT_FALSE(fit.scrolls());
    EXPECT_EQ(window.size(), QSize(400, 400));
}
