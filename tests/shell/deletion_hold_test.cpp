// Holds within holds: a box raised while another stands (a question asked
// from under a message, a save dialog's question about an existing file).
// Whatever is handed over for deletion under any of them waits for the last
// hold to end, the outer box's, since the routines under the outer box still
// go on with it once the inner box has returned.

#include "acidbase/window_ka.h"
#include "shell/deletion_hold.h"
#include "shell/input_window.h"
#include "shell/platform.h"
#include "support/gui_test.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace {

// Runs the deletions a box's own event loop would run.
void runDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// An object handed over under an outer and an inner hold, at each moment the
// inner one may stand: it outlives the inner hold's end and its deletions,
// and is deleted once the outer hold ends and the events run. One deleted by
// its owner while held is passed over when the hold ends.
TEST_F(GuiTest, AnInnerHoldLeavesTheOuterHoldsDeletions)
{
    enum class When { BeforeInner, UnderInner, AfterInner };
    const struct
    {
        const char *what;
        When when;
    } cases[] = {
        {"handed over before the inner hold", When::BeforeInner},
        {"handed over under the inner hold", When::UnderInner},
        {"handed over after the inner hold", When::AfterInner},
    };
    for (const auto &[what, when] : cases) {
        SCOPED_TRACE(what);
        QPointer<QObject> held = new QObject;
        QPointer<QObject> gone = new QObject;
        {
            const DeletionHold outer;
            if (when == When::BeforeInner) {
                DeletionHold::deleteWhenReleased(held);
            }
            DeletionHold::deleteWhenReleased(gone);
            {
                const DeletionHold inner;
                if (when == When::UnderInner) {
                    DeletionHold::deleteWhenReleased(held);
                }
            }
            EXPECT_TRUE(DeletionHold::standing());
            runDeletions();
            if (when == When::AfterInner) {
                DeletionHold::deleteWhenReleased(held);
            }
            delete gone.data(); // by its owner
            runDeletions();
            EXPECT_FALSE(held.isNull()) << "deleted while the outer hold stood";
        }
        EXPECT_FALSE(DeletionHold::standing());
        runDeletions();
        EXPECT_TRUE(held.isNull()) << "deleted once the outer hold ended";
        EXPECT_TRUE(gone.isNull());
    }
}

// The acid-base window closed while a box stands that was raised under
// another box: it closes at once (hidden, no longer open), lives through the
// inner box's return and the rest of the outer box, and is deleted once the
// outer box has returned.
TEST_F(GuiTest, AWindowClosedUnderNestedBoxesLivesUntilTheOuterBoxReturns)
{
    chooseItem("TitrateAcid");
    QPointer<QWidget> window = WindowKa::ifOpen();
    ASSERT_FALSE(window.isNull());

    int boxes = 0;
    bool closedInInner = false;
    std::optional<bool> aliveAfterInner;
    fake.whileBoxStands = [&] {
        if (++boxes == 1) {
            platform().message(QStringLiteral("inner"));
            aliveAfterInner = !window.isNull();
        } else if (boxes == 2) {
            window->close();
            closedInInner = InputWindow::openWindow(QStringLiteral("WindowKa")) == nullptr
                && !window->isVisible();
        }
    };
    platform().message(QStringLiteral("outer"));
    fake.whileBoxStands = nullptr;

    EXPECT_EQ(boxes, 2);
    EXPECT_TRUE(closedInInner) << "the window closes at once";
    ASSERT_TRUE(aliveAfterInner.has_value());
    EXPECT_TRUE(*aliveAfterInner) << "deleted when the inner box returned";
    EXPECT_FALSE(window.isNull()) << "deleted before the outer box returned";
    processEvents();
    EXPECT_TRUE(window.isNull()) << "deleted once the outer box returned";
    EXPECT_EQ(WindowKa::ifOpen(), nullptr);
}
