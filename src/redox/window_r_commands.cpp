// The buttons, role popups, mL box and species fields of the redox
// titration window, and its series navigator.
//
// Only the species fields, the popups and the mL box test Module1.doprocess:
// the buttons act whatever its value.

#include "redox/window_r.h"

#include "shell/shared_state.h"
#include "shell/window_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void WindowR::overlay()
{
    showNavigator(GroupBox2, PushButton2, StaticText16, PushButton3, true,
                  QStringLiteral("Overlay series "));
}

void WindowR::PushButton1_Action()
{
    close();
}

void WindowR::PushButton2_Action()
{
    stepSeries(-1);
}

void WindowR::PushButton3_Action()
{
    stepSeries(+1);
}

void WindowR::PushButton4_Action()
{
    process();
}

void WindowR::BevelButtonHelp_Action()
{
    showWindow(WindowId::Message);
}

void WindowR::BevelButtonKeep_Action()
{
    // The record shows the applied state; a cancelled dialog writes nothing.
    process();
    Module1.textfile(Module1.itype);
}

void WindowR::rolesChanged(QComboBox *other, int r, bool rename)
{
    // The two popups list the roles in opposite orders: on the same row they
    // give the two sets opposite roles. Selecting the other one's row runs
    // its handler in turn, which finds this one on the row already.
    other->setCurrentIndex(r);
    if (!Module1.doprocess) {
        Module1.ior(Module1.no2) = r;
        return;
    }
    // The roles are part of the form: the store takes them, and the new name
    // after them, only with a form it takes.
    renameAfterRoles_ = rename;
    process();
    renameAfterRoles_ = false;
}

void WindowR::PopupMenu1_Change()
{
    rolesChanged(PopupMenu2, PopupMenu1->currentIndex(), true);
}

void WindowR::PopupMenu2_Change()
{
    // A change made here moves PopupMenu1, whose handler renames; this one
    // applies once more after it.
    rolesChanged(PopupMenu1, PopupMenu2->currentIndex(), false);
}

void WindowR::CheckboxmL_Action()
{
    // One setting for every series of the overlay set.
    const bool mL = CheckboxmL->isChecked();
    Module1.imL = mL ? 1 : 0;
    showVolume(mL);
    if (!mL) {
        showWarning(Label3, QString());
    }
    if (Module1.doprocess) {
        process();
    }
}

void WindowR::EditField1_TextChange()
{
    // Nothing is stored: the rows drawn from the fields follow at once, the
    // plot at the next Apply.
    if (Module1.doprocess) {
        invalidateWindow();
    }
}
