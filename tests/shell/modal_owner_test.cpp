// The desktop's own modal dialogs (the Qt platform, not the test double)
// against a window closed from inside their loop: every message, question and
// dialog belongs to the main window, so closing the window that was active
// when it opened deletes nothing of it, and the call ends as the user answers;
// the window closed is deleted only once the call has returned.
// The dialogs are answered by timers that run inside their loops; a safety
// timer ends any dialog left standing, so no test waits on a modal window.

#include "acidbase/window_ka.h"
#include "options/window_title.h"
#include "shell/input_window.h"
#include "shell/options_commands.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "support/gui_test.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>

namespace {

class ModalOwnerTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        setPlatform(nullptr); // the Qt platform: real dialogs with real loops
    }

    void TearDown() override
    {
        setPlatform(&fake);
        GuiTest::TearDown();
    }

    // Makes w the active window, as the user's last click would; false when
    // it has not become active within a minute.
    static bool activate(QWidget *w)
    {
        w->activateWindow();
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 60000);
    }

    // What a timer saw of the modal dialog standing inside a call.
    struct Seen
    {
        QPointer<QDialog> dialog;
        QWidget *owner = nullptr;
        QString text; // a message box's text
        QStringList files; // a file dialog's chosen files as it opened
    };

    // Runs `call`, which shows a modal dialog. Inside the dialog's loop,
    // `during` runs (with the dialog as seen then); once the loop has handled
    // what `during` left to it and `ready` holds, `answer` ends the dialog as
    // the user would. A dialog still standing after a minute is rejected.
    static Seen runModal(const std::function<void()> &call,
                         const std::function<void(Seen &)> &during,
                         const std::function<bool()> &ready,
                         const std::function<void(QDialog &)> &answer)
    {
        Seen seen;
        // What `during` leaves to the loop (a closed window's deferred
        // deletion) is handled in the loop's next pass over its posted
        // events, in the order posted: a call queued after `during` runs in
        // that pass, after it. The answer waits for that call. A timer alone
        // would not do: one that fell due while the dialog was being built (a
        // file dialog takes longer than the answering interval) can fire
        // before that pass, and the answer would come before the deletion it
        // is there to see.
        QObject context;
        bool loopPassed = false;
        QTimer::singleShot(0, &context, [&seen, &context, &loopPassed, during] {
            seen.dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (seen.dialog.isNull()) {
                return;
            }
            seen.owner = seen.dialog->parentWidget();
            if (const auto *box = qobject_cast<QMessageBox *>(seen.dialog.data())) {
                seen.text = box->text();
            }
            if (const auto *files = qobject_cast<QFileDialog *>(seen.dialog.data())) {
                seen.files = files->selectedFiles();
            }
            during(seen);
            QMetaObject::invokeMethod(
                &context, [&loopPassed] { loopPassed = true; }, Qt::QueuedConnection);
        });
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout,
                         [&seen, &answering, &loopPassed, ready, answer] {
                             if (seen.dialog.isNull() || !loopPassed || !ready()) {
                                 return;
                             }
                             answering.stop();
                             answer(*seen.dialog);
                         });
        answering.start(10);
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a dialog was left standing";
                d->reject();
            }
        });
        safety.start(60000);
        call();
        return seen;
    }

    static QAbstractButton *button(QDialog &dialog, const QString &caption)
    {
        for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>()) {
            if (b->text() == caption) {
                return b;
            }
        }
        return nullptr;
    }
};

} // namespace

// The 21st Overlay of a titration, with the input window active: while its
// box stands, a command closes the input windows. The box stays up until it
// is answered, and the count reads 20 throughout; the input window is
// deleted once the command is done.
TEST_F(ModalOwnerTest, TheOverlayLimitBoxOutlivesTheInputWindowsClosedInsideItsLoop)
{
    chooseItem("TitrateAcid");
    QPointer<WindowKa> ka = WindowKa::ifOpen();
    ASSERT_FALSE(ka.isNull());
    Module1.no = 20;
    Module1.no2 = 20;
    ASSERT_TRUE(activate(ka));

    Integer countInLoop = 0;
    bool kaGoneInLoop = true;
    const Seen seen = runModal([] { Window1::get()->runCommand(QStringLiteral("OptionOverlay")); },
                               [&countInLoop](Seen &) {
                                   countInLoop = Module1.no;
                                   Window1::get()->runCommand(QStringLiteral("OptionClose"));
                               },
                               [] { return !Module1.windowKaisopen; },
                               [&kaGoneInLoop, &ka](QDialog &box) {
                                   kaGoneInLoop = ka.isNull();
                                   QAbstractButton *ok
                                       = static_cast<QMessageBox &>(box).button(QMessageBox::Ok);
                                   ASSERT_NE(ok, nullptr);
                                   ok->click();
                               });

    ASSERT_FALSE(seen.text.isEmpty()) << "the box was shown";
    EXPECT_EQ(seen.text, displayText(overlayLimitMessage()));
    EXPECT_EQ(seen.owner, Window1::get());
    EXPECT_EQ(countInLoop, 20);
    EXPECT_FALSE(kaGoneInLoop) << "deleted while the command was still to go on";
    EXPECT_TRUE(seen.dialog.isNull()) << "the box is deleted once answered";
    processEvents();
    EXPECT_TRUE(ka.isNull()) << "deleted once the command was done";
    EXPECT_EQ(Module1.no, 20);
    EXPECT_EQ(Module1.no2, 20);
    EXPECT_FALSE(Module1.windowKaisopen);

    // The program goes on: Run starts the titration over in a new input window.
    Window1::get()->runCommand(QStringLiteral("OptionRun"));
    processEvents();
    EXPECT_EQ(Module1.no, 1);
    EXPECT_NE(WindowKa::ifOpen(), nullptr);
}

// Every modal the platform shows, opened while an option window is active
// and that window closed from inside the dialog's loop: the dialog is the main
// window's, stands until it is answered, and the call gives the answer; the
// option window is deleted once the call has returned.
TEST_F(ModalOwnerTest, EveryPlatformDialogOutlivesTheActiveWindowClosedInsideItsLoop)
{
    QPrinter printer;
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        const char *what;
        std::function<void()> call;
        std::function<void(QDialog &)> answer;
    };
    int choiceAnswer = -1;
    QString savePath = QStringLiteral("unset");
    bool printAccepted = true;
    bool setupAccepted = true;
    const auto press = [](const char *caption) {
        return [caption](QDialog &d) {
            QAbstractButton *b = button(d, QString::fromLatin1(caption));
            ASSERT_NE(b, nullptr) << caption;
            b->click();
        };
    };
    const auto cancel = [](QDialog &d) { d.reject(); };
    const std::vector<Case> cases = {
        {"message", [] { platform().message(QStringLiteral("A message")); },
         [](QDialog &d) {
             QAbstractButton *ok = static_cast<QMessageBox &>(d).button(QMessageBox::Ok);
             ASSERT_NE(ok, nullptr);
             ok->click();
         }},
        {"question",
         [&choiceAnswer] {
             choiceAnswer = platform().choice(QStringLiteral("A question"), QString(),
                                              QStringLiteral("Replace"), QStringLiteral("Other"),
                                              QStringLiteral("Cancel"));
         },
         press("Other")},
        {"save dialog",
         [&savePath, &folder] {
             savePath = platform().saveFile(folder.filePath(QStringLiteral("picture.png")),
                                            Platform::FileType::Png);
         },
         cancel},
        {"print dialog", [&] { printAccepted = platform().printDialog(printer); }, cancel},
        {"page setup", [&] { setupAccepted = platform().pageSetup(printer); }, cancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        showWindow(WindowId::Title);
        QPointer<WindowTitle> title = WindowTitle::ifOpen();
        ASSERT_FALSE(title.isNull());
        ASSERT_TRUE(activate(title));
        bool titleGone = true;
        const Seen seen = runModal(
            c.call, [](Seen &) { closeWindow(WindowId::Title); },
            [] { return WindowTitle::ifOpen() == nullptr; },
            [&titleGone, &title, &c](QDialog &d) {
                titleGone = title.isNull();
                c.answer(d);
            });
        ASSERT_NE(seen.owner, nullptr) << "the dialog was shown";
        EXPECT_EQ(seen.owner, Window1::get());
        EXPECT_FALSE(titleGone) << "deleted while the call was still to return";
        EXPECT_TRUE(seen.dialog.isNull()) << "the dialog is deleted once answered";
        if (std::string(c.what) == "save dialog") {
            // It opens on the given folder with the given name chosen.
            EXPECT_EQ(seen.files, QStringList {folder.filePath(QStringLiteral("picture.png"))});
        }
        processEvents();
        EXPECT_TRUE(title.isNull()) << "deleted once the call returned";
    }
    EXPECT_EQ(choiceAnswer, 2);
    EXPECT_EQ(savePath, QString());
    EXPECT_FALSE(printAccepted);
    EXPECT_FALSE(setupAccepted);
}

// Deleted unanswered (by anything at all): the call ends as cancelled.
TEST_F(ModalOwnerTest, ADialogDeletedWhileItStandsCountsAsCancelled)
{
    int answer = -1;
    const Seen seen = runModal(
        [&answer] {
            answer
                = platform().choice(QStringLiteral("A question"), QString(),
                                    QStringLiteral("Replace"), QString(), QStringLiteral("Cancel"));
        },
        [](Seen &s) { delete s.dialog.data(); }, [] { return true; }, [](QDialog &) {});
    ASSERT_NE(seen.owner, nullptr) << "the question was shown";
    EXPECT_EQ(answer, 0);
}

// A charge too large for activity corrections, typed in the acid-base or the
// metal-ligand window with the corrections asked for (or the f box ticked
// after it): the window is closed (as by its close box) while the box that
// names the charge stands. The box stays up until answered and keeps its
// wording; the window closes in its loop but is deleted only once the press
// that raised the box has returned (a release build would crash reading it
// freed). The corrections stay off, and the program goes on.
TEST_F(ModalOwnerTest, AnInputWindowClosedWhileItsChargeBoxStandsIsLeftAlone)
{
    struct Case
    {
        const char *what;
        const char *item;
        const char *window;
        const char *field; // the charge typed
        const char *charge;
        const char *button; // pressed to store the form, or the f box ticked
        const char *text; // the box's text
    };
    const Case cases[] = {
        {"acid: charge of the fully protonated species, Apply", "TitrateAcid", "WindowKa",
         "EditField9", "12", "PushButton4",
         "A charge on the fully protonated species of 12 is too large for activity corrections!"},
        {"acid: spectator ion, Apply", "TitrateAcid", "WindowKa", "EditField10", "-11",
         "PushButton4", "A spectator ion charge of -11 is too large for acitivty corrections!"},
        {"acid: the series navigator", "TitrateAcid", "WindowKa", "EditField9", "12", "PushButton3",
         "A charge on the fully protonated species of 12 is too large for activity corrections!"},
        {"metal: metal charge, Apply", "TitrateKf", "WindowKf", "EditField14", "12", "PushButton4",
         "A metal charge of 12  is too large for acitivity corrections!"},
        {"metal: ligand charge, Apply", "TitrateKf", "WindowKf", "EditField15", "-11",
         "PushButton4", "A ligand charge of -11 is too large for activity corrections!"},
        {"metal: the series navigator", "TitrateKf", "WindowKf", "EditField15", "-11",
         "PushButton3", "A ligand charge of -11 is too large for activity corrections!"},
        {"acid: f ticked", "TitrateAcid", "WindowKa", "EditField9", "11", "Checkboxf",
         "A charge on the fully protonated species of 11 is too large for activity corrections!"},
        {"metal: f ticked", "TitrateKf", "WindowKf", "EditField14", "11", "Checkboxf",
         "A metal charge of 11  is too large for acitivity corrections!"},
        {"acid: Keep", "TitrateAcid", "WindowKa", "EditField9", "12", "BevelButtonKeep",
         "A charge on the fully protonated species of 12 is too large for activity corrections!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        chooseItem(c.item);
        QPointer<QWidget> window = InputWindow::openWindow(QString::fromLatin1(c.window));
        ASSERT_FALSE(window.isNull());
        auto *corrections = window->findChild<QCheckBox *>(QStringLiteral("Checkboxf"));
        auto *field = window->findChild<QLineEdit *>(QString::fromLatin1(c.field));
        auto *button = window->findChild<QAbstractButton *>(QString::fromLatin1(c.button));
        ASSERT_NE(corrections, nullptr);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(button, nullptr);
        if (button != corrections) {
            corrections->setChecked(true); // the charges are 0: no box yet
            ASSERT_EQ(Module1.iDavies(1), 1);
        }
        field->setText(QString::fromLatin1(c.charge));
        // Two series, the first shown: the navigator's ">" stores it first.
        Module1.no = 2;
        Module1.no2 = 1;
        ASSERT_TRUE(activate(window));

        bool goneInLoop = true;
        const QString name = QString::fromLatin1(c.window);
        const Seen seen
            = runModal([button] { button->click(); }, [&window](Seen &) { window->close(); },
                       [&name] { return InputWindow::openWindow(name) == nullptr; },
                       [&goneInLoop, &window](QDialog &box) {
                           goneInLoop = window.isNull();
                           QAbstractButton *ok
                               = static_cast<QMessageBox &>(box).button(QMessageBox::Ok);
                           ASSERT_NE(ok, nullptr);
                           ok->click();
                       });

        ASSERT_FALSE(seen.text.isEmpty()) << "the box was shown";
        EXPECT_EQ(seen.text, QString::fromLatin1(c.text));
        EXPECT_EQ(seen.owner, Window1::get());
        EXPECT_FALSE(goneInLoop) << "deleted while the press was still to return";
        EXPECT_EQ(InputWindow::openWindow(name), nullptr);
        EXPECT_EQ(Module1.iDavies(1), 0);
        processEvents();
        EXPECT_TRUE(window.isNull()) << "deleted once the press returned";

        // The program goes on: the plot type opens its window again.
        chooseItem(c.item);
        EXPECT_NE(InputWindow::openWindow(QString::fromLatin1(c.window)), nullptr);
        closeFloatingWindows();
    }
}

// With Preferences/Track on, a track box stands at the entry of each routine
// of a window, in the middle of whatever called it, and every routine goes
// on after it. The acid-base or metal-ligand window closed while the box of
// its store stands is closed at once and deleted only once Apply has run its
// course, so that nothing touches a window that is gone.
TEST_F(ModalOwnerTest, AWindowClosedWhileATrackBoxStandsIsDeletedAfterItsRoutines)
{
    for (const auto &[item, name] :
         {std::pair {"TitrateAcid", "WindowKa"}, std::pair {"TitrateKf", "WindowKf"}}) {
        SCOPED_TRACE(item);
        chooseItem(item);
        QPointer<QWidget> window = InputWindow::openWindow(QString::fromLatin1(name));
        ASSERT_FALSE(window.isNull());
        auto *apply = window->findChild<QPushButton *>(QStringLiteral("PushButton4"));
        ASSERT_NE(apply, nullptr);
        ASSERT_TRUE(activate(window));
        Module1.track = true;

        bool deletedInLoop = true;
        const Seen seen = runModal(
            [apply] { apply->click(); },
            [&window](Seen &) {
                Module1.track = false; // one box is enough
                window->close();
            },
            [name] { return InputWindow::openWindow(QString::fromLatin1(name)) == nullptr; },
            [&deletedInLoop, &window](QDialog &box) {
                deletedInLoop = window.isNull();
                QAbstractButton *ok = static_cast<QMessageBox &>(box).button(QMessageBox::Ok);
                ASSERT_NE(ok, nullptr);
                ok->click();
            });

        ASSERT_FALSE(seen.text.isEmpty()) << "the box was shown";
        EXPECT_EQ(seen.text,
                  displayText(QStringLiteral("Preferences/track is on.") + Module1.CR + Module1.CR
                              + QString::fromLatin1(name) + QStringLiteral(".store")));
        EXPECT_FALSE(deletedInLoop) << "deleted while its routine was still to go on";
        processEvents();
        EXPECT_TRUE(window.isNull()) << "deleted once Apply was done";
        EXPECT_EQ(InputWindow::openWindow(QString::fromLatin1(name)), nullptr);
        closeFloatingWindows();
    }
}

// The acid-base and metal-ligand windows closed while the box that names a
// charge too large for activity corrections stands, the box raised by Apply,
// by Keep (which applies first) and by ticking "f" (from the check box's own
// change handler, inside Qt's setChecked). The window closes at once but
// lives until the press that raised the box has returned, Qt's part of it
// included: deleted inside the box, it would be read freed by Apply's caller
// or by setChecked (a crash in a release build).
TEST_F(GuiTest, AWindowClosedUnderItsChargeBoxIsDeletedOnlyAfterThePressReturns)
{
    struct Case
    {
        const char *what;
        const char *item;
        const char *window;
        const char *field; // the charge typed
        const char *charge;
        const char *press; // Apply, Keep or the f box
        const char *text; // the box's text
    };
    const Case cases[] = {
        {"acid, Apply", "TitrateAcid", "WindowKa", "EditField9", "12", "PushButton4",
         "A charge on the fully protonated species of 12 is too large for activity corrections!"},
        {"acid, Keep", "TitrateAcid", "WindowKa", "EditField9", "12", "BevelButtonKeep",
         "A charge on the fully protonated species of 12 is too large for activity corrections!"},
        {"acid, f ticked", "TitrateAcid", "WindowKa", "EditField9", "11", "Checkboxf",
         "A charge on the fully protonated species of 11 is too large for activity corrections!"},
        {"metal, Apply", "TitrateKf", "WindowKf", "EditField14", "12", "PushButton4",
         "A metal charge of 12  is too large for acitivity corrections!"},
        {"metal, Keep", "TitrateKf", "WindowKf", "EditField14", "12", "BevelButtonKeep",
         "A metal charge of 12  is too large for acitivity corrections!"},
        {"metal, f ticked", "TitrateKf", "WindowKf", "EditField14", "11", "Checkboxf",
         "A metal charge of 11  is too large for acitivity corrections!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        chooseItem(c.item);
        const QString name = QString::fromLatin1(c.window);
        QPointer<QWidget> window = InputWindow::openWindow(name);
        ASSERT_FALSE(window.isNull());
        auto *corrections = window->findChild<QCheckBox *>(QStringLiteral("Checkboxf"));
        auto *field = window->findChild<QLineEdit *>(QString::fromLatin1(c.field));
        auto *press = window->findChild<QAbstractButton *>(QString::fromLatin1(c.press));
        ASSERT_NE(corrections, nullptr);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(press, nullptr);
        const bool tickingF = press == corrections;
        if (!tickingF) {
            corrections->click(); // the charges are 0: no box yet
            ASSERT_TRUE(corrections->isChecked());
        }
        type(field, QString::fromLatin1(c.charge));
        const QStringList before = fake.messages;
        fake.messages.clear();

        bool closedInBox = false;
        bool aliveInBox = false;
        int boxes = 0;
        fake.whileBoxStands = [&] {
            if (++boxes > 1) {
                return; // one box is enough
            }
            window->close();
            closedInBox = InputWindow::openWindow(name) == nullptr;
            // What the box's loop would do with a window deleted later.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            aliveInBox = !window.isNull();
        };
        press->click();
        fake.whileBoxStands = nullptr;

        EXPECT_EQ(fake.messages, QStringList {QString::fromLatin1(c.text)})
            << "before: " << before.join('|').toStdString();
        EXPECT_TRUE(closedInBox) << "the window closes at once";
        EXPECT_TRUE(aliveInBox) << "deleted while the press was still to return";
        EXPECT_EQ(InputWindow::openWindow(name), nullptr);
        processEvents();
        EXPECT_TRUE(window.isNull()) << "deleted once the press returned";
        EXPECT_TRUE(fake.savedNames.isEmpty()) << "no record of a closed window";

        // The program goes on: the plot type opens its window again.
        chooseItem(c.item);
        EXPECT_NE(InputWindow::openWindow(name), nullptr);
        closeFloatingWindows();
        fake.messages.clear();
    }
}
