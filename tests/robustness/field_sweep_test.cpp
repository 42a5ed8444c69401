// Every number field of every input and option window reached from the menus
// (with the "f" and "mL" boxes checked too), in a point locale and in a comma
// locale, given texts it must refuse: the window's warning names exactly that
// field, and the plot, the record, every other window's fields and every
// window as drawn stay as they were before the typing began, whatever the
// size or the form of the refused text. A text is typed key by key (so a
// field that recomputes while typed sees each prefix: "1,500" passes "1,50",
// which is taken; a "5" typed and deleted after the first key) or pasted
// whole. No record the window keeps writes an infinity or a NaN. A text that must be taken ("1,500"
// with a decimal comma, "0,100", "−4.76") gives what its plain form gives.
//
// The sweep runs in parts, one per family or group of windows and per
// locale, so ctest runs them side by side.

#include "records/record.h"
#include "robustness/field_names.h"
#include "robustness/routes.h"
#include "robustness/shown_warning.h"
#include "shell/field_values.h"
#include "shell/form_window.h"
#include "shell/input_window.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/session.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// One text typed into a field.
struct Swept
{
    Swept(QString t, QString same = QString(), bool byKeys = false, bool mayBeRefused = false)
        : text(std::move(t))
        , sameAs(std::move(same))
        , keyed(byKeys)
        , mayRefuse(mayBeRefused)
    { }
    QString text;
    QString sameAs; // the text it is taken as; empty when it must be refused
    bool keyed = false; // typed key by key, else pasted
    bool mayRefuse = false; // taken as sameAs, or refused and named
};

// Refused and named in every locale. The invisible character (a zero-width
// space, as pasted from a web page) cannot be typed, only pasted.
const QString invisible = QStringLiteral("1\u200b000");
QStringList refusedEverywhere()
{
    return {QStringLiteral("1.000.000"), QStringLiteral("1 000,5"),
            QStringLiteral("1'000"),     QStringLiteral("1_000"),
            QStringLiteral("1.2.3"),     QStringLiteral("1,,5"),
            QStringLiteral("5x"),        QStringLiteral("abc"),
            QStringLiteral("1e999"),     invisible};
}

// The texts a field gets. Every field: the comma that groups thousands in a
// point locale (refused) and marks decimals in a comma locale (taken as
// "1.500"), typed key by key; beyond the double range; a decimal comma
// "0,100"; and one of the texts refused everywhere, in turn, so a window's
// fields share the list between them; and a number below the normal doubles
// ("1e-400"). The first field of each window: the whole list, typed and
// pasted, and the typographic minus. The first field of each row of fields
// ("EditField2(") and of each window: numbers at and
// beyond the edges of the single range, a point and a comma mixed; numbers
// below the normal doubles and a zero with such an exponent.
std::vector<Swept> textsFor(DecimalMark mark, bool firstOfWindow, bool firstOfStem, int turn)
{
    const bool point = mark == DecimalMark::Point;
    std::vector<Swept> out;
    out.push_back({QStringLiteral("1,500"), point ? QString() : QStringLiteral("1.500"), true});
    out.push_back({QStringLiteral("1e999")});
    if (point) {
        out.push_back({QStringLiteral("0,100"), QStringLiteral("0.100")});
    }
    const QStringList everywhere = refusedEverywhere();
    if (firstOfWindow) {
        for (const QString &t : everywhere) {
            out.push_back({t});
            if (t != invisible) {
                out.push_back({t, QString(), true});
            }
        }
        out.push_back({QStringLiteral("\u22124.76"), QStringLiteral("-4.76"), true});
        out.push_back({QStringLiteral("1,500"), point ? QString() : QStringLiteral("1.500")});
    } else {
        // Point and comma sweeps take different texts of the list.
        const QString t = everywhere.at((turn * 2 + (point ? 0 : 1)) % everywhere.size());
        out.push_back({t, QString(), t != invisible});
    }
    if (firstOfStem && point) {
        for (const char *t : {"3.5e38", "1e306", "-1e999", "1.000,5", "1.234,5", "12,500"}) {
            out.push_back({QString::fromLatin1(t)});
        }
        // 1e-50 is 0 in single precision: a log K of 1e-50 is a constant of 1.
        out.push_back({QStringLiteral("1e-50"), QStringLiteral("0"), false, true});
    }
    // Below the normal doubles, refused by every field, a log K's too; a
    // zero with such an exponent is the zero "0" is.
    out.push_back({QStringLiteral("1e-400")});
    if (firstOfStem) {
        out.push_back({point ? QStringLiteral("4.9e-324") : QStringLiteral("4,9e-324")});
        out.push_back({QStringLiteral("0e-400"), QStringLiteral("0")});
    }
    return out;
}

// A part of the sweep: the routes that start from its menu items (or option
// items) and the windows whose fields it sweeps there.
struct Part
{
    const char *name;
    std::vector<const char *> items;
    std::vector<const char *> windows;
    int slices = 1; // tests the part is run as, each with its share of the texts
};
const Part parts[] = {
    {"AcidBase",
     {"DistributionKa", "LogConcKa", "TitrateAcid", "TitrateDistributionAcid", "TitrateLogCONCacid",
      "StackedTitrationpH", "SolveAlpha", "SolveHydrogen"},
     {"WindowKa"},
     2},
    {"AlphaTable", {"SolveAlpha"}, {"WindowAlpha"}, 3},
    {"Metal",
     {"DistributionKf", "LogConcKf", "TitrateKf", "TitrateDistributionLigand", "StackedTitrateKf",
      "SolveDelta", "SolveLigand"},
     {"WindowKf"},
     2},
    // The other metal, the ligand acid and the delta table.
    {"MetalCompanions",
     {"DistributionKf", "TitrateKf", "SolveDelta"},
     {"WindowBufferKf", "WindowKa", "WindowAlpha"},
     4},
    {"MasterIon", {"LogConc", "Distribution", "SolveMaster", "SolveSpecies"}, {"WindowK"}, 4},
    {"PrecipitationAndSpeciesTable",
     {"TitrateKs", "StackedTitrateKs", "SolveSpecies"},
     {"WindowKs", "WindowFraction"},
     2},
    {"Redox", {"DistributionE", "LogConcE", "Frost", "SolveRho"}, {"WindowE"}, 5},
    {"RedoxTitrationAndTable",
     {"TitrateE", "TitrateDistributionVolts", "SolveRho"},
     {"WindowR", "WindowFraction"},
     4},
    {"Voltammetry", {"CyclicVoltammetry"}, {"WindowCyclic"}, 2},
    {"Pourbaix", {"Pourbaix"}, {"WindowP"}, 4},
    {"Options",
     {"OptionIndicatorRange", "OptionDavies", "OptionBaseSaturation", "OptionTitle",
      "OptionPreferences"},
     {"WindowIndicator", "WindowDavies", "WindowBaseSaturation", "WindowTitle"},
     2},
};

bool inPart(const Part &part, const Route &r)
{
    const char *item = r.then != nullptr ? r.then : r.item;
    return std::any_of(part.items.begin(), part.items.end(),
                       [&](const char *i) { return QLatin1String(i) == QLatin1String(item); });
}

struct SweepCase
{
    const Part *part;
    DecimalMark mark;
    int slice;
};

void PrintTo(const SweepCase &c, std::ostream *out)
{
    *out << c.part->name << (c.mark == DecimalMark::Point ? ", point" : ", comma") << ", "
         << c.slice + 1 << " of " << c.part->slices;
}

std::string caseName(const ::testing::TestParamInfo<SweepCase> &info)
{
    std::string name = info.param.part->name;
    name += info.param.mark == DecimalMark::Point ? "_PointLocale" : "_CommaLocale";
    if (info.param.part->slices > 1) {
        name += '_';
        name += std::to_string(info.param.slice + 1);
        name += "of";
        name += std::to_string(info.param.part->slices);
    }
    return name;
}

std::vector<SweepCase> sweepCases()
{
    std::vector<SweepCase> out;
    for (const Part &p : parts) {
        for (const DecimalMark m : {DecimalMark::Point, DecimalMark::Comma}) {
            for (int slice = 0; slice < p.slices; ++slice) {
                out.push_back({&p, m, slice});
            }
        }
    }
    return out;
}

struct FieldKey
{
    QString window;
    QString field;
    bool operator<(const FieldKey &o) const
    {
        return window != o.window ? window < o.window : field < o.field;
    }
};

// What a user sees of the session: the plot, the record the window keeps,
// each floating window as drawn (its composed reactions and result lines),
// the texts of its fields and labels.
struct Seen
{
    QImage plot;
    QStringList record;
    std::map<QString, QImage> windows;
    std::map<QString, QString> fields;
    std::map<QString, QString> labels;
};

QString keyOf(const QWidget *w)
{
    return w->window()->objectName() + QLatin1Char('.') + w->objectName();
}

// Every reason a refusal gives.
QStringList reasons()
{
    QStringList out;
    for (const Refusal why : {Refusal::OutOfRange, Refusal::GroupingComma, Refusal::MixedMarks,
                              Refusal::StrayCommas, Refusal::StrayPoints, Refusal::GroupedDigits,
                              Refusal::NotANumber, Refusal::Invisible, Refusal::Negative}) {
        out.append(reasonOf(why));
    }
    return out;
}

// Whether line is a line of was with some of its numbers written as dashes:
// a value computed from a refused input, left unwritten.
bool dashedFrom(const QString &line, const QStringList &was)
{
    const QString dash(QChar(0x2014));
    if (!line.contains(dash)) {
        return false;
    }
    QStringList pieces = line.split(dash);
    for (QString &p : pieces) {
        p = QRegularExpression::escape(p);
    }
    const QRegularExpression shape(
        QStringLiteral("^")
        + pieces.join(QStringLiteral("(?:[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?|\u2014)"))
        + QStringLiteral("$"));
    return std::any_of(was.begin(), was.end(),
                       [&](const QString &w) { return shape.match(w).hasMatch(); });
}

class FieldSweep : public RouteTest, public ::testing::WithParamInterface<SweepCase>
{
protected:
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

    static Seen see(QWidget *window)
    {
        Seen s;
        s.plot = paintPlot(Module1.itype, 800, 600);
        if (QApplication::topLevelWidgets().contains(window) && window->isVisible()) {
            s.record = keptRecord(window);
        }
        for (QWidget *top : floatingWindows()) {
            if (!top->isVisible()) {
                continue;
            }
            s.windows[top->objectName()] = top->grab().toImage();
            for (QLineEdit *f : top->findChildren<QLineEdit *>()) {
                if (InputWindow::shown(f)) {
                    s.fields[keyOf(f)] = f->text();
                }
            }
            for (const QLabel *l : top->findChildren<QLabel *>()) {
                const QString t = shownWarning(l).isEmpty() ? l->text() : shownWarning(l);
                if (InputWindow::shown(l) && !t.isEmpty()) {
                    s.labels[keyOf(l) + QString::asprintf("@%p", static_cast<const void *>(l))] = t;
                }
            }
        }
        return s;
    }

    // Whether a label of a floating window shows a refusal.
    static bool showsWarning()
    {
        const QStringList rs = reasons();
        for (QWidget *top : floatingWindows()) {
            for (const QLabel *l : top->findChildren<QLabel *>()) {
                const QString t = shownWarning(l).isEmpty() ? l->text() : shownWarning(l);
                if (InputWindow::shown(l) && !t.isEmpty()
                    && (std::any_of(rs.begin(), rs.end(),
                                    [&](const QString &why) { return t.contains(why); })
                        || !field_names::refusedNames(t).isEmpty())) {
                    return true;
                }
            }
        }
        return false;
    }

    static void settle()
    {
        processEvents();
        paintNow();
        processEvents();
    }

    // Replaces the field's text as a user does: a paste over the selected
    // text, or the text typed key by key over it (each key fires the field's
    // change handler); `typed` then sees the field before anything else is
    // pressed. Then, in an input window, Return, which presses its Apply or
    // Calc (an option window takes every edit at once, and its Return may
    // close it).
    template<typename Typed>
    static void put(QWidget *window, QLineEdit *field, const Swept &value, Typed typed,
                    bool paint = true)
    {
        field->setFocus();
        field->selectAll();
        if (value.keyed) {
            // QTest::keyClicks knows ASCII keys only: a typographic minus is a
            // key event that carries its text.
            const auto key = [field](QChar c) {
                if (c.unicode() < 0x80) {
                    QTest::keyClick(field, c.toLatin1());
                } else {
                    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
                }
            };
            // A slip mended on the way: after the first key a "5" and a
            // Backspace ("1", "15", "1", then ",500"), so a field that
            // recomputes while typed takes a text after a longer one it took.
            for (qsizetype i = 0; i < value.text.size(); ++i) {
                key(value.text.at(i));
                if (i == 0) {
                    key(QLatin1Char('5'));
                    QTest::keyClick(field, Qt::Key_Backspace);
                }
            }
        } else {
            field->insert(value.text);
        }
        paint ? settle() : processEvents();
        typed();
        if (qobject_cast<InputWindow *>(window) != nullptr && window->isVisible()) {
            QTest::keyClick(field, Qt::Key_Return);
        }
        paint ? settle() : processEvents();
    }

    // A window as drawn before its warning band (form_window.h) opened,
    // lined up with the window as it stands: the band's rows put in, so that
    // what lies below the band lies where it lies now; and the band painted
    // over (it holds the warning). Unchanged where no band is open.
    static void lineUpBand(QImage &image, QWidget *top)
    {
        const auto *form = qobject_cast<const FormWindow *>(top);
        const int band = form != nullptr ? form->warningBand() : 0;
        if (band == 0 || form->formView() != nullptr || image.width() != top->width()) {
            return;
        }
        // The band's label stands kWarningClear pixels below its top.
        const int bandTop = form->warningBandLabel()->y() - FormWindow::kWarningClear;
        if (image.height() + band == top->height()) {
            QImage opened(top->size(), image.format());
            QPainter painter(&opened);
            painter.drawImage(QRect(0, 0, image.width(), bandTop), image,
                              QRect(0, 0, image.width(), bandTop));
            painter.drawImage(QRect(0, bandTop + band, image.width(), image.height() - bandTop),
                              image, QRect(0, bandTop, image.width(), image.height() - bandTop));
            painter.end();
            image = opened;
        }
        if (image.height() == top->height()) {
            QPainter over(&image);
            over.fillRect(QRect(0, bandTop, image.width(), band), Qt::magenta);
        }
    }

    // A window as drawn, with the given widgets painted over.
    static QImage masked(QImage image, QWidget *top, const std::vector<QWidget *> &changing)
    {
        QPainter painter(&image);
        for (QWidget *w : changing) {
            if (w->window() == top && w->isVisible()) {
                painter.fillRect(
                    QRect(w->mapTo(top, QPoint(0, 0)), w->size()).adjusted(-2, -2, 2, 2),
                    Qt::magenta);
            }
        }
        painter.end();
        return image;
    }

    // The warnings that appeared between two sights: the changed labels
    // whose text names a refusal (a warning label, or a text that reads as
    // one), with their keys in *warningLabels. The other changed labels
    // (results, notes) are changes, in *otherLabels.
    static QStringList warningsBetween(const Seen &was, const Seen &now, QStringList *warningLabels,
                                       QStringList *otherLabels)
    {
        const QStringList rs = reasons();
        const auto isWarning = [&](const QString &text) {
            return std::any_of(rs.begin(), rs.end(),
                               [&](const QString &why) { return text.contains(why); })
                || !field_names::refusedNames(text).isEmpty();
        };
        QStringList out;
        for (const auto &[key, text] : now.labels) {
            const auto it = was.labels.find(key);
            if (it != was.labels.end() && it->second == text) {
                continue;
            }
            const QString label = key.left(key.indexOf(QLatin1Char('@')));
            if (isWarning(text)) {
                out.append(text);
                warningLabels->append(label);
            } else {
                otherLabels->append(label + QStringLiteral(": ")
                                    + (it == was.labels.end() ? QString() : it->second)
                                    + QStringLiteral(" -> ") + text);
            }
        }
        // A label hidden or emptied: a warning that went away, or a change.
        for (const auto &[key, text] : was.labels) {
            if (now.labels.find(key) == now.labels.end()) {
                const QString label = key.left(key.indexOf(QLatin1Char('@')));
                if (isWarning(text)) {
                    warningLabels->append(label);
                } else {
                    otherLabels->append(label + QStringLiteral(": ") + text
                                        + QStringLiteral(" -> (hidden)"));
                }
            }
        }
        return out;
    }

    // What changed between two sights, the typed field's text, the warning
    // labels and the record's notes of the refusal aside.
    static QStringList changes(const Seen &was, const Seen &now, QLineEdit *field,
                               const QString &typed, const QStringList &warningLabels)
    {
        QStringList out;
        if (now.plot != was.plot) {
            out.append(QStringLiteral("plot: not the last drawing"));
        }
        // The record may name the refusal (not echo the text) and write a
        // dash where it wrote a value computed from the refused input.
        const QStringList rs = reasons();
        for (const QString &line : now.record) {
            if (was.record.contains(line)) {
                continue;
            }
            const bool namesRefusal
                = std::any_of(rs.begin(), rs.end(),
                              [&](const QString &why) { return line.contains(why); })
                && !line.contains(typed);
            if (!namesRefusal && !dashedFrom(line, was.record)) {
                out.append(QStringLiteral("record: ") + line);
            }
        }
        for (const auto &[key, text] : now.fields) {
            const auto it = was.fields.find(key);
            if (key != keyOf(field) && (it == was.fields.end() || it->second != text)) {
                out.append(key + QStringLiteral(": ")
                           + (it == was.fields.end() ? QStringLiteral("(not shown)") : it->second)
                           + QStringLiteral(" -> ") + text);
            }
        }
        // Every field is painted over (their texts are compared above, and
        // focus moves its frame), and so are the warning labels.
        std::vector<QWidget *> changing;
        for (QWidget *top : floatingWindows()) {
            for (QLineEdit *f : top->findChildren<QLineEdit *>()) {
                changing.push_back(f);
            }
            for (QLabel *l : top->findChildren<QLabel *>()) {
                if (warningLabels.contains(keyOf(l))) {
                    changing.push_back(l);
                }
            }
        }
        for (const auto &[name, image] : now.windows) {
            const auto it = was.windows.find(name);
            if (it == was.windows.end()) {
                out.append(name + QStringLiteral(" opened"));
                continue;
            }
            QWidget *top = windowNamed(name);
            QImage before = it->second;
            QImage shown = image;
            if (top != nullptr) {
                lineUpBand(before, top);
                lineUpBand(shown, top);
            }
            if (top != nullptr && masked(shown, top, changing) != masked(before, top, changing)) {
                out.append(name + QStringLiteral(" draws itself otherwise"));
            }
        }
        for (const auto &[name, image] : was.windows) {
            static_cast<void>(image);
            if (now.windows.find(name) == now.windows.end()) {
                out.append(name + QStringLiteral(" closed"));
            }
        }
        return out;
    }
};

TEST_P(FieldSweep, RefusedTextsAreNamedAndGoNowhere)
{
    const Part &part = *GetParam().part;
    const DecimalMark mark = GetParam().mark;
    const bool report = qEnvironmentVariableIsSet("ZORVA_SWEEP_REPORT");
    const QString only = qEnvironmentVariable("ZORVA_SWEEP_FIELD");
    const auto ofPart = [&](const QString &window) {
        return std::any_of(part.windows.begin(), part.windows.end(),
                           [&](const char *w) { return window == QLatin1String(w); });
    };
    // Each field of the part's windows once, on the first of its routes that
    // shows it.
    std::map<FieldKey, std::size_t> firstRoute;
    for (std::size_t r = 0; r < std::size(routes); ++r) {
        if (!inPart(part, routes[r])) {
            continue;
        }
        open(routes[r]);
        for (QWidget *top : floatingWindows()) {
            if (!ofPart(top->objectName())) {
                continue;
            }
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
    std::set<QString> swept; // windows
    int fields = 0;
    std::set<QString> firstOfStem; // window and field, or row stem "EditField2("
    int turn = 0;
    // Each field's texts go to the slice that holds the fewest so far.
    std::vector<std::size_t> load(static_cast<std::size_t>(part.slices), 0);
    for (const auto &[key, r] : firstRoute) {
        if (field_names::holdsText(key.window, key.field)) {
            continue;
        }
        const bool firstOfWindow = swept.insert(key.window).second;
        const QString stem = key.field.left(key.field.indexOf(QLatin1Char('(')) + 1);
        const bool stemFirst = firstOfStem.insert(key.window + QLatin1Char('.') + stem).second;
        const std::vector<Swept> texts = textsFor(mark, firstOfWindow, stemFirst, turn++);
        const auto lightest = std::min_element(load.begin(), load.end());
        *lightest += texts.size();
        if (lightest - load.begin() != GetParam().slice
            || !(key.window + QLatin1Char('.') + key.field).startsWith(only)) {
            continue;
        }
        ++fields;
        bool session = false; // a session of this field's route is open
        QString original; // the field's text as the route shows it
        for (const Swept &value : texts) {
            const QString how = value.keyed ? QStringLiteral("typed") : QStringLiteral("pasted");
            QString route = QString::fromLatin1(routes[r].item);
            for (const char *more : {routes[r].button, routes[r].then, routes[r].checks}) {
                route += more != nullptr ? QLatin1Char(' ') + QString::fromLatin1(more) : QString();
            }
            const QString where = key.window + QLatin1Char('.') + key.field + QStringLiteral(" | ")
                + route + QStringLiteral(" | ") + how + QStringLiteral(" \"") + value.text
                + QLatin1Char('"');
            SCOPED_TRACE(where.toStdString());
            // The session of the last text serves again once the field is
            // given back its text (the form taken as the route shows it) and
            // no warning stands; after a fault, or when anything else stays,
            // the route is opened afresh.
            QWidget *window = nullptr;
            QLineEdit *field = nullptr;
            const auto ready = [&] {
                window = session ? windowNamed(key.window) : nullptr;
                field = window != nullptr ? window->findChild<QLineEdit *>(key.field) : nullptr;
                if (field != nullptr && window->isVisible()) {
                    put(
                        window, field, Swept(original), [] {}, false);
                    // A window that takes every edit at once has no Apply to
                    // end the text given back: the user leaves the field, so
                    // what is typed next begins from that text.
                    if (qobject_cast<InputWindow *>(window) == nullptr) {
                        emit field->editingFinished();
                        processEvents();
                    }
                }
                if (field == nullptr || !window->isVisible() || showsWarning()) {
                    open(routes[r]);
                    setTypedDecimalMark(mark);
                    window = windowNamed(key.window);
                    field = window != nullptr ? window->findChild<QLineEdit *>(key.field) : nullptr;
                    original = field != nullptr ? field->text() : QString();
                }
                session = field != nullptr;
                return session;
            };
            ASSERT_TRUE(ready());
            const QString name = field_names::refusedName(field);

            const Seen before = see(window);
            fake.messages.clear();
            Seen whileTyped;
            put(window, field, value, [&] {
                if (value.keyed) {
                    whileTyped = see(window);
                }
            });
            const Seen after = see(window);

            QStringList warningLabels;
            QStringList otherLabels;
            const QStringList warnings
                = fake.messages + warningsBetween(before, after, &warningLabels, &otherLabels);
            QStringList names;
            for (const QString &w : warnings) {
                names += field_names::refusedNames(w, {name});
            }
            names.removeDuplicates();
            QStringList faults;
            if (!value.sameAs.isEmpty() && (!value.mayRefuse || names.isEmpty())) {
                // Taken as its plain form is, typed the same way from the
                // same start: the same warnings, plot and record.
                const Swept plain {value.sameAs, QString(), value.keyed};
                ASSERT_TRUE(ready());
                const Seen plainBefore = see(window);
                fake.messages.clear();
                put(window, field, plain, [] {});
                const Seen point = see(window);
                QStringList plainLabels;
                QStringList plainOthers;
                const QStringList plainWarnings = fake.messages
                    + warningsBetween(plainBefore, point, &plainLabels, &plainOthers);
                if (plainWarnings != warnings) {
                    faults.append(QStringLiteral("warned unlike ") + plain.text
                                  + QStringLiteral(": [") + warnings.join(QStringLiteral(" / "))
                                  + QStringLiteral("] vs [")
                                  + plainWarnings.join(QStringLiteral(" / ")) + QLatin1Char(']'));
                }
                if (point.plot != after.plot) {
                    faults.append(QStringLiteral("plot unlike ") + plain.text);
                }
                // Records write the number with a point, whatever was typed.
                for (const QString &line : after.record) {
                    if (!point.record.contains(line)) {
                        faults.append(QStringLiteral("record unlike ") + plain.text
                                      + QStringLiteral(": ") + line);
                    }
                }
            } else {
                // (a) The warning names exactly this field.
                if (name.isEmpty()) {
                    faults.append(QStringLiteral("no name in the table"));
                } else if (names != QStringList {name}) {
                    faults.append(QStringLiteral("named [") + names.join(QStringLiteral(" | "))
                                  + QStringLiteral("], not ") + name);
                }
                // (b) Nothing kept, shown or drawn changed from what it was
                // before the typing began: not at its end, and not once the
                // form is applied. A dash in the record is no number.
                if (value.keyed) {
                    QStringList typedLabels;
                    QStringList typedOthers;
                    static_cast<void>(
                        warningsBetween(before, whileTyped, &typedLabels, &typedOthers));
                    for (const QString &c :
                         changes(before, whileTyped, field, value.text, typedLabels)
                             + typedOthers) {
                        faults.append(QStringLiteral("typed: ") + c);
                    }
                }
                for (const QString &c :
                     changes(before, after, field, value.text, warningLabels) + otherLabels) {
                    faults.append(QStringLiteral("applied: ") + c);
                }
            }
            // No record writes a value it has not got as a number.
            static const QRegularExpression notANumber(QStringLiteral("\\b(inf|nan)\\b"),
                                                       QRegularExpression::CaseInsensitiveOption);
            for (const QString &line : before.record + whileTyped.record + after.record) {
                if (line.contains(notANumber)) {
                    faults.append(QStringLiteral("record writes: ") + line);
                }
            }
            faults.removeDuplicates();
            session = faults.isEmpty();
            ++records;
            if (!faults.isEmpty()) {
                ++failed;
                failedFields.insert(key.window + QLatin1Char('.') + key.field);
            }
            if (report) {
                std::printf("SWEEP %s | %s | %s | [%s] | %s\n", part.name,
                            mark == DecimalMark::Point ? "point" : "comma", qPrintable(where),
                            qPrintable(warnings.join(QStringLiteral(" / "))),
                            qPrintable(faults.join(QStringLiteral(" ; "))));
                std::fflush(stdout);
            }
            EXPECT_TRUE(faults.isEmpty())
                << faults.join(QStringLiteral("\n")).toStdString()
                << "\nwarnings: " << warnings.join(QStringLiteral(" / ")).toStdString();
        }
    }
    std::printf("SWEEP %s %s %d: %d fields, %d texts, %d failed on %d fields\n", part.name,
                mark == DecimalMark::Point ? "point" : "comma", GetParam().slice + 1, fields,
                records, failed, static_cast<int>(failedFields.size()));
    // The part reached each of its windows.
    if (only.isEmpty() && GetParam().slice == 0) {
        std::set<QString> windows;
        for (const auto &[key, r] : firstRoute) {
            windows.insert(key.window);
        }
        for (const char *w : part.windows) {
            EXPECT_EQ(windows.count(QString::fromLatin1(w)), 1u) << w;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, FieldSweep, ::testing::ValuesIn(sweepCases()), caseName);

// Grouped, doubled and lettered texts, typed key by key as a user types them
// into one field of each kind, are refused and named with why in a point and
// in a comma locale, and leave the plot as it was.
class RefusedEverywhere : public RouteTest
{ };

TEST_F(RefusedEverywhere, GroupedDoubledAndLetteredTextsInEveryLocale)
{
    const auto windowNamed = [](const QString &name) -> QWidget * {
        for (QWidget *top : floatingWindows()) {
            if (top->objectName() == name) {
                return top;
            }
        }
        return nullptr;
    };
    struct Kind
    {
        const char *what;
        Route route;
        const char *window;
        const char *field;
    };
    const Kind kinds[] = {
        {"concentration", {"LogConcKa"}, "WindowKa", "EditField1"},
        {"log K",
         {"LogConcKa", nullptr, nullptr, "WindowKa.CheckboxLogK"},
         "WindowKa",
         "EditField2(0)"},
        {"charge",
         {"TitrateKf", nullptr, nullptr, "WindowKf.Checkboxf"},
         "WindowKf",
         "EditField14"},
        {"potential", {"LogConcE"}, "WindowE", "EditField4(1)"},
        {"rate constant", {"CyclicVoltammetry"}, "WindowCyclic", "EditField8"},
    };
    // Why each is refused, the same in both locales.
    const std::pair<const char *, Refusal> texts[] = {
        {"1.000.000", Refusal::StrayPoints}, {"1 000,5", Refusal::GroupedDigits},
        {"1'000", Refusal::GroupedDigits},   {"1_000", Refusal::GroupedDigits},
        {"1.2.3", Refusal::StrayPoints},     {"1,,5", Refusal::StrayCommas},
        {"5x", Refusal::NotANumber},         {"abc", Refusal::NotANumber},
    };
    for (const DecimalMark mark : {DecimalMark::Point, DecimalMark::Comma}) {
        for (const Kind &k : kinds) {
            for (const auto &[text, why] : texts) {
                SCOPED_TRACE(std::string(mark == DecimalMark::Point ? "point " : "comma ") + k.what
                             + " \"" + text + "\"");
                open(k.route);
                setTypedDecimalMark(mark);
                QWidget *window = windowNamed(QString::fromLatin1(k.window));
                ASSERT_NE(window, nullptr);
                auto *field = window->findChild<QLineEdit *>(QString::fromLatin1(k.field));
                ASSERT_NE(field, nullptr);
                ASSERT_TRUE(InputWindow::shown(field));
                const QImage before = paintPlot(Module1.itype, 800, 600);
                enter(field, QString::fromLatin1(text));
                const QString warning
                    = field_names::refusedName(field) + QStringLiteral(": ") + reasonOf(why);
                QStringList shown;
                for (const QLabel *l : window->findChildren<QLabel *>()) {
                    if (!shownWarning(l).isEmpty()) {
                        shown.append(shownWarning(l));
                    }
                }
                EXPECT_TRUE(shown.contains(warning)) << warning.toStdString() << " not in ["
                                                     << shown.join(" / ").toStdString() << "]";
                EXPECT_TRUE(paintPlot(Module1.itype, 800, 600) == before)
                    << "the plot is not the last drawing";
            }
        }
    }
}

} // namespace
