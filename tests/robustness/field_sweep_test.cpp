// Every number field of every input and option window reached from the menus,
// given a value no Single holds: the window names it, and neither the record
// kept after it, nor a field of any window, nor the plot holds that value or
// any number of its size that was not there before.

#include "records/record.h"
#include "robustness/shown_warning.h"
#include "shell/input_window.h"
#include "shell/menu_bar.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// The values typed: beyond the double range, just beyond the single range,
// within the double range far beyond the single one, and negative.
const char *const hugeValues[] = {"1e999", "3.5e38", "1e306", "-1e999"};

// The numbers a text writes whose magnitude no field may pass on: 1e34 and
// above (the single range ends at 3.4028235e+38; a value held there, or a
// double of that size, is what a refused number turns into), written as
// digits or as the words a number of that size gives ("inf").
QStringList hugeNumbersIn(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("[-+\u2212]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?|\\binf\\b"));
    QStringList found;
    auto it = number.globalMatch(text);
    while (it.hasNext()) {
        const QString token = it.next().captured(0);
        if (token == QLatin1String("inf")) {
            found.append(token);
            continue;
        }
        QString plain = token;
        plain.replace(QChar(0x2212), QLatin1Char('-'));
        const double v = plain.toDouble();
        if (!std::isfinite(v) || std::abs(v) >= 1e34) {
            found.append(token);
        }
    }
    return found;
}

// How a window is reached: a menu item, then (maybe) a button of the window
// it opened (a table, the other-ligand window, the colour palettes).
struct Route
{
    const char *item;
    const char *button = nullptr; // caption or name of a button pressed after the example
    const char *then = nullptr; // an option item chosen after the plot item
};

const Route routes[] = {
    {"DistributionKa"},
    {"LogConcKa"},
    {"TitrateAcid"},
    {"TitrateDistributionAcid"},
    {"TitrateLogCONCacid"},
    {"StackedTitrationpH"},
    {"LogConc"},
    {"Distribution"},
    {"TitrateKs"},
    {"StackedTitrateKs"},
    {"DistributionKf"},
    {"LogConcKf"},
    {"TitrateKf"},
    {"TitrateDistributionLigand"},
    {"StackedTitrateKf"},
    {"DistributionE"},
    {"LogConcE"},
    {"TitrateE"},
    {"TitrateDistributionVolts"},
    {"CyclicVoltammetry"},
    {"Frost"},
    {"Pourbaix"},
    {"SolveAlpha"},
    {"SolveAlpha", "Show table"},
    {"SolveHydrogen"},
    {"SolveMaster"},
    {"SolveSpecies"},
    {"SolveSpecies", "Show Table"},
    {"SolveDelta"},
    {"SolveDelta", "Show Table"},
    {"SolveLigand"},
    {"SolveRho"},
    {"SolveRho", "Show Table"},
    {"DistributionKf", "PushButton5"}, // the other-metal window
    {"TitrateKf", "PushButton6"}, // the ligand acid
    {"TitrateAcid", nullptr, "OptionIndicatorRange"},
    {"TitrateKf", nullptr, "OptionIndicatorRange"},
    {"TitrateE", nullptr, "OptionIndicatorRange"},
    {"LogConcKa", nullptr, "OptionDavies"},
    {"LogConcKa", nullptr, "OptionBaseSaturation"},
    {"LogConcKa", nullptr, "OptionTitle"},
    {"LogConcKa", nullptr, "OptionPreferences"},
};

// Fields that hold text, not a number: species names and formulas, the
// master ion, the constant species, the plot title. A number typed there is a
// name and is kept as typed.
bool holdsText(const QString &window, const QString &field)
{
    static const QStringList texts = {
        QStringLiteral("WindowTitle.EditField"), QStringLiteral("WindowP.EditField1("),
        QStringLiteral("WindowK.EditField2("),   QStringLiteral("WindowK.EditField5"),
        QStringLiteral("WindowK.EditField6"),    QStringLiteral("WindowE.EditField1("),
        QStringLiteral("WindowR.EditField1("),
    };
    const QString name = window + QLatin1Char('.') + field;
    for (const QString &t : texts) {
        if (name.startsWith(t)) {
            return true;
        }
    }
    return false;
}

class FieldSweep : public GuiTest
{
protected:
    static QAbstractButton *buttonCaptioned(const char *caption)
    {
        for (QWidget *top : floatingWindows()) {
            for (QAbstractButton *b : top->findChildren<QAbstractButton *>()) {
                if (b->isVisible() && b->isEnabled()
                    && (b->text() == QLatin1String(caption)
                        || b->objectName() == QLatin1String(caption))) {
                    return b;
                }
            }
        }
        return nullptr;
    }

    // Opens the route's windows with the first window's example shown.
    void open(const Route &r)
    {
        prepareSession(fake);
        chooseItem(r.item);
        QWidget *window = nullptr;
        if (QAbstractButton *example = firstExampleButton(window)) {
            example->click();
            processEvents();
        }
        if (r.button != nullptr) {
            if (QAbstractButton *b = buttonCaptioned(r.button)) {
                b->click();
                processEvents();
            }
        }
        if (r.then != nullptr) {
            Window1::get()->runCommand(QString::fromLatin1(r.then));
            processEvents();
        }
    }

    // The record the window's keep writes: its own kind for the two
    // calculators, the plot type's otherwise.
    static QStringList keptRecord(const QWidget *window)
    {
        if (window->objectName() == QLatin1String("WindowDavies")) {
            return composeRecord(29).lines();
        }
        if (window->objectName() == QLatin1String("WindowBaseSaturation")) {
            return composeRecord(30).lines();
        }
        return composeRecord(Module1.itype).lines();
    }

    // Every shown warning-like text: labels that are shown (their whole
    // text), and the message boxes raised.
    std::map<const QLabel *, QString> labelTexts() const
    {
        std::map<const QLabel *, QString> out;
        for (QWidget *top : floatingWindows()) {
            for (const QLabel *l : top->findChildren<QLabel *>()) {
                const QString t = shownWarning(l).isEmpty() ? l->text() : shownWarning(l);
                if (InputWindow::shown(l) && !t.isEmpty()) {
                    out[l] = t;
                }
            }
        }
        return out;
    }
};

struct FieldKey
{
    QString window;
    QString field;
    bool operator<(const FieldKey &o) const
    {
        return window != o.window ? window < o.window : field < o.field;
    }
};

TEST_F(FieldSweep, HugeNumbersAreNamedAndGoNowhere)
{
    const bool report = qEnvironmentVariableIsSet("ZORVA_SWEEP_REPORT");
    // Each field once, on the first route that shows it.
    std::map<FieldKey, std::size_t> firstRoute;
    for (std::size_t r = 0; r < std::size(routes); ++r) {
        open(routes[r]);
        for (QWidget *top : floatingWindows()) {
            for (QLineEdit *f : top->findChildren<QLineEdit *>()) {
                if (InputWindow::shown(f) && !f->isReadOnly() && f->isEnabled()) {
                    firstRoute.emplace(FieldKey {top->objectName(), f->objectName()}, r);
                }
            }
        }
    }

    int records = 0;
    int failed = 0;
    std::set<QString> failedFields;
    for (const auto &[key, r] : firstRoute) {
        if (holdsText(key.window, key.field)) {
            continue;
        }
        for (const char *value : hugeValues) {
            const QString typed = QString::fromLatin1(value);
            const QString where = key.window + QLatin1Char('.') + key.field + QLatin1Char(' ')
                + QString::fromLatin1(routes[r].item) + QLatin1Char(' ') + typed;
            SCOPED_TRACE(where.toStdString());
            open(routes[r]);
            QWidget *window = nullptr;
            for (QWidget *top : floatingWindows()) {
                if (top->objectName() == key.window) {
                    window = top;
                }
            }
            ASSERT_NE(window, nullptr);
            QLineEdit *field = window->findChild<QLineEdit *>(key.field);
            ASSERT_NE(field, nullptr);

            // What holds a huge number before: the example may hold some.
            QSet<QString> before;
            for (const QString &line : keptRecord(window)) {
                for (const QString &n : hugeNumbersIn(line)) {
                    before.insert(n);
                }
            }
            std::vector<DrawRecord> drawn;
            paintPlot(Module1.itype, 800, 600, &drawn);
            for (const DrawRecord &d : drawn) {
                for (const QString &n : hugeNumbersIn(d.text)) {
                    before.insert(n);
                }
            }
            const std::map<const QLabel *, QString> labelsBefore = labelTexts();
            fake.messages.clear();

            // Pasted whole (typed, a live field would take "1e3" on the way),
            // then, in an input window, Return, which presses its Apply or
            // Calc (an option window takes every edit at once, and its
            // Return may close it).
            field->setFocus();
            field->selectAll();
            field->insert(typed);
            if (qobject_cast<InputWindow *>(window) != nullptr) {
                QTest::keyClick(field, Qt::Key_Return);
            }
            processEvents();
            paintNow();
            processEvents();

            QStringList faults;
            // (a) A warning or message says so.
            QStringList warnings = fake.messages;
            if (QApplication::topLevelWidgets().contains(window) && window->isVisible()) {
                for (const auto &[label, text] : labelTexts()) {
                    const auto it = labelsBefore.find(label);
                    if (it == labelsBefore.end() || it->second != text) {
                        warnings.append(text);
                    }
                }
            }
            if (warnings.isEmpty()) {
                faults.append(QStringLiteral("no warning"));
            }
            // (b) Nothing kept, shown elsewhere or drawn holds such a number.
            if (QApplication::topLevelWidgets().contains(window) && window->isVisible()) {
                for (const QString &line : keptRecord(window)) {
                    for (const QString &n : hugeNumbersIn(line)) {
                        if (!before.contains(n)) {
                            faults.append(QStringLiteral("record: ") + line);
                        }
                    }
                }
            }
            for (QWidget *top : floatingWindows()) {
                for (QLineEdit *f : top->findChildren<QLineEdit *>()) {
                    if (f == field || !InputWindow::shown(f)) {
                        continue;
                    }
                    for (const QString &n : hugeNumbersIn(f->text())) {
                        if (!before.contains(n)) {
                            faults.append(top->objectName() + QLatin1Char('.') + f->objectName()
                                          + QStringLiteral(": ") + f->text());
                        }
                    }
                }
            }
            drawn.clear();
            paintPlot(Module1.itype, 800, 600, &drawn);
            for (const DrawRecord &d : drawn) {
                for (const QString &n : hugeNumbersIn(d.text)) {
                    if (!before.contains(n)) {
                        faults.append(QStringLiteral("plot: ") + d.text);
                    }
                }
            }
            ++records;
            if (!faults.isEmpty()) {
                ++failed;
                failedFields.insert(key.window + QLatin1Char('.') + key.field);
            }
            if (report) {
                std::printf("SWEEP %s | %s | %s\n", qPrintable(where),
                            qPrintable(warnings.join(QStringLiteral(" / "))),
                            qPrintable(faults.join(QStringLiteral(" ; "))));
            } else {
                EXPECT_TRUE(faults.isEmpty())
                    << faults.join(QStringLiteral("\n")).toStdString()
                    << "\nwarnings: " << warnings.join(QStringLiteral(" / ")).toStdString();
            }
        }
    }
    std::printf("SWEEP %d fields, %d records, %d failed on %d fields\n",
                static_cast<int>(firstRoute.size()), records, failed,
                static_cast<int>(failedFields.size()));
    // The sweep reached every window.
    std::set<QString> windows;
    for (const auto &[key, r] : firstRoute) {
        windows.insert(key.window);
    }
    for (const char *w :
         {"WindowKa", "WindowAlpha", "WindowKf", "WindowBufferKf", "WindowK", "WindowFraction",
          "WindowKs", "WindowE", "WindowR", "WindowCyclic", "WindowP", "WindowIndicator",
          "WindowDavies", "WindowBaseSaturation", "WindowTitle"}) {
        EXPECT_EQ(windows.count(QString::fromLatin1(w)), 1u) << w;
    }
}

} // namespace
