// The ionic strength of the shown series is held by a field in each of
// several windows: how a field's text is read and judged, and how an edit in
// any one field reaches all the others, is stored, or is refused.

#include "acidbase/window_alpha.h"
#include "acidbase/window_ka.h"
#include "options/window_davies.h"
#include "plot/strength_fields.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

using Check = zorva::IonicStrengthCheck;

TEST(StrengthText, OneReadingAndOneRuleForEveryField)
{
    constexpr float top = std::numeric_limits<float>::max();
    struct Case
    {
        const char *text;
        float value;
        Check check;
        Refusal why; // None: taken
    };
    const Case cases[] = {
        {"0.1", 0.1f, Check::Ok, Refusal::None},
        {"  0.25 ", 0.25f, Check::Ok, Refusal::None},
        {"", 0.0f, Check::Ok, Refusal::None}, // a field emptied to type anew
        {"-0", -0.0f, Check::Ok, Refusal::None},
        {"0.5", 0.5f, Check::Ok, Refusal::None},
        {"0.7", 0.7f, Check::AboveLimit, Refusal::None}, // used, beyond the equation's range
        {"-1e-9", -1e-9f, Check::Negative, Refusal::OutOfRange},
        {"-0.3", -0.3f, Check::Negative, Refusal::OutOfRange},
        {"10", 10.0f, Check::TooLarge, Refusal::OutOfRange}, // f10 overflows a single
        {"1e50", top, Check::TooLarge, Refusal::OutOfRange}, // beyond the single range
        {"-1e50", -top, Check::Negative, Refusal::OutOfRange},
        {"0,1", 0.1f, Check::Ok, Refusal::None}, // a decimal comma
        {"0,100", 0.1f, Check::Ok, Refusal::None},
        // No part of a text is read as the strength: a text that is no one
        // number is refused with why, never read as the number it starts
        // with, nor as 0.
        {"  0.25 mol/L", 0.0f, Check::Ok, Refusal::NotANumber},
        {"0,100 mol/L", 0.0f, Check::Ok, Refusal::NotANumber},
        {"-", 0.0f, Check::Ok, Refusal::NotANumber}, // the first keystroke of a negative number
        {"strength", 0.0f, Check::Ok, Refusal::NotANumber},
        {"1,000", 0.0f, Check::Ok, Refusal::GroupingComma},
        {"0.1,5", 0.0f, Check::Ok, Refusal::MixedMarks},
        {"1,23,4", 0.0f, Check::Ok, Refusal::StrayCommas},
        {"0.1.5", 0.0f, Check::Ok, Refusal::StrayPoints},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TypedStrength t = readStrength(QString::fromLatin1(c.text));
        EXPECT_EQ(t.value, c.value);
        EXPECT_EQ(t.check, c.check);
        EXPECT_EQ(t.refused(), c.why != Refusal::None);
        EXPECT_EQ(t.why(), c.why);
    }
    // In a comma locale "1,000" is one, and taken.
    setTypedDecimalMark(DecimalMark::Comma);
    const TypedStrength one = readStrength(QStringLiteral("1,000"));
    setTypedDecimalMark(DecimalMark::Point);
    EXPECT_EQ(one.value, 1.0f);
    EXPECT_FALSE(one.refused());
}

// Stand-ins for the metal-ligand window and the other-metal window: a
// strength field each, whose change handler mirrors as every window of the
// table does.
struct MetalWindows
{
    QWidget kf {Window1::get(), Qt::Tool};
    QWidget buffer {Window1::get(), Qt::Tool};
    QLineEdit *kfIonic = new QLineEdit(&kf);
    QLineEdit *bufferIonic = new QLineEdit(&buffer);

    explicit MetalWindows(const QString &text)
    {
        kf.setObjectName("WindowKf");
        buffer.setObjectName("WindowBufferKf");
        kfIonic->setObjectName("EditField16");
        bufferIonic->setObjectName("EditField12");
        kfIonic->setText(text);
        bufferIonic->setText(text);
        kf.setGeometry(1100, 100, 370, 510);
        buffer.setGeometry(1500, 100, 370, 510);
        // The handlers of those windows' strength fields.
        QObject::connect(kfIonic, &QLineEdit::textChanged,
                         [this] { strengthTyped(kfIonic, QStringLiteral("WindowKf")); });
        QObject::connect(bufferIonic, &QLineEdit::textChanged,
                         [this] { strengthTyped(bufferIonic, QStringLiteral("WindowBufferKf")); });
        kf.show();
        buffer.show();
        Module1.windowKfisopen = true;
        Module1.windowBufferKfisopen = true;
    }
    ~MetalWindows()
    {
        Module1.windowKfisopen = false;
        Module1.windowBufferKfisopen = false;
    }
};

class StrengthFieldsTest : public GuiTest
{
protected:
    void TearDown() override
    {
        Module1.windowKfisopen = false;
        Module1.windowBufferKfisopen = false;
        for (QWidget *w : {static_cast<QWidget *>(WindowDavies::ifOpen()),
                           static_cast<QWidget *>(WindowAlpha::ifOpen()),
                           static_cast<QWidget *>(WindowKa::ifOpen())}) {
            if (w != nullptr) {
                w->close();
            }
        }
        processEvents();
        GuiTest::TearDown();
    }

    // The acid-base window (Solve alpha, corrections on) with the fraction
    // table and the activity corrections window beside it, every strength
    // field holding 0.1.
    void openAll()
    {
        chooseItem("SolveAlpha");
        ka = WindowKa::ifOpen();
        ASSERT_NE(ka, nullptr);
        ka->Checkboxf->click();
        type(ka->EditField13, "0.1");
        ka->PushButton6->click(); // applies and shows the table
        alpha = WindowAlpha::ifOpen();
        ASSERT_NE(alpha, nullptr);
        Window1::get()->runCommand(QStringLiteral("OptionDavies"));
        processEvents();
        davies = WindowDavies::ifOpen();
        ASSERT_NE(davies, nullptr);
        ASSERT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);
    }

    WindowKa *ka = nullptr;
    WindowAlpha *alpha = nullptr;
    WindowDavies *davies = nullptr;
};

} // namespace

TEST_F(StrengthFieldsTest, AnEditInAnyFieldReachesEveryOpenField)
{
    openAll();
    MetalWindows metal(QStringLiteral("0.1"));
    QLineEdit *const all[] = {ka->EditField13, alpha->Editfield10, davies->EditField3,
                              metal.kfIonic, metal.bufferIonic};
    for (QLineEdit *f : all) {
        ASSERT_EQ(f->text(), "0.1") << f->objectName().toStdString();
    }
    std::map<QLineEdit *, int> fired;
    for (QLineEdit *f : all) {
        QObject::connect(f, &QLineEdit::textChanged, [&fired, f] { ++fired[f]; });
    }

    for (QLineEdit *source : all) {
        SCOPED_TRACE(source->parentWidget()->objectName().toStdString());
        fired.clear();
        // A zero typed after "0.": "0.1" becomes "0.01", then "0.001", ...
        source->setFocus();
        source->setCursorPosition(2);
        QTest::keyClick(source, Qt::Key_0);
        const QString text = source->text();
        EXPECT_EQ(source->cursorPosition(), 3); // the source is not written back
        for (QLineEdit *f : all) {
            EXPECT_EQ(f->text(), text) << f->objectName().toStdString();
            EXPECT_EQ(fired[f], 1) << f->objectName().toStdString();
        }
        EXPECT_FLOAT_EQ(Module1.ionicstrength(1), readStrength(text).value);
        // The coefficients are those of the new strength, and the calculator
        // shows them.
        const float f1 = zorva::daviesCoefficients(Module1.ionicstrength(1))[1];
        EXPECT_FLOAT_EQ(Module1.f(1), f1);
        EXPECT_EQ(davies->EditField1[1]->text(), Str(f1));
    }

    // The acid-base window keeps the strength on Apply.
    ka->PushButton4->click();
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), readStrength(ka->EditField13->text()).value);
}

// A negative or too large strength is refused the same way wherever it is
// typed: the series keeps its strength, the other windows keep showing it,
// and the window typed into says so (the acid-base window on Apply, which is
// when it stores). The acid-base window and the table store no negative
// strength either.
TEST_F(StrengthFieldsTest, ARefusedStrengthIsKeptFromEveryWindow)
{
    openAll();
    MetalWindows metal(QStringLiteral("0.1"));
    const QString kaWarning = QStringLiteral("ionic strength out of range");
    // The table names its refused field as the acid-base window does.
    const QString tableWarning = kaWarning;
    struct Source
    {
        const char *what;
        QLineEdit *field;
        QPushButton *apply; // pressed before the window says so, or null
        QLabel *warning; // null: a stand-in that says nothing
        QString negative, tooLarge; // what the warning says
    };
    const Source sources[] = {
        {"acid-base", ka->EditField13, ka->PushButton4, ka->Label11, kaWarning, kaWarning},
        {"table", alpha->Editfield10, nullptr, alpha->Label4, tableWarning, tableWarning},
        {"calculator", davies->EditField3, nullptr, davies->LabelWarning,
         WindowDavies::negativeWarning(), WindowDavies::tooLargeWarning()},
        {"metal-ligand", metal.kfIonic, nullptr, nullptr, {}, {}},
        {"other metal", metal.bufferIonic, nullptr, nullptr, {}, {}},
    };
    QLineEdit *const all[] = {ka->EditField13, alpha->Editfield10, davies->EditField3,
                              metal.kfIonic, metal.bufferIonic};

    for (const Source &s : sources) {
        for (const char *refused : {"-0.3", "1000"}) {
            SCOPED_TRACE(std::string(s.what) + " " + refused);
            // Every field at 0.2, stored.
            ka->EditField13->setText(QStringLiteral("0.2"));
            ka->PushButton4->click();
            ASSERT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
            for (QLineEdit *f : all) {
                ASSERT_EQ(f->text(), "0.2") << f->objectName().toStdString();
            }

            // Pasted whole, as typing would store what the first keystrokes read.
            s.field->setText(QString::fromLatin1(refused));
            if (s.apply != nullptr) {
                s.apply->click();
            }
            EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
            for (QLineEdit *f : all) {
                EXPECT_EQ(f->text(), f == s.field ? QString::fromLatin1(refused) : "0.2")
                    << f->objectName().toStdString();
            }
            if (s.warning != nullptr) {
                EXPECT_TRUE(s.warning->isVisibleTo(s.warning->parentWidget()));
                EXPECT_EQ(s.warning->text(), refused[0] == '-' ? s.negative : s.tooLarge);
            }
            for (int z = 0; z <= 10; ++z) {
                EXPECT_TRUE(std::isfinite(Module1.f(z))) << "f" << z;
            }
            s.field->setText(QStringLiteral("0.2"));
        }
    }
}

// Typed key by key into any strength field, "1,000" passes through "1",
// "1,0" and "1,00", each mirrored into the other fields and stored by the
// calculator and the fraction table as they change. In a point locale the
// final text is refused: every other field shows what it showed before the
// typing began, and the series holds the strength and coefficients it held
// then. In a comma locale the text is 1, and it goes everywhere.
TEST_F(StrengthFieldsTest, AStrengthRefusedAtItsEndLeavesNoneOfItsFirstKeys)
{
    openAll();
    MetalWindows metal(QStringLiteral("0.1"));
    struct Source
    {
        const char *what;
        QLineEdit *field;
    };
    const Source sources[] = {
        {"acid-base", ka->EditField13},
        {"table", alpha->Editfield10},
        {"metal-ligand", metal.kfIonic},
        {"other metal", metal.bufferIonic},
    };
    QLineEdit *const all[] = {ka->EditField13, alpha->Editfield10, davies->EditField3,
                              metal.kfIonic, metal.bufferIonic};
    const auto f1 = [](float I) { return zorva::daviesCoefficients(I)[1]; };
    for (const Source &s : sources) {
        SCOPED_TRACE(s.what);
        ka->EditField13->setText(QStringLiteral("0.2"));
        ka->PushButton4->click();
        ASSERT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
        ASSERT_FLOAT_EQ(Module1.f(1), f1(0.2f));

        type(s.field, "1,000");
        EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
        EXPECT_FLOAT_EQ(Module1.f(1), f1(0.2f));
        for (QLineEdit *f : all) {
            EXPECT_EQ(f->text(), f == s.field ? QStringLiteral("1,000") : QStringLiteral("0.2"))
                << f->objectName().toStdString();
        }
        EXPECT_EQ(davies->EditField1[1]->text(), Str(f1(0.2f)));
        s.field->setText(QStringLiteral("0.2"));
    }

    setTypedDecimalMark(DecimalMark::Comma);
    type(ka->EditField13, "1,000");
    for (QLineEdit *f : all) {
        EXPECT_EQ(f->text(), "1,000") << f->objectName().toStdString();
    }
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 1.0f);
    ka->PushButton4->click();
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 1.0f);
    EXPECT_FLOAT_EQ(Module1.f(1), f1(1.0f));
}
