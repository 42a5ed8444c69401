// The "Activity Corrections" window: Davies coefficients of charges 0 to 5 at a typed ionic
// strength.

#include "options/window_davies.h"

#include "options/core/option_rules.h"
#include "plot/core/fractions.h"
#include "plot/strength_fields.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/graphics.h"
#include "shell/input_window.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/processing.h"
#include "shell/shared_state.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace {

using C = ControlSpec;
using D = WindowDavies;

const ControlSpec form[] = {
    {into<&D::StaticText3>(), "StaticText3", C::Label, 46, 6, 150, 20, "Chosen ionic strength",
     true},
    {into<&D::EditField3>(), "EditField3", C::TextField, 51, 30, 120, 22, "", true},
    {into<&D::StaticText8>(), "StaticText8", C::Label, 178, 23, 36, 36, "Live Edit", true,
     C::MultiLine},
    {into<&D::StaticText9>(), "StaticText9", C::Label, 19, 56, 195, 19,
     "Davies Activity Coefficients", true, C::Bold},
    {into<&D::StaticText1>(0), "StaticText1(0)", C::Label, 19, 152, 30, 20, "f0", false},
    {into<&D::StaticText1>(1), "StaticText1(1)", C::Label, 19, 182, 30, 20, "f1", false},
    {into<&D::StaticText1>(2), "StaticText1(2)", C::Label, 19, 212, 30, 20, "f2", false},
    {into<&D::StaticText1>(3), "StaticText1(3)", C::Label, 19, 242, 30, 20, "f3", false},
    {into<&D::StaticText1>(4), "StaticText1(4)", C::Label, 19, 272, 30, 20, "f4", false},
    {into<&D::StaticText1>(5), "StaticText1(5)", C::Label, 20, 302, 30, 20, "f5", false},
    {into<&D::EditField1>(0), "EditField1(0)", C::TextField, 52, 150, 120, 22, "", true},
    {into<&D::EditField1>(1), "EditField1(1)", C::TextField, 52, 180, 120, 22, "", true},
    {into<&D::EditField1>(2), "EditField1(2)", C::TextField, 52, 210, 120, 22, "", true},
    {into<&D::EditField1>(3), "EditField1(3)", C::TextField, 52, 240, 120, 22, "", true},
    {into<&D::EditField1>(4), "EditField1(4)", C::TextField, 52, 270, 120, 22, "", true},
    {into<&D::EditField1>(5), "EditField1(5)", C::TextField, 51, 300, 120, 22, "", true},
    {into<&D::StaticText80>(), "StaticText80", C::Label, 183, 159, 65, 32, "Subscript \ris z-value",
     true, C::MultiLine, 11},
    {into<&D::LabelWarning>(), "LabelWarning", C::Label, 178, 198, 70, 68, "", false,
     C::MultiLine | C::Blue, 10},
    {into<&D::PushButton1>(), "PushButton1", C::PushButton, 181, 271, 60, 20, "Close", true},
    {into<&D::StaticText10>(), "StaticText10", C::Label, 20, 330, 27, 20, "Kw", false},
    {into<&D::EditField4>(), "EditField4", C::TextField, 51, 330, 120, 22, "", true},
    {into<&D::BevelButtonExample>(), "BevelButtonExample", C::BevelButton, 83, 355, 65, 20,
     "example", true},
    {into<&D::BevelButtonClear>(), "BevelButtonClear", C::BevelButton, 147, 355, 50, 20, "clear",
     true},
    {into<&D::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 196, 355, 50, 20, "keep",
     true},
    {into<&D::LabelExample>(), "LabelExample", C::Label, 5, 376, 240, 12,
     "See menu Definitions/Ionic strength for details.", true, C::RightAligned, 10},
};

constexpr QSize pictureSize(222, 70);

// The image well: the picture scaled into the well, centred, aspect kept.
class PictureWell : public QWidget
{
public:
    explicit PictureWell(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QImage &picture = WindowDavies::daviesPicture();
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (picture.isNull()) {
            return;
        }
        const QSizeF shown = QSizeF(picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QPointF corner((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0);
        p.drawImage(QRectF(corner, shown), picture);
    }
};

} // namespace

const QImage &WindowDavies::daviesPicture()
{
    // Laid out on one line each, as wide as the equation needs.
    static const QImage picture
        = equationPicture(QStringLiteral(":/daviesPNG.html"), QSizeF(pictureSize), 15, 0.0);
    return picture;
}

QString WindowDavies::strengthName()
{
    return QStringLiteral("ionic strength");
}

QString WindowDavies::negativeWarning()
{
    Refusals named;
    named.append(strengthName());
    return refusalWarning(named);
}

QString WindowDavies::tooLargeWarning()
{
    return negativeWarning();
}

QString WindowDavies::aboveLimitWarning()
{
    return QStringLiteral("Above 0.5 the Davies equation is rough.");
}

WindowDavies::WindowDavies()
    : OptionWindow(QStringLiteral("WindowDavies"), QStringLiteral("Activity Corrections"))
{
    setFormSize({ownWidth, ownHeight});
    buildForm(form);

    ImageWell1 = new PictureWell(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setGeometry(14, 75, pictureSize.width(), pictureSize.height());

    StaticText8->setEnabled(false);

    QList<QWidget *> order {EditField3};
    for (QLineEdit *f : EditField1) {
        order.append(f);
    }
    order << EditField4 << PushButton1;
    setKeyboardOrder(order);

    connect(EditField3, &QLineEdit::textChanged, this, [this] { EditField3_TextChange(); });
    connect(EditField3, &QLineEdit::editingFinished, this, [this] { showStoredStrength(); });
    for (std::size_t i = 0; i < resultFields; ++i) {
        // Only the user's edits: the recompute's own texts are never refused.
        connect(resultField(i), &QLineEdit::textEdited, this, [this, i] { coefficientEdited(i); });
        connect(resultField(i), &QLineEdit::editingFinished, this,
                [this, i] { showComputedValue(i); });
    }
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(BevelButtonClear, &QPushButton::clicked, this, [this] { BevelButtonClear_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });
    connect(BevelButtonExample, &QPushButton::clicked, this,
            [this] { BevelButtonExample_Action(); });
}

bool &WindowDavies::openFlag()
{
    return Module1.windowDaviesisopen;
}

void WindowDavies::open()
{
    placeBesideMainBottom();
    {
        const ProcessingSuspended suspended;
        EditField3->setText(Str(Module1.ionicstrength(Module1.no2)));
    }
    process();
}

void WindowDavies::EditField3_TextChange()
{
    const QString text = EditField3->text();
    const Integer s = Module1.no2;
    // Typed here, each text is applied to what was in use before the typing
    // began; a text written by another window is applied as it stands.
    const TypingRun::Step typed = TypingRun::step(EditField3);
    // The strength is stored whole or not at all; a refusal is noted under
    // series 0 (the calculator has no series of its own) for the records.
    FormStore form(objectName(), 0);
    const TypedStrength I = storeStrength(text, s);
    Refusals refused;
    if (I.refused()) {
        refused.append(strengthName(), I.why());
    }
    refused_ = I.refused();
    strengthWarning_ = I.check == zorva::IonicStrengthCheck::AboveLimit && !refused_
        ? aboveLimitWarning()
        : QString();
    if (!refused_) {
        // Code 29 makes the Davies routine correct whatever the series' flag.
        const Integer itype = Module1.itype;
        Module1.itype = 29;
        Module1.davies(s);
        Module1.itype = itype;
    }
    if (!form.finish(refused)) {
        strengthRefused_ = refused;
        if (typed) {
            // Typed key by key, the text passed through strengths of its own
            // ("1" and "1,00" on the way to "1,000"): none of them stays in
            // use, here or in the other windows' fields.
            if (Module1.doprocess) {
                const ProcessingSuspended suspended;
                TypingRun::refused(EditField3);
            } else {
                TypingRun::refused(EditField3);
            }
        }
        process();
        return;
    }
    strengthRefused_ = Refusals();

    // The coefficients follow the field also when another window writes it
    // (with processing suspended); only a strength typed here goes on to the
    // other windows, with their processing held off.
    process();
    if (Module1.doprocess) {
        const ProcessingSuspended suspended;
        mirrorStrength(objectName(), text);
    }
}

QLineEdit *WindowDavies::resultField(std::size_t field) const
{
    return field < EditField1.size() ? EditField1[field] : EditField4;
}

void WindowDavies::process()
{
    // The recompute replaces whatever was typed into the result fields.
    // While the typed strength is refused they show what they showed for
    // the strength still in use.
    typedRefused_.fill(Refusal::None);
    // The coefficients of the strength in use, as the keep record writes
    // them; not the shared ones, which every paint rewrites for the series it
    // draws (all 1 for a series without corrections).
    const zorva::ActivityCoefficients f
        = zorva::daviesCoefficients(Module1.ionicstrength(Module1.no2));
    for (std::size_t i = 0; i < EditField1.size(); ++i) {
        computed_[i] = Str(f[i]);
    }
    // Kw in double precision from the single f1, to the seven significant
    // digits f1 carries: the same text the keep record writes.
    computed_[resultFields - 1] = StrSignificant(zorva::correctedKw(f[1]), 7);
    for (std::size_t i = 0; i < resultFields; ++i) {
        // Each number is shown from its first digit, however long it is.
        resultField(i)->setText(computed_[i]);
        resultField(i)->setCursorPosition(0);
    }
    EditField4->setToolTip(EditField4->text());
    showWarnings();
}

void WindowDavies::showWarnings()
{
    // The refused strength first, then the result fields, in one warning
    // ("ionic strength, f0, f5 out of range").
    Refusals names = strengthRefused_;
    for (std::size_t i = 0; i < resultFields; ++i) {
        if (typedRefused_[i] != Refusal::None) {
            names.append(i < EditField1.size() ? QStringLiteral("f%1").arg(i)
                                               : QStringLiteral("Kw"),
                         typedRefused_[i]);
        }
    }
    const QString fields = refusalWarning(names);
    const QString text = strengthWarning_.isEmpty() ? fields
        : fields.isEmpty()                          ? strengthWarning_
                                                    : strengthWarning_ + QLatin1Char(' ') + fields;
    InputWindow::showWarning(LabelWarning, text);
}

void WindowDavies::coefficientEdited(std::size_t field)
{
    typedRefused_[field] = TypedNumber(resultField(field)->text()).asSingle();
    showWarnings();
}

void WindowDavies::showComputedValue(std::size_t field)
{
    // The name stays in view beside the value put back.
    if (typedRefused_[field] != Refusal::None) {
        resultField(field)->setText(computed_[field]);
        resultField(field)->setCursorPosition(0);
    }
}

void WindowDavies::PushButton1_Action()
{
    close();
}

void WindowDavies::BevelButtonClear_Action()
{
    EditField3->setText(QStringLiteral("0"));
}

void WindowDavies::showStoredStrength()
{
    // A refused strength is not kept: once typing ends (Enter, Tab, keep) the
    // field shows the strength the series holds, which the record writes.
    if (refused_) {
        // Shown, not typed: nothing is stored, and the refused field stays
        // named, in the warning and in the note the record reads.
        {
            const QSignalBlocker quiet(EditField3);
            EditField3->setText(Str(Module1.ionicstrength(Module1.no2)));
        }
        TypingRun::end();
        refused_ = false;
        process();
    }
}

void WindowDavies::BevelButtonKeep_Action()
{
    showStoredStrength();
    for (std::size_t i = 0; i < resultFields; ++i) {
        showComputedValue(i);
    }
    Module1.textfile(29);
}

void WindowDavies::BevelButtonExample_Action()
{
    EditField3->setText(Str(0.1));
}

void WindowDavies::paintForm(QPainter &p)
{
    // The row labels f0..f5 and Kw, typeset over their hidden placeholders.
    Graphics g(p, formSize().width(), formSize().height());
    g.setTextSize(QFontInfo(font()).pixelSize());
    const bool dark = platform().darkMode();
    if (dark) {
        g.setForeColor(QColor(255, 255, 255));
    }
    const double B = 152 + std::trunc(g.textHeight());
    for (int i = 0; i <= 5; ++i) {
        Module1.subscript(g, QStringLiteral("f") + QString::number(i), 27,
                          static_cast<Single>(B + 30 * i));
    }
    g.drawString(QStringLiteral("K"), 27, B + 180);
    g.drawString(QStringLiteral("w"), 27 + g.stringWidth(QStringLiteral("K")), B + 183);
    if (dark) {
        g.setForeColor(kNearBlack);
    }
}

void WindowDavies::closed()
{
    clearMenuMark("OptionDavies");
}

QStringList daviesRecordLines()
{
    QStringList lines;
    lines << Module1.mytitle(2) << QStringLiteral("Davies Activity Corrections")
          << QStringLiteral("Chosen ionic strength = ") + Str(Module1.ionicstrength(Module1.no2));
    // The coefficients of that strength, as the window shows them; not the
    // shared ones, which every paint rewrites for the series it draws (all 1
    // for a series without corrections).
    const zorva::ActivityCoefficients f
        = zorva::daviesCoefficients(Module1.ionicstrength(Module1.no2));
    for (int z = 1; z <= 5; ++z) {
        lines << QStringLiteral("f%1 = ").arg(z) + Str(f[static_cast<std::size_t>(z)]);
    }
    lines << QStringLiteral("Kw = ") + StrSignificant(zorva::correctedKw(f[1]), 7);
    return lines;
}
