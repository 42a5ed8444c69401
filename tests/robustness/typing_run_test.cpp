// A live field typed key by key with a Backspace on the way ("0.15",
// Backspace, ","): the texts on the way are taken ("0.15", then "0.1"), the
// last is refused. The plot, the record the window keeps and every other
// window's fields stay as they were before the typing began, and the warning
// names the field; so they do once Return ends the typing. One case per
// kind of live field: the ionic-strength calculator, the strength field of
// the acid-base window (no Apply; the calculator and the tables store what
// it mirrors), that of the fraction table, the indicator and the base
// saturation.
//
// Then the series Overlay adds after a refused Apply, and the records of
// every family, which never write an infinity or a NaN.

#include "records/record.h"
#include "robustness/field_names.h"
#include "robustness/routes.h"
#include "robustness/shown_warning.h"
#include "shell/input_window.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <array>
#include <map>

namespace {

struct LiveCase
{
    const char *what;
    Route route;
    const char *window;
    const char *field;
    const char *typed; // typed over the field's text, then Backspace and ","
    Integer record; // the keep record's kind; -1: the plot type's
    const char *recordHolds; // a line the record holds before and after
    bool namedWhileTyped = true; // else named once Return applies the form
};

const LiveCase liveCases[] = {
    {"calculator",
     {"TitrateAcid", nullptr, "OptionDavies", "WindowKa.Checkboxf"},
     "WindowDavies",
     "EditField3",
     "0.15",
     29,
     "Chosen ionic strength = 0.1"},
    {"acid-base window's strength",
     {"TitrateAcid", nullptr, "OptionDavies", "WindowKa.Checkboxf"},
     "WindowKa",
     "EditField13",
     "0.15",
     29,
     "Chosen ionic strength = 0.1",
     false},
    {"fraction table's strength",
     {"SolveAlpha", "Show table", "OptionDavies", "WindowKa.Checkboxf"},
     "WindowAlpha",
     "Editfield10",
     "0.15",
     29,
     "Chosen ionic strength = 0.1"},
    {"indicator",
     {"TitrateAcid", nullptr, "OptionIndicatorRange"},
     "WindowIndicator",
     "EditField1",
     "8.55",
     -1,
     nullptr},
    {"base saturation",
     {"LogConcKa", nullptr, "OptionBaseSaturation"},
     "WindowBaseSaturation",
     "EditField1",
     "0.55",
     30,
     nullptr},
};

class TypingRunWindows : public RouteTest
{
protected:
    // The texts of every shown field of every floating window but `except`.
    static std::map<QString, QString> fieldsBut(const QLineEdit *except)
    {
        std::map<QString, QString> out;
        for (QWidget *top : floatingWindows()) {
            for (const QLineEdit *f : top->findChildren<QLineEdit *>()) {
                if (f != except && InputWindow::shown(f)) {
                    out[top->objectName() + QLatin1Char('.') + f->objectName()] = f->text();
                }
            }
        }
        return out;
    }

    static QStringList record(Integer kind)
    {
        return composeRecord(kind < 0 ? Module1.itype : kind).lines();
    }

    static QString warningOf(const QWidget *window)
    {
        QStringList shown;
        for (const QLabel *l : window->findChildren<QLabel *>()) {
            if (!shownWarning(l).isEmpty()) {
                shown.append(shownWarning(l));
            }
        }
        return shown.join(QStringLiteral(" / "));
    }
};

} // namespace

TEST_F(TypingRunWindows, ABackspaceOnTheWayLeavesNothingOfTheTextsBefore)
{
    for (const LiveCase &c : liveCases) {
        SCOPED_TRACE(c.what);
        open(c.route);
        if (QString::fromLatin1(c.window) == QLatin1String("WindowBaseSaturation")) {
            QWidget *w = windowNamed(c.window);
            ASSERT_NE(w, nullptr);
            w->findChild<QAbstractButton *>(QStringLiteral("BevelButtonExample"))->click();
        }
        // Corrections on, applied, and the strength in use 0.1.
        if (QWidget *ka = windowNamed("WindowKa")) {
            QTest::keyClick(ka->findChild<QLineEdit *>(QStringLiteral("EditField1")),
                            Qt::Key_Return);
        }
        processEvents();
        QWidget *window = windowNamed(c.window);
        ASSERT_NE(window, nullptr);
        auto *field = window->findChild<QLineEdit *>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(InputWindow::shown(field));
        if (c.recordHolds != nullptr) {
            ASSERT_FLOAT_EQ(Module1.ionicstrength(Module1.no2), 0.1f);
        }

        const QImage plot = paintPlot(Module1.itype, 800, 600);
        const QStringList kept = record(c.record);
        const std::map<QString, QString> others = fieldsBut(field);
        const QString before = field->text();
        if (c.recordHolds != nullptr) {
            EXPECT_TRUE(kept.contains(QString::fromLatin1(c.recordHolds)))
                << kept.join(QStringLiteral("\n")).toStdString();
        }

        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        processEvents();
        // The text on the way is taken: the plot or the record follows it.
        EXPECT_TRUE(paintPlot(Module1.itype, 800, 600) != plot || record(c.record) != kept)
            << "the text on the way is not used";
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, ',');
        processEvents();
        const QString ends = QString::fromLatin1(c.typed).chopped(1) + QLatin1Char(',');
        ASSERT_EQ(field->text(), ends);

        for (const bool returned : {false, true}) {
            SCOPED_TRACE(returned ? "after Return" : "while typed");
            const QString name = field_names::refusedName(field);
            ASSERT_FALSE(name.isEmpty());
            EXPECT_TRUE(warningOf(window).contains(name) || (!returned && !c.namedWhileTyped))
                << warningOf(window).toStdString() << " does not name " << name.toStdString();
            EXPECT_PRED_FORMAT2(samePictures, paintPlot(Module1.itype, 800, 600), plot);
            EXPECT_EQ(fieldsBut(field), others);
            // The record as it was, with the refusal named.
            QStringList now = record(c.record);
            now.removeIf(
                [&](const QString &line) { return !kept.contains(line) && line.contains(name); });
            EXPECT_EQ(now, kept);
            if (returned) {
                break;
            }
            QTest::keyClick(field, Qt::Key_Return);
            processEvents();
            // An option window may close on Return (the indicator's band
            // goes with it): nothing more to see there.
            if (windowNamed(c.window) != window || !window->isVisible()) {
                break;
            }
            // A field that shows what is in use once typing ends.
            if (field->text() != ends) {
                EXPECT_EQ(field->text(), before);
            }
        }
    }
}

// Base saturation: "1000", Left three times, "," reads "1,000", refused for
// the comma that may group thousands: the amounts typed before stay, and no
// amount goes negative.
TEST_F(TypingRunWindows, BaseSaturationKeepsItsAmountsAfterACommaTypedInside)
{
    open({"LogConcKa", nullptr, "OptionBaseSaturation"});
    QWidget *window = windowNamed("WindowBaseSaturation");
    ASSERT_NE(window, nullptr);
    window->findChild<QAbstractButton *>(QStringLiteral("BevelButtonExample"))->click();
    processEvents();
    const QStringList kept = record(30);
    const std::array<Single, 4> amounts
        = {Module1.CaX(0), Module1.CaX(1), Module1.CaX(2), Module1.CaX(3)};
    ASSERT_EQ(amounts[0], 0.5f);
    auto *field = window->findChild<QLineEdit *>(QStringLiteral("EditField1"));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "1000");
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(field, Qt::Key_Left);
    }
    QTest::keyClick(field, ',');
    processEvents();
    ASSERT_EQ(field->text(), "1,000");
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        EXPECT_EQ(Module1.CaX(static_cast<Integer>(i)), amounts[i]) << i;
    }
    QStringList now = record(30);
    now.removeIf([&](const QString &line) { return !kept.contains(line); });
    EXPECT_EQ(now, kept);
    for (const QString &line : record(30)) {
        if (line.startsWith(QLatin1String("AlX3")) || line.startsWith(QLatin1String("HX"))) {
            EXPECT_FALSE(line.contains(QLatin1Char('-'))) << line.toStdString();
        }
    }
}

// The calculator's coefficients are those of the strength in use after a
// refused run that began by deleting the text, as its record writes them.
TEST_F(TypingRunWindows, TheCalculatorShowsTheCoefficientsOfTheStrengthInUse)
{
    open({"TitrateAcid", nullptr, "OptionDavies"});
    QWidget *window = windowNamed("WindowDavies");
    ASSERT_NE(window, nullptr);
    auto *field = window->findChild<QLineEdit *>(QStringLiteral("EditField3"));
    ASSERT_EQ(field->text(), "0.1");
    const auto shown = [&] {
        QStringList out;
        for (int z = 1; z <= 5; ++z) {
            out.append(
                window->findChild<QLineEdit *>(QStringLiteral("EditField1(%1)").arg(z))->text());
        }
        return out;
    };
    const QStringList f = shown();
    QStringList written;
    for (const QString &line : record(29)) {
        if (line.startsWith(QLatin1Char('f'))) {
            written.append(line.section(QStringLiteral(" = "), 1));
        }
    }
    ASSERT_EQ(written, f);
    ASSERT_NE(f.first(), "1");
    // A paint of the series, which has no corrections, sets the shared
    // coefficients to 1.
    paintNow();
    for (const bool deleteFirst : {true, false}) {
        SCOPED_TRACE(deleteFirst ? "Backspace, then letters" : "letters over the text");
        if (deleteFirst) {
            GuiTest::type(field, "abc");
        } else {
            field->selectAll();
            QTest::keyClicks(field, "x1");
        }
        processEvents();
        EXPECT_FLOAT_EQ(Module1.ionicstrength(Module1.no2), 0.1f);
        EXPECT_EQ(shown(), f);
        QTest::keyClick(field, Qt::Key_Return);
        processEvents();
        EXPECT_EQ(field->text(), "0.1");
        EXPECT_EQ(shown(), f);
    }
}

// pH titration, example, Apply; "abc" as Log Ka1, Apply (refused); Overlay;
// Keep: series 2 holds the last form taken, that of series 1.
TEST_F(TypingRunWindows, OverlayAfterARefusedApplyStartsFromTheLastTakenForm)
{
    open({"TitrateAcid", nullptr, nullptr, "WindowKa.CheckboxLogK"});
    QWidget *ka = windowNamed("WindowKa");
    ASSERT_NE(ka, nullptr);
    ka->findChild<QAbstractButton *>(QStringLiteral("BevelButtonExample"))->click();
    processEvents();
    const auto seriesLines = [](const QStringList &lines, int s) {
        // The lines of series s: from its heading ("..., series 2") to the
        // next heading.
        static const QRegularExpression heading(QStringLiteral("series\\s+(\\d+)\\s*$"));
        QStringList out;
        bool in = false;
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = heading.match(line);
            if (m.hasMatch()) {
                in = m.captured(1).toInt() == s;
                continue;
            }
            if (in) {
                out.append(line);
            }
        }
        return out;
    };
    auto *ka1 = ka->findChild<QLineEdit *>(QStringLiteral("EditField2(0)"));
    enter(ka1, QStringLiteral("abc"));
    ASSERT_FALSE(Module1.refusedForms.of(QStringLiteral("WindowKa"), 1).isEmpty());
    Window1::get()->runCommand(QStringLiteral("OptionOverlay"));
    processEvents();
    ASSERT_EQ(Module1.no, 2);
    ka->findChild<QAbstractButton *>(QStringLiteral("BevelButtonKeep"))->click();
    processEvents();
    const QStringList lines = record(-1);
    const QStringList one = seriesLines(lines, 1);
    QStringList two = seriesLines(lines, 2);
    ASSERT_FALSE(one.isEmpty()) << lines.join(QStringLiteral("\n")).toStdString();
    // Series 2 names its refusal; all else is series 1.
    two.removeIf([](const QString &line) { return line.contains(QLatin1String("Ka1")); });
    QStringList oneBut = one;
    oneBut.removeIf([](const QString &line) { return line.contains(QLatin1String("Ka1")); });
    EXPECT_EQ(two, oneBut) << lines.join(QStringLiteral("\n")).toStdString();
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(QRegularExpression(QStringLiteral("\\b(inf|nan)\\b"),
                                                      QRegularExpression::CaseInsensitiveOption)))
            << line.toStdString();
    }
}
