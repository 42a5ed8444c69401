// The "Base Saturation" window: exchange-site fractions of a soil from typed exchange constants
// and pH.

#include "options/window_base_saturation.h"

#include "options/core/base_saturation.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/graphics.h"
#include "shell/input_window.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/processing.h"
#include "shell/shared_state.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

using C = ControlSpec;
using W = WindowBaseSaturation;

const ControlSpec form[] = {
    {into<&W::PushButton1>(), "PushButton1", C::PushButton, 302, 279, 65, 20, "Close", true},
    {into<&W::StaticText8>(), "StaticText8", C::Label, 9, 5, 357, 20,
     "Log K values (leave blank if no value)", true},
    {into<&W::EditField1>(), "EditField1", C::TextField, 216, 70, 80, 22, "", true},
    {into<&W::EditField3>(), "EditField3", C::TextField, 90, 35, 80, 22, "", true},
    {into<&W::EditField4>(), "EditField4", C::TextField, 90, 70, 80, 22, "", true},
    {into<&W::EditField5>(), "EditField5", C::TextField, 90, 105, 80, 22, "", true},
    {into<&W::StaticText1>(), "StaticText1", C::Label, 216, 46, 120, 20, "Base Saturation", true},
    {into<&W::StaticText21>(), "StaticText21", C::Label, 20, 352, 251, 20,
     "HX=          \t\t\tAlX3 =", false, C::MultiLine},
    {into<&W::StaticText22>(), "StaticText22", C::Label, 323, 311, 36, 36, "Live Edit", true,
     C::MultiLine},
    {into<&W::BevelButtonClear>(), "BevelButtonClear", C::BevelButton, 267, 385, 50, 20, "clear",
     true},
    {into<&W::BevelButtonExample>(), "BevelButtonExample", C::BevelButton, 203, 385, 65, 20,
     "example", true},
    {into<&W::BevelButtonKeep>(), "BevelButtonKeep", C::BevelButton, 316, 385, 50, 20, "keep",
     true},
    {into<&W::StaticText15>(), "StaticText15", C::Label, 15, 105, 82, 20, "Log KH/Ca", false},
    {into<&W::StaticText14>(), "StaticText14", C::Label, 15, 70, 82, 20, "Log KAl/Ca", false},
    {into<&W::StaticText20>(), "StaticText20", C::Label, 15, 35, 82, 20, "Log KAl", false},
    {into<&W::LabelExample>(), "LabelExample", C::Label, 115, 406, 250, 12,
     "See menu Definitions/Base saturation for details.", true, C::RightAligned, 10},
    {into<&W::StaticText26>(), "StaticText26", C::Label, 216, 25, 150, 20, "Use decimal not %.",
     false, C::Bold | C::Blue},
    {into<&W::StaticText29>(), "StaticText29", C::Label, 10, 385, 190, 20, "[Ca+2] = 10+6.99 [H+]2",
     false, C::Bold},
    {into<&W::StaticText30>(), "StaticText30", C::Label, 300, 70, 65, 22, "= CaX2", false},
    {into<&W::CheckboxLogK>(), "CheckboxLogK", C::CheckBox, 216, 106, 64, 20, "Log K", true},
    {into<&W::LabelX>(), "LabelX", C::Label, 308, 190, 60, 50, "X is an ion exchange site", true,
     C::MultiLine, 10},
};

constexpr QRect pictureWell(2, 134, 300, 220);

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
        const QImage &picture = WindowBaseSaturation::equationPicture();
        if (picture.isNull()) {
            return;
        }
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF shown = QSizeF(picture.size() / picture.devicePixelRatio())
                                 .scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QPointF corner((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0);
        p.drawImage(QRectF(corner, shown), picture);
    }
};

// A number held in single precision; beyond its range an infinity of the
// same sign (no constant or result with a finite value), NaN stays NaN.
Single singleResult(double v)
{
    constexpr double top = std::numeric_limits<Single>::max();
    if (std::fabs(v) > top) {
        return static_cast<Single>(std::copysign(std::numeric_limits<double>::infinity(), v));
    }
    return static_cast<Single>(v);
}

// The inputs in the order of Module1.KBStext, as the warning names them:
// base saturation (by the "= CaX2" beside its field; the warning's place,
// 150 px over that field, holds no longer name), K H/Al, K Al/Ca, K H/Ca.
const QString inputNames[] = {QStringLiteral("CaX2"), QStringLiteral("K H/Al"),
                              QStringLiteral("K Al/Ca"), QStringLiteral("K H/Ca")};

// A field's text as a number: blank is no value (NaN); otherwise the typed
// number, or 10 to its power for a constant in log mode. A text that is no
// one number, or a number a Single cannot hold (outOfSingleRange; as typed,
// or as 10 to a log K), is refused: input k is named in refused (and the
// form is not stored).
Single inputOf(const QString &text, bool power, int k, Refusals &refused)
{
    constexpr Single none = std::numeric_limits<Single>::quiet_NaN();
    const TypedNumber read(text);
    if (read.empty()) {
        return none;
    }
    const QString &name = inputNames[k];
    if (read.marks() != Refusal::None) {
        refused.append(name, read.marks());
        return none;
    }
    const double typed = read.value();
    const double v = power ? std::pow(10.0, typed) : typed;
    if (outOfSingleRange(typed) || outOfSingleRange(v)) {
        refused.append(name);
        return none;
    }
    return singleResult(v);
}

bool given(Single v)
{
    return !std::isnan(v);
}

} // namespace

const QImage &WindowBaseSaturation::equationPicture()
{
    static const QImage picture = ::equationPicture(
        QStringLiteral(":/eqnCaPNG.html"), QSizeF(pictureWell.size()), 13, pictureWell.width());
    return picture;
}

QString WindowBaseSaturation::logCaption()
{
    return QStringLiteral("Log K values (leave blank if no value)");
}

QString WindowBaseSaturation::kCaption()
{
    return QStringLiteral("K values (may use E notation, leave blank if no value)");
}

QString WindowBaseSaturation::percentWarning()
{
    return QStringLiteral("Use decimal not %.");
}

QString WindowBaseSaturation::notFiniteWarning()
{
    return QStringLiteral("No finite result.");
}

QString WindowBaseSaturation::resultText(Single value, const QString &pattern)
{
    return std::isfinite(value) ? Format(value, pattern) : QStringLiteral("\u2014");
}

WindowBaseSaturation::WindowBaseSaturation()
    : OptionWindow(QStringLiteral("WindowBaseSaturation"), QStringLiteral("Base Saturation"))
{
    setFormSize({ownWidth, ownHeight});
    buildForm(form);

    ImageWell1 = new PictureWell(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setGeometry(pictureWell);

    StaticText22->setEnabled(false);
    setKeyboardOrder({EditField3, EditField4, EditField5, EditField1, PushButton1, CheckboxLogK});

    for (QLineEdit *field : {EditField1, EditField3, EditField4, EditField5}) {
        connect(field, &QLineEdit::textChanged, this,
                [this, field] { EditField_TextChange(field); });
    }
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(BevelButtonClear, &QPushButton::clicked, this, [this] { BevelButtonClear_Action(); });
    connect(BevelButtonExample, &QPushButton::clicked, this,
            [this] { BevelButtonExample_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });
    connect(CheckboxLogK, &QCheckBox::toggled, this, [this] { CheckboxLogK_Action(); });
}

bool &WindowBaseSaturation::openFlag()
{
    return Module1.windowBaseSaturationisopen;
}

void WindowBaseSaturation::open()
{
    if (platform().darkMode()) {
        QPalette p = StaticText26->palette();
        p.setColor(QPalette::WindowText, QColor(255, 225, 0));
        StaticText26->setPalette(p);
    }
    placeBesideMainBottom();
    retrieve(Module1.no2);
    {
        const ProcessingSuspended suspended;
        const bool logMode = Module1.KBSlog == 1;
        if (CheckboxLogK->isChecked() == logMode) {
            CheckboxLogK_Action(); // no change, no signal: the caption still follows
        } else {
            CheckboxLogK->setChecked(logMode);
        }
    }
    process();
}

void WindowBaseSaturation::process()
{
    // A change by code (clear, example, log mode) ends the run of typing and
    // is applied as it stands.
    TypingRun::endIn(this);
    apply(nullptr, false);
}

void WindowBaseSaturation::EditField_TextChange(QLineEdit *field)
{
    // Typed into a field, each text is applied to the values held before
    // the typing began.
    const TypingRun::Step typed = TypingRun::step(field);
    apply(field, static_cast<bool>(typed));
}

void WindowBaseSaturation::apply(QLineEdit *edited, bool typed)
{
    const bool logMode = Module1.KBSlog == 1;
    Refusals refused;
    const Single fCa = inputOf(EditField1->text(), false, 0, refused);
    const Single K1 = inputOf(EditField3->text(), logMode, 1, refused);
    const Single K2 = inputOf(EditField4->text(), logMode, 2, refused);
    const Single K3 = inputOf(EditField5->text(), logMode, 3, refused);

    // The four fields are taken whole or not at all; a refusal is noted under
    // series 0 (the calculator serves no series) for the records.
    FormStore form(objectName(), 0);
    Module1.CaX(0) = fCa;
    Module1.KBS(1) = K1;
    Module1.KBS(2) = K2;
    Module1.KBS(3) = K3;

    zorva::ExchangeConstants k;
    k.kHAl = Module1.KBS(1);
    k.kAlCa = Module1.KBS(2);
    k.kHCa = Module1.KBS(3);
    const zorva::ExchangeResult r = zorva::baseSaturation(Module1.CaX(0), k);
    Module1.CaX(1) = singleResult(r.hx);
    Module1.CaX(2) = singleResult(r.alx3);
    Module1.CaX(3) = singleResult(r.x);

    if (!form.finish(refused)) {
        // Typed key by key, a text passes through numbers of its own ("1"
        // and "1,00" on the way to "1,000"), and none of them stays in use:
        // the values and results are those held before the typing began.
        if (typed) {
            TypingRun::refused(edited);
        }
        InputWindow::showWarning(StaticText26, refusalWarning(refused));
        update();
        return;
    }

    // Every result needs the base saturation and the two aluminium
    // constants; a dash while all three are given is the values' doing.
    const bool complete = given(Module1.CaX(0)) && given(Module1.KBS(1)) && given(Module1.KBS(2));
    const bool dash = !std::isfinite(Module1.CaX(1)) || !std::isfinite(Module1.CaX(2))
        || !std::isfinite(Module1.CaX(3));
    if (Module1.CaX(0) > 1.0f) {
        InputWindow::showWarning(StaticText26, percentWarning());
    } else if (complete && dash) {
        InputWindow::showWarning(StaticText26, notFiniteWarning());
    } else {
        InputWindow::showWarning(StaticText26, QString());
    }
    update();
}

void WindowBaseSaturation::store()
{
    Module1.KBStext(0) = EditField1->text();
    Module1.KBStext(1) = EditField3->text();
    Module1.KBStext(2) = EditField4->text();
    Module1.KBStext(3) = EditField5->text();
}

void WindowBaseSaturation::retrieve(Integer)
{
    const ProcessingSuspended suspended;
    EditField1->setText(Module1.KBStext(0));
    EditField3->setText(Module1.KBStext(1));
    EditField4->setText(Module1.KBStext(2));
    EditField5->setText(Module1.KBStext(3));
}

void WindowBaseSaturation::PushButton1_Action()
{
    close();
}

void WindowBaseSaturation::BevelButtonClear_Action()
{
    {
        const ProcessingSuspended suspended;
        EditField1->clear();
        EditField3->clear();
        EditField4->clear();
        EditField5->clear();
    }
    process();
}

void WindowBaseSaturation::BevelButtonExample_Action()
{
    {
        const ProcessingSuspended suspended;
        EditField1->setText(QStringLiteral(".5"));
        if (CheckboxLogK->isChecked()) {
            EditField3->setText(QStringLiteral("6.5"));
            EditField4->setText(QStringLiteral("1.0"));
            EditField5->setText(QStringLiteral("4.62"));
        } else {
            EditField3->setText(QStringLiteral("1e9"));
            EditField4->setText(QStringLiteral("10"));
            EditField5->setText(QStringLiteral("3.2e6"));
        }
    }
    process();
}

void WindowBaseSaturation::BevelButtonKeep_Action()
{
    Module1.textfile(30);
}

void WindowBaseSaturation::CheckboxLogK_Action()
{
    if (CheckboxLogK->isChecked()) {
        Module1.KBSlog = 1;
        StaticText8->setText(logCaption());
    } else {
        Module1.KBSlog = 0;
        StaticText8->setText(kCaption());
    }
    if (Module1.doprocess) {
        process();
    } else {
        update();
    }
}

void WindowBaseSaturation::paintForm(QPainter &p)
{
    // Row captions, " = CaX2", the result line and the solution relation,
    // typeset over their hidden placeholders.
    Graphics g(p, formSize().width(), formSize().height());
    g.setTextSize(QFontInfo(font()).pixelSize());
    const bool dark = platform().darkMode();
    if (dark) {
        g.setForeColor(QColor(255, 255, 255));
    }
    const double T = std::trunc(g.textHeight());
    const auto at = [](double v) { return static_cast<Single>(v); };

    const bool logMode = Module1.KBSlog == 1;
    const QString symbol = logMode ? QStringLiteral("Log K") : QStringLiteral("K");
    const QString push = logMode ? QStringLiteral("          ") : QStringLiteral("   ");
    const QString rows[]
        = {QStringLiteral("H/Al"), QStringLiteral("Al/Ca"), QStringLiteral("H/Ca")};
    for (int i = 0; i < 3; ++i) {
        const double baseline = T + 35 * (i + 1);
        Module1.subscript(g, symbol, 15, at(baseline));
        Module1.subscript(g, push + rows[i], 15, at(baseline + 3));
    }
    Module1.subscript(g, QStringLiteral(" = CaX2"), 300, at(T + 70));

    Module1.subscript(g,
                      QStringLiteral("HX = ") + resultText(Module1.CaX(1), QStringLiteral("0.000")),
                      15, at(T + 356));
    Module1.subscript(
        g, QStringLiteral("AlX3 = ") + resultText(Module1.CaX(2), QStringLiteral("0.000")), 140,
        at(T + 356));

    // The solution relation, two pixels larger and bold, in the place of
    // its placeholder: where the application font makes it wider than that
    // place (the buttons begin right of it), it is set a pixel smaller at a
    // time, down to two pixels below the window's size. " [H+]2" stands
    // after a fixed sample exponent, or after the exponent itself where that
    // is wider.
    const double S = std::trunc(g.textSize());
    const QString exponent = resultText(Module1.CaX(3), QStringLiteral("+0.000"));
    const double right = StaticText29->x() + StaticText29->width();
    g.setBold(true);
    double xExponent = 0.0;
    double xH = 0.0;
    for (double size = S + 2; size >= S - 2; size -= 1) {
        g.setTextSize(size);
        xExponent = 10 + g.stringWidth(QStringLiteral("[Ca+2] = 10"));
        xH = std::max(10 + g.stringWidth(QStringLiteral("[Ca+2] = 10+0.000 ")),
                      xExponent + g.stringWidth(exponent + QStringLiteral(" ")));
        if (xH + g.stringWidth(QStringLiteral(" [H+]2")) <= right) {
            break;
        }
    }
    Module1.subscript(g, QStringLiteral("[Ca+2] = \\10"), 10, at(T + 385));
    Module1.subscript(g, QStringLiteral("\\") + exponent, at(xExponent), at(T + 380));
    Module1.subscript(g, QStringLiteral(" [H+]2"), at(xH), at(T + 385));
    g.setBold(false);
    g.setTextSize(S);

    if (dark) {
        g.setForeColor(kNearBlack);
    }
}

void WindowBaseSaturation::closed()
{
    clearMenuMark("OptionBaseSaturation");
    store();
}

QStringList baseSaturationRecordLines()
{
    // The values in use, those of the texts last taken whole (a refused text
    // is named at the record's end, from the window's note). A blank input
    // says so; a result or logarithm without a finite value is a dash.
    const auto input = [](Single v, const QString &text) {
        return std::isnan(v) ? QStringLiteral("no value") : text;
    };
    const auto logK = [&input](int k) {
        const Single K = Module1.KBS(k);
        const Single v = Module1.log10(K);
        return input(
            K, std::isfinite(v) ? Format(v, QStringLiteral("0.000")) : QStringLiteral("\u2014"));
    };
    const Single fCa = Module1.CaX(0);
    QStringList lines;
    lines << QStringLiteral("Base saturation = ")
            + input(fCa, std::isfinite(fCa) ? Str(fCa) : QStringLiteral("\u2014"))
          << QStringLiteral("log KAl  = ") + logK(1) << QStringLiteral("log KAl/Ca = ") + logK(2)
          << QStringLiteral("log KH/Ca = ") + logK(3)
          << QStringLiteral("HX = ")
            + WindowBaseSaturation::resultText(Module1.CaX(1), QStringLiteral("0.000"))
          << QStringLiteral("AlX3 = ")
            + WindowBaseSaturation::resultText(Module1.CaX(2), QStringLiteral("0.000"))
          << QStringLiteral("[Ca+2] = 10^")
            + WindowBaseSaturation::resultText(Module1.CaX(3), QStringLiteral("+0.000"))
            + QStringLiteral(" [H+]2");
    return lines;
}
