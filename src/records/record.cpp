// The keep record writer: the save dialog, the choice of the layout by plot
// type code, and the saving of the composed record.

#include "records/record.h"

#include "shell/core/plot_types.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/whole_file.h"

#include "shell/field_values.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <cmath>

namespace {

// A text as a record file holds it: no control character but the line ends
// and tabs the layouts write themselves reaches the file (a name pasted with
// an escape sequence or a NUL), nor a sign that turns the direction of the
// text around.
void appendPrintable(QString &out, const QString &text)
{
    for (const QChar c : text) {
        const bool layout = c == u'\n' || c == u'\r' || c == u'\t';
        if (layout || !isInvisibleCharacter(c)) {
            out += c;
        }
    }
}

} // namespace

void Record::writeLine(const QString &text)
{
    appendPrintable(text_, text);
    text_ += QLatin1Char('\n');
}

void Record::write(const QString &text)
{
    appendPrintable(text_, text);
}

QStringList Record::lines() const
{
    QStringList result = text_.split(QLatin1Char('\n'));
    if (text_.endsWith(QLatin1Char('\n'))) {
        result.removeLast(); // the line end of the last line opens no further line
    }
    return result;
}

RecordLayout recordLayout(Integer code)
{
    switch (zorva::plotType(code).record) {
    case zorva::RecordKind::AcidDistribution:
        return recordAcidDistribution;
    case zorva::RecordKind::AcidLogConc:
        return recordAcidLogConc;
    case zorva::RecordKind::AcidTitration:
        return recordAcidTitration;
    case zorva::RecordKind::SolvePH:
        return recordSolvePH;
    case zorva::RecordKind::SolveAlpha:
        return recordSolveAlpha;
    case zorva::RecordKind::MetalDistribution:
        return recordMetalDistribution;
    case zorva::RecordKind::MetalLogConc:
        return recordMetalLogConc;
    case zorva::RecordKind::MetalTitration:
        return recordMetalTitration;
    case zorva::RecordKind::SolveLigand:
        return recordSolveLigand;
    case zorva::RecordKind::SolveDelta:
        return recordSolveDelta;
    case zorva::RecordKind::MasterDistribution:
        return recordMasterDistribution;
    case zorva::RecordKind::MasterLogConc:
        return recordMasterLogConc;
    case zorva::RecordKind::SolveMaster:
        return recordSolveMaster;
    case zorva::RecordKind::SolveSpecies:
        return recordSolveSpecies;
    case zorva::RecordKind::PrecipitationTitration:
        return recordPrecipitationTitration;
    case zorva::RecordKind::Davies:
        return recordDavies;
    case zorva::RecordKind::BaseSaturation:
        return recordBaseSaturation;
    case zorva::RecordKind::RedoxDistribution:
        return recordRedoxDistribution;
    case zorva::RecordKind::RedoxLogConc:
        return recordRedoxLogConc;
    case zorva::RecordKind::Frost:
        return recordFrost;
    case zorva::RecordKind::SolveRedox:
        return recordSolveRedox;
    case zorva::RecordKind::RedoxTitration:
        return recordRedoxTitration;
    case zorva::RecordKind::Pourbaix:
        return recordPourbaix;
    case zorva::RecordKind::Cyclic:
        return recordCyclic;
    case zorva::RecordKind::None:
        // Codes whose layout does not exist (yet), and codes that have none
        // (0, 20, 40 to 60): the record is an empty file.
        break;
    }
    return nullptr;
}

namespace {

// Whether a record of kind `kind` writes what `window` refused: the option
// windows with a record of their own (activity corrections, base
// saturation) write their refusals only there, and the indicator's stay in
// its window; the other records write those of the input windows and
// tables open with them.
bool writesRefusalsOf(zorva::RecordKind kind, const QString &window)
{
    const auto own = [&](zorva::RecordKind k, const char *name) {
        return (kind == k) == (window == QLatin1String(name));
    };
    return own(zorva::RecordKind::Davies, "WindowDavies")
        && own(zorva::RecordKind::BaseSaturation, "WindowBaseSaturation")
        && window != QLatin1String("WindowIndicator");
}

// The refusals the record's own open windows show ("total acid out of
// range"), each once: the layouts write no number computed from a refused
// one, and the record says which were refused, as the windows say it.
void writeRefusals(Record &record, zorva::RecordKind kind)
{
    QStringList written = record.lines();
    // The refused forms, as the windows noted them.
    for (const RefusedForms::Note &note : Module1.refusedForms.notes()) {
        if (!writesRefusalsOf(kind, note.window)) {
            continue;
        }
        const QString warning = refusalWarning(note.fields);
        if (!written.contains(warning)) {
            record.writeLine(warning);
            written.append(warning);
        }
    }
}

} // namespace

Record composeRecord(Integer code)
{
    Record record;
    if (const RecordLayout layout = recordLayout(code)) {
        layout(record);
        writeRefusals(record, zorva::plotType(code).record);
    }
    return record;
}

bool saveRecordText(const QString &path, const QString &text, QString *error)
{
    const QByteArray bytes = text.toUtf8();
    return saveFileWhole(
        path, [&bytes](QIODevice &file, QString &) { return file.write(bytes) == bytes.size(); },
        error);
}

void SharedState::textfile(Integer kind)
{
    const QString path
        = platform().saveFile(QStringLiteral("Zorva_results"), Platform::FileType::Text);
    if (path.isEmpty()) {
        return; // cancelled: no file, no message
    }
    const Record record = composeRecord(kind);
    QString reason;
    if (!saveRecordText(path, record.text(), &reason)) {
        platform().message(QStringLiteral("The record could not be saved to \"") + path
                           + QStringLiteral("\".") + CR + reason);
    }
}

// ---- Pieces shared by the layouts ----------------------------------------------

Integer recordSeriesCount()
{
    // The series arrays end at 20; a count beyond them is never a series.
    return std::min<Integer>(Module1.no, 20);
}

QString seriesHeader(const QString &heading, Integer i)
{
    if (Module1.no >= 2) {
        return heading + QStringLiteral(", series ") + Str(i);
    }
    return heading;
}

QString noResultText()
{
    Refusals refused;
    for (Integer s = 1; s <= recordSeriesCount(); ++s) {
        if (!seriesAnswers(Module1, s)) {
            refused += Module1.refusedForms.of(s);
        }
    }
    if (refused.isEmpty()) {
        return {};
    }
    return QStringLiteral("no result (") + refusalWarning(refused) + QStringLiteral(")");
}

QString foundPositionText(const QString &cursorPos)
{
    const QString trimmed = cursorPos.trimmed();
    if (!trimmed.isEmpty() && !startsWithNumber(cursorPos)) {
        // The message of a solve that found nothing: written as it stands, not
        // as the 0.000 that its number value would give.
        return trimmed;
    }
    return Format(fieldValue(cursorPos), QStringLiteral("-0.000"));
}

QString recordNumber(double x)
{
    return std::isfinite(x) ? StrSignificant(x, 7) : QStringLiteral("\u2014");
}

QString recordNumber(float x)
{
    return std::isfinite(x) ? Str(x) : QStringLiteral("\u2014");
}

double singleDecimal(Single x)
{
    return std::isfinite(x) ? Val(Str(x)) : static_cast<double>(x);
}

Integer constantRows(Integer i)
{
    return std::clamp<Integer>(Module1.nK(i), 0, 6);
}
