// The warning label the input windows share: whatever it says shows whole,
// wrapped inside its box, with the whole text at hand.

#include "shell/input_window.h"
#include "support/gui_test.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

namespace {

using WarningLabelTest = GuiTest;

// The text a label shows, the breaks it may take in a long word dropped.
QString readText(const QLabel *label)
{
    return QString(label->text()).remove(QChar(0x200b));
}

// Whether the label's text, wrapped as the label wraps it, lies inside its box.
bool insideBox(const QLabel *label)
{
    const QFontMetrics fm(label->font());
    const QRect box = label->contentsRect();
    const QRect need = fm.boundingRect(QRect(0, 0, box.width(), 1 << 20),
                                       int(Qt::TextWordWrap) | int(Qt::AlignLeft), label->text());
    return need.width() <= box.width() && need.height() <= box.height();
}

// A label on a plain widget (no form to give it a band) takes the lines its
// text needs below its room; a short text keeps one line.
TEST_F(WarningLabelTest, LongWarningWrapsWhole)
{
    QWidget window;
    auto *oneLine = new QLabel(&window);
    oneLine->setGeometry(7, 494, 155, 15);
    auto *wrapped = new QLabel(&window);
    wrapped->setWordWrap(true);
    wrapped->setGeometry(282, 54, 86, 26);
    const QString longText = QStringLiteral("Kf1, Kf3, Kf5, ionic strength, Kw out of range");
    for (QLabel *label : {oneLine, wrapped}) {
        const QRect room = label->geometry();
        InputWindow::showWarning(label, longText);
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(InputWindow::warningOf(label), longText);
        EXPECT_EQ(label->toolTip(), longText);
        EXPECT_EQ(readText(label), longText);
        EXPECT_TRUE(insideBox(label));
        EXPECT_EQ(label->geometry().topLeft(), room.topLeft());
        EXPECT_EQ(label->width(), room.width());
        EXPECT_GT(label->height(), room.height());
    }
    // A short text is shown whole in its room; an empty one hides the label.
    InputWindow::showWarning(oneLine, QStringLiteral("K4 out of range"));
    EXPECT_EQ(oneLine->text(), "K4 out of range");
    EXPECT_EQ(oneLine->geometry().topLeft(), QPoint(7, 494));
    EXPECT_EQ(oneLine->width(), 155);
    EXPECT_TRUE(insideBox(oneLine));
    InputWindow::showWarning(oneLine, QString());
    EXPECT_TRUE(oneLine->isHidden());
    EXPECT_TRUE(InputWindow::warningOf(oneLine).isEmpty());
}

// A warning naming a pasted name of any length shows it whole: the name
// breaks between its characters (never inside a surrogate pair or before a
// combining mark), every line inside the box.
TEST_F(WarningLabelTest, NameOfAnyLengthWrapsWhole)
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
        {"letters", QString(2000, QLatin1Char('W'))},
        {"narrow letters", QString(2000, QLatin1Char('i'))},
        {"blanks between", QStringLiteral("Fe(OH)2+ ").repeated(200)},
        {"surrogate pairs", QString::fromUcs4(U"\U0001D4D0").repeated(1000)},
        {"marks of no width", QStringLiteral("a\u0301").repeated(1000)},
        {"markup", QStringLiteral("<b>") + QString(2000, QLatin1Char('x'))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = c.name + tail;
        for (QLabel *label : {oneLine, wrapped}) {
            InputWindow::showWarning(label, text);
            EXPECT_FALSE(label->isHidden());
            EXPECT_EQ(label->toolTip(), text);
            EXPECT_EQ(readText(label), text);
            const QString shown = label->text();
            for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
                if (shown.at(i) == QChar(0x200b)) {
                    EXPECT_FALSE(shown.at(i + 1).isLowSurrogate()) << i;
                    EXPECT_NE(shown.at(i + 1).category(), QChar::Mark_NonSpacing) << i;
                }
            }
            // Set as text: a name in angle brackets is not markup.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_TRUE(insideBox(label));
        }
    }
}

} // namespace
