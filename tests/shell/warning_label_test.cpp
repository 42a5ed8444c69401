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

} // namespace
