// The warning label the input windows share: whatever it says stays inside
// its box with the whole text at hand.

#include "shell/input_window.h"
#include "support/gui_test.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

namespace {

using WarningLabelTest = GuiTest;

TEST_F(WarningLabelTest, LongWarningIsCutShortInsideItsBox)
{
    QWidget window;
    auto *oneLine = new QLabel(&window);
    oneLine->setGeometry(7, 494, 155, 15);
    auto *wrapped = new QLabel(&window);
    wrapped->setWordWrap(true);
    wrapped->setGeometry(282, 54, 86, 26);
    const QString longText = QStringLiteral("Kf1, Kf3, Kf5, ionic strength, Kw out of range");
    for (QLabel *label : {oneLine, wrapped}) {
        InputWindow::showWarning(label, longText);
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(InputWindow::warningOf(label), longText);
        EXPECT_EQ(label->toolTip(), longText);
        ASSERT_FALSE(label->text().isEmpty());
        EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
        EXPECT_TRUE(longText.startsWith(label->text().chopped(1)));
        const QFontMetrics fm(label->font());
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        } else {
            EXPECT_LE(fm.horizontalAdvance(label->text()), label->width());
        }
    }
    // A short text is shown whole; an empty one hides the label.
    InputWindow::showWarning(oneLine, QStringLiteral("K4 out of range"));
    EXPECT_EQ(oneLine->text(), "K4 out of range");
    InputWindow::showWarning(oneLine, QString());
    EXPECT_TRUE(oneLine->isHidden());
    EXPECT_TRUE(InputWindow::warningOf(oneLine).isEmpty());
}

// A warning naming a pasted name of any length is fitted in a handful of
// measurements: what shows is its leading part with an ellipsis, inside the
// box, and the tool tip keeps every character.
TEST_F(WarningLabelTest, NameOfAnyLengthIsCutShortInsideItsBox)
{
    QWidget window;
    auto *oneLine = new QLabel(&window);
    oneLine->setGeometry(14, 60, 232, 14);
    auto *wrapped = new QLabel(&window);
    wrapped->setWordWrap(true);
    wrapped->setGeometry(60, 357, 164, 38);
    const QString tail = QStringLiteral(": comma may group thousands");
    const struct
    {
        const char *what;
        QString name;
    } cases[] = {
        {"letters", QString(12000, QLatin1Char('W'))},
        {"narrow letters", QString(12000, QLatin1Char('i'))},
        {"blanks between", QStringLiteral("Fe(OH)2+ ").repeated(1400)},
        // Characters beyond the basic plane: never cut inside a pair.
        {"surrogate pairs", QString::fromUcs4(U"\U0001D4D0").repeated(6000)},
        // Marks of no width bound nothing; halving still ends.
        {"marks of no width", QStringLiteral("a\u0301").repeated(6000)},
        {"markup", QStringLiteral("<b>") + QString(12000, QLatin1Char('x'))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = c.name + tail;
        for (QLabel *label : {oneLine, wrapped}) {
            InputWindow::showWarning(label, text);
            EXPECT_FALSE(label->isHidden());
            EXPECT_EQ(label->toolTip(), text);
            const QString shown = label->text();
            ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.left(40).toStdString();
            EXPECT_TRUE(text.startsWith(shown.chopped(1)));
            EXPECT_GT(shown.size(), 1);
            EXPECT_FALSE(shown.chopped(1).back().isHighSurrogate());
            // Set as text: a name in angle brackets is not markup.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            const QFontMetrics fm(label->font());
            const QRect need = fm.boundingRect(
                QRect(0, 0, label->width(), 1 << 20),
                (label->wordWrap() ? int(Qt::TextWordWrap) : 0) | int(Qt::AlignLeft), shown);
            EXPECT_LE(need.width(), label->width());
            EXPECT_LE(need.height(), label->height());
        }
    }
}

} // namespace
