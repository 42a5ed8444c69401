// Print... and Save plot: the current plot or definitions page drawn a second
// time, on a printer page or into a picture, by the same drawing entry point
// as the screen, with the frame state of that surface.

#include "plot/print.h"

#include "shell/core/plot_types.h"
#include "shell/core/screen_geometry.h"
#include "shell/definitions.h"
#include "shell/draw.h"
#include "shell/graphics.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/uninterrupted.h"
#include "shell/whole_file.h"
#include "shell/window1.h"

#include <QFile>
#include <QFileDevice>
#include <QImageWriter>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Scale factors of a printed page: landscape and portrait.
constexpr Single landscapeScale = 12.0f;
constexpr Single portraitScale = 8.0f;

// Puts the screen state back however the drawing ends (an exception of a plot
// routine included): scale 1, the main window's canvas, no page printing, and
// a quiet repaint so that the screen shows the plot at its own scale.
class ScreenStateRestore
{
public:
    ScreenStateRestore() = default;
    ScreenStateRestore(const ScreenStateRestore &) = delete;
    ScreenStateRestore &operator=(const ScreenStateRestore &) = delete;
    ~ScreenStateRestore()
    {
        Module1.iprint = 0;
        Module1.pf = 1.0f;
        Module1.screen();
        Module1.window1invalidatequiet();
    }
};

// Border unit and text size of the surface now in canvaswidth x canvasheight.
void setSurfaceUnits()
{
    Module1.bord = zorva::borderUnit(static_cast<int>(Module1.canvaswidth),
                                     static_cast<int>(Module1.canvasheight));
    Module1.textfontsize = zorva::plotTextSize(static_cast<int>(Module1.bord), Module1.pf,
                                               static_cast<int>(Module1.ifont));
}

bool isDefinitionsCode(qint64 code)
{
    return plotRoutineFor(code) == PlotRoutine::Display40;
}

// A data note as part of a file name: no path separators or line breaks.
QString fileNamePart(QString note)
{
    for (QChar &c : note) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) {
            c = QLatin1Char('-');
        } else if (c.category() == QChar::Other_Control) {
            c = QLatin1Char(' ');
        }
    }
    return note.simplified();
}

// Hands the PNG writer's bytes on to the file. A failed write is not passed
// back to the writer: the PNG writer leaves a failed write by a long jump that
// leaks its row buffer. The first failure is kept, with the errno of that
// moment, and the bytes after it are dropped; ask failed() when the writer is
// done.
class PngOutput final : public QIODevice
{
public:
    explicit PngOutput(QIODevice &file)
        : file_(file)
    {
        open(QIODevice::WriteOnly);
    }

    bool failed() const { return failed_; }
    int errorNumber() const { return errorNumber_; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (!failed_) {
            // A buffered file can take the bytes and still fail to pass the
            // buffer on: its error counts as well.
            errno = 0;
            const bool written = file_.write(data, size) == size;
            const int now = errno;
            const auto *device = qobject_cast<const QFileDevice *>(&file_);
            if (!written || (device != nullptr && device->error() != QFileDevice::NoError)) {
                failed_ = true;
                errorNumber_ = now;
            }
        }
        return size;
    }

private:
    QIODevice &file_;
    bool failed_ = false;
    int errorNumber_ = 0;
};

} // namespace

QString plotStamp(const QDateTime &when)
{
    const QLocale locale;
    return QStringLiteral(":") + locale.toString(when.date(), QLocale::ShortFormat)
        + QStringLiteral(" ") + locale.toString(when.time(), QLocale::ShortFormat)
        + QStringLiteral(" ");
}

void drawOutput(Graphics &g, qint64 code)
{
    if (plotRoutineFor(code) != PlotRoutine::StartText) {
        // A definitions page follows the main window's scroll bar as on screen.
        Window1 *main = Window1::ifExists();
        drawPlot(g, code, main != nullptr ? main->ScrollBar1 : nullptr);
        return;
    }
    // The start text keeps its place on the screen's canvas at any scale.
    const double scale = static_cast<double>(Module1.pf);
    g.setTextSize(static_cast<double>(Module1.textfontsize));
    g.setForeColor(QColor(255, 255, 255));
    g.fillRect(0, 0, static_cast<double>(Module1.canvaswidth),
               static_cast<double>(Module1.canvasheight));
    g.setForeColor(kNearBlack);
    g.drawString(startText(), 10.0 * scale, 20.0 * scale);
}

void setPageFrame(int pageWidth, int pageHeight)
{
    // The page in the page surface's pixels; a portrait page gives the plot its
    // upper half.
    Module1.canvaswidth = pageWidth;
    Module1.canvasheight = pageHeight;
    Module1.pf = landscapeScale;
    if (Module1.canvaswidth < Module1.canvasheight) {
        Module1.canvasheight = static_cast<Integer>(std::trunc(Module1.canvasheight * 0.5));
        Module1.pf = portraitScale;
    }
    setSurfaceUnits();
}

void drawPrintedPage(Graphics &g, const QString &stamp)
{
    setPageFrame(g.width(), g.height());
    const qint64 code = Module1.itype;
    if (isDefinitionsCode(code)) {
        // A definitions page is fitted to the whole paper.
        Module1.canvasheight = g.height();
        Module1.iprint = 1;
        drawOutput(g, code);
        Module1.iprint = 0;
        return;
    }
    drawOutput(g, code);
    if (Module1.istamp == 1) {
        // One border unit below the line of x labels, its right end at the
        // frame's right edge.
        g.setTextSize(g.textSize() - 2.0);
        const Single x = Module1.xw(1.0f) - static_cast<Single>(g.stringWidth(stamp));
        const Single y = Module1.yh(1.0f) + static_cast<Single>(Module1.bord)
            + static_cast<Single>(g.textHeight());
        Module1.subscript(g, stamp, x, y);
    }
}

namespace {

enum class PageOutcome { Printed, NotBegun, Failed };

// Draws the page on the printer as it is set up: NotBegun when it cannot be
// drawn on, Failed when it reports an error as the page ends.
PageOutcome drawPage(QPrinter &printer, const QString &stamp)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        return PageOutcome::NotBegun;
    }
    Graphics g(painter, painter.device()->width(), painter.device()->height());
    drawPrintedPage(g, stamp);
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error ? PageOutcome::Printed
                                                              : PageOutcome::Failed;
}

// Gives the printer the user's output file back however the drawing ends.
class OutputFileRestore
{
public:
    explicit OutputFileRestore(QPrinter &printer)
        : printer_(printer)
        , name_(printer.outputFileName())
    { }
    OutputFileRestore(const OutputFileRestore &) = delete;
    OutputFileRestore &operator=(const OutputFileRestore &) = delete;
    ~OutputFileRestore() { printer_.setOutputFileName(name_); }

private:
    QPrinter &printer_;
    QString name_;
};

} // namespace

namespace {

// A descriptor closed however the reading ends.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path)
        : fd_(uninterrupted(
            [&path] { return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC); }))
    { }
    ~ReadOnlyFile()
    {
        if (fd_ >= 0) {
            ::close(fd_); // once: the descriptor is gone whether or not it is interrupted
        }
    }
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    int fd() const { return fd_; }

private:
    int fd_;
};

// Up to `count` bytes of the file open at fd from `offset` on, fewer only
// where the file ends; false, with errno, where a seek or a read fails.
bool readAt(int fd, qint64 offset, qint64 count, QByteArray *bytes)
{
    if (uninterrupted([fd, offset] { return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET); })
        < 0) {
        return false;
    }
    bytes->resize(count);
    qint64 done = 0;
    while (done < count) {
        const ssize_t n = uninterrupted(
            [&] { return ::read(fd, bytes->data() + done, static_cast<size_t>(count - done)); });
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    bytes->resize(done);
    return true;
}

// isWholePdf, with the system's errno of a call that failed in *failure
// (left 0 where every call was made).
bool readsAsWholePdf(const QString &path, int *failure)
{
    // Opened, measured, sought and read here, each call made again where a
    // signal interrupts it, so that only a true failure fails the check and
    // its system reason is known (its folder removed meanwhile: "No such
    // file or directory").
    const ReadOnlyFile file(path);
    struct stat st = {};
    if (file.fd() < 0 || uninterrupted([&file, &st] { return ::fstat(file.fd(), &st); }) != 0) {
        *failure = errno;
        return false;
    }
    const qint64 size = st.st_size;
    if (size <= 0) {
        return false;
    }
    constexpr qint64 tailBytes = 1024;
    QByteArray head;
    QByteArray tail;
    if (!readAt(file.fd(), 0, 5, &head)
        || !readAt(file.fd(), std::max<qint64>(0, size - tailBytes), tailBytes, &tail)) {
        *failure = errno;
        return false;
    }
    const QByteArray eof = "\n%%EOF\n";
    const QByteArray startxref = "\nstartxref\n";
    const qsizetype at = tail.lastIndexOf(startxref);
    if (head != "%PDF-" || !tail.endsWith(eof) || at < 0) {
        return false;
    }
    const qsizetype from = at + startxref.size();
    bool ok = false;
    const qint64 table = tail.mid(from, tail.size() - eof.size() - from).trimmed().toLongLong(&ok);
    if (!ok || table <= 0 || table >= size) {
        return false;
    }
    QByteArray xref;
    if (!readAt(file.fd(), table, 5, &xref)) {
        *failure = errno;
        return false;
    }
    return xref == "xref\n";
}

} // namespace

bool isWholePdf(const QString &path, int *errorNumber)
{
    int failure = 0;
    const bool whole = readsAsWholePdf(path, &failure);
    if (errorNumber != nullptr) {
        *errorNumber = failure;
    }
    return whole;
}

bool pdfPageWritten(const QString &path, bool printed, int lastWriteError, QString *reason)
{
    // Read back however the page ended.
    int checkError = 0;
    if (isWholePdf(path, &checkError) && printed) {
        return true;
    }
    if (lastWriteError != 0) {
        *reason = fileFailureReason(lastWriteError, {});
    } else if (checkError != 0 && printed) {
        // The page was written without an error, but the file could not be
        // read to tell whether it is whole.
        *reason = QStringLiteral("The PDF file was written but could not be checked (")
            + fileFailureReason(checkError, {}) + QStringLiteral(").");
    } else if (checkError != 0) {
        *reason = fileFailureReason(checkError, {});
    }
    return false;
}

bool printsToFile(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

bool printPlot(QPrinter &printer, const QString &stamp, QString *error)
{
    ScreenStateRestore restore;
    if (printsToFile(printer)) {
        // Into a file beside the one named, which takes its place only when
        // whole: a failure keeps the earlier file.
        return saveFileWholeByName(
            printer.outputFileName(),
            [&printer, &stamp](const QString &temp, QString &reason) {
                const OutputFileRestore named(printer);
                printer.setOutputFileName(temp);
                errno = 0;
                const PageOutcome outcome = drawPage(printer, stamp);
                // The engine's last write is the one that failed, if any did
                // (its file is flushed as the page ends): its errno tells why.
                const int lastError = errno;
                return pdfPageWritten(temp, outcome == PageOutcome::Printed, lastError, &reason);
            },
            error);
    }
    const PageOutcome outcome = drawPage(printer, stamp);
    if (outcome != PageOutcome::Printed) {
        if (error != nullptr) {
            *error = outcome == PageOutcome::NotBegun
                ? QStringLiteral("The printer \"") + printer.printerName()
                    + QStringLiteral("\" could not be opened.")
                : QStringLiteral("The printer reported an error while the page was printed.");
        }
        return false;
    }
    return true;
}

QImage renderPlotPicture(const QString &stamp)
{
    ScreenStateRestore restore;
    Module1.pf = Module1.ipf == 0 ? 0.5f : static_cast<Single>(Module1.ipf);
    Module1.screen();
    Module1.canvaswidth
        = static_cast<Integer>(std::trunc(static_cast<double>(Module1.pf) * Module1.canvaswidth));
    Module1.canvasheight
        = static_cast<Integer>(std::trunc(static_cast<double>(Module1.pf) * Module1.canvasheight));
    setSurfaceUnits();

    const Integer width = Module1.canvaswidth;
    const Integer height = Module1.canvasheight;
    if (width <= 0 || height <= 0 || width > 100000 || height > 100000) {
        return {};
    }
    QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (picture.isNull()) {
        return {};
    }
    // The plot routines draw lines and text only: the background is white
    // before anything is drawn.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    Graphics g(painter, picture.width(), picture.height());
    drawOutput(g, Module1.itype);
    if (Module1.istamp == 1) {
        // Baseline pf pixels above the bottom edge, right end at the frame's
        // right edge.
        const Single x = Module1.xw(1.0f) - static_cast<Single>(g.stringWidth(stamp));
        const Single y = static_cast<Single>(height) - Module1.pf;
        Module1.subscript(g, stamp, x, y);
    }
    painter.end();
    return picture;
}

QString defaultPlotFileName()
{
    const qint64 code = Module1.itype;
    QString note;
    if (const DefinitionsPage *page = definitionsPageForCode(code)) {
        note = QString::fromLatin1(page->title);
    } else {
        // Every plot type takes the data note of its own family.
        note = Module1.name(zorva::plotType(code).pictureNote);
    }
    note = fileNamePart(note);
    if (note.isEmpty()) {
        note = QStringLiteral("untitled");
    }
    return note + QStringLiteral(".png");
}

bool writePng(const QImage &picture, const QString &path, QString *error)
{
    return saveFileWhole(
        path,
        [&picture](QIODevice &file, QString &reason) {
            PngOutput out(file);
            QImageWriter writer(&out, "png");
            const bool encoded = writer.write(picture);
            if (out.failed()) {
                if (out.errorNumber() != 0) {
                    reason = fileFailureReason(out.errorNumber(), {});
                }
                return false;
            }
            if (!encoded) {
                reason = writer.errorString();
                return false;
            }
            return true;
        },
        error);
}

QString pageSettingsText(const QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QSizeF paper = layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const auto number = [](double x) { return QString::number(x, 'g', 12); };
    return QStringLiteral("paper=") + number(paper.width()) + QStringLiteral("x")
        + number(paper.height()) + QStringLiteral(";orientation=")
        + (layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                          : QStringLiteral("portrait"))
        + QStringLiteral(";margins=") + number(margins.left()) + QStringLiteral(",")
        + number(margins.top()) + QStringLiteral(",") + number(margins.right())
        + QStringLiteral(",") + number(margins.bottom());
}

void applyPageSettings(QPrinter &printer, const QString &settings)
{
    for (const QString &entry : settings.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0) {
            continue;
        }
        const QString key = entry.left(eq).trimmed();
        const QString value = entry.mid(eq + 1).trimmed();
        if (key == QLatin1String("paper")) {
            const QStringList wh = value.split(QLatin1Char('x'));
            bool okW = false;
            bool okH = false;
            const double w = wh.value(0).toDouble(&okW);
            const double h = wh.size() == 2 ? wh.value(1).toDouble(&okH) : 0.0;
            if (okW && okH && w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) {
                printer.setPageSize(
                    QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::FuzzyMatch));
            }
        } else if (key == QLatin1String("orientation")) {
            if (value == QLatin1String("landscape")) {
                printer.setPageOrientation(QPageLayout::Landscape);
            } else if (value == QLatin1String("portrait")) {
                printer.setPageOrientation(QPageLayout::Portrait);
            }
        } else if (key == QLatin1String("margins")) {
            const QStringList parts = value.split(QLatin1Char(','));
            if (parts.size() != 4) {
                continue;
            }
            double m[4] = {0, 0, 0, 0};
            bool all = true;
            for (int i = 0; i < 4; ++i) {
                bool ok = false;
                m[i] = parts[i].toDouble(&ok);
                all = all && ok && std::isfinite(m[i]) && m[i] >= 0;
            }
            if (all) {
                printer.setPageMargins(QMarginsF(m[0], m[1], m[2], m[3]), QPageLayout::Point);
            }
        }
    }
}

void SharedState::printer()
{
    // Date and time are taken once, when the command starts.
    const QString stamp = plotStamp(QDateTime::currentDateTime());
    QPrinter page(QPrinter::HighResolution);
    if (!psettings.isEmpty()) {
        applyPageSettings(page, psettings);
    }
    if (!platform().pageSetup(page)) {
        return;
    }
    psettings = pageSettingsText(page);
    if (!platform().printDialog(page)) {
        return;
    }
    QString reason;
    if (!printPlot(page, stamp, &reason)) {
        // A file is named as Keep and Save plot name theirs.
        platform().message(printsToFile(page)
                               ? QStringLiteral("The plot could not be printed to \"")
                                   + page.outputFileName() + QStringLiteral("\".") + CR + reason
                               : QStringLiteral("The plot could not be printed.") + CR + reason);
    }
}

void SharedState::saveplot()
{
    const QString stamp = plotStamp(QDateTime::currentDateTime());
    // The picture is drawn and the screen state restored before the save dialog
    // opens, so that the main window repaints at its own scale behind it.
    QImage picture = renderPlotPicture(stamp);
    if (picture.isNull()) {
        platform().message(QStringLiteral("The plot could not be saved.") + CR
                           + QStringLiteral("There is not enough memory for a picture of this "
                                            "size; choose a smaller saving size in Preferences."));
        return;
    }
    const QString path = platform().saveFile(defaultPlotFileName(), Platform::FileType::Png);
    if (path.isEmpty()) {
        return;
    }
    QString reason;
    const bool written = writePng(picture, path, &reason);
    // The picture (some 200 MB at saving size 5 of a large window) goes as soon
    // as it is written, before a message box waits on the user.
    picture = QImage();
    if (!written) {
        platform().message(QStringLiteral("The plot could not be saved to \"") + path
                           + QStringLiteral("\".") + CR + reason);
    }
}
