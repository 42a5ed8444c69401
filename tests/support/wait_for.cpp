// Waits for a condition, not a time: events run until it holds, failing the test after a minute.

#include "support/wait_for.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <tuple>

namespace {

int missed = 0;

// One pass: the events pending now and those they post, deferred deletions
// included. processEvents() without a time returns once nothing is left to
// run without waiting.
void runPending()
{
    QApplication::processEvents(QEventLoop::AllEvents);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool missedBound(const std::string &what, std::chrono::milliseconds bound)
{
    ++missed;
    const std::string message
        = "waited " + std::to_string(bound.count()) + " ms for " + what + ", and it did not happen";
    if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
        ADD_FAILURE() << message;
    } else {
        std::printf("FAULT %s\n", message.c_str());
        std::fflush(stdout);
    }
    return false;
}

} // namespace

bool waitFor(const std::function<bool()> &done, const std::string &what,
             std::chrono::milliseconds bound)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > bound.count()) {
            return missedBound(what, bound);
        }
        runPending();
    }
    return true;
}

bool waitForSteady(const std::function<QList<QRect>()> &sample, const std::string &what,
                   std::chrono::milliseconds bound)
{
    QList<QRect> last = sample();
    int same = 0;
    return waitFor(
        [&] {
            runPending();
            const QList<QRect> now = sample();
            same = now == last ? same + 1 : 0;
            last = now;
            return same >= 3;
        },
        what, bound);
}

bool waitForWindowsSteady(const std::string &what, std::chrono::milliseconds bound)
{
    return waitForSteady(
        [] {
            QList<QRect> frames;
            for (const QWidget *top : QApplication::topLevelWidgets()) {
                if (top->isVisible()) {
                    frames.append(top->frameGeometry());
                }
            }
            // topLevelWidgets() comes from a hash: the same windows in the
            // same places may come in another order.
            std::sort(frames.begin(), frames.end(), [](const QRect &a, const QRect &b) {
                return std::make_tuple(a.top(), a.left(), a.bottom(), a.right())
                    < std::make_tuple(b.top(), b.left(), b.bottom(), b.right());
            });
            return frames;
        },
        what, bound);
}

bool waitForActive(const QWidget *window, const std::string &what, std::chrono::milliseconds bound)
{
    return waitFor([window] { return QApplication::activeWindow() == window; }, what, bound);
}

int missedWaits()
{
    return missed;
}
