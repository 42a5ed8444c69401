// The commands of the other-metal window: Apply and its chain through the
// companion windows, Close, the Log K and f switches, clear, keep, and the two
// mirrored fields (metal charge, ionic strength).
//
// Apply runs this window's computation first, then the ligand-acid window's
// (which takes the buffer pH), then the metal-ligand window's (which takes the
// formation function and replots): the chain of WindowKf::applyChain, which
// the metal-ligand window's Apply runs too. The Log K switch never converts a typed
// text: the next store reads the same texts as log or plain values. The f
// switch does nothing at all while code fills the form (Module1.doprocess
// False). The mirrors only copy their text into the open companions and never
// test Module1.doprocess; the copying between windows ends because a field
// given the text it already holds raises no change.

#include "metal/window_buffer_kf.h"
#include "metal/window_kf.h"

#include "plot/strength_fields.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/processing.h"
#include "shell/shared_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

void WindowBufferKf::composeTitle(bool bufferPart)
{
    QString title = Module1.name(1);
    if (Module1.aN(Module1.no2) < 1.0f) {
        title += QStringLiteral(", ") + Module1.name(0) + QStringLiteral(" titrant protonation");
    }
    if (bufferPart) {
        title += QStringLiteral(", ") + Module1.name(5) + QStringLiteral(" buffer complexation");
    }
    Module1.mytitle(1) = title;
}

void WindowBufferKf::PushButton1_Action()
{
    close();
}

void WindowBufferKf::PushButton4_Action()
{
    // The metal-ligand windows' one chain: this window, the ligand acid at
    // the buffer pH just handed to it, the metal-ligand series with the new
    // side-reaction terms.
    WindowKf::applyChain();
}

void WindowBufferKf::CheckboxLogK_Action()
{
    if (CheckboxLogK->isChecked()) {
        Module1.Kflog(Module1.no2) = 1;
        StaticText8->setText(QStringLiteral("Log K values (leave blank if no value)"));
    } else {
        Module1.Kflog(Module1.no2) = 0;
        StaticText8->setText(
            QStringLiteral("K values (may use E notation, leave blank if no value)"));
    }
    // Suspended: the drawn constant captions still follow the flag.
    if (Module1.doprocess) {
        process();
    } else {
        invalidateWindow();
    }
}

void WindowBufferKf::Checkboxf_Action()
{
    if (!Module1.doprocess) {
        return;
    }
    Module1.iDavies(Module1.no2) = Checkboxf->isChecked() ? 1 : 0;
    wDavies(Module1.no2);
    process();
}

void WindowBufferKf::BevelButtonClear_Action()
{
    // The charges, the ionic strength and the Log K switch stay; the
    // activity controls stay as they are shown.
    {
        const ProcessingSuspended suspended;
        for (QLineEdit *f : {EditField1, EditField2, EditField3, EditField4, EditField5, EditField6,
                             EditField7, EditField8, EditField9}) {
            f->clear();
        }
        Module1.iDavies(Module1.no2) = 0;
        Checkboxf->setChecked(false);
        Module1.name(5).clear();
    }
    composeTitle(false);
    PushButton4_Action(); // Apply pressed in code
    // The emptied form is nobody's input: a form refused after it draws and
    // answers nothing until one is taken.
    Module1.formTaken(Module1.no2) = 0;
}

void WindowBufferKf::BevelButtonKeep_Action()
{
    PushButton4_Action();
    Module1.textfile(Module1.itype);
}

void WindowBufferKf::EditField10_TextChange()
{
    // Typed here, a charge refused at its end leaves the metal-ligand
    // window's charge as it stood before the typing began: no part of the
    // refused text stays there (TypingRun).
    const TypingRun::Step typed = TypingRun::step(EditField10);
    if (!Module1.windowKfisopen) {
        return;
    }
    auto *other = controlOf<QLineEdit>(QStringLiteral("WindowKf"), QStringLiteral("EditField14"));
    if (other == nullptr) {
        return;
    }
    Refusals refused;
    static_cast<void>(chargeOf(EditField10->text(), QStringLiteral("metal charge"), refused, 0));
    if (refused.isEmpty()) {
        mirrorText(other, EditField10->text());
    } else if (typed) {
        TypingRun::refused(EditField10);
    }
}

void WindowBufferKf::EditField12_TextChange()
{
    // Typed here, a text refused at its end leaves in use what was in use
    // before the typing began, and the other strength fields as they were.
    strengthTyped(EditField12, objectName());
}
