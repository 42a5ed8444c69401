// Every number field of every window refused at once, as a user who types a
// grouping comma ("12,500", the longest reason) into each: the warning of
// each window reads whole (no ellipsis, nothing cut off by the window's edge
// or lying under a control) on the usual and the short screens, and each
// field it names is named by a text the window shows beside the field, its
// caption or its column heading (the row or index aside).

#include "robustness/field_names.h"
#include "robustness/routes.h"
#include "shell/form_window.h"
#include "shell/input_window.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScrollArea>
#include <QTest>
#include <string>
#include <vector>

namespace {

struct ScreenCase
{
    const char *what;
    QRect area; // available area, desktop pixels
};
const ScreenCase screens[] = {
    {"1366 x 768", {0, 0, 1366, 768}},           {"1920 x 1080", {0, 0, 1920, 1080}},
    {"1920 x 1080 at 150 %", {0, 0, 1280, 720}}, {"1280 x 1024", {0, 0, 1280, 1024}},
    {"1024 x 600", {0, 0, 1024, 600}},           {"1366 x 768 at 125 %", {0, 0, 1093, 614}},
    {"1366 x 768 at 150 %", {0, 0, 911, 512}},
};
// The screen on which the names are read (the forms laid out as designed).
constexpr std::size_t namesScreen = 1;

// The texts a paint draws, as drawn (one piece per run of one size and
// place: "E°" and its lowered "1" are two).
class TextEngine : public QPaintEngine
{
public:
    TextEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }
    QStringList texts;
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    // Shapes are drawn nowhere (the defaults would turn one into another).
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { }
    void drawPath(const QPainterPath &) override { }
    void drawImage(const QRectF &, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    { }
    void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
};

class TextDevice : public QPaintDevice
{
public:
    explicit TextDevice(QSize size)
        : size_(size)
    { }
    QPaintEngine *paintEngine() const override { return &engine; }
    mutable TextEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize size_;
};

bool isWarning(const QLabel *label)
{
    return label->property("warningRoom").isValid();
}

// What a user reads, compared letter by letter: blanks and line breaks
// dropped (a paint draws a caption piece by piece), any case.
QString plain(QString text)
{
    text.remove(QChar(0x200b));
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text.toCaseFolded();
}

// Every text the window shows: its captions, its buttons' and boxes'
// captions, and what it draws on its form.
QString shownTexts(QWidget *window)
{
    QStringList texts;
    for (const QLabel *l : window->findChildren<QLabel *>()) {
        // The voltammetry window draws its captions with lowered and raised
        // characters at the places of hidden labels holding their plain texts.
        const bool drawnThere = window->objectName() == QLatin1String("WindowCyclic");
        if ((l->isVisibleTo(window) || drawnThere) && !isWarning(l)) {
            texts << l->text();
        }
    }
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (b->isVisibleTo(window)) {
            texts << b->text();
        }
    }
    for (const QGroupBox *g : window->findChildren<QGroupBox *>()) {
        if (g->isVisibleTo(window)) {
            texts << g->title();
        }
    }
    TextDevice device(window->size());
    window->render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    texts << device.engine.texts;
    return plain(texts.join(QString()));
}

// Whether the refusal name is a text the window shows: whole, or without
// its row (" (row 2)") or index ("Log K3") where one caption serves a
// column of fields; a log K shown as the exponent of "= 10" without "Log".
// A result row of the species table below its labelled rows has no caption
// or heading at all: "row 11" names it.
bool shownName(const QString &name, const QString &texts)
{
    static const QRegularExpression rowOnly(QStringLiteral("^row \\d+$"));
    if (rowOnly.match(name).hasMatch()) {
        return true;
    }
    QString bare = name;
    static const QRegularExpression row(QStringLiteral(" \\(row \\d+\\)$"));
    bare.remove(row);
    if (bare.startsWith(QLatin1String("Log ")) && texts.contains(QLatin1String("]=10"))) {
        bare = bare.mid(4);
    }
    QString unnumbered = bare;
    while (!unnumbered.isEmpty() && unnumbered.back().isDigit()) {
        unnumbered.chop(1);
    }
    for (const QString &n : {name, bare, unnumbered.trimmed()}) {
        if (!n.isEmpty() && texts.contains(plain(n))) {
            return true;
        }
    }
    return false;
}

// The box of w in form pixels: its place on the window, or on the page of
// a form that scrolls (the pages keep form pixels).
QRect formBox(const QWidget *w, const QWidget *window)
{
    const QWidget *holder = w->parentWidget();
    while (holder != window && holder->objectName() != QLatin1String("FormPage")
           && holder->objectName() != QLatin1String("StripPage")) {
        holder = holder->parentWidget();
    }
    return QRect(w->mapTo(holder, QPoint(0, 0)), w->size());
}

// What is wrong with the way label shows its warning: a text cut short, a
// box beyond the form or the window, a box over a shown control.
QStringList faultsOf(QWidget *window, const QLabel *label)
{
    QStringList faults;
    QString shown = label->text();
    shown.remove(QChar(0x200b));
    if (shown != label->toolTip() || shown.contains(QChar(0x2026))) {
        faults << QStringLiteral("shows \"%1\"").arg(label->text());
    }
    const QFontMetrics metrics(label->font());
    const QRect need = metrics.boundingRect(
        label->contentsRect(), int(Qt::TextWordWrap) | int(Qt::AlignLeft), label->text());
    if (need.width() > label->contentsRect().width()
        || need.height() > label->contentsRect().height()) {
        faults << QStringLiteral("text of %1 x %2 in a box of %3 x %4")
                      .arg(need.width())
                      .arg(need.height())
                      .arg(label->contentsRect().width())
                      .arg(label->contentsRect().height());
    }
    const auto *form = qobject_cast<const FormWindow *>(window);
    const QRect box = formBox(label, window);
    const QSize formSize = form->formSize() + QSize(0, form->warningBand());
    if (!QRect(QPoint(0, 0), formSize).contains(box)) {
        faults << QStringLiteral("box beyond the form");
    }
    if (form->formView() == nullptr && window->size() != formSize) {
        faults << QStringLiteral("the window is not its form's size");
    }
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w == label || !w->isVisibleTo(window) || w->isAncestorOf(label)
            || label->isAncestorOf(w) || w->objectName() == QLatin1String("FormView")
            || w->objectName() == QLatin1String("StripView")
            || w->objectName() == QLatin1String("FormPage")
            || w->objectName() == QLatin1String("StripPage")
            || w->parentWidget()->inherits("QScrollArea") || w->inherits("QScrollBar")) {
            continue;
        }
        if (const auto *l = qobject_cast<const QLabel *>(w);
            l != nullptr && l->text().isEmpty() && l->pixmap().isNull()) {
            continue;
        }
        if (qobject_cast<const QAbstractButton *>(w->parentWidget()) != nullptr
            || qobject_cast<const QLineEdit *>(w->parentWidget()) != nullptr) {
            continue; // a part of a control
        }
        if (box.intersects(formBox(w, window))) {
            faults << QStringLiteral("over ") + w->objectName();
        }
    }
    return faults;
}

class RefusalReading : public RouteTest, public ::testing::WithParamInterface<std::size_t>
{
protected:
    void TearDown() override
    {
        fake.screens.clear();
        RouteTest::TearDown();
    }

    // Every number field the windows show (those the warnings name) given
    // "12,500"; each input window then applies its form.
    static void refuseEveryField()
    {
        for (QWidget *top : floatingWindows()) {
            QLineEdit *last = nullptr;
            for (QLineEdit *f : top->findChildren<QLineEdit *>()) {
                if (!InputWindow::shown(f) || f->isReadOnly() || !f->isEnabled()
                    || field_names::refusedName(f).isEmpty()) {
                    continue;
                }
                f->setFocus();
                f->selectAll();
                f->insert(QStringLiteral("12,500"));
                processEvents();
                last = f;
            }
            if (last != nullptr && qobject_cast<InputWindow *>(top) != nullptr) {
                QTest::keyClick(last, Qt::Key_Return);
            }
            processEvents();
        }
        paintNow();
        processEvents();
    }
};

} // namespace

TEST_P(RefusalReading, EveryWarningReadsWholeAndNamesWhatTheWindowShows)
{
    const ScreenCase &s = screens[GetParam()];
    fake.screens = {{s.area, s.area}};
    const auto onScreen = [&s] {
        Window1 *main = Window1::get();
        main->move(s.area.topLeft() + QPoint(20, 10));
        main->fitToScreen();
        processEvents();
    };
    int warnings = 0;
    for (const Route &r : routes) {
        const QString then = QString::fromLatin1(r.then == nullptr ? "" : r.then);
        if (then == QLatin1String("OptionTitle") || then == QLatin1String("OptionPreferences")) {
            continue; // no number field
        }
        SCOPED_TRACE(std::string(r.item) + (r.button ? std::string(" ") + r.button : "")
                     + (r.then ? std::string(" ") + r.then : "")
                     + (r.checks ? std::string(" ") + r.checks : ""));
        open(r, onScreen);
        refuseEveryField();
        for (QWidget *top : floatingWindows()) {
            if (qobject_cast<FormWindow *>(top) == nullptr) {
                continue;
            }
            SCOPED_TRACE(top->objectName().toStdString());
            for (const QLabel *label : top->findChildren<QLabel *>()) {
                if (!isWarning(label) || !InputWindow::shown(label)) {
                    continue;
                }
                ++warnings;
                const QString text = label->toolTip();
                EXPECT_EQ(faultsOf(top, label), QStringList()) << text.toStdString();
                if (GetParam() != namesScreen) {
                    continue;
                }
                const QString texts = shownTexts(top);
                for (const QString &name : field_names::refusedNames(text)) {
                    EXPECT_TRUE(shownName(name, texts))
                        << "\"" << name.toStdString() << "\" in \"" << text.toStdString()
                        << "\" is no text of the window: " << texts.toStdString();
                }
            }
        }
    }
    EXPECT_GT(warnings, 40);
}

INSTANTIATE_TEST_SUITE_P(Screens, RefusalReading,
                         ::testing::Range<std::size_t>(0, std::size(screens)),
                         [](const ::testing::TestParamInfo<std::size_t> &screen) {
                             std::string name = screens[screen.param].what;
                             std::string out;
                             for (const char c : name) {
                                 if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                                     out += c;
                                 }
                             }
                             return out;
                         });
