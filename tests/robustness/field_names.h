#pragma once

// The name each number field's refusal must show in its window's warning,
// one table for the refused-input tests and the field sweep; the warning read
// back into the names it refuses; and what a window's plot shows while a
// field is refused (its last drawing, or the empty frame).

#include "shell/field_values.h"
#include "shell/graphics.h"

#include <QColor>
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

inline QString refusedName(const QLineEdit *field)
{
    return refusedName(field->window()->objectName(), field->objectName());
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
           reasonOf(Refusal::StrayCommas)};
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

// What the plot shows while a field of the window is refused.
enum class Expect { LastDrawing, EmptyFrame };
inline Expect whileRefused(const QString &window)
{
    return window == QLatin1String("WindowCyclic") || window == QLatin1String("WindowP")
        ? Expect::EmptyFrame
        : Expect::LastDrawing;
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
