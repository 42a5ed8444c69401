// The default-button hint of a form window follows the keyboard: hidden from
// the moment the form is built until the window is the one keys go to, so a
// window that opens behind the active one never shows it.

#include "shell/form_window.h"
#include "shell/window1.h"
#include "support/gui_test.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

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
