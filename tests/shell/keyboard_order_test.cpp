// The Tab key in every input and option window, as a keyboard user meets
// it: Tab walks every shown, enabled field, box, radio button and button of
// the window once (only what the design names out of the order aside): the window's designed order
// first, then the rest in reading order (row by row from the top, left to right in a row), the
// bottom row of example, clear, help and keep included, and comes round to
// the first again; Shift+Tab walks the same way back. A greyed control
// (Download while its download runs) is passed over. On a
// screen too short for a form, a control reached on its scrolling part
// scrolls into view. Return still applies from a button reached so.

#include "options/update_checker.h"
#include "options/window_color.h"
#include "options/window_download.h"
#include "options/window_message.h"
#include "robustness/routes.h"
#include "shell/form_window.h"
#include "shell/input_window.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/session.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

std::string nameOf(const QWidget *w)
{
    return w == nullptr ? std::string("(none)") : w->objectName().toStdString();
}

// The controls the design leaves out of the Tab order, by window and name:
// the voltammetry results list (a click selects a row in it).
bool designedOutOfTabOrder(const QWidget *window, const QWidget *c)
{
    struct Named
    {
        const char *window;
        const char *control;
    };
    static constexpr Named out[] = {{"WindowCyclic", "Listbox1"}};
    return std::any_of(std::begin(out), std::end(out), [&](const Named &n) {
        return window->objectName() == QLatin1String(n.window)
            && c->objectName() == QLatin1String(n.control);
    });
}

// The controls a user works on the form of w: fields, boxes, radio and push
// buttons, lists and popups that are shown and enabled. Labels, frames and
// pictures are no controls.
std::vector<QWidget *> formControls(QWidget *w)
{
    std::vector<QWidget *> out;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        const QWidget *parent = c->parentWidget();
        const bool onForm = parent == w || parent->objectName() == "FormPage"
            || parent->objectName() == "StripPage";
        const bool control = qobject_cast<QLineEdit *>(c) != nullptr
            || qobject_cast<QAbstractButton *>(c) != nullptr
            || qobject_cast<QComboBox *>(c) != nullptr
            || qobject_cast<QAbstractItemView *>(c) != nullptr
            || qobject_cast<QAbstractSpinBox *>(c) != nullptr
            || qobject_cast<QPlainTextEdit *>(c) != nullptr
            || qobject_cast<QTextEdit *>(c) != nullptr
            || (qobject_cast<QAbstractSlider *>(c) != nullptr
                && qobject_cast<QScrollBar *>(c) == nullptr);
        // Whatever its focus policy, a control is reached, unless the design
        // names it out of the Tab order.
        const bool designedOut = designedOutOfTabOrder(w, c);
        if (onForm && control && !designedOut && c->isVisibleTo(w) && c->isEnabled()) {
            out.push_back(c);
        }
    }
    return out;
}

// Whether b may follow a in reading order (form pixels): never on a line
// above a's, and not left of it on the same line unless it starts lower (the
// first control of the next row).
bool readsAfter(const QWidget *a, const QWidget *b)
{
    constexpr int line = 2 * FormWindow::kRowSlack;
    const int dy = b->y() - a->y();
    if (dy >= line) {
        return true;
    }
    if (dy <= -line) {
        return false;
    }
    return b->x() > a->x() || dy > 0;
}

// Presses key in w where its focus stands (the window itself when none).
QWidget *press(QWidget *w, Qt::Key key)
{
    QWidget *at = w->focusWidget() != nullptr ? w->focusWidget() : w;
    QTest::keyClick(at, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    return w->focusWidget();
}

// The faults of the Tab walk in form window w.
std::vector<std::string> walkFaults(FormWindow *w)
{
    std::vector<std::string> faults;
    const std::string window = nameOf(w) + ": ";
    const std::vector<QWidget *> controls = formControls(w);
    if (controls.empty()) {
        return faults;
    }
    w->activateWindow();
    if (QWidget *f = w->focusWidget()) {
        f->clearFocus();
    }
    w->setFocus(Qt::OtherFocusReason);

    std::vector<QWidget *> walk;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QWidget *now = press(w, Qt::Key_Tab);
        walk.push_back(now);
        // On a scrolling form, what Tab reached shows in the view.
        QScrollArea *view = w->formView();
        if (view != nullptr && now != nullptr && view->widget()->isAncestorOf(now)) {
            QCoreApplication::processEvents();
            // The part of it on the scrolling page (a list may run on under
            // the strip of buttons, where the page ends).
            const QRect page(view->widget()->mapTo(view->viewport(), QPoint(0, 0)),
                             view->widget()->size());
            const QRect shown
                = QRect(now->mapTo(view->viewport(), QPoint(0, 0)), now->size()).intersected(page);
            // One taller than the view shows as much of itself as it can.
            const QRect room = view->viewport()->rect();
            const bool inView = shown.height() <= room.height()
                ? room.contains(shown)
                : room.intersected(shown).height() == room.height();
            if (!inView) {
                faults.push_back(window + nameOf(now) + " reached but not scrolled into view: "
                                 + std::to_string(shown.top()) + ".."
                                 + std::to_string(shown.bottom()) + " in 0.."
                                 + std::to_string(room.bottom()));
            }
        }
    }
    // The designed order comes first, as designed; what it leaves out follows
    // in reading order.
    std::vector<QWidget *> designed;
    for (QWidget *c : w->designedKeyboardOrder()) {
        if (c->isVisibleTo(w) && c->isEnabled()
            && std::find(designed.begin(), designed.end(), c) == designed.end()) {
            designed.push_back(c);
        }
    }
    if (walk.size() < designed.size()
        || !std::equal(designed.begin(), designed.end(), walk.begin())) {
        faults.push_back(window + "Tab does not begin with the designed order");
    }
    const std::set<QWidget *> all(controls.begin(), controls.end());
    std::set<QWidget *> seen;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        if (all.count(walk[i]) == 0) {
            faults.push_back(window + "Tab " + std::to_string(i + 1) + " reached " + nameOf(walk[i])
                             + ", no control of the form");
        } else if (!seen.insert(walk[i]).second) {
            faults.push_back(window + nameOf(walk[i]) + " reached twice");
        }
        if (i > designed.size() && walk[i - 1] != nullptr && walk[i] != nullptr
            && !readsAfter(walk[i - 1], walk[i])) {
            faults.push_back(window + nameOf(walk[i]) + " follows " + nameOf(walk[i - 1])
                             + " out of reading order");
        }
    }
    for (QWidget *c : controls) {
        if (seen.count(c) == 0) {
            faults.push_back(window + nameOf(c) + " never reached");
        }
    }
    // Round to the first, and back the same way.
    if (press(w, Qt::Key_Tab) != walk.front()) {
        faults.push_back(window + "Tab after the last does not come round to the first");
    }
    std::vector<QWidget *> back;
    back.push_back(press(w, Qt::Key_Backtab)); // from the first to the last
    for (std::size_t i = 1; i < walk.size(); ++i) {
        back.push_back(press(w, Qt::Key_Backtab));
    }
    // Started from the last, Shift+Tab gives the walk backwards.
    std::vector<QWidget *> expected(walk.rbegin(), walk.rend());
    if (back != expected) {
        faults.push_back(window + "Shift+Tab does not walk the Tab order back");
    }
    return faults;
}

// A server on 127.0.0.1 for the update window: it offers a newer version,
// then begins the archive, announcing more than it sends, and sends nothing
// more, so the download runs until the window is closed. It never connects
// anywhere.
class StalledArchiveServer : public QTcpServer
{
public:
    StalledArchiveServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(socket); });
            }
        });
    }

    QString base() const
    {
        return QStringLiteral("http://127.0.0.1:%1/classes/programs/").arg(serverPort());
    }

private:
    // Answers a request once its header has come whole.
    static void answer(QTcpSocket *socket)
    {
        const QByteArray request = socket->peek(socket->bytesAvailable());
        if (!request.contains("\r\n\r\n")) {
            return;
        }
        socket->readAll();
        const QByteArray line = request.left(request.indexOf("\r\n"));
        if (line.contains("zorva_version.txt")) {
            const QByteArray version = "5.51 May 1, 2020\n";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                          + QByteArray::number(version.size()) + "\r\nConnection: close\r\n\r\n"
                          + version);
            socket->disconnectFromHost();
        } else {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n"
                          "Content-Length: 1000000\r\n\r\n"
                          + QByteArray(1000, 'z'));
        }
    }
};

// No proxy between the update window and the server while it stands.
class NoProxy
{
public:
    NoProxy() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    ~NoProxy() { QNetworkProxy::setApplicationProxy(saved_); }
    NoProxy(const NoProxy &) = delete;
    NoProxy &operator=(const NoProxy &) = delete;

private:
    QNetworkProxy saved_ = QNetworkProxy::applicationProxy();
};

class KeyboardOrder : public RouteTest
{
protected:
    void TearDown() override
    {
        WindowDownload::useSource(nullptr);
        fake.screens.clear();
        RouteTest::TearDown();
    }

    void walkEveryFormWindow(const std::string &where)
    {
        for (QWidget *top : floatingWindows()) {
            if (auto *form = qobject_cast<FormWindow *>(top)) {
                ++walked;
                for (const std::string &fault : walkFaults(form)) {
                    ADD_FAILURE() << where << " " << fault;
                }
            }
        }
    }

    int walked = 0;
};

} // namespace

TEST_F(KeyboardOrder, TabReachesEveryControlOfEveryWindowInReadingOrder)
{
    for (const Route &r : routes) {
        const std::string where = std::string(r.item) + " " + (r.button != nullptr ? r.button : "")
            + (r.then != nullptr ? r.then : "") + (r.checks != nullptr ? r.checks : "");
        SCOPED_TRACE(where);
        open(r);
        walkEveryFormWindow(where);
    }
    // Colours over the preferences, and the update window (offline).
    prepareSession(fake);
    Window1::get()->runCommand(QStringLiteral("OptionPreferences"));
    processEvents();
    QAbstractButton *colours = buttonCaptioned("Choose Color Palette");
    ASSERT_NE(colours, nullptr) << "the preferences show their colours button";
    colours->click();
    processEvents();
    ASSERT_NE(WindowColor::ifOpen(), nullptr) << "the Colours window opened";
    walkEveryFormWindow("Colours");
    closeFloatingWindows();
    UpdateSource offline;
    offline.base = QStringLiteral("https://updates.zorva.example/classes/programs/");
    offline.online = [] { return false; };
    WindowDownload::useSource(&offline);
    Window1::get()->runCommand(QStringLiteral("OptionCheckforupdates"));
    processEvents();
    ASSERT_NE(WindowDownload::ifOpen(), nullptr);
    walkEveryFormWindow("Update");
    EXPECT_GT(walked, 60) << "every route opened its windows";
}

// The update window offering a newer version, and then while its download
// runs: Download stands greyed beside Close, where Tab passes over it to the
// rest of the window and Shift+Tab back, as with any greyed control.
TEST_F(KeyboardOrder, TabPassesOverTheGreyedDownloadButton)
{
    const NoProxy direct;
    StalledArchiveServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTemporaryDir desktop;
    ASSERT_TRUE(desktop.isValid());
    UpdateSource source;
    source.base = server.base();
    source.online = [] { return true; };
    source.downloadFolder = [&desktop] { return desktop.path(); };
    source.openFile = [](const QString &) { return true; };
    WindowDownload::useSource(&source);
    Module1.version = QStringLiteral("5.50 April 26, 2020");

    Window1::get()->runCommand(QStringLiteral("OptionCheckforupdates"));
    WindowDownload *w = WindowDownload::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(waitFor([w] { return !w->checking(); }, "the check answered"));
    ASSERT_EQ(w->outcome(), UpdateOutcome::Newer) << w->StaticText1->text().toStdString();
    for (const std::string &fault : walkFaults(w)) {
        ADD_FAILURE() << "offered: " << fault;
    }

    w->PushButton2->click();
    processEvents();
    ASSERT_TRUE(w->checker()->downloading());
    ASSERT_TRUE(w->PushButton2->isVisible());
    ASSERT_FALSE(w->PushButton2->isEnabled());
    for (const std::string &fault : walkFaults(w)) {
        ADD_FAILURE() << "downloading: " << fault;
    }
    EXPECT_TRUE(w->checker()->downloading()) << "the walk pressed nothing";
    w->close();
    processEvents();
}

// The acid-base window: Tab walks the designed order of its fields, boxes and
// buttons (the hidden ones skipped), then what that order leaves out in
// reading order, ending with the bottom row: example, clear, help and keep.
// Return on a button reached so still applies the form.
TEST_F(KeyboardOrder, TheAcidBaseWindowEndsWithItsBottomRow)
{
    open({"TitrateAcid"});
    auto *w = qobject_cast<FormWindow *>(InputWindow::openWindow(QStringLiteral("WindowKa")));
    ASSERT_NE(w, nullptr);
    const QList<QWidget *> order = w->keyboardOrder();
    QStringList names;
    for (const QWidget *c : order) {
        names << c->objectName();
    }
    QStringList designed;
    for (const char *name :
         {"EditField1",      "EditField8",      "EditField11",   "EditField12",   "EditField2(0)",
          "EditField2(1)",   "EditField2(2)",   "EditField2(3)", "EditField2(4)", "EditField2(5)",
          "EditFieldKw",     "PushButton1",     "CheckboxLogK",  "CheckboxKw",    "CheckboxmL",
          "Checkboxf",       "CheckboxBuffer",  "EditField9",    "EditField10",   "EditField13",
          "RadioButton1(0)", "RadioButton1(1)", "PushButton2",   "PushButton3",   "PushButton6"}) {
        const QWidget *c = w->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        if (c->isVisibleTo(w) && c->isEnabled()) {
            designed << QString::fromLatin1(name);
        }
    }
    ASSERT_GE(names.size(), designed.size() + 4);
    EXPECT_EQ(names.mid(0, designed.size()), designed);
    EXPECT_TRUE(names.contains(QStringLiteral("PushButton4"))) << "Apply";
    EXPECT_EQ(names.mid(names.size() - 4),
              QStringList({"BevelButtonExample", "BevelButtonClear", "BevelButtonHelp",
                           "BevelButtonKeep"}));

    // Return on the help button applies, as anywhere in the window.
    auto *help = w->findChild<QPushButton *>(QStringLiteral("BevelButtonHelp"));
    ASSERT_NE(help, nullptr);
    auto *ka1 = w->findChild<QLineEdit *>(QStringLiteral("EditField2(0)"));
    ASSERT_NE(ka1, nullptr);
    ka1->setFocus();
    ka1->selectAll();
    QTest::keyClicks(ka1, QStringLiteral("3.5"));
    while (w->focusWidget() != help) {
        QWidget *before = w->focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_NE(w->focusWidget(), before);
    }
    QTest::keyClick(help, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(Module1.Katext(2, 1), "3.5") << "the form was applied";
    EXPECT_FALSE(Module1.windowMessageisopen) << "Return pressed no help";
}

// On a screen of 1366 × 768 at 150 % (911 × 512), the forms that scroll: every control Tab
// reaches on the scrolling part comes into view, the bottom row included.
TEST_F(KeyboardOrder, OnAShortScreenWhatTabReachesScrollsIntoView)
{
    const QRect area(0, 0, 911, 512);
    int scrolled = 0;
    for (const char *item :
         {"TitrateAcid", "TitrateKf", "LogConc", "SolveSpecies", "CyclicVoltammetry"}) {
        SCOPED_TRACE(item);
        prepareSession(fake);
        fake.screens = {{area, area}};
        Window1 *main = Window1::get();
        main->move(20, 10);
        main->fitToScreen();
        processEvents();
        chooseItem(item);
        QWidget *window = nullptr;
        if (QAbstractButton *example = firstExampleButton(window)) {
            example->click();
            processEvents();
        }
        for (QWidget *top : floatingWindows()) {
            if (auto *form = qobject_cast<FormWindow *>(top)) {
                scrolled += form->formView() != nullptr ? 1 : 0;
                for (const std::string &fault : walkFaults(form)) {
                    ADD_FAILURE() << fault;
                }
            }
        }
    }
    EXPECT_GE(scrolled, 3) << "the tall forms scroll on this screen";
}

// The master-ion window with "f" ticked: Tab, pressed where the focus
// stands as a user presses it, reaches the ionic-strength field beside "f",
// which is then typed in.
TEST_F(KeyboardOrder, TabReachesTheMasterIonStrengthField)
{
    open({"LogConc", nullptr, nullptr, "WindowK.Checkboxf"});
    auto *w = qobject_cast<FormWindow *>(InputWindow::openWindow(QStringLiteral("WindowK")));
    ASSERT_NE(w, nullptr);
    auto *strength = w->findChild<QLineEdit *>(QStringLiteral("Editfield9"));
    ASSERT_NE(strength, nullptr);
    ASSERT_TRUE(strength->isVisibleTo(w) && strength->isEnabled()) << "\"f\" shows it";
    w->activateWindow();
    if (QWidget *f = w->focusWidget()) {
        f->clearFocus();
    }
    w->setFocus(Qt::OtherFocusReason);
    // Once round the window at most (the walk has a few dozen stops).
    bool reached = false;
    for (int i = 0; i < 200 && !reached; ++i) {
        reached = press(w, Qt::Key_Tab) == strength;
    }
    ASSERT_TRUE(reached);
    EXPECT_TRUE(strength->hasFocus());
}

// The help window's one control, its Close button, is reached by Tab, and
// Return there closes the window.
TEST_F(KeyboardOrder, TabReachesTheHelpWindowsCloseButton)
{
    open({"TitrateAcid"});
    QAbstractButton *help = buttonCaptioned("BevelButtonHelp");
    ASSERT_NE(help, nullptr);
    help->click();
    processEvents();
    WindowMessage *w = WindowMessage::ifOpen();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    if (QWidget *f = w->focusWidget()) {
        f->clearFocus();
    }
    w->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(press(w, Qt::Key_Tab), w->PushButton1);
    EXPECT_EQ(press(w, Qt::Key_Tab), w->PushButton1) << "Tab comes round to it";
    QTest::keyClick(w->PushButton1, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(WindowMessage::ifOpen(), nullptr);
}
