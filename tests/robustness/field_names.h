#pragma once

// The name each number field's refusal must show in its window's warning,
// one table for the refused-input tests and the field sweeps; the fields
// that hold a name rather than a number; the warning read
// back into the names it refuses; and what a window's plot shows while a
// field is refused (its last drawing, or the empty frame).

#include "shell/field_values.h"
#include "shell/graphics.h"

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <map>
#include <vector>

namespace field_names {

// The warning's name for a field, keyed by window and field objectName
// ("WindowKa", "EditField2(0)"); empty for a field the table does not know.
inline QString refusedName(const QString &window, const QString &field)
{
    // A field is keyed by its objectName, or a row field "EditFieldN(i)" by
    // its stem "EditFieldN(", named with its row i (from 0) plus the rule's
    // first number for "%1". The fraction table's rows are named by the
    // species of the example the sweep shows.
    const qsizetype open = field.indexOf(QLatin1Char('('));
    const QString stem = open < 0 ? field : field.left(open + 1);
    const int row = open < 0 ? 0 : field.mid(open + 1, field.size() - open - 2).toInt();
    struct Rule
    {
        const char *window;
        const char *field;
        const char *name;
        int first = 0; // the number row 0 shows
    };
    static const Rule rules[] = {
#include "robustness/field_names_table.inc"
    };
    for (const Rule &r : rules) {
        if (window == QLatin1String(r.window)
            && (field == QLatin1String(r.field) || stem == QLatin1String(r.field))) {
            const QString name = QString::fromUtf8(r.name);
            return name.contains(QLatin1String("%1")) ? name.arg(row + r.first) : name;
        }
    }
    return {};
}

// Fields that hold text, not a number: species names and formulas, the
// master ion, the constant species, the plot title. A number typed there is a
// name and is kept as typed, so it raises no warning.
inline bool holdsText(const QString &window, const QString &field)
{
    static const QStringList texts = {
        QStringLiteral("WindowTitle.EditField"), QStringLiteral("WindowP.EditField1("),
        QStringLiteral("WindowK.EditField2("),   QStringLiteral("WindowK.EditField5"),
        QStringLiteral("WindowK.EditField6"),    QStringLiteral("WindowE.EditField1("),
        QStringLiteral("WindowR.EditField1("),
    };
    const QString name = window + QLatin1Char('.') + field;
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString &t) { return name.startsWith(t); });
}

// The same for a field on screen. The fraction table serves the master-ion
// and the redox types: its chosen value and its second field are named by
// their captions there ("chosen pCl", "chosen E"; "ionic strength", "pH").
// The alpha table serves the acid and the metal (delta) types: its chosen
// value is named by its caption ("chosen pH", "chosen pL"), and the field
// that holds the uncomplexed ligand holds the pH with activity corrections.
inline QString refusedName(const QLineEdit *field)
{
    const QWidget *window = field->window();
    if (window->objectName() == QLatin1String("WindowAlpha")) {
        const auto caption = [&](const char *name) {
            const auto *label = window->findChild<const QLabel *>(QString::fromLatin1(name));
            return label != nullptr ? label->text() : QString();
        };
        const QString name = field->objectName();
        if (name == QLatin1String("EditField3")) {
            return captionName(caption("StaticText3"));
        }
        if (name == QLatin1String("EditField8") && caption("StaticText8") == QLatin1String("pH")) {
            return QStringLiteral("pH");
        }
        // The table's rows by the labels drawn on them, as the routes' examples
        // show them (a triprotic acid H3A; a metal with four ligands); a row
        // below them by its number.
        const bool deltaTable = caption("StaticText3") != QLatin1String("Chosen pH");
        if (name.startsWith(QLatin1String("EditField1("))
            || name.startsWith(QLatin1String("EditField2("))) {
            static const QStringList acid = {QStringLiteral("[H3A]"), QStringLiteral("[H2A-]"),
                                             QStringLiteral("[HA-2]"), QStringLiteral("[A-3]")};
            static const QStringList metal
                = {QStringLiteral("[M]"), QStringLiteral("[ML]"), QStringLiteral("[ML2]"),
                   QStringLiteral("[ML3]"), QStringLiteral("[ML4]")};
            const QStringList &species = deltaTable ? metal : acid;
            const int row = name.mid(11).chopped(1).toInt();
            if (row >= species.size()) {
                return QStringLiteral("row ") + QString::number(row + 1);
            }
            if (name.startsWith(QLatin1String("EditField2("))) {
                return species.at(row);
            }
        }
        // The delta table: the fractions, the metal and its formation function.
        if (deltaTable) {
            if (name.startsWith(QLatin1String("EditField1("))) {
                return QStringLiteral("δ") + name.mid(11).chopped(1);
            }
            static const std::map<QString, QString> delta = {
                {QStringLiteral("EditField4"), QStringLiteral("Total M")},
                {QStringLiteral("EditField5"), QStringLiteral("Formation Function, Fo")},
                {QStringLiteral("EditField6"), QStringLiteral("Ligands gained")},
            };
            if (const auto it = delta.find(name); it != delta.end()) {
                return it->second;
            }
        }
    }
    // Totals and the chosen free ligand are named by their captions
    // ("initial analyte", "chosen pL"); the master-ion constants by their
    // form ("Log K1" after "= 10").
    const auto captionOf = [&](const char *name) {
        const auto *label = window->findChild<const QLabel *>(QString::fromLatin1(name));
        return label != nullptr ? captionName(label->text().section(QLatin1Char(','), 0, 0))
                                : QString();
    };
    const QString wname = window->objectName();
    if ((wname == QLatin1String("WindowKa") || wname == QLatin1String("WindowKf"))
        && field->objectName() == QLatin1String("EditField1")) {
        return captionOf("StaticText1");
    }
    if (wname == QLatin1String("WindowKf") && field->objectName() == QLatin1String("EditField13")) {
        return captionOf("StaticText14");
    }
    if (wname == QLatin1String("WindowK") && field->objectName().startsWith("EditField3(")) {
        const auto *exp = window->findChild<const QCheckBox *>(QStringLiteral("CheckboxExp"));
        return (exp != nullptr && exp->isChecked() ? QStringLiteral("Log K") : QStringLiteral("K"))
            + QString::number(field->objectName().mid(11).chopped(1).toInt() + 1);
    }
    // The Pourbaix window's master-ion and other coefficients are named by
    // the species written after them (the names typed at the top right).
    if (wname == QLatin1String("WindowP")
        && (field->objectName().startsWith(QLatin1String("EditField2("))
            || field->objectName().startsWith(QLatin1String("EditField3(")))) {
        const bool master = field->objectName().startsWith(QLatin1String("EditField3("));
        const auto *species = window->findChild<const QLineEdit *>(
            master ? QStringLiteral("EditField1(8)") : QStringLiteral("EditField1(9)"));
        const QString typed
            = species != nullptr ? visibleText(species->text()).trimmed() : QString();
        const QString row = refusedName(wname, field->objectName()).section(QLatin1Char(' '), -2);
        return (typed.isEmpty() ? (master ? QStringLiteral("master ion") : QStringLiteral("other"))
                                : typed)
            + QLatin1Char(' ') + row;
    }
    // The master-ion window's powers of the master ion and the constant
    // species are named by the factor written before them: "[Cl-] 2".
    if (wname == QLatin1String("WindowK")
        && (field->objectName().startsWith(QLatin1String("EditField4("))
            || field->objectName().startsWith(QLatin1String("EditField8(")))) {
        const bool master = field->objectName().startsWith(QLatin1String("EditField4("));
        const auto *species = window->findChild<const QLineEdit *>(
            master ? QStringLiteral("EditField5") : QStringLiteral("EditField6"));
        const QString typed
            = species != nullptr ? visibleText(species->text()).trimmed() : QString();
        const QString row = QString::number(field->objectName().mid(11).chopped(1).toInt() + 1);
        return typed.isEmpty() ? (master ? QStringLiteral("n") : QStringLiteral("m")) + row
                               : QLatin1Char('[') + typed + QStringLiteral("] ") + row;
    }
    // The acid window's chosen pH is the fixed pH of a ligand acid.
    if (window->objectName() == QLatin1String("WindowKa")
        && field->objectName() == QLatin1String("EditField11")) {
        if (const auto *label = window->findChild<const QLabel *>(QStringLiteral("StaticText13"))) {
            return captionName(label->text());
        }
    }
    if (window->objectName() == QLatin1String("WindowFraction")) {
        // In the redox fraction types ("Chosen E") the result rows are the
        // species of the reduction example the route shows, vanadium from
        // the metal up; a row below them is named by its number.
        const auto *chosen = window->findChild<const QLabel *>(QStringLiteral("StaticText3"));
        const QString name = field->objectName();
        if (chosen != nullptr && chosen->text() == QLatin1String("Chosen E")
            && name.startsWith(QLatin1String("EditField2("))) {
            static const QStringList vanadium
                = {QStringLiteral("V(s)"), QStringLiteral("V+2"), QStringLiteral("V+3"),
                   QStringLiteral("VO+2"), QStringLiteral("VO2+")};
            const int row = name.mid(11).chopped(1).toInt();
            return row < vanadium.size() ? vanadium.at(row)
                                         : QStringLiteral("row ") + QString::number(row + 1);
        }
        const char *caption = field->objectName() == QLatin1String("EditField3") ? "StaticText3"
            : field->objectName() == QLatin1String("EditField1")                 ? "StaticText1"
                                                                                 : nullptr;
        if (const auto *label = caption != nullptr
                ? window->findChild<const QLabel *>(QString::fromLatin1(caption))
                : nullptr) {
            const QString text = label->text();
            return text == QLatin1String("Chosen pH") ? QStringLiteral("pH") : captionName(text);
        }
    }
    return refusedName(window->objectName(), field->objectName());
}

// The names a warning refuses, as refusalWarning writes them: parts joined
// by "; ", each either "a, b, K1–K6 out of range" or "name: reason". Parts
// that are neither (a note such as "Emax must be above Emin.") name nothing.
// A known name that holds ", " ("Dissociation Function, Do") is kept whole.
inline QStringList refusedNames(QString warning, const QStringList &known = {})
{
    const QChar keep(0x1f);
    for (const QString &name : known) {
        if (name.contains(QStringLiteral(", ")))
            warning.replace(name, QString(name).replace(QStringLiteral(", "), keep));
    }
    static const QStringList reasons
        = {reasonOf(Refusal::GroupingComma), reasonOf(Refusal::MixedMarks),
           reasonOf(Refusal::StrayCommas),   reasonOf(Refusal::StrayPoints),
           reasonOf(Refusal::GroupedDigits), reasonOf(Refusal::NotANumber),
           reasonOf(Refusal::Invisible),     reasonOf(Refusal::Negative),
           reasonOf(Refusal::OutOfRange)};
    const QString outOfRange = QLatin1Char(' ') + reasonOf(Refusal::OutOfRange);
    QStringList names;
    for (const QString &part : warning.split(QStringLiteral("; "))) {
        if (part.endsWith(outOfRange)) {
            for (const QString &name :
                 part.chopped(outOfRange.size()).split(QStringLiteral(", "))) {
                // A closed-up run "K1–K6": each of its names.
                const qsizetype dash = name.indexOf(QChar(0x2013));
                qsizetype digits = dash;
                while (digits > 0 && name.at(digits - 1).isDigit()) {
                    --digits;
                }
                const QString kind = name.left(digits);
                bool firstOk = false;
                bool lastOk = false;
                const int first
                    = dash > digits ? name.mid(digits, dash - digits).toInt(&firstOk) : 0;
                const int last = dash > 0 && name.mid(dash + 1).startsWith(kind)
                    ? name.mid(dash + 1 + kind.size()).toInt(&lastOk)
                    : 0;
                if (firstOk && lastOk && last > first) {
                    for (int i = first; i <= last; ++i) {
                        names.append(kind + QString::number(i));
                    }
                } else {
                    names.append(QString(name).replace(keep, QStringLiteral(", ")));
                }
            }
            continue;
        }
        const qsizetype colon = part.lastIndexOf(QStringLiteral(": "));
        if (colon > 0 && reasons.contains(part.mid(colon + 2))) {
            names.append(part.left(colon).replace(keep, QStringLiteral(", ")));
        }
    }
    return names;
}

// What the plot shows while a field of the window is refused: in every
// family, the voltammogram and the Pourbaix map too, the last drawing of a
// form that was taken. (The empty frame is what a series shows that holds no
// taken form at all.)
enum class Expect { LastDrawing, EmptyFrame };
inline Expect whileRefused(const QString &window)
{
    static_cast<void>(window);
    return Expect::LastDrawing;
}

// What the plot draws besides its frame, axes and labels: filled cells and
// ovals in any colour but the canvas's, and lines drawn with a wider pen
// than the frame's (curves, markers, the water lines).
inline int drawnShapes(const std::vector<DrawRecord> &records)
{
    double framePen = 1e9;
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::Line) {
            framePen = std::min(framePen, r.penSize);
        }
    }
    int n = 0;
    for (const DrawRecord &r : records) {
        const bool filled = (r.kind == DrawRecord::FilledRect || r.kind == DrawRecord::Oval
                             || r.kind == DrawRecord::FilledOval)
            && r.color != QColor(Qt::white);
        const bool curve = r.kind == DrawRecord::Line && r.penSize > framePen;
        n += filled || curve ? 1 : 0;
    }
    return n;
}

} // namespace field_names
