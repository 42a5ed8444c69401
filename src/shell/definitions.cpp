// The twelve pages of the Definitions menu, drawn from their resources.

#include "shell/definitions.h"

#include "shell/graphics.h"
#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {

// Text size of the pages' body text in logical pixels, and the blank border
// around the text.
constexpr int pageTextPixels = 17;
constexpr double pageMargin = 28.0;

// Only the page in use is kept. A page picture is 1600 pixels wide and 1800
// to 3000 high, 12 to 19 MB at 4 bytes a pixel: all twelve held some 180 MB
// for the rest of the run, while rendering a page again takes 10 to 25 ms.
struct Cache
{
    qint64 code = 0; // the page of `picture`
    QImage picture; // null until a page is rendered
    std::map<qint64, QImage> standIns; // pictures that tests put in place
};

Cache &cache()
{
    static Cache c;
    return c;
}

} // namespace

const std::vector<DefinitionsPage> &definitionsPages()
{
    static const std::vector<DefinitionsPage> pages = {
        {40, "DefinitionLogC", "Log concentration diagrams", "LogConcPNG"},
        {41, "DefinitionAlpha", "Acid alpha fractions", "AcidAlphaPNG"},
        {42, "DefinitionSolvepH", "Solving for pH using alpha", "solvepHPNG"},
        {43, "DefinitionTitration", "pH titrations using alpha", "titrationPNG"},
        {44, "DefinitionBuffer", "Buffer capacity", "BufferCapacityPNG"},
        {45, "DefinitionDelta", "Metal ligand delta fractions", "MetalLigandDeltaPNG"},
        {46, "DefinitionRedox", "Redox fractions", "redoxPNG"},
        {47, "DefinitionEHpH", "E vs pH (Pourbaix)", "EHpHPNG"},
        {48, "DefinitionCyclic", "Cyclic voltammetry rates", "cyclicPNG"},
        {49, "DefinitionBaseSaturation", "Base saturation", "BaseSaturationPNG"},
        {50, "DefinitionIonicStrength", "Ionic strength", "IonicStrengthPNG"},
        {51, "DefinitionFrost", "Frost oxidation state diagrams", "FrostPNG"},
    };
    return pages;
}

const DefinitionsPage *definitionsPageForCode(qint64 code)
{
    for (const DefinitionsPage &page : definitionsPages()) {
        if (page.code == code) {
            return &page;
        }
    }
    return nullptr;
}

const DefinitionsPage *definitionsPageForItem(const QString &item)
{
    for (const DefinitionsPage &page : definitionsPages()) {
        if (item == QLatin1String(page.item)) {
            return &page;
        }
    }
    return nullptr;
}

QImage renderHtmlPicture(const QString &html, int layoutWidth, double scale,
                         const QString &styleSheet)
{
    if (html.trimmed().isEmpty() || layoutWidth <= 0 || !(scale > 0)) {
        return {};
    }
    QTextDocument document;
    QFont font(Graphics::fontFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pageTextPixels);
    document.setDefaultFont(font);
    document.setDocumentMargin(pageMargin);
    document.setDefaultStyleSheet(styleSheet);
    document.setHtml(html);
    document.setTextWidth(layoutWidth);

    const QSizeF size = document.documentLayout()->documentSize();
    const int width = static_cast<int>(std::ceil(layoutWidth * scale));
    const int height = static_cast<int>(std::ceil(size.height() * scale));
    QImage picture(width, std::max(1, height), QImage::Format_RGB32);
    if (picture.isNull()) {
        return {};
    }
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(scale, scale);
    document.drawContents(&painter);
    painter.end();
    return picture;
}

QString definitionsPageHtml(qint64 code)
{
    const DefinitionsPage *page = definitionsPageForCode(code);
    if (page == nullptr) {
        return {};
    }
    QFile file(QStringLiteral(":/definitions/") + QLatin1String(page->picture)
               + QStringLiteral(".html"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

namespace {

// The one style sheet of the twelve pages.
QString definitionsStyleSheet()
{
    QFile file(QStringLiteral(":/definitions/pages.css"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QImage definitionsPicture(qint64 code)
{
    Cache &c = cache();
    if (const auto standIn = c.standIns.find(code); standIn != c.standIns.end()) {
        return standIn->second;
    }
    if (c.code == code && !c.picture.isNull()) {
        return c.picture;
    }
    // The page held so far goes before the next one is drawn, so that no more
    // than one page is held at a time.
    c.picture = QImage();
    c.code = 0;
    QImage picture = renderHtmlPicture(definitionsPageHtml(code), definitionsLayoutWidth,
                                       definitionsPictureScale, definitionsStyleSheet());
    if (!picture.isNull()) {
        c.code = code;
        c.picture = picture;
    }
    return picture;
}

void forgetDefinitionsPicture()
{
    Cache &c = cache();
    c.picture = QImage();
    c.code = 0;
}

void setDefinitionsPictureForTest(qint64 code, std::optional<QImage> picture)
{
    if (picture.has_value()) {
        cache().standIns[code] = *picture;
    } else {
        cache().standIns.erase(code);
    }
}

QRectF definitionsScreenRect(qint64 cw, qint64 ch, qint64 pw, qint64 ph, int m, double scale)
{
    // The page is scaled to the surface width less 10 pixels on the left and 25
    // on the right, where the scroll bar lies; at m = 0 its top lies 10 pixels
    // below the top of the surface, at m = 100 its bottom 10 pixels above the
    // bottom, in between it moves linearly.
    const double left = 10.0 * scale;
    const double width = static_cast<double>(cw) - 35.0 * scale;
    const double h = std::trunc(width * static_cast<double>(ph) / static_cast<double>(pw));
    const double y = left - (h + 20.0 * scale - static_cast<double>(ch)) * m / 100.0;
    return {left, y, width, h};
}

double definitionsPixelsPerStep(qint64 code, qint64 cw, qint64 ch)
{
    const DefinitionsPage *page = definitionsPageForCode(code);
    if (page == nullptr) {
        return 0.0;
    }
    const QImage picture = definitionsPicture(page->code);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        return 0.0;
    }
    const double top = definitionsScreenRect(cw, ch, picture.width(), picture.height(), 0, 1.0).y();
    const double bottom
        = definitionsScreenRect(cw, ch, picture.width(), picture.height(), 100, 1.0).y();
    const double step = (top - bottom) / 100.0;
    return step > 0.0 && std::isfinite(step) ? step : 0.0;
}

QRectF definitionsPrintRect(qint64 cw, qint64 ch, qint64 pw, qint64 ph)
{
    // The whole page fitted to the paper by its shape; the 20 pixels of the
    // margins come off the fitted width and height alike.
    const double pageShape = static_cast<double>(pw) / static_cast<double>(ph);
    const double paperShape = static_cast<double>(cw) / static_cast<double>(ch);
    if (pageShape >= paperShape) {
        return {10.0, 10.0, static_cast<double>(cw) - 20.0,
                static_cast<double>(ph * cw) / static_cast<double>(pw) - 20.0};
    }
    return {10.0, 10.0, static_cast<double>(pw * ch) / static_cast<double>(ph) - 20.0,
            static_cast<double>(ch) - 20.0};
}

void display40(Graphics &g, QScrollBar *scrollBar)
{
    if (Module1.iprint == 1 && scrollBar != nullptr) {
        // A printed page brings the screen page back to its top.
        scrollBar->setValue(0);
    }
    const DefinitionsPage *page = definitionsPageForCode(Module1.itype);
    if (page == nullptr) {
        // The codes 52 to 59 have no page: the surface stays white.
        return;
    }
    const QImage picture = definitionsPicture(page->code);
    const double scale = Module1.pf > 0 ? static_cast<double>(Module1.pf) : 1.0;
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        // Nothing to scale or scroll: one line tells the user instead.
        g.drawString(QStringLiteral("The page \"") + QLatin1String(page->title)
                         + QStringLiteral("\" could not be loaded."),
                     10.0 * scale, 20.0 * scale);
        if (Module1.iprint != 1 && scrollBar != nullptr) {
            scrollBar->hide();
        }
        return;
    }

    const qint64 cw = Module1.canvaswidth;
    const qint64 ch = Module1.canvasheight;
    QRectF place;
    if (Module1.iprint == 1) {
        place = definitionsPrintRect(cw, ch, picture.width(), picture.height());
    } else {
        int value = 0;
        if (scrollBar != nullptr) {
            scrollBar->show();
            value = scrollBar->value();
        }
        place = definitionsScreenRect(cw, ch, picture.width(), picture.height(), value, scale);
    }
    g.drawPicture(picture, place.x(), place.y(), place.width(), place.height());
}

void definitionsCommand(const QString &item)
{
    const DefinitionsPage *page = definitionsPageForItem(item);
    if (page == nullptr) {
        return;
    }
    QAction *T = menuItem(item);
    const bool wasChecked = T->isChecked();
    Module1.clearmenucheck(T, wasChecked);
    if (Module1.windowMessageisopen) {
        closeWindow(WindowId::Message);
    }
    Module1.closewindows();
    Module1.itype = 0;
    if (T->isChecked()) {
        Module1.itype = page->code;
        Window1::get()->ScrollBar1->setValue(0);
    }
    // Choosing the shown page again draws the start text; the scroll bar stays
    // as it is until a Plot or Solve command hides it.
    Module1.window1invalidatequiet();
}

void addDefinitionsCommands(std::map<QString, std::function<void()>> &commands)
{
    for (const DefinitionsPage &page : definitionsPages()) {
        const QString item = QString::fromLatin1(page.item);
        commands[item] = [item] { definitionsCommand(item); };
    }
}
