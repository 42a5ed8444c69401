// The desktop's own message box and caution question (the Qt platform, not
// the test double) on screens of several sizes and scales: each shows its
// whole text, a long path without spaces broken across lines, with no
// scroll bar where the screen has room for it; once shown its frame and its
// buttons stay where they are; and a click on a button answers it. Only a
// text taller than the screen scrolls, up and down, with the buttons in
// view. Each screen runs in a child on Qt's offscreen platform, scaled as
// the desktop scales a monitor.

#include "app/startup.h"
#include "shell/platform.h"
#include "shell/window_places.h"
#include "support/child_process.h"
#include "support/dialog_checks.h"
#include "support/move_count.h"
#include "support/rect_text.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A file name without a space or a slash: `parts` times 45 letters and digits.
QString longName(int parts)
{
    return QStringLiteral("TitrationOfAceticAcidWithSodiumHydroxideAt25C").repeated(parts)
        + QStringLiteral(".txt");
}

// A path of `parts` folders, each named with 45 letters and digits.
QString longPath(int parts)
{
    return QStringLiteral("/home/lecturer")
        + QStringLiteral("/TitrationOfAceticAcidWithSodiumHydroxideAt25C").repeated(parts)
        + QStringLiteral(".txt");
}

// A path `depth` folders deep, each named as a class folder on a removable
// disk may be: 41 letters, digits and underscores, no two alike.
QString deepPath(int depth)
{
    QString path = QStringLiteral("/media/lecturer/USB_STICK");
    for (int i = 1; i <= depth; ++i) {
        path += QStringLiteral("/Class_%1_Acid_Base_Titration_Results_2024")
                    .arg(i, 2, 10, QLatin1Char('0'));
    }
    return path + QStringLiteral("/Zorva_results.txt");
}

QString saveFailure(const QString &path,
                    const QString &reason = QStringLiteral("Not a regular file: a named pipe"))
{
    return QStringLiteral("The record could not be saved to \"") + path + QStringLiteral("\".\r")
        + reason;
}

// The frame of the box and the faces of its buttons on the desktop.
std::map<std::string, QRect> placesOf(const QMessageBox *box)
{
    std::map<std::string, QRect> places {{"the frame", frameOf(box)}};
    for (const QAbstractButton *b : box->buttons()) {
        places["the button \"" + b->text().toStdString() + "\""]
            = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    }
    return places;
}

struct Case
{
    std::string what;
    QString message; // a question's message, or the message box's text
    QString explanation; // a question's; empty for a message box
    const char *answer; // the caption of the button clicked
    int expected; // what the call returns then
    bool deepPath = false; // its path is checked as checkPathLines() does
};

// The message box standing now, once shown; nullptr (a fault) if none is.
QMessageBox *shownBox(const std::string &what)
{
    QMessageBox *box = shownModal<QMessageBox>(what + " shown");
    if (box == nullptr) {
        fault(what + ": no message box");
    }
    return box;
}

// Checks the box standing now: still, within the available area, its text
// whole (scrolled only where it is taller than the screen), each button in
// reach. Prints its frame and whether it scrolls.
void checkStanding(QMessageBox *box, const std::string &what)
{
    // As it first stands, inside its loop; then once the windows have stood
    // still over several passes through the events.
    const auto *moves = new MoveCount(box);
    const std::map<std::string, QRect> first = placesOf(box);
    waitForWindowsSteady(what);
    const std::map<std::string, QRect> later = placesOf(box);
    for (const auto &[part, at] : first) {
        if (later.count(part) == 0 || later.at(part) != at) {
            fault(what + ": " + part + " went from " + rectText(at) + " to "
                  + (later.count(part) == 0 ? std::string("nowhere") : rectText(later.at(part))));
        }
    }
    if (moves->count != 0) {
        fault(what + ": resized or moved " + std::to_string(moves->count)
              + " times after it was shown");
    }

    const QRect area = wholeInDevicePixels(box->screen()->availableGeometry());
    const QRect frame = frameOf(box);
    if (!area.contains(frame)) {
        fault(what + ": the frame " + rectText(frame) + " is not within " + rectText(area));
    }
    const QScrollArea *scroll = nullptr;
    for (const QScrollArea *view : box->findChildren<QScrollArea *>()) {
        if (view->isVisibleTo(box)) {
            scroll = view;
        }
    }
    const bool scrolls = scroll != nullptr && scroll->verticalScrollBar()->isVisibleTo(box);
    std::printf("%s: frame %s on %s, %s\n", what.c_str(), rectText(frame).c_str(),
                rectText(area).c_str(), scrolls ? "scrolls" : "does not scroll");
    if (scroll != nullptr && !scrolls) {
        fault(what + ": its text fits, and still stands in a scroll area");
    }
    if (scroll != nullptr && scroll->horizontalScrollBar()->isVisibleTo(box)) {
        fault(what + ": it scrolls sideways");
    }
    for (const std::string &text : messageTextFaults(box)) {
        fault(what + ": " + text);
    }
    for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        auto *label = box->findChild<QLabel *>(QLatin1String(name));
        if (label == nullptr || label->text().isEmpty() || !label->isVisibleTo(box)) {
            continue;
        }
        // Shown within the box, or within what scrolls.
        const QWidget *within = scroll != nullptr ? scroll->widget() : box;
        const QRect at(label->mapTo(within, QPoint(0, 0)), label->size());
        if (!within->rect().contains(at)) {
            fault(what + ": " + name + " at " + rectText(at) + " lies outside "
                  + rectText(within->rect()));
        }
        // Scrolled, its text begins in view: the label is as high as its
        // lines, not centred in more.
        const auto *document = label->findChild<QTextDocument *>();
        if (scroll != nullptr && document != nullptr
            && label->contentsRect().height()
                > document->size().height() + label->fontMetrics().lineSpacing()) {
            fault(what + ": " + name + " is " + std::to_string(label->contentsRect().height())
                  + " px high for " + std::to_string(qRound(document->size().height()))
                  + " px of lines");
        }
    }
    const QRect logicalArea = box->screen()->availableGeometry();
    for (QAbstractButton *b : box->buttons()) {
        const std::string why = unreachable(b, logicalArea);
        if (!why.empty()) {
            fault(what + ": \"" + b->text().toStdString() + "\" cannot be clicked: " + why);
        }
    }
}

// A text with a long path, standing in `box`: the box takes the width its
// screen offers before it grows in height (a line that breaks within the
// path, not at a space, only in a box as wide as the available area); the
// path breaks after its slashes (no line begins with the slash of a folder
// that fits on a line with it); and the box
// is no taller than its lines (each label as high as its lines, give or
// take one).
void checkPathLines(QMessageBox *box, const std::string &what)
{
    const QRect area = wholeInDevicePixels(box->screen()->availableGeometry());
    const QRect frame = frameOf(box);
    int lines = 0;
    for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        auto *label = box->findChild<QLabel *>(QLatin1String(name));
        const auto *document = label == nullptr ? nullptr : label->findChild<QTextDocument *>();
        if (label == nullptr || label->text().isEmpty() || !label->isVisibleTo(box)) {
            continue;
        }
        if (document == nullptr) {
            fault(what + ": " + name + " has no text laid out to check");
            continue;
        }
        if (const std::string line = lineOnAFoldersSlash(label); !line.empty()) {
            fault(what + ": " + name + " has a line that begins with a folder's slash: \"" + line
                  + "\"");
        }
        std::string brokenPath; // the first line that ends within the path
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            const QTextLayout *layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                ++lines;
                const QTextLine line = layout->lineAt(i);
                const int start = line.textStart();
                const int end = start + line.textLength(); // past its last character
                if (brokenPath.empty() && i + 1 < layout->lineCount() && end > start
                    && !text.at(end - 1).isSpace()) {
                    brokenPath = text.mid(start, line.textLength()).toStdString();
                }
            }
        }
        if (!brokenPath.empty() && frame.width() < area.width()) {
            fault(what + ": the path breaks after \"" + brokenPath + "\" in a frame "
                  + std::to_string(frame.width()) + " px wide, of an area "
                  + std::to_string(area.width()) + " px wide");
        }
        const int spare = label->contentsRect().height()
            - static_cast<int>(std::ceil(document->size().height()));
        if (spare >= label->fontMetrics().lineSpacing()) {
            fault(what + ": " + name + " is " + std::to_string(spare)
                  + " px higher than its lines");
        }
    }
    std::printf("%s: %d lines\n", what.c_str(), lines);
}

// Clicks the button of `box` captioned `caption`.
void answer(QMessageBox *box, const char *caption, const std::string &what)
{
    if (QAbstractButton *b = boxButton(box, QString::fromLatin1(caption))) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
    }
    fault(what + ": no button \"" + caption + "\"");
    box->reject();
}

// Checks the box standing now as `c` opened it, then clicks its answer.
void checkAndAnswer(const Case &c)
{
    if (QMessageBox *box = shownBox(c.what)) {
        checkStanding(box, c.what);
        if (c.deepPath) {
            checkPathLines(box, c.what);
        }
        answer(box, c.answer, c.what);
    }
}

void openEveryBox()
{
    std::printf("screen %s\n",
                rectText(QGuiApplication::primaryScreen()->availableGeometry()).c_str());
    std::vector<Case> cases = {
        {"the failed save",
         saveFailure(QStringLiteral("/home/lecturer/Desktop/Zorva_results.txt")),
         {},
         "OK",
         0},
        {"the failed save to a long name",
         saveFailure(QStringLiteral("/home/lecturer/") + longName(4)),
         {},
         "OK",
         0},
        {"the failed save to a path longer than the screen",
         saveFailure(longPath(18)),
         {},
         "OK",
         0},
        {"the replace question", QStringLiteral("\"Zorva_results.txt\" already exists."),
         QStringLiteral("Do you want to replace it?"), "Replace", 1},
        {"the replace question on a long name",
         QStringLiteral("\"") + longName(4) + QStringLiteral("\" already exists."),
         QStringLiteral("Do you want to replace it?"), "Cancel", 3},
    };
    // A save into folders that are not there (a removable disk pulled out).
    for (const int depth : {10, 12, 14, 16}) {
        cases.push_back({"the failed save " + std::to_string(depth) + " folders deep",
                         saveFailure(deepPath(depth), QStringLiteral("No such file or directory")),
                         {},
                         "OK",
                         0,
                         true});
    }
    cases.push_back({"the replace question 12 folders deep",
                     QStringLiteral("\"") + deepPath(12) + QStringLiteral("\" already exists."),
                     QStringLiteral("Do you want to replace it?"), "Replace", 1, true});
    for (const Case &c : cases) {
        QTimer::singleShot(0, qApp, [&c] { checkAndAnswer(c); });
        if (c.explanation.isEmpty()) {
            platform().message(c.message);
        } else {
            const int answer
                = platform().choice(c.message, c.explanation, QStringLiteral("Replace"), QString(),
                                    QStringLiteral("Cancel"));
            if (answer != c.expected) {
                fault(c.what + ": answered " + std::to_string(answer) + ", not "
                      + std::to_string(c.expected));
            }
        }
    }
    std::fflush(stdout);
    QCoreApplication::exit(childRunCode());
}

const char *boxesKind = "message-boxes-whole";

int runOnTheScreen(int, char **argv)
{
    int qtArgc = 1; // Qt must not see the child's own arguments
    return runZorva(qtArgc, argv, [] { openEveryBox(); });
}

[[maybe_unused]] const bool boxesRunAdded = addChildRun(boxesKind, runOnTheScreen);

// The question on a path longer than the screen moved onto a short screen,
// then onto a large one beside it and back, then restyled: it sizes itself
// for each, scrolling only on the short one, its text whole throughout.
void moveBetweenScreens()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() != 2) {
        fault("two screens were asked for");
        QCoreApplication::exit(1);
        return;
    }
    QTimer::singleShot(0, qApp, [&screens] {
        QMessageBox *box = shownBox("the question");
        if (box == nullptr) {
            return;
        }
        const auto onto = [box](const QScreen *screen, const std::string &what) {
            const QRect area = screen->availableGeometry();
            box->move(area.center() - QPoint(box->width() / 2, box->height() / 2));
            waitFor([box, screen] { return box->screen() == screen; }, what + ": moved");
            waitForWindowsSteady(what + ": moved");
        };
        const auto [shortScreen, largeScreen]
            = screens.at(0)->size().height() < screens.at(1)->size().height()
            ? std::pair(screens.at(0), screens.at(1))
            : std::pair(screens.at(1), screens.at(0));
        onto(shortScreen, "on the short screen");
        checkStanding(box, "on the short screen");
        onto(largeScreen, "on the large screen");
        checkStanding(box, "on the large screen");
        onto(shortScreen, "back on the short screen");
        checkStanding(box, "back on the short screen");
        // A style and a font of another size given while it stands (a
        // desktop theme changed): it sizes itself again for them.
        box->setStyleSheet(QStringLiteral("QLabel { font-size: 15px; }"));
        waitForWindowsSteady("restyled");
        checkStanding(box, "restyled");
        answer(box, "Cancel", "restyled");
    });
    if (platform().choice(QStringLiteral("\"") + longPath(18)
                              + QStringLiteral("\" already exists."),
                          QStringLiteral("Do you want to replace it?"), QStringLiteral("Replace"),
                          QString(), QStringLiteral("Cancel"))
        != 3) {
        fault("Cancel gave another answer");
    }
    std::fflush(stdout);
    QCoreApplication::exit(childRunCode());
}

const char *movedKind = "message-box-moved";

int runOnTwoScreens(int, char **argv)
{
    int qtArgc = 1; // Qt must not see the child's own arguments
    return runZorva(qtArgc, argv, [] { moveBetweenScreens(); });
}

[[maybe_unused]] const bool movedRunAdded = addChildRun(movedKind, runOnTwoScreens);

// The line a child printed for the box `what` checked ("what: frame ..."),
// or "none".
std::string frameLine(const std::string &out, const std::string &what)
{
    const std::string lines = "\n" + out;
    const std::size_t at = lines.find("\n" + what + ": frame ");
    if (at == std::string::npos) {
        return "none";
    }
    return lines.substr(at + 1, lines.find('\n', at + 1) - at - 1);
}

} // namespace

TEST(MessageBoxesOnScreens, ShowTheirWholeTextStandStillAndAnswerAClick)
{
    const struct
    {
        const char *what;
        QRect screen;
        const char *scale;
        const char *expected;
        bool longestScrolls; // the path longer than the screen
        int deepestWhole; // the deepest path (of 10 to 16 folders) shown without scrolling
    } screens[] = {
        {"1920 x 1080", {0, 0, 1920, 1080}, "", "0,0 1920x1080", false, 16},
        {"1366 x 768", {0, 0, 1366, 768}, "", "0,0 1366x768", false, 16},
        {"1280 x 720 at 150 %", {0, 0, 1280, 720}, "1.5", "0,0 853x480", false, 16},
        {"1280 x 720 at 200 %", {0, 0, 1280, 720}, "2", "0,0 640x360", false, 16},
        {"800 x 600", {0, 0, 800, 600}, "", "0,0 800x600", false, 16},
        {"800 x 600 at 150 %", {0, 0, 800, 600}, "1.5", "0,0 533x400", false, 16},
        {"800 x 600 at 200 %", {0, 0, 800, 600}, "2", "0,0 400x300", true, 14},
        {"640 x 480 at 200 %", {0, 0, 640, 480}, "2", "0,0 320x240", true, 0},
    };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.what);
        const ChildOutcome child
            = runOnOffscreenScreens(boxesKind, {s.screen}, QString::fromLatin1(s.scale), 300000);
        ASSERT_TRUE(child.ended) << "the child did not end";
        ASSERT_TRUE(child.normalExit) << child.err;
        EXPECT_EQ(child.code, 0) << child.out << child.err;
        EXPECT_NE(child.out.find(std::string("screen ") + s.expected), std::string::npos)
            << child.out;
        // Only the text longer than the screen scrolls, and only where it is.
        for (const auto &[what, scrolls] : std::vector<std::pair<std::string, bool>> {
                 {"the failed save", false},
                 {"the failed save to a long name", false},
                 {"the failed save to a path longer than the screen", s.longestScrolls},
                 {"the replace question", false},
                 {"the replace question on a long name", false},
                 {"the failed save 10 folders deep", s.deepestWhole < 10},
                 {"the failed save 12 folders deep", s.deepestWhole < 12},
                 {"the failed save 14 folders deep", s.deepestWhole < 14},
                 {"the failed save 16 folders deep", s.deepestWhole < 16},
                 {"the replace question 12 folders deep", s.deepestWhole < 12}}) {
            const std::string line = frameLine(child.out, what);
            EXPECT_EQ(line.ends_with(", scrolls"), scrolls) << what << ": " << line << "\n"
                                                            << child.out;
        }
    }
}

TEST(MessageBoxesOnScreens,
     ABoxMovedToAScreenOfAnotherSizeSizesItselfForItAndScrollsOnlyWhereItMust)
{
    const ChildOutcome child
        = runOnOffscreenScreens(movedKind, {{0, 0, 480, 220}, {480, 0, 1920, 1080}}, {}, 300000);
    ASSERT_TRUE(child.ended) << "the child did not end";
    ASSERT_TRUE(child.normalExit) << child.err;
    EXPECT_EQ(child.code, 0) << child.out << child.err;
    for (const auto &[what, scrolls] :
         std::vector<std::pair<std::string, bool>> {{"on the short screen", true},
                                                    {"on the large screen", false},
                                                    {"back on the short screen", true},
                                                    {"restyled", true}}) {
        const std::string line = frameLine(child.out, what);
        EXPECT_EQ(line.ends_with(", scrolls"), scrolls) << what << ": " << line << "\n"
                                                        << child.out;
    }
}
