// The base of the option windows: placement on free room, the live fields' run of typing and the
// close.

#include "options/option_window.h"

#include "options/core/option_rules.h"
#include "shell/core/screen_geometry.h"
#include "shell/floating_frames.h"
#include "shell/graphics.h"
#include "shell/menu_bar.h"
#include "shell/platform.h"
#include "shell/window1.h"
#include "shell/window_places.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

OptionWindow::OptionWindow(const QString &objectName, const QString &title)
    : FormWindow(objectName, title)
{ }

bool OptionWindow::mainWindowAlive()
{
    // Tested before Window1 is asked for at all, so during shutdown the answer is false whatever
    // state the main window is in.
    if (QCoreApplication::closingDown()) {
        return false;
    }
    const Window1 *w = Window1::ifExists();
    return w != nullptr && w->isVisible();
}

void OptionWindow::repaintMainWindow()
{
    if (mainWindowAlive()) {
        Window1::ifExists()->invalidate();
    }
}

void OptionWindow::clearMenuMark(const char *item)
{
    // Weaker than mainWindowAlive(): a main window that exists but is hidden still gets its mark
    // cleared.
    if (Window1::ifExists() != nullptr && !QCoreApplication::closingDown()) {
        menuItem(QString::fromLatin1(item))->setChecked(false);
    }
}

QSize OptionWindow::decoration()
{
    return floatingDecorationSize();
}

void OptionWindow::placeBesideMainBottom()
{
    // Recorded before the guard, so preferredPlace() answers by this rule even when nothing is
    // moved now.
    rule_ = Rule::BesideMainBottom;
    if (!mainFrame().isNull()) {
        placeOpening(this);
    }
}

void OptionWindow::placeCentred()
{
    rule_ = Rule::Centred;
    if (mainWindowAlive()) {
        placeOpening(this);
    }
}

QPoint OptionWindow::preferredPlace(QSize frame) const
{
    const QRect main = mainFrame();
    if (main.isNull()) {
        // With no main window to measure against, the answer is the window's present corner, which
        // means no move.
        return frameOf(this).topLeft();
    }
    const MainWindowPlace at = Window1::place();
    if (rule_ == Rule::Centred) {
        // An area 1920 wide with its left at 0 and a frame 400 wide give (1920 - 400) / 2 = 760. A
        // frame larger than the area gives a corner outside it.
        return {at.area.left + (at.area.width - frame.width()) / 2,
                at.area.top + (at.area.height - frame.height()) / 2};
    }
    // Right of the main window (or against the screen's right edge), its
    // bottom edge level with the main window's.
    return {
        zorva::besideMainLeft(main.x(), main.width(), frame.width(), at.screenRight, at.area.left),
        zorva::bottomLevelTop(main.y(), main.height(), frame.height())};
}

QRect OptionWindow::mainFrame()
{
    const Window1 *w = Window1::ifExists();
    return w == nullptr ? QRect() : frameOf(w);
}

QImage equationPicture(const QString &resource, QSizeF size, int fontPixels, double textWidth)
{
    constexpr double scale = 2.0; // rendered at twice the display size
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        return QImage();
    }
    QTextDocument document;
    QFont font(Graphics::fontFamily());
    font.setPixelSize(fontPixels);
    document.setDefaultFont(font);
    document.setDocumentMargin(4);
    document.setHtml(QString::fromUtf8(file.readAll()));
    if (textWidth > 0.0) {
        document.setTextWidth(textWidth);
    } else {
        // idealWidth() needs a finished layout, hence the trial width of 1000, at which longer
        // lines wrap. Narrowing to the ideal width afterwards keeps the unused room out of
        // documentSize(), which would otherwise shrink the page needlessly; rounding up keeps a
        // fraction of a pixel from wrapping a line.
        document.setTextWidth(1000);
        document.setTextWidth(std::ceil(document.idealWidth()));
    }
    QImage image(qRound(size.width() * scale), qRound(size.height() * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Shrunk to fit the picture where it is larger, centred in it.
    const QSizeF laid = document.documentLayout()->documentSize();
    // The 1.0 keeps a small page from being enlarged, and the inner max() keeps an empty layout
    // from dividing by zero. A page of 400 x 50 in a picture of 200 x 100 gives min(1, 0.5, 2) =
    // 0.5.
    const double fit = std::min({1.0, size.width() / std::max(1.0, laid.width()),
                                 size.height() / std::max(1.0, laid.height())});
    const double dx = (image.width() - laid.width() * scale * fit) / 2.0;
    const double dy = (image.height() - laid.height() * scale * fit) / 2.0;
    // Translating before scaling keeps dx and dy in image pixels, the unit they were computed in.
    painter.translate(dx, dy);
    painter.scale(scale * fit, scale * fit);
    document.drawContents(&painter);
    painter.end();
    // Set only after painting: a painter opened on an image that already had the ratio would apply
    // it on top of the scale above.
    image.setDevicePixelRatio(scale);
    return image;
}
