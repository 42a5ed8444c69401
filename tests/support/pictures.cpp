// Pictures the tests render and save for a person to look at, and the plots they paint.

#include "support/pictures.h"

#include "shell/core/screen_geometry.h"
#include "shell/draw.h"
#include "shell/shared_state.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>

#include <cstring>

// Renders plots off screen, saves pictures to the run's folder and compares two of them pixel by
// pixel. savePicture asks pictureFolder for its target on every call and reports failure when
// there is none. paintPlot sets the plot fields of Module1 before it draws and leaves them set
// afterwards, so later code sees the last plot's type and size.
QString pictureFolder()
{
    const QString chosen = qEnvironmentVariable("ZORVA_PNG_DIR");
    if (!chosen.isEmpty()) {
        return chosen;
    }
    // Made at the first picture, removed with its contents at exit.
    static const QTemporaryDir run(QDir::tempPath() + QStringLiteral("/zorva-pictures-XXXXXX"));
    return run.isValid() ? run.path() : QString();
}

bool savePicture(const QImage &image, const QString &name)
{
    const QString folder = pictureFolder();
    if (folder.isEmpty()) {
        return false;
    }
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    // The folder made is the parent of the whole path, so a name such as "axes/frame" gets its
    // "axes" first; mkpath also succeeds where the folder already exists.
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path);
}

QImage paintPlot(qint64 itype, int w, int h, std::vector<DrawRecord> *records)
{
    Module1.itype = itype;
    Module1.canvaswidth = w;
    Module1.canvasheight = h;
    Module1.pf = 1.0f;
    // Comes before the text size, which is computed from it.
    Module1.bord = zorva::borderUnit(w, h);
    Module1.textfontsize = zorva::plotTextSize(static_cast<int>(Module1.bord), 1.0f,
                                               static_cast<int>(Module1.ifont));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (records != nullptr) {
        records->clear();
    }
    {
        // The painter lives in a block of its own, so that it has finished with the image before
        // the image is returned.
        QPainter p(&image);
        Graphics g(p, w, h);
        g.setRecorder(records);
        drawPlot(g, itype);
    }
    return image;
}

::testing::AssertionResult samePictures(const char *aText, const char *bText, const QImage &a,
                                        const QImage &b)
{
    // Must come first: the row comparison below reads as many bytes from `b` as a row of `a` has.
    if (a.size() != b.size() || a.format() != b.format()) {
        return ::testing::AssertionFailure()
            << aText << " and " << bText
            << " differ in size or format: " << ::testing::PrintToString(a) << ", "
            << ::testing::PrintToString(b);
    }
    const auto argb = [](QRgb c) { return QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0')); };
    const auto rowBytes = static_cast<std::size_t>(a.bytesPerLine());
    qint64 differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        // Rows with the same bytes hold the same pixels.
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) == 0) {
            continue;
        }
        // Differing bytes need not mean differing pixels, as a format may hold unused bits or row
        // padding, so such a row is compared again by pixel value.
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (differing == 0) {
                    first = QPoint(x, y);
                }
                ++differing;
            }
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
        << aText << " and " << bText << " (" << ::testing::PrintToString(a) << ") differ in "
        << differing << " pixels; the first at (" << first.x() << ", " << first.y()
        << "): " << argb(a.pixel(first)).toStdString() << " against "
        << argb(b.pixel(first)).toStdString();
}
