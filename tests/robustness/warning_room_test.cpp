// A refused field's warning is read where it appears: typed into a window as
// a user types, the warning label shows its whole text (no ellipsis, nothing
// left to the tool tip), inside the window, over no control that is shown,
// and its box (two pixels around it included) holds no ink but its own: no
// caption or line the window draws, beside it or behind it.

#include "robustness/field_names.h"
#include "robustness/routes.h"
#include "robustness/shown_warning.h"
#include "shell/form_window.h"
#include "shell/input_window.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class WarningRoom : public RouteTest
{
protected:
    // Opens the route and gives the shown field of the window named, after
    // the window's example button was pressed where `example` asks; nullptr
    // (a failure noted) where the window, its example or the field is missing.
    QLineEdit *openField(const Route &route, const char *window, const char *field, bool example)
    {
        open(route);
        QWidget *w = windowNamed(window);
        if (w == nullptr) {
            ADD_FAILURE() << "no window " << window;
            return nullptr;
        }
        if (example) {
            auto *button = w->findChild<QAbstractButton *>(QStringLiteral("BevelButtonExample"));
            if (button == nullptr) {
                ADD_FAILURE() << window << " has no example button";
                return nullptr;
            }
            button->click();
            processEvents();
        }
        auto *f = w->findChild<QLineEdit *>(QString::fromLatin1(field));
        if (f == nullptr || !f->isVisible()) {
            ADD_FAILURE() << window << " shows no field " << field;
            return nullptr;
        }
        return f;
    }

    // The warning labels of a window that show a text, keyed by label,
    // holding the whole text (a warning label keeps it as its tool tip).
    static std::map<QLabel *, QString> warnings(const QWidget *window)
    {
        std::map<QLabel *, QString> out;
        for (QLabel *l : window->findChildren<QLabel *>()) {
            if (InputWindow::shown(l) && !l->text().isEmpty() && !l->toolTip().isEmpty()) {
                out[l] = l->toolTip();
            }
        }
        return out;
    }

    // Pastes text into a field and, in an input window, presses Return.
    static void paste(QWidget *window, QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        field->insert(text);
        if (qobject_cast<InputWindow *>(window) != nullptr) {
            QTest::keyClick(field, Qt::Key_Return);
        }
        processEvents();
        paintNow();
        processEvents();
    }

    // What is wrong with the way label shows its warning: a text cut short,
    // a box outside the window, a box over a shown control, other ink in
    // the box or two pixels around it.
    static QStringList faultsOf(QWidget *window, QLabel *label)
    {
        QStringList faults;
        // The breaks a long word may take are zero-width spaces.
        if (QString(label->text()).remove(QChar(0x200b)) != shownWarning(label)
            || label->text().endsWith(QChar(0x2026))) {
            faults.append(
                QStringLiteral("shows \"%1\" of \"%2\"").arg(label->text(), shownWarning(label)));
        }
        const QRect box(label->mapTo(window, QPoint(0, 0)), label->size());
        if (!window->rect().contains(box)) {
            faults.append(QStringLiteral("box outside the window"));
        }
        for (const QWidget *w : window->findChildren<QWidget *>()) {
            if (w == label || !w->isVisibleTo(window) || w->isAncestorOf(label)
                || label->isAncestorOf(w)) {
                continue;
            }
            if (const auto *l = qobject_cast<const QLabel *>(w);
                l != nullptr && l->text().isEmpty() && l->pixmap().isNull()) {
                continue;
            }
            const QRect other(w->mapTo(window, QPoint(0, 0)), w->size());
            if (box.intersects(other)) {
                faults.append(QStringLiteral("over ") + w->objectName());
            }
        }
        if (const QRect ink = inkAroundWarning(window, label); !ink.isEmpty()) {
            faults.append(QStringLiteral("ink at %1,%2 %3x%4 in the box %5,%6 %7x%8")
                              .arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(box.x())
                              .arg(box.y())
                              .arg(box.width())
                              .arg(box.height()));
        }
        return faults;
    }

    // The warnings every floating window shows, keyed by label.
    static std::map<QLabel *, QString> everyWarning()
    {
        std::map<QLabel *, QString> out;
        for (QWidget *top : floatingWindows()) {
            out.merge(warnings(top));
        }
        return out;
    }

    // The warnings shown now that were not shown before.
    static QStringList freshWarnings(const std::map<QLabel *, QString> &before)
    {
        QStringList out;
        for (const auto &[label, text] : everyWarning()) {
            const auto it = before.find(label);
            if (it == before.end() || it->second != text) {
                out.append(text);
            }
        }
        return out;
    }

    // Whether Apply puts into the field, on the route's windows, the value
    // that another open window computes for it, whatever is typed there: a
    // number the field would take is replaced too. The metal-ligand window's
    // buffer formation function (from the other-metal window) and its
    // fraction of free ligand (from the ligand-acid window) are such fields
    // while their window stands: what is typed there is never read, so it
    // raises no warning.
    bool filledByAnotherWindow(const Route &route, const QString &windowName,
                               const QString &fieldName)
    {
        open(route);
        QWidget *window = windowNamed(windowName);
        auto *field = window != nullptr ? window->findChild<QLineEdit *>(fieldName) : nullptr;
        if (field == nullptr || floatingWindows().size() < 2) {
            return false;
        }
        // A number unlike the one the field shows: 0.5, or 0.25 where it
        // shows 0.5.
        const double typed = field->text().toDouble() == 0.5 ? 0.25 : 0.5;
        paste(window, field, QString::number(typed));
        bool read = false;
        const double now = field->text().toDouble(&read);
        return window->isVisible() && (!read || now != typed);
    }

    // The warnings window shows now that it did not show before: each reads
    // whole over nothing else. With ZORVA_ROOM_REPORT set to a folder, each
    // is reported and its window saved there as a picture instead.
    static void checkNewWarnings(QWidget *window, const std::map<QLabel *, QString> &before,
                                 const std::string &where)
    {
        const bool report = qEnvironmentVariableIsSet("ZORVA_ROOM_REPORT");
        for (const auto &[label, text] : warnings(window)) {
            const auto it = before.find(label);
            if (it != before.end() && it->second == text) {
                continue;
            }
            const QStringList faults = faultsOf(window, label);
            if (report) {
                const QString shots = qEnvironmentVariable("ZORVA_ROOM_REPORT");
                window->grab().save(
                    shots + QLatin1Char('/')
                    + QString::fromStdString(where).replace(QLatin1Char(' '), QLatin1Char('_'))
                    + QStringLiteral(".png"));
                std::printf("ROOM %s | %s | %s\n", where.c_str(), qPrintable(text),
                            qPrintable(faults.join(QStringLiteral("; "))));
            } else {
                EXPECT_EQ(faults, QStringList()) << text.toStdString();
            }
        }
    }
};

// One refused field per window, with its longest realistic name and the
// longest reason: the warning reads whole.
TEST_F(WarningRoom, OneRefusedFieldReadsWhole)
{
    const struct
    {
        Route route;
        const char *window;
        const char *field;
        const char *typed;
        const char *warning;
    } cases[] = {
        {{"TitrateAcid"},
         "WindowKa",
         "EditField1",
         "12,500",
         "initial analyte: comma may group thousands"},
        {{"TitrateAcid"}, "WindowKa", "EditField10", "1e999", "spectator ion charge out of range"},
        {{"TitrateAcid"},
         "WindowKa",
         "EditField10",
         "12,500",
         "spectator ion charge: comma may group thousands"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.route.item) + " " + c.window + "." + c.field + " " + c.typed);
        QLineEdit *field = openField(c.route, c.window, c.field, false);
        ASSERT_NE(field, nullptr);
        QWidget *window = field->window();
        paste(window, field, QString::fromLatin1(c.typed));
        QLabel *label = nullptr;
        for (const auto &[l, text] : warnings(window)) {
            if (text == QLatin1String(c.warning)) {
                label = l;
            }
        }
        ASSERT_NE(label, nullptr) << "no label shows " << c.warning;
        EXPECT_EQ(faultsOf(window, label), QStringList());
    }
}

// A warning lies over nothing else. On the pMetal titration the warning of
// Kf1 stands in the corner left of the example buttons, where the data note
// ("Co+2 with EDTA-4") is drawn beside it; in Base Saturation the warning of a
// constant opens the band above the bottom row, where the window draws the
// solution relation "[Ca+2] = 10^x [H+]2" with its raised exponent: the band
// opens above that line, which moves down whole.
TEST_F(WarningRoom, WarningsLieOverNoOtherInk)
{
    const struct
    {
        Route route;
        const char *window;
        const char *field;
        const char *typed;
    } cases[] = {
        {{"TitrateKf"}, "WindowKf", "EditField2(0)", "1.5,2"},
        {{"TitrateKf"}, "WindowKf", "EditField2(0)", "12,500"},
        {{"LogConcKa", nullptr, "OptionBaseSaturation"},
         "WindowBaseSaturation",
         "EditField3",
         "1.5,2"},
        {{"LogConcKa", nullptr, "OptionBaseSaturation"},
         "WindowBaseSaturation",
         "EditField4",
         "1.5,2"},
        {{"LogConcKa", nullptr, "OptionBaseSaturation"},
         "WindowBaseSaturation",
         "EditField5",
         "1.5,2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.route.item) + " " + c.window + "." + c.field + " " + c.typed);
        // The window's own example shown, as the user sees the window.
        QLineEdit *field = openField(c.route, c.window, c.field, true);
        ASSERT_NE(field, nullptr);
        QWidget *window = field->window();
        const std::map<QLabel *, QString> before = warnings(window);
        paste(window, field, QString::fromLatin1(c.typed));
        int shown = 0;
        for (const auto &[label, text] : warnings(window)) {
            if (before.count(label) == 0 || before.at(label) != text) {
                ++shown;
                EXPECT_EQ(faultsOf(window, label), QStringList()) << text.toStdString();
            }
        }
        EXPECT_EQ(shown, 1);
    }
}

// Every number field on every route (each layout and plot type of each
// window), given a grouping comma, the longest reason, alone and then with
// every other field of its window: its window stays open, a new warning
// shows (unless the field holds a name, or another open window fills it at
// Apply), and each new warning reads whole, inside the window, over no shown
// control and no other ink.
// The routes in parts that ctest runs side by side, each well inside its
// timeout under the sanitizers on a busy machine: part k takes every
// kRoomParts-th route from the k-th.
constexpr int kRoomParts = 6;
class WarningRoomPart : public WarningRoom, public ::testing::WithParamInterface<int>
{ };

TEST_P(WarningRoomPart, EveryFieldOnEveryRoute)
{
    // The indicator once (its field is the same from every titration); the
    // title and preferences windows raise no field warning.
    const auto checked = [](const Route &r) {
        const QString then = QString::fromLatin1(r.then == nullptr ? "" : r.then);
        return then != QLatin1String("OptionTitle") && then != QLatin1String("OptionPreferences")
            && (then != QLatin1String("OptionIndicatorRange")
                || QLatin1String(r.item) == QLatin1String("TitrateAcid"));
    };
    for (std::size_t i = 0; i < std::size(routes); ++i) {
        const Route &r = routes[i];
        if (static_cast<int>(i % kRoomParts) != GetParam() || !checked(r)) {
            continue;
        }
        const std::string route = std::string(r.item)
            + (r.button ? std::string(" ") + r.button : "")
            + (r.then ? std::string(" ") + r.then : "");
        open(r);
        // The fields of this route, by window and name.
        std::vector<std::pair<QString, QString>> fields;
        for (QWidget *top : floatingWindows()) {
            for (QLineEdit *f : top->findChildren<QLineEdit *>()) {
                if (InputWindow::shown(f) && !f->isReadOnly() && f->isEnabled()) {
                    fields.emplace_back(top->objectName(), f->objectName());
                }
            }
        }
        for (const auto &[windowName, fieldName] : fields) {
            const std::string where
                = route + " " + windowName.toStdString() + "." + fieldName.toStdString();
            SCOPED_TRACE(where);
            open(r);
            QWidget *window = windowNamed(windowName);
            ASSERT_NE(window, nullptr);
            auto *field = window->findChild<QLineEdit *>(fieldName);
            ASSERT_NE(field, nullptr);
            const std::map<QLabel *, QString> before = warnings(window);
            const std::map<QLabel *, QString> shownBefore = everyWarning();
            paste(window, field, QStringLiteral("12,500"));
            if (!window->isVisible()) {
                ADD_FAILURE() << "the window closed";
                continue;
            }
            checkNewWarnings(window, before, where);
            // A number field refuses the grouping comma and says so; a field
            // that holds a name takes it, and one that another window fills
            // at Apply shows that window's value instead.
            if (!field_names::holdsText(windowName, fieldName)
                && freshWarnings(shownBefore).isEmpty()) {
                EXPECT_NE(field->text(), QStringLiteral("12,500")) << "the text stands unread";
                EXPECT_TRUE(filledByAnotherWindow(r, windowName, fieldName)) << "no warning shows";
            }
        }
        // Every field of a window refused at once: its longest warning, which
        // names them all.
        std::vector<QString> windows;
        for (const auto &[windowName, fieldName] : fields) {
            if (std::find(windows.begin(), windows.end(), windowName) == windows.end()) {
                windows.push_back(windowName);
            }
        }
        for (const QString &windowName : windows) {
            const std::string where = route + " " + windowName.toStdString() + " all fields";
            SCOPED_TRACE(where);
            open(r);
            QWidget *window = windowNamed(windowName);
            ASSERT_NE(window, nullptr);
            const std::map<QLabel *, QString> before = warnings(window);
            for (const auto &[owner, fieldName] : fields) {
                auto *field
                    = owner == windowName ? window->findChild<QLineEdit *>(fieldName) : nullptr;
                if (field != nullptr && window->isVisible() && InputWindow::shown(field)
                    && field->isEnabled()) {
                    paste(window, field, QStringLiteral("12,500"));
                }
            }
            if (window->isVisible()) {
                checkNewWarnings(window, before, where);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, WarningRoomPart, ::testing::Range(0, kRoomParts),
                         [](const ::testing::TestParamInfo<int> &part) {
                             return "Part" + std::to_string(part.param + 1) + "of"
                                 + std::to_string(kRoomParts);
                         });

// In Solve > Redox fractions, a warning naming a pasted species name of
// 12,000 characters: no room holds it, so the window opens its warning band
// above its bottom row and shows it whole there, the name broken between its
// letters; the warning gone, the band closes. (The table's own warning line,
// 15 pixels between its fields, holds no line of text two pixels clear of
// them: every warning of the table shows in the band.)
TEST_F(WarningRoom, LongNameInTheRedoxTable)
{
    open({"SolveRho", "Show Table"});
    auto *table = qobject_cast<FormWindow *>(windowNamed(QStringLiteral("WindowFraction")));
    ASSERT_NE(table, nullptr);
    auto *label = table->findChild<QLabel *>(QStringLiteral("LabelWarning"));
    ASSERT_NE(label, nullptr);
    const QSize designed = table->formSize();
    const QString whole = QString(12000, QLatin1Char('W')) + QStringLiteral(" out of range");
    QElapsedTimer clock;
    clock.start();
    InputWindow::showWarning(label, whole);
    const qint64 ms = clock.elapsed();
    if (qEnvironmentVariableIsSet("ZORVA_ROOM_TIME")) {
        std::printf("ROOMTIME fitting the long name: %lld ms\n", static_cast<long long>(ms));
    }
    EXPECT_TRUE(InputWindow::shown(label));
    EXPECT_EQ(shownWarning(label), whole);
    EXPECT_EQ(table->warningBandLabel(), label);
    EXPECT_GT(table->warningBand(), 0);
    EXPECT_EQ(table->formSize(), designed);
    EXPECT_FALSE(label->text().contains(QChar(0x2026)));
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
    if (table->formView() == nullptr) {
        EXPECT_EQ(table->size(), designed + QSize(0, table->warningBand()));
        EXPECT_EQ(faultsOf(table, label), QStringList());
    }

    InputWindow::showWarning(label, QString());
    EXPECT_EQ(table->warningBand(), 0);
    EXPECT_FALSE(InputWindow::shown(label));
    if (table->formView() == nullptr) {
        EXPECT_EQ(table->size(), designed);
    }
}

// Every field of the acid window refused at once on the titration: the
// warning no longer fits its corner, so the band opens above the row of
// example, clear, help and keep, which moves down by the band; a form taken
// again closes the band and the row is back where it was.
TEST_F(WarningRoom, TheBandOpensAboveTheBottomRowAndClosesAgain)
{
    open({"TitrateAcid", nullptr, nullptr, "WindowKa.Checkboxf WindowKa.CheckboxmL"});
    auto *ka = qobject_cast<FormWindow *>(windowNamed(QStringLiteral("WindowKa")));
    ASSERT_NE(ka, nullptr);
    auto *label = ka->findChild<QLabel *>(QStringLiteral("Label11"));
    auto *keep = ka->findChild<QAbstractButton *>(QStringLiteral("BevelButtonKeep"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(keep, nullptr);
    const QSize designed = ka->size();
    const QPoint keepAt = keep->pos();
    std::map<QLineEdit *, QString> kept;
    for (QLineEdit *f : ka->findChildren<QLineEdit *>()) {
        if (InputWindow::shown(f) && f->isEnabled() && !f->isReadOnly()) {
            kept[f] = f->text();
            paste(ka, f, QStringLiteral("12,500"));
        }
    }
    ASSERT_GT(kept.size(), 8U);
    const int band = ka->warningBand();
    EXPECT_GT(band, 0);
    EXPECT_EQ(ka->warningBandLabel(), label);
    EXPECT_EQ(ka->size(), designed + QSize(0, band));
    EXPECT_EQ(keep->pos(), keepAt + QPoint(0, band));
    EXPECT_LE(label->geometry().bottom(), keep->y());
    EXPECT_EQ(faultsOf(ka, label), QStringList());
    EXPECT_TRUE(shownWarning(label).startsWith(QStringLiteral("initial analyte: comma")))
        << shownWarning(label).toStdString();

    for (const auto &[field, text] : kept) {
        paste(ka, field, text);
    }
    EXPECT_FALSE(InputWindow::shown(label));
    EXPECT_EQ(ka->warningBand(), 0);
    EXPECT_EQ(ka->size(), designed);
    EXPECT_EQ(keep->pos(), keepAt);
}

} // namespace
