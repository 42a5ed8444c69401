// The bottom of the number range, one rule in every field: a number other
// than zero below the normal doubles (below 2.2250738585072014e-308, DBL_MIN)
// is refused as out of range, in the words a number above the largest double
// gets, whether the field holds a single, a double or a log K; zero stays zero
// however it is typed. Typed key by key into the real fields of each family's
// windows, in a point and in a comma locale, as a user types them.

#include "records/record.h"
#include "robustness/field_names.h"
#include "robustness/routes.h"
#include "robustness/shown_warning.h"
#include "shell/field_values.h"
#include "shell/input_window.h"
#include "shell/shared_state.h"
#include "support/pictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

namespace {

// How a field holds what is typed in it.
enum class Holds : unsigned char {
    Single, // a single: 2.3e-308 is below its own range too
    Double, // a double constant: 2.3e-308 is taken as it is
    Log, // a log K: 2.3e-308 is a power of ten, K = 1
};

struct Kind
{
    const char *what;
    Route route;
    const char *window;
    const char *field;
    Holds holds;
    // A check box of the window set to a state before typing ("" for none).
    const char *box = "";
    bool boxChecked = false;
    // Fields of the window emptied before typing, separated by blanks.
    const char *blanks = "";
};

// One field of each family's windows, the log K fields of each kind among
// them.
const Kind kinds[] = {
    {"acid concentration", {"LogConcKa"}, "WindowKa", "EditField1", Holds::Single},
    {"log Ka", {"LogConcKa"}, "WindowKa", "EditField2(0)", Holds::Log, "CheckboxLogK", true},
    {"Kw",
     {"LogConcKa"},
     "WindowKa",
     "EditFieldKw",
     Holds::Double,
     "CheckboxLogK",
     false,
     // The example's log Ka would be K values below zero.
     "EditField2(0) EditField2(1) EditField2(2)"},
    {"log Kw", {"LogConcKa"}, "WindowKa", "EditFieldKw", Holds::Log, "CheckboxLogK", true},
    {"Kf", {"LogConcKf"}, "WindowKf", "EditField2(0)", Holds::Double, "CheckboxLogK", false},
    {"log Kf", {"LogConcKf"}, "WindowKf", "EditField2(0)", Holds::Log, "CheckboxLogK", true},
    {"other metal's Kf",
     {"DistributionKf", "PushButton5"},
     "WindowBufferKf",
     "EditField4",
     Holds::Double,
     "CheckboxLogK",
     false},
    {"master-ion log K", {"LogConc"}, "WindowK", "EditField3(0)", Holds::Log, "CheckboxExp", true},
    {"log Ks", {"TitrateKs"}, "WindowKs", "EditField2", Holds::Log, "CheckboxLogK", true},
    {"titrant", {"TitrateKs"}, "WindowKs", "EditField8", Holds::Single},
    {"E°", {"LogConcE"}, "WindowE", "EditField4(1)", Holds::Single},
    {"redox titration pH", {"TitrateE"}, "WindowR", "EditField5", Holds::Single},
    {"scan rate", {"CyclicVoltammetry"}, "WindowCyclic", "EditField12", Holds::Single},
    {"diffusion coefficient", {"CyclicVoltammetry"}, "WindowCyclic", "EditField7", Holds::Single},
    {"Pourbaix E°", {"Pourbaix"}, "WindowP", "EditField5(1)", Holds::Single},
    {"ionic strength (option)",
     {"LogConcKa", nullptr, "OptionDavies"},
     "WindowDavies",
     "EditField3",
     Holds::Single},
    // The calculator holds the typed log itself as a single.
    {"base saturation log K",
     {"LogConcKa", nullptr, "OptionBaseSaturation"},
     "WindowBaseSaturation",
     "EditField3",
     Holds::Single,
     "CheckboxLogK",
     true},
};

class RangeBottom : public RouteTest
{
protected:
    // Replaces the field's text key by key; Return applies an input
    // window's form (an option window takes every edit at once).
    static void put(QLineEdit *field, const QString &text)
    {
        type(field, text);
        if (qobject_cast<InputWindow *>(field->window()) != nullptr) {
            QTest::keyClick(field, Qt::Key_Return);
        }
        processEvents();
        paintNow();
        processEvents();
    }

    // The warnings the floating windows show, joined.
    static QString warnings()
    {
        QStringList shown;
        for (QWidget *top : floatingWindows()) {
            for (const QLabel *l : top->findChildren<QLabel *>()) {
                if (!shownWarning(l).isEmpty()) {
                    shown.append(shownWarning(l));
                }
            }
        }
        return shown.join(QStringLiteral(" / "));
    }

    // The record the window keeps: its own for the two calculators.
    static QStringList record(const QWidget *window)
    {
        if (window->objectName() == QLatin1String("WindowDavies")) {
            return composeRecord(29).lines();
        }
        if (window->objectName() == QLatin1String("WindowBaseSaturation")) {
            return composeRecord(30).lines();
        }
        return composeRecord(Module1.itype).lines();
    }

    // Opens the kind's windows in the locale's mark, its box set; the field.
    QLineEdit *openKind(const Kind &k, DecimalMark mark)
    {
        open(k.route);
        setTypedDecimalMark(mark);
        QWidget *window = windowNamed(k.window);
        if (window == nullptr) {
            ADD_FAILURE() << k.window << " not open";
            return nullptr;
        }
        if (*k.box != '\0') {
            auto *box = window->findChild<QCheckBox *>(QString::fromLatin1(k.box));
            if (box == nullptr || !InputWindow::shown(box)) {
                ADD_FAILURE() << k.box << " not shown";
                return nullptr;
            }
            if (box->isChecked() != k.boxChecked) {
                box->click();
                processEvents();
            }
        }
        for (const QString &blank :
             QString::fromLatin1(k.blanks).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto *other = window->findChild<QLineEdit *>(blank);
            if (other == nullptr) {
                ADD_FAILURE() << qPrintable(blank) << " not found";
                return nullptr;
            }
            put(other, QString());
        }
        auto *field = window->findChild<QLineEdit *>(QString::fromLatin1(k.field));
        if (field == nullptr || !InputWindow::shown(field)) {
            ADD_FAILURE() << k.field << " not shown";
            return nullptr;
        }
        return field;
    }
};

TEST_F(RangeBottom, BelowTheNormalDoublesIsRefusedAndZeroIsZeroInEveryKindOfField)
{
    for (const DecimalMark mark : {DecimalMark::Point, DecimalMark::Comma}) {
        const bool comma = mark == DecimalMark::Comma;
        // Refused in every field, in the words of a number above the doubles.
        const QStringList refused = comma
            ? QStringList {"4,9e-324", "-4,9e-324", "1e-400", "2e-308", "1,5e-310"}
            : QStringList {"4.9e-324", "-4.9e-324", "1e-400", "2e-308", "-1e-400"};
        // Each the zero that "0" is.
        const QStringList zeros = comma ? QStringList {"0,0", "0e5", "-0", "0e-400", "-0,0e-999"}
                                        : QStringList {"0.0", "0e5", "-0", "0e-400", "-0.0e-999"};
        // The smallest normal double and a little above it.
        const QStringList normal = comma ? QStringList {"2,3e-308", "2,2250738585072014e-308"}
                                         : QStringList {"2.3e-308", "2.2250738585072014e-308"};
        for (const Kind &k : kinds) {
            SCOPED_TRACE(std::string(comma ? "comma " : "point ") + k.what);
            QLineEdit *field = openKind(k, mark);
            ASSERT_NE(field, nullptr);
            QWidget *window = field->window();
            const QString original = field->text();
            const QString name = field_names::refusedName(field);
            ASSERT_FALSE(name.isEmpty());
            const QString outOfRange = name + QStringLiteral(" out of range");
            ASSERT_TRUE(warnings().isEmpty()) << warnings().toStdString();

            // The words of a number above the largest double, as typed here.
            put(field, QStringLiteral("1e999"));
            ASSERT_TRUE(warnings().contains(outOfRange)) << warnings().toStdString();

            for (const QString &text : refused) {
                SCOPED_TRACE(text.toStdString());
                put(field, original);
                ASSERT_TRUE(warnings().isEmpty()) << warnings().toStdString();
                const QImage before = paintPlot(Module1.itype, 800, 600);
                put(field, text);
                EXPECT_TRUE(warnings().contains(outOfRange)) << warnings().toStdString();
                EXPECT_TRUE(paintPlot(Module1.itype, 800, 600) == before)
                    << "the plot is not the last drawing";
            }

            put(field, QStringLiteral("0"));
            const QString zeroWarnings = warnings();
            const QImage zeroPlot = paintPlot(Module1.itype, 800, 600);
            const QStringList zeroRecord = record(window);
            for (const QString &text : zeros) {
                SCOPED_TRACE(text.toStdString());
                put(field, text);
                EXPECT_EQ(warnings(), zeroWarnings);
                EXPECT_TRUE(paintPlot(Module1.itype, 800, 600) == zeroPlot)
                    << "the plot is not that of 0";
                EXPECT_EQ(record(window), zeroRecord);
            }

            for (const QString &text : normal) {
                SCOPED_TRACE(text.toStdString());
                put(field, original);
                put(field, text);
                // A single holds no number this small: refused by its own
                // range, in the same words.
                if (k.holds == Holds::Single) {
                    EXPECT_TRUE(warnings().contains(outOfRange)) << warnings().toStdString();
                } else {
                    EXPECT_FALSE(warnings().contains(outOfRange)
                                 || warnings().contains(name + QStringLiteral(": ")))
                        << warnings().toStdString();
                }
            }
        }
    }
}

} // namespace

namespace {

// The line of the record that starts with `start`, or "" when none does.
QString lineStarting(const QStringList &lines, const QString &start)
{
    for (const QString &line : lines) {
        if (line.startsWith(start)) {
            return line;
        }
    }
    return {};
}

TEST_F(RangeBottom, RecordsWriteTheValueUsed)
{
    struct Typed
    {
        const char *text;
        const char *written; // what the line writes; nullptr: the value held before
    };
    struct Case
    {
        Kind kind;
        const char *line; // the start of the field's line in the record
        std::vector<Typed> texts;
    };
    const Kind scanRate = kinds[12];
    const Kind diffusion = kinds[13];
    ASSERT_STREQ(scanRate.what, "scan rate");
    ASSERT_STREQ(diffusion.what, "diffusion coefficient");
    const Case cases[] = {
        {scanRate,
         "Scan rate, V/s = ",
         {{"1e-400", nullptr},
          {"4.9e-324", nullptr},
          {"3e-308", nullptr},
          {"0e-400", "0"},
          {"-0", "0"},
          {"0.0", "0"},
          {"0.25", "0.25"}}},
        {diffusion,
         "Diffusion coefficient, cm+2/s = ",
         {{"1e-400", nullptr}, {"-1e-400", nullptr}, {"0e5", "0"}}},
        {kinds[0], "Total acid, mol/L = ", {{"1e-400", nullptr}, {"0e-400", "0"}}},
        {kinds[1], "Log Ka1 = ", {{"1e-400", nullptr}, {"4.9e-324", nullptr}, {"-0", "0"}}},
        {kinds[4],
         "Kf1 = ",
         {{"4.9e-324", nullptr},
          {"1e-400", nullptr},
          {"3e-308", "3e-308"},
          {"3.5e-308", "3.5e-308"}}},
        {{"redox concentration", {"LogConcE"}, "WindowE", "EditField7", Holds::Single},
         "Concentration  = ",
         {{"1e-400", nullptr}, {"0e-400", "0"}}},
    };
    for (const DecimalMark mark : {DecimalMark::Point, DecimalMark::Comma}) {
        const bool comma = mark == DecimalMark::Comma;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(comma ? "comma " : "point ") + c.kind.what);
            QLineEdit *field = openKind(c.kind, mark);
            ASSERT_NE(field, nullptr);
            const QString start = QString::fromLatin1(c.line);
            const QString outOfRange
                = field_names::refusedName(field) + QStringLiteral(" out of range");
            const QString original = field->text();
            for (const Typed &t : c.texts) {
                QString text = QString::fromLatin1(t.text);
                if (comma) {
                    text.replace(QLatin1Char('.'), QLatin1Char(','));
                }
                SCOPED_TRACE(text.toStdString());
                put(field, original);
                const QStringList before = record(field->window());
                const QString held = lineStarting(before, start);
                ASSERT_FALSE(held.isEmpty());
                put(field, text);
                const QStringList after = record(field->window());
                if (t.written == nullptr) {
                    EXPECT_EQ(lineStarting(after, start), held);
                    EXPECT_TRUE(after.contains(outOfRange)) << after.join('\n').toStdString();
                } else {
                    EXPECT_EQ(lineStarting(after, start), start + QString::fromLatin1(t.written));
                    EXPECT_FALSE(after.contains(outOfRange));
                }
            }
        }
    }
}

} // namespace
