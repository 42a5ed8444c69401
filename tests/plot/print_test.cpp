// Tests of printing and saving the plot: the page set up, the picture drawn, and files written
// whole or not at all.

#include "plot/print.h"
#include "shell/definitions.h"
#include "shell/graphics.h"
#include "shell/menu_bar.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/file_size_limit.h"
#include "support/gui_test.h"
#include "support/scratch_mount.h"
#include "support/system_call_watch.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// A platform whose print dialog prints to a PDF file, and whose dialogs record
// the frame state they were opened over.
class PdfPlatform : public FakePlatform
{
public:
    QString pdf; // output file of the print dialog
    int pageSetups = 0;
    QPageLayout::Orientation orientationSeen = QPageLayout::Portrait;
    QPageLayout::Orientation orientationChosen = QPageLayout::Landscape;
    Single pfAtSaveDialog = 0;
    Integer widthAtSaveDialog = 0;
    Integer bordAtSaveDialog = 0;

    bool pageSetup(QPrinter &printer) override
    {
        ++pageSetups;
        orientationSeen = printer.pageLayout().orientation();
        printer.setPageOrientation(orientationChosen);
        return pageSetupAnswer;
    }
    bool showPrintDialog(QPrinter &printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return printAnswer;
    }
    QString showSaveDialog(const QString &defaultName, FileType type) override
    {
        pfAtSaveDialog = Module1.pf;
        widthAtSaveDialog = Module1.canvaswidth;
        bordAtSaveDialog = Module1.bord;
        return FakePlatform::showSaveDialog(defaultName, type);
    }
};

class PrintTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        setPlatform(&pdf);
    }

    void TearDown() override
    {
        for (const DefinitionsPage &page : definitionsPages()) {
            setDefinitionsPictureForTest(page.code, std::nullopt);
        }
        GuiTest::TearDown();
    }

    // The screen state that every print and save leaves behind.
    static void expectScreenState()
    {
        EXPECT_FLOAT_EQ(Module1.pf, 1.0f);
        EXPECT_EQ(Module1.canvaswidth, 1024);
        EXPECT_EQ(Module1.canvasheight, 768);
        EXPECT_EQ(Module1.bord, 38);
        EXPECT_EQ(Module1.textfontsize, 19);
        EXPECT_EQ(Module1.iprint, 0);
    }

    static int darkPixels(const QImage &image, const QRect &area)
    {
        int n = 0;
        const QRect clipped = area.intersected(image.rect());
        for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
            for (int x = clipped.left(); x <= clipped.right(); ++x) {
                n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return n;
    }

    // Pages of a PDF file: its page objects.
    static int pdfPages(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return -1;
        }
        const QString text = QString::fromLatin1(file.readAll());
        return static_cast<int>(
            text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
    }

    static bool pdfHasImage(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("/Subtype /Image");
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    PdfPlatform pdf;
};

} // namespace

TEST_F(PrintTest, SavePlotWritesAWhitePngAtTheSavingSizeWithTheStamp)
{
    struct Case
    {
        Integer ipf;
        int width, height;
    };
    const Case cases[] = {{0, 512, 384},   {1, 1024, 768},  {2, 2048, 1536},
                          {3, 3072, 2304}, {4, 4096, 3072}, {5, 5120, 3840}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ipf);
        const QString file = path(QStringLiteral("plot%1.png").arg(c.ipf));
        Module1.ipf = c.ipf;
        Module1.istamp = 1;
        pdf.saveAnswer = file;
        menuItem("OptionSave")->trigger();
        expectScreenState();
        EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join("|").toStdString();

        QImage saved(file, "PNG");
        ASSERT_FALSE(saved.isNull());
        EXPECT_EQ(saved.size(), QSize(c.width, c.height));
        const double pf = c.ipf == 0 ? 0.5 : static_cast<double>(c.ipf);
        const int bord = static_cast<int>(std::min(c.width, c.height) / 20);
        // White wherever nothing is drawn.
        for (const QPoint corner : {QPoint(0, 0), QPoint(c.width - 1, 0), QPoint(0, c.height - 1),
                                    QPoint(c.width / 2, c.height / 2)}) {
            EXPECT_EQ(saved.pixel(corner), qRgb(255, 255, 255));
        }
        // The start text at its screen place, scaled.
        EXPECT_GT(darkPixels(saved,
                             QRect(static_cast<int>(10 * pf), 0, static_cast<int>(300 * pf),
                                   static_cast<int>(25 * pf))),
                  0);
        // The stamp ends at the frame's right edge (xw(1) = width − bord), its
        // baseline pf pixels above the bottom.
        const int band = static_cast<int>(1.5 * bord);
        const QRect stamp(c.width / 2, c.height - band, c.width / 2 - bord, band);
        EXPECT_GT(darkPixels(saved, stamp), 0);
        EXPECT_EQ(darkPixels(saved, QRect(c.width - bord + 2, c.height - band, bord, band)), 0);
    }
    EXPECT_EQ(pdf.savedNames.size(), 6);
    EXPECT_EQ(pdf.savedNames.first(), "untitled.png");

    // Without the stamp the bottom band stays white.
    Module1.ipf = 1;
    Module1.istamp = 0;
    pdf.saveAnswer = path("nostamp.png");
    Module1.saveplot();
    const QImage plain(path("nostamp.png"), "PNG");
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(darkPixels(plain, QRect(0, 700, 1024, 68)), 0);
}

TEST_F(PrintTest, TheSaveDialogOpensOverTheRestoredScreenAndAFailureIsReported)
{
    Module1.ipf = 2;
    pdf.saveAnswer.clear();
    Module1.saveplot();
    // The picture is drawn before the dialog opens; behind it the screen keeps
    // its own scale.
    EXPECT_FLOAT_EQ(pdf.pfAtSaveDialog, 1.0f);
    EXPECT_EQ(pdf.widthAtSaveDialog, 1024);
    EXPECT_EQ(pdf.bordAtSaveDialog, 38);
    EXPECT_TRUE(pdf.messages.isEmpty());
    expectScreenState();

    const QString unwritable = path("no such folder/plot.png");
    pdf.saveAnswer = unwritable;
    Module1.saveplot();
    ASSERT_EQ(pdf.messages.size(), 1);
    EXPECT_TRUE(
        pdf.messages[0].startsWith("The plot could not be saved to \"" + unwritable + "\".\r"))
        << pdf.messages[0].toStdString();
    EXPECT_GT(pdf.messages[0].size(), unwritable.size() + 40);
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    expectScreenState();

    // An existing file is replaced whole.
    const QString existing = path("old.png");
    {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not a picture");
    }
    pdf.saveAnswer = existing;
    Module1.saveplot();
    EXPECT_EQ(QImage(existing, "PNG").size(), QSize(2048, 1536));
}

TEST_F(PrintTest, AFullDiskKeepsTheEarlierPictureAndSaysWhy)
{
    // The size of the whole PNG, saved with room to spare (without the stamp,
    // whose time would change the size from one save to the next).
    Module1.ipf = 2;
    Module1.istamp = 0;
    const QString file = path("plot.png");
    pdf.saveAnswer = file;
    Module1.saveplot();
    ASSERT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join("|").toStdString();
    QFile whole(file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray png = whole.readAll();
    whole.close();
    ASSERT_FALSE(QImage::fromData(png, "PNG").isNull());

    // The disk fills up before the first byte, halfway, one byte short of the
    // end chunk, or just in time.
    const QByteArray earlier = "earlier picture";
    const QString fullDisk = QString::fromLocal8Bit(std::strerror(EFBIG));
    struct Case
    {
        qsizetype room;
        bool saved;
    };
    const Case cases[]
        = {{0, false}, {png.size() / 2, false}, {png.size() - 1, false}, {png.size(), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.room);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(earlier);
        }
        pdf.messages.clear();
        {
            const FileSizeLimit disk(static_cast<rlim_t>(c.room));
            if (!disk.active()) {
                GTEST_SKIP() << "the file size limit cannot be set here";
            }
            Module1.saveplot();
        }
        expectScreenState();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        if (c.saved) {
            EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join("|").toStdString();
            EXPECT_TRUE(now == png) << now.size() << " bytes saved of " << png.size();
        } else {
            EXPECT_EQ(
                pdf.messages.join("|").toStdString(),
                QString("The plot could not be saved to \"" + file + "\"." + Module1.CR + fullDisk)
                    .toStdString());
            EXPECT_EQ(now.toStdString(), earlier.toStdString());
        }
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            QStringList({"plot.png"}));
    }
}

TEST_F(PrintTest, DefaultFileNameTakesTheDataNoteOfThePlotFamily)
{
    struct Case
    {
        qint64 itype;
        int note; // index of the data note set to `text`
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {23, 4, "AgCl", "AgCl.png"},
        {24, 4, "AgCl", "AgCl.png"},
        {10, 0, "", "untitled.png"},
        {2, 0, "H3PO4", "H3PO4.png"},
        {13, 1, "Cu+2 with NH3", "Cu+2 with NH3.png"},
        {21, 2, "Ag+ and Cl-", "Ag+ and Cl-.png"},
        {35, 3, "Fe+3/Fe+2", "Fe+3-Fe+2.png"},
        {0, 0, "  ", "untitled.png"},
        {44, 0, "H3PO4", "Buffer capacity.png"},
        {47, 4, "AgCl", "E vs pH (Pourbaix).png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.itype);
        for (int k = 0; k <= 6; ++k) {
            Module1.name(k) = QStringLiteral("other");
        }
        Module1.name(c.note) = QString::fromUtf8(c.text);
        Module1.itype = c.itype;
        EXPECT_EQ(defaultPlotFileName(), QString::fromUtf8(c.expected));
    }
}

TEST_F(PrintTest, ASavedDefinitionsPageShowsTheScreenView)
{
    QImage page(1000, 2000, QImage::Format_RGB32);
    page.fill(QColor(0, 0, 200));
    setDefinitionsPictureForTest(45, page);
    menuItem("DefinitionDelta")->trigger();
    Window1::get()->ScrollBar1->show();
    Module1.ipf = 2;
    pdf.saveAnswer = path("page.png");
    Module1.saveplot();
    const QImage saved(path("page.png"), "PNG");
    ASSERT_EQ(saved.size(), QSize(2048, 1536));
    // The page's top left corner at 10 pf, the margins white.
    EXPECT_EQ(saved.pixel(30, 30), qRgb(0, 0, 200));
    EXPECT_EQ(saved.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(saved.pixel(2048 - 30, 300), qRgb(255, 255, 255));
    EXPECT_EQ(Window1::get()->ScrollBar1->value(), 0);
    expectScreenState();
}

TEST_F(PrintTest, PageFramesOfPortraitAndLandscapePages)
{
    struct Case
    {
        int width, height;
        Integer canvasheight, bord;
        Single pf;
    };
    const Case cases[] = {{2550, 3300, 1650, 82, 8.0f},
                          {3300, 2550, 2550, 127, 12.0f},
                          {600, 800, 400, 20, 8.0f},
                          {1000, 1000, 1000, 50, 12.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        setPageFrame(c.width, c.height);
        EXPECT_EQ(Module1.canvaswidth, c.width);
        EXPECT_EQ(Module1.canvasheight, c.canvasheight);
        EXPECT_EQ(Module1.bord, c.bord);
        EXPECT_FLOAT_EQ(Module1.pf, c.pf);
        EXPECT_EQ(Module1.textfontsize,
                  static_cast<Integer>(std::round(c.bord * 0.5) + c.pf * Module1.ifont));
    }
    // The frame of a 600 x 800 portrait page.
    setPageFrame(600, 800);
    EXPECT_FLOAT_EQ(Module1.xw(0.0f), 40.0f);
    EXPECT_FLOAT_EQ(Module1.yh(0.0f), 25.0f);
    EXPECT_FLOAT_EQ(Module1.yh(1.0f), 370.0f);
    Module1.pf = 1.0f;
    Module1.screen();
}

TEST_F(PrintTest, APrintedPageCarriesTheStampBelowThePlotAndEveryDefinitionsPageWhole)
{
    const QString stamp = plotStamp(QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    EXPECT_TRUE(stamp.startsWith(':'));
    EXPECT_TRUE(stamp.endsWith(' '));
    EXPECT_GT(stamp.size(), 8);

    const auto drawOn = [&stamp](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        Graphics g(painter, width, height);
        std::vector<DrawRecord> records;
        g.setRecorder(&records);
        drawPrintedPage(g, stamp);
        painter.end();
        return records;
    };
    const auto stampRecord = [&stamp](const std::vector<DrawRecord> &records) {
        const DrawRecord *found = nullptr;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && stamp.contains(r.text.trimmed())
                && !r.text.trimmed().isEmpty()) {
                found = &r;
            }
        }
        return found;
    };

    // A plot on a portrait page: the stamp one border unit below the frame's
    // bottom (yh(1) = 370, bord 20) and ending at its right edge.
    Module1.itype = 0;
    Module1.istamp = 1;
    std::vector<DrawRecord> records = drawOn(600, 800);
    const Single right = Module1.xw(1.0f);
    const DrawRecord *s = stampRecord(records);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->y1, 390.0);
    EXPECT_LT(s->y1, 390.0 + 2.0 * Module1.textfontsize);
    EXPECT_LE(s->x2, right + 0.5);
    EXPECT_GT(s->x2, right - Module1.textfontsize);
    Module1.istamp = 0;
    EXPECT_EQ(stampRecord(drawOn(600, 800)), nullptr);

    // Every definitions page, 50 and 51 included, is fitted to the whole
    // portrait page, without a stamp.
    Module1.istamp = 1;
    for (qint64 code = 40; code <= 51; ++code) {
        SCOPED_TRACE(code);
        setDefinitionsPictureForTest(code, QImage(1000, 2000, QImage::Format_RGB32));
        Module1.itype = code;
        records = drawOn(600, 800);
        int pictures = 0;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Picture) {
                ++pictures;
                EXPECT_EQ(QRectF(r.x1, r.y1, r.x2, r.y2), QRectF(10, 10, 380, 780));
            }
        }
        EXPECT_EQ(pictures, 1);
        EXPECT_EQ(stampRecord(records), nullptr);
        EXPECT_EQ(Module1.iprint, 0);
    }
    Module1.pf = 1.0f;
    Module1.screen();
}

TEST_F(PrintTest, PrintingToAPdfFileGivesOnePage)
{
    for (const qint64 code : {0, 2, 44, 50, 51}) {
        SCOPED_TRACE(code);
        Module1.itype = code;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = path(QStringLiteral("print%1.pdf").arg(code));
        printer.setOutputFileName(file);
        QString error;
        EXPECT_TRUE(printPlot(printer, QStringLiteral(":stamp "), &error)) << error.toStdString();
        EXPECT_EQ(pdfPages(file), 1);
        // The pages go to the paper as pictures.
        EXPECT_EQ(pdfHasImage(file), code >= 40);
        expectScreenState();
    }
}

// The check that a printed PDF file is whole: bytes missing anywhere make it
// a broken file, whether at its end (a size limit cuts the tail) or in its
// middle (a block lost before the cross-reference table). A broken file is
// read without a system error; one that cannot be read names the system's
// reason, which Print gives when the file's folder went away meanwhile.
TEST_F(PrintTest, APdfFileMissingBytesAnywhereIsNotWhole)
{
    Module1.itype = 0;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = path("whole.pdf");
    printer.setOutputFileName(printed);
    QString error;
    ASSERT_TRUE(printPlot(printer, QStringLiteral(":stamp "), &error)) << error.toStdString();
    QFile file(printed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    ASSERT_TRUE(isWholePdf(printed));
    const qsizetype size = whole.size();
    const qsizetype table = whole.lastIndexOf("\nxref\n") + 1; // the cross-reference table
    ASSERT_GT(table, size / 2) << "the table stands near the end";

    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"the last byte cut", whole.left(size - 1)},
        {"cut before the trailer", whole.left(table + 5)},
        {"the first byte lost", whole.mid(1)},
        {"64 bytes lost at a third", whole.left(size / 3) + whole.mid(size / 3 + 64)},
        {"one byte lost before the table", whole.left(table - 2) + whole.mid(table - 1)},
    };
    const QString damaged = path("damaged.pdf");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(c.bytes), c.bytes.size());
        out.close();
        int errorNumber = -1;
        EXPECT_FALSE(isWholePdf(damaged, &errorNumber));
        EXPECT_EQ(errorNumber, 0);
    }
    int errorNumber = -1;
    EXPECT_TRUE(isWholePdf(printed, &errorNumber));
    EXPECT_EQ(errorNumber, 0);
    struct Unread
    {
        const char *what;
        QString file;
        int errorNumber;
    };
    const Unread unread[] = {
        {"a file that is not there", path("gone/whole.pdf"), ENOENT},
        {"a file under a file", damaged + QStringLiteral("/whole.pdf"), ENOTDIR},
    };
    for (const Unread &u : unread) {
        SCOPED_TRACE(u.what);
        errorNumber = 0;
        EXPECT_FALSE(isWholePdf(u.file, &errorNumber));
        EXPECT_EQ(errorNumber, u.errorNumber);
    }
}

// Whether a page drawn into a PDF file made a whole file, and the reason
// where not: the engine's failed write first, else that the check could not
// read the file back and why (its folder gone), else none (a damaged file:
// the writer's own).
TEST_F(PrintTest, APageWrittenIntoAFileIsReadBackAndAFailureNamesItsReason)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = path("read-back.pdf");
    printer.setOutputFileName(printed);
    QString error;
    ASSERT_TRUE(printPlot(printer, QStringLiteral(":stamp "), &error)) << error.toStdString();
    const QString damaged = path("read-back-damaged.pdf");
    {
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write("%PDF-1.4 cut"), 12);
    }
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const QString missing = QString::fromLocal8Bit(std::strerror(ENOENT));
    struct Case
    {
        const char *what;
        QString file;
        bool printed;
        int lastWriteError;
        bool whole;
        QString reason;
    };
    const Case cases[] = {
        {"whole", printed, true, 0, true, QString()},
        {"whole but the page failed", printed, false, 0, false, QString()},
        {"a write failed", printed, false, ENOSPC, false, noSpace},
        {"damaged", damaged, true, 0, false, QString()},
        {"its folder gone after the page", path("gone/read-back.pdf"), true, 0, false,
         "The PDF file was written but could not be checked (" + missing + ")."},
        {"its folder gone and the page failed", path("gone/read-back.pdf"), false, 0, false,
         missing},
        {"a write failed and the folder gone", path("gone/read-back.pdf"), false, ENOSPC, false,
         noSpace},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString reason;
        EXPECT_EQ(pdfPageWritten(c.file, c.printed, c.lastWriteError, &reason), c.whole);
        EXPECT_EQ(reason, c.reason);
    }
}

TEST_F(PrintTest, PrintCommandKeepsThePageSetupAndReportsAFailure)
{
    Module1.itype = 0;
    pdf.pdf = path("command.pdf");

    // Page setup cancelled: nothing printed, nothing kept.
    pdf.pageSetupAnswer = false;
    menuItem("OptionPrint")->trigger();
    EXPECT_TRUE(Module1.psettings.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf.pdf));

    // Print dialog cancelled: the new page setup is kept.
    pdf.pageSetupAnswer = true;
    pdf.printAnswer = false;
    menuItem("OptionPrint")->trigger();
    EXPECT_TRUE(Module1.psettings.contains("orientation=landscape"))
        << Module1.psettings.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf.pdf));

    // Both answered: the next page setup starts from the kept one, one page printed.
    pdf.printAnswer = true;
    pdf.orientationSeen = QPageLayout::Portrait;
    menuItem("OptionPrint")->trigger();
    EXPECT_EQ(pdf.orientationSeen, QPageLayout::Landscape);
    EXPECT_EQ(pdfPages(pdf.pdf), 1);
    EXPECT_TRUE(pdf.messages.isEmpty());
    expectScreenState();

    // A file that cannot be written is reported with the system's reason: a
    // folder that is not there, a file in place of the folder, a folder no
    // one may write into (read-only for its owner, or on a read-only file
    // system for root).
    ASSERT_TRUE(QFile(path("a file")).open(QIODevice::WriteOnly));
    const LockedFolder locked(dir.path());
    ASSERT_NE(locked.reason(), 0) << "no locked folder could be made";
    struct Case
    {
        QString file;
        int reason;
    };
    const Case cases[] = {{path("no such folder/command.pdf"), ENOENT},
                          {path("a file/command.pdf"), ENOTDIR},
                          {locked.filePath("command.pdf"), locked.reason()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        pdf.messages.clear();
        pdf.pdf = c.file;
        menuItem("OptionPrint")->trigger();
        EXPECT_EQ(pdf.messages,
                  QStringList {"The plot could not be printed to \"" + c.file + "\"." + Module1.CR
                               + QString::fromLocal8Bit(std::strerror(c.reason))});
        EXPECT_FALSE(QFileInfo::exists(c.file));
        expectScreenState();
    }
    EXPECT_TRUE(QDir(locked.path())
                    .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
}

// Printing into a PDF file that is there already: the earlier file is
// replaced by the whole new one, or, when the disk fills up (a file size
// limit here) before the new one is whole, kept as it was byte for byte,
// with the reason shown. No temporary file is left beside it.
TEST_F(PrintTest, PrintingIntoAnEarlierPdfReplacesItOnlyWhenTheNewOneIsWhole)
{
    Module1.itype = 0;
    Module1.istamp = 0;
    pdf.printAnswer = true;
    pdf.pdf = path("kept"); // given ".pdf", and Replace answered
    const QString kept = path("kept.pdf");
    const QByteArray earlier = "%PDF-1.4 earlier printout\n%%EOF\n";
    const auto putEarlier = [&kept, &earlier] {
        QFile f(kept);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && f.write(earlier) == earlier.size();
    };
    const auto contents = [&kept] {
        QFile f(kept);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    const auto onlyKept = [this] {
        return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    };

    ASSERT_TRUE(putEarlier());
    menuItem("OptionPrint")->trigger();
    EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join("|").toStdString();
    ASSERT_EQ(pdf.choices.size(), 1);
    EXPECT_EQ(pdf.choices[0].message, "\"kept.pdf\" already exists.");
    const QByteArray whole = contents();
    EXPECT_EQ(pdfPages(kept), 1);
    EXPECT_TRUE(whole.startsWith("%PDF-")) << whole.left(16).toStdString();
    EXPECT_TRUE(whole.endsWith("%%EOF\n"));
    EXPECT_EQ(onlyKept(), QStringList {"kept.pdf"});
    expectScreenState();

    // No room at all, 80 bytes (the header fits), half the file, all of it
    // but its last byte.
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const qsizetype room :
         {qsizetype {0}, qsizetype {80}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(putEarlier());
        pdf.messages.clear();
        {
            const FileSizeLimit disk(static_cast<rlim_t>(room));
            if (!disk.active()) {
                GTEST_SKIP() << "the file size limit cannot be set here";
            }
            menuItem("OptionPrint")->trigger();
        }
        EXPECT_EQ(pdf.messages,
                  QStringList {"The plot could not be printed to \"" + kept + "\"." + Module1.CR
                               + tooLarge});
        EXPECT_EQ(contents().toStdString(), earlier.toStdString());
        EXPECT_EQ(onlyKept(), QStringList {"kept.pdf"});
        expectScreenState();
    }

    // With room again the next print replaces it.
    pdf.messages.clear();
    menuItem("OptionPrint")->trigger();
    EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join("|").toStdString();
    EXPECT_EQ(pdfPages(kept), 1);
    EXPECT_TRUE(contents().endsWith("%%EOF\n"));
}

// The check that reads a printed PDF file back makes each of its calls
// again where a signal interrupts it, as the writer does: its reopen, its
// size, each seek and each read interrupted three times in a row, the print
// replaces the earlier file with the whole new one and leaves nothing
// beside it. A call of the check that truly fails says that the file was
// written but could not be checked, and keeps the earlier file.
TEST_F(PrintTest, ThePrintedPdfIsCheckedThroughInterruptions)
{
    using system_call_watch::Failure;
    Module1.itype = 0;
    Module1.istamp = 0;
    pdf.printAnswer = true;
    const QByteArray earlier = "%PDF-1.4 earlier printout\n%%EOF\n";
    const QString ioError = QString::fromLocal8Bit(std::strerror(EIO));
    struct Case
    {
        const char *what;
        Failure failure; // under: the case's folder
        QString error; // empty: printed
    };
    const Case cases[] = {
        {"reopen interrupted", {"open", {}, EINTR, 3}, {}},
        {"size interrupted", {"fstat", {}, EINTR, 3}, {}},
        {"seek interrupted", {"lseek", {}, EINTR, 3}, {}},
        {"read interrupted", {"read", {}, EINTR, 3}, {}},
        {"read failing",
         {"read", {}, EIO, 1000},
         "The PDF file was written but could not be checked (" + ioError + ")."},
        {"seek failing",
         {"lseek", {}, EIO, 1000},
         "The PDF file was written but could not be checked (" + ioError + ")."},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QStringLiteral("case-%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/printed.pdf");
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(earlier) == earlier.size());
        }
        pdf.pdf = file;
        pdf.messages.clear();
        Failure failure = c.failure;
        failure.under = QFile::encodeName(folder).toStdString();
        system_call_watch::failCalls(failure);
        menuItem("OptionPrint")->trigger();
        const int failed = system_call_watch::failedCalls();
        system_call_watch::failCalls({});

        EXPECT_GE(failed, c.failure.times < 1000 ? c.failure.times : 1)
            << "the call was never made";
        if (c.error.isEmpty()) {
            EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join("|").toStdString();
            EXPECT_TRUE(isWholePdf(file));
            EXPECT_EQ(pdfPages(file), 1);
        } else {
            EXPECT_EQ(pdf.messages,
                      QStringList {"The plot could not be printed to \"" + file + "\"." + Module1.CR
                                   + c.error});
            QFile f(file);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), earlier);
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList {"printed.pdf"});
        expectScreenState();
    }
}

// A name typed without a suffix: Save plot writes it with ".png", printing
// to a PDF file with ".pdf"; a name with a suffix is kept. A file already at
// the name written is asked about by that name.
TEST_F(PrintTest, ANameWithoutASuffixGetsItsTypesSuffix)
{
    Module1.itype = 0;
    Module1.ipf = 1;
    struct Case
    {
        const char *typed;
        const char *written;
    };
    for (const Case &c : {Case {"pic", "pic.png"}, Case {"pic.PNG", "pic.PNG"},
                          Case {"pH 4.76 buffer", "pH 4.76 buffer.png"}}) {
        SCOPED_TRACE(c.typed);
        pdf.saveAnswer = path(QString::fromLatin1(c.typed));
        Module1.saveplot();
        EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join("|").toStdString();
        EXPECT_FALSE(QImage(path(QString::fromLatin1(c.written)), "PNG").isNull());
    }
    EXPECT_FALSE(QFileInfo::exists(path("pic")));
    EXPECT_FALSE(QFileInfo::exists(path("pH 4.76 buffer")));
    EXPECT_TRUE(pdf.choices.isEmpty());

    // A decimal point in the name is no suffix for the PDF file either.
    pdf.printAnswer = true;
    pdf.pdf = path("0.1 M HCl");
    menuItem("OptionPrint")->trigger();
    EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join("|").toStdString();
    EXPECT_EQ(pdfPages(path("0.1 M HCl.pdf")), 1);
    EXPECT_FALSE(QFileInfo::exists(path("0.1 M HCl")));

    pdf.pdf = path("out");
    menuItem("OptionPrint")->trigger();
    EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join("|").toStdString();
    EXPECT_EQ(pdfPages(path("out.pdf")), 1);
    EXPECT_FALSE(QFileInfo::exists(path("out")));
    EXPECT_TRUE(pdf.choices.isEmpty());

    // Again: "out.pdf" is there now. Cancel shows the print dialog again,
    // then Replace prints.
    QFile::resize(path("out.pdf"), 0);
    pdf.choiceAnswers = {3, 1};
    menuItem("OptionPrint")->trigger();
    ASSERT_EQ(pdf.choices.size(), 2);
    EXPECT_EQ(pdf.choices[0].message, "\"out.pdf\" already exists.");
    EXPECT_EQ(pdfPages(path("out.pdf")), 1);

    // Unanswered: nothing is printed.
    QFile::resize(path("out.pdf"), 0);
    pdf.choiceAnswers = {0};
    menuItem("OptionPrint")->trigger();
    EXPECT_EQ(QFileInfo(path("out.pdf")).size(), 0);

    // Typed with its suffix, the print dialog asks about it itself.
    pdf.choices.clear();
    pdf.pdf = path("out.pdf");
    menuItem("OptionPrint")->trigger();
    EXPECT_TRUE(pdf.choices.isEmpty());
    EXPECT_EQ(pdfPages(path("out.pdf")), 1);
    expectScreenState();
}

TEST_F(PrintTest, PageSettingsTextRoundTrips)
{
    QPrinter first(QPrinter::HighResolution);
    first.setPageSize(QPageSize(QPageSize::A5));
    first.setPageOrientation(QPageLayout::Landscape);
    first.setPageMargins(QMarginsF(10, 20, 30, 40), QPageLayout::Point);
    const QString text = pageSettingsText(first);

    QPrinter second(QPrinter::HighResolution);
    applyPageSettings(second, text);
    EXPECT_EQ(second.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(second.pageLayout().orientation(), QPageLayout::Landscape);
    const QMarginsF m = second.pageLayout().margins(QPageLayout::Point);
    EXPECT_NEAR(m.left(), 10, 1e-6);
    EXPECT_NEAR(m.top(), 20, 1e-6);
    EXPECT_NEAR(m.right(), 30, 1e-6);
    EXPECT_NEAR(m.bottom(), 40, 1e-6);
    EXPECT_EQ(pageSettingsText(second), text);

    // Unreadable settings change nothing.
    for (const char *bad : {"", "paper=-5x0", "orientation=sideways", "margins=1,2",
                            "x=y;;=", "paper=nanxinf;margins=a,b,c,d"}) {
        QPrinter third(QPrinter::HighResolution);
        const QString before = pageSettingsText(third);
        applyPageSettings(third, QString::fromLatin1(bad));
        EXPECT_EQ(pageSettingsText(third), before) << bad;
    }
}

namespace {

// Warnings Qt writes while a dialog shows.
QStringList &qtWarnings()
{
    static QStringList warnings;
    return warnings;
}

void keepWarning(QtMsgType, const QMessageLogContext &, const QString &text)
{
    qtWarnings().append(text);
}

} // namespace

TEST_F(GuiTest, PrintDialogsShowWithoutANonPositiveFontSize)
{
    // Qt's page preview scales the point size of the application font, which
    // the program sets in pixels. While the dialogs show, the font is given
    // in points at the same pixel size, so neither writes a warning about a
    // point size <= 0; afterwards the pixel font is back.
    const QFont font = QApplication::font();
    QFont pixels(Graphics::fontFamily());
    pixels.setPixelSize(12);
    QApplication::setFont(pixels);
    QPrinter printer;
    const auto shows = [&](QDialog &dialog) {
        qtWarnings().clear();
        const QtMessageHandler before = qInstallMessageHandler(keepWarning);
        dialog.show();
        processEvents();
        dialog.grab();
        dialog.hide();
        qInstallMessageHandler(before);
        return qtWarnings().filter(QStringLiteral("Point size <= 0"));
    };
    {
        const PointSizedFont points;
        EXPECT_GT(QApplication::font().pointSizeF(), 0.0);
        EXPECT_EQ(QFontInfo(QApplication::font()).pixelSize(), 12);
        QPageSetupDialog setup(&printer);
        EXPECT_TRUE(shows(setup).isEmpty());
        QPrintDialog print(&printer);
        EXPECT_TRUE(shows(print).isEmpty());
    }
    EXPECT_EQ(QApplication::font().pixelSize(), 12);
    QApplication::setFont(font);
}
