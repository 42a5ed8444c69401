#pragma once

// The twelve definitions pages of the Definitions menu: the theory and
// equations behind each kind of plot. Each page is a small HTML resource
// (resources/definitions/<picture>.html) rendered, when it is shown, into a
// picture at a fixed layout width; the main window scales that picture to its
// canvas and scrolls it, the printer fits it to the paper.

#include <QImage>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class Graphics;
class QScrollBar;

struct DefinitionsPage
{
    qint64 code; // plot type code 40..51
    const char *item; // menu item name
    const char *title; // menu text, also the page's heading
    const char *picture; // picture name; the resource is :/definitions/<picture>.html
};

// The twelve pages in code order.
const std::vector<DefinitionsPage> &definitionsPages();
// The page of a plot type code, nullptr for codes without one (52..59 and all others).
const DefinitionsPage *definitionsPageForCode(qint64 code);
// The page of a menu item name, nullptr when the item is not a Definitions item.
const DefinitionsPage *definitionsPageForItem(const QString &item);

// Layout width of the pages in logical pixels and the scale of their pictures:
// a page is laid out 800 pixels wide and drawn into a picture of 1600, so that
// it stays sharp when the printer enlarges it.
constexpr int definitionsLayoutWidth = 800;
constexpr double definitionsPictureScale = 2.0;

// HTML text rendered with the application font and an optional style sheet at
// a fixed layout width into a white picture scale times as large (width x scale
// pixels wide); a null image when the text is empty.
QImage renderHtmlPicture(const QString &html, int layoutWidth, double scale,
                         const QString &styleSheet = QString());

// The HTML text of a page's resource; empty when the resource is missing.
QString definitionsPageHtml(qint64 code);

// The picture of page `code`, rendered when it is needed and kept while it is
// the page in use (one page at a time: scrolling or printing the shown page
// draws the kept picture; another page is rendered anew); a null image when
// it cannot be had (tried again at the next use).
QImage definitionsPicture(qint64 code);

// Lets the kept page picture go (another plot is drawn); the next use of a
// page renders it anew.
void forgetDefinitionsPicture();

// Tests: stands in a picture for a page (a null image is a page that fails to
// load); std::nullopt goes back to the page's own resource.
void setDefinitionsPictureForTest(qint64 code, std::optional<QImage> picture);

// Where a page picture of pw x ph pixels lies on a surface of cw x ch pixels:
// on screen scaled to the width less the scroll bar's room, scrolled by the
// scroll bar value m (0 top .. 100 bottom); printed, fitted to the surface with
// 10-pixel margins. `scale` enlarges the screen margins for a saved picture
// (1 on screen).
QRectF definitionsScreenRect(qint64 cw, qint64 ch, qint64 pw, qint64 ph, int m, double scale);
QRectF definitionsPrintRect(qint64 cw, qint64 ch, qint64 pw, qint64 ph);
// Pixels the page of code moves on a canvas cw x ch (scale 1) for one step of
// the scroll bar value (one hundredth of its travel); 0 for a code without a
// page or picture, or a page that does not move up as the value grows.
double definitionsPixelsPerStep(qint64 code, qint64 cw, qint64 ch);

// Draws the definitions page of the current code on g: on screen scaled to
// the canvas and scrolled by scrollBar (shown while a page is drawn, hidden
// when the page cannot be loaded), while printing (Module1.iprint = 1) fitted
// to the page, the scroll bar then brought back to the top. Without a scroll
// bar the page is drawn from its top.
void display40(Graphics &g, QScrollBar *scrollBar);

// The twelve Definitions commands, added to the main window's command table
// under their item names.
void addDefinitionsCommands(std::map<QString, std::function<void()>> &commands);

// A Definitions command, as when the user picks the item.
void definitionsCommand(const QString &item);
