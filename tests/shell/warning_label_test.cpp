// The warning label the input windows share: whatever it says shows whole,
// wrapped inside its box, with the whole text at hand, and over nothing else
// the window shows or draws.

#include "robustness/shown_warning.h"
#include "shell/form_window.h"
#include "shell/input_window.h"
#include "shell/warning_fit.h"
#include "support/gui_test.h"
#include "support/rect_text.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <string>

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

// A form with a row of buttons at its bottom (top 150), a warning room in
// the corner left of them, a caption it draws beside that room, right of x
// 150, and a line it draws across the top of the bottom row: a raised "10"
// whose top lies 8 pixels above the row.
class DrawnForm : public FormWindow
{
public:
    DrawnForm()
        : FormWindow(QStringLiteral("DrawnForm"), QStringLiteral("Drawn"))
    {
        setFormSize({300, 200});
        static const ControlSpec form[] = {
            {into<&DrawnForm::field>(), "Field", ControlSpec::TextField, 10, 10, 80, 22, "", true},
            {into<&DrawnForm::button>(), "Button", ControlSpec::PushButton, 200, 150, 80, 20,
             "keep", true},
            {into<&DrawnForm::warning>(), "Warning", ControlSpec::Label, 7, 170, 180, 28, "", false,
             ControlSpec::Bold | ControlSpec::Blue | ControlSpec::MultiLine, 10},
        };
        buildForm(form);
    }
    static constexpr QRect room {7, 160, 180, 38};
    QLineEdit *field = nullptr;
    QPushButton *button = nullptr;
    QLabel *warning = nullptr;

    // The form as the window draws it now, on a clear picture.
    QImage drawn()
    {
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintForm(painter);
        return image;
    }

protected:
    void paintForm(QPainter &painter) override
    {
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(150, 184, 140, 14), Qt::AlignLeft, QStringLiteral("Co+2 note"));
        painter.drawText(QRect(20, 150, 40, 14), Qt::AlignLeft, QStringLiteral("[H+]"));
        painter.drawText(QRect(60, 142, 40, 14), Qt::AlignLeft, QStringLiteral("10"));
    }
};

// A warning beside a drawn caption wraps clear of it; one its room cannot
// hold opens the band between two drawn lines, never through one, and the
// line below moves down whole; nothing but the warning's ink lies in its box
// or two pixels around it.
TEST_F(WarningLabelTest, WarningLiesOverNothingElse)
{
    auto *form = new DrawnForm;
    form->show();
    processEvents();
    const QImage closed = form->drawn();

    // Would run into the caption drawn at x 150: wraps left of it.
    const QString beside = QStringLiteral("Kf1: point and comma mixed here");
    showWarningIn(form->warning, beside, DrawnForm::room);
    EXPECT_EQ(form->warningBand(), 0);
    EXPECT_EQ(readText(form->warning), beside);
    EXPECT_TRUE(insideBox(form->warning));
    EXPECT_LE(form->warning->geometry().right(), 150 - 3);
    EXPECT_TRUE(inkAroundWarning(form, form->warning).isNull())
        << rectText(inkAroundWarning(form, form->warning));

    // Too long for the room: the band opens above the raised "10" (top at
    // 142), not at the bottom row's top (150) through it.
    const QString longer = QStringLiteral("K H/Al, K Al/Ca, K H/Ca, CaX2: point and comma mixed; "
                                          "total metal, ligand: comma may group thousands");
    showWarningIn(form->warning, longer, DrawnForm::room);
    const int band = form->warningBand();
    ASSERT_GT(band, 0);
    EXPECT_EQ(readText(form->warning), longer);
    EXPECT_LE(form->warning->geometry().bottom(), 142 + band);
    EXPECT_TRUE(inkAroundWarning(form, form->warning).isNull())
        << rectText(inkAroundWarning(form, form->warning));
    // The raised line moved down whole by the band: above the band the
    // window shows none of it, and band pixels lower than the form drew it,
    // all of it.
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = form->palette().color(QPalette::Window).rgb() & 0xffffffU;
    const int bandTop = form->warning->y() - FormWindow::kWarningClear;
    int moved = 0;
    int left = 0; // pixels of the line left above the band
    int lost = 0; // pixels of the line missing band pixels lower
    for (int y = 120; y < 150; ++y) {
        for (int x = 0; x < 150; ++x) {
            if (y < bandTop) {
                left += (shown.pixel(x, y) & 0xffffffU) != background ? 1 : 0;
            }
            if (qAlpha(closed.pixel(x, y)) != 0) {
                ++moved;
                lost += (shown.pixel(x, y + band) & 0xffffffU) == background ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(moved, 20);

    // A text the room holds again closes the band and stands in the room.
    showWarningIn(form->warning, QStringLiteral("K4 out of range"), DrawnForm::room);
    EXPECT_EQ(form->warningBand(), 0);
    EXPECT_TRUE(DrawnForm::room.contains(form->warning->geometry()));
    EXPECT_TRUE(inkAroundWarning(form, form->warning).isNull())
        << rectText(inkAroundWarning(form, form->warning));
    delete form;
}

} // namespace
