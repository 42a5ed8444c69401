#include "options/window_davies.h"

#include "options/core/option_rules.h"
#include "plot/core/fractions.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {

using C = ControlSpec;

const ControlSpec form[] = {
    {"StaticText3", C::Label, 46, 6, 150, 20, "Chosen ionic strength", true},
    {"EditField3", C::TextField, 51, 30, 120, 22, "", true},
    {"StaticText8", C::Label, 178, 23, 36, 36, "Live Edit", true, C::MultiLine},
    {"StaticText9", C::Label, 19, 56, 195, 19, "Davies Activity Coefficients", true, C::Bold},
    {"StaticText1(0)", C::Label, 19, 152, 30, 20, "f0", false},
    {"StaticText1(1)", C::Label, 19, 182, 30, 20, "f1", false},
    {"StaticText1(2)", C::Label, 19, 212, 30, 20, "f2", false},
    {"StaticText1(3)", C::Label, 19, 242, 30, 20, "f3", false},
    {"StaticText1(4)", C::Label, 19, 272, 30, 20, "f4", false},
    {"StaticText1(5)", C::Label, 20, 302, 30, 20, "f5", false},
    {"EditField1(0)", C::TextField, 52, 150, 120, 22, "", true},
    {"EditField1(1)", C::TextField, 52, 180, 120, 22, "", true},
    {"EditField1(2)", C::TextField, 52, 210, 120, 22, "", true},
    {"EditField1(3)", C::TextField, 52, 240, 120, 22, "", true},
    {"EditField1(4)", C::TextField, 52, 270, 120, 22, "", true},
    {"EditField1(5)", C::TextField, 51, 300, 120, 22, "", true},
    {"StaticText80", C::Label, 183, 159, 65, 32, "Subscript \ris z-value", true, C::MultiLine, 11},
    {"LabelWarning", C::Label, 178, 198, 70, 68, "", false, C::MultiLine | C::Blue, 10},
    {"PushButton1", C::PushButton, 181, 271, 60, 20, "Close", true},
    {"StaticText10", C::Label, 20, 330, 27, 20, "Kw", false},
    {"EditField4", C::TextField, 51, 330, 120, 22, "", true},
    {"BevelButtonExample", C::BevelButton, 83, 355, 65, 20, "example", true},
    {"BevelButtonClear", C::BevelButton, 147, 355, 50, 20, "clear", true},
    {"BevelButtonKeep", C::BevelButton, 196, 355, 50, 20, "keep", true},
    {"LabelExample", C::Label, 5, 376, 240, 12, "See menu Definitions/Ionic strength for details.",
     true, C::RightAligned, 10},
};

constexpr QSize pictureSize(222, 70);
constexpr double pictureScale = 2.0; // rendered at twice the display size

// The image well: the picture scaled into the well, centred, aspect kept.
class PictureWell : public QWidget
{
public:
    explicit PictureWell(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QImage &picture = WindowDavies::daviesPicture();
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (picture.isNull()) {
            return;
        }
        const QSizeF shown = QSizeF(picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QPointF corner((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0);
        p.drawImage(QRectF(corner, shown), picture);
    }
};

// A field's number as the Single that is stored; beyond the Single range it
// becomes an infinity, which the strength check refuses.
Single asSingle(double v)
{
    return static_cast<Single>(v);
}

} // namespace

const QImage &WindowDavies::daviesPicture()
{
    static const QImage picture = [] {
        QFile file(QStringLiteral(":/daviesPNG.html"));
        if (!file.open(QIODevice::ReadOnly)) {
            return QImage();
        }
        QTextDocument document;
        QFont font(Graphics::fontFamily());
        font.setPixelSize(15);
        document.setDefaultFont(font);
        document.setDocumentMargin(4);
        document.setHtml(QString::fromUtf8(file.readAll()));
        // Laid out on one line each, as wide as the equation needs.
        document.setTextWidth(1000);
        document.setTextWidth(std::ceil(document.idealWidth()));

        QImage image(qRound(pictureSize.width() * pictureScale),
                     qRound(pictureSize.height() * pictureScale), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Shrunk to fit the picture where it is larger, centred in it.
        const QSizeF laid = document.documentLayout()->documentSize();
        const double fit = std::min({1.0, pictureSize.width() / std::max(1.0, laid.width()),
                                     pictureSize.height() / std::max(1.0, laid.height())});
        const double scale = pictureScale * fit;
        const double dx = (image.width() - laid.width() * scale) / 2.0;
        const double dy = (image.height() - laid.height() * scale) / 2.0;
        painter.translate(dx, dy);
        painter.scale(scale, scale);
        document.drawContents(&painter);
        painter.end();
        image.setDevicePixelRatio(pictureScale);
        return image;
    }();
    return picture;
}

QString WindowDavies::negativeWarning()
{
    return QStringLiteral("Ionic strength below 0: not stored.");
}

QString WindowDavies::tooLargeWarning()
{
    return QStringLiteral("Too large: f overflows. Not stored.");
}

QString WindowDavies::aboveLimitWarning()
{
    return QStringLiteral("Above 0.5 the Davies equation is rough.");
}

WindowDavies::WindowDavies()
    : OptionWindow(QStringLiteral("WindowDavies"), QStringLiteral("Activity Corrections"))
{
    setFixedSize(ownWidth, ownHeight);
    buildForm(form);

    ImageWell1 = new PictureWell(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setGeometry(14, 75, pictureSize.width(), pictureSize.height());

    StaticText3 = ctl<QLabel>("StaticText3");
    EditField3 = ctl<QLineEdit>("EditField3");
    StaticText8 = ctl<QLabel>("StaticText8");
    StaticText9 = ctl<QLabel>("StaticText9");
    for (int i = 0; i <= 5; ++i) {
        const auto n = static_cast<std::size_t>(i);
        StaticText1[n] = qobject_cast<QLabel *>(control(QStringLiteral("StaticText1(%1)").arg(i)));
        EditField1[n] = qobject_cast<QLineEdit *>(control(QStringLiteral("EditField1(%1)").arg(i)));
    }
    StaticText80 = ctl<QLabel>("StaticText80");
    LabelWarning = ctl<QLabel>("LabelWarning");
    PushButton1 = ctl<QPushButton>("PushButton1");
    StaticText10 = ctl<QLabel>("StaticText10");
    EditField4 = ctl<QLineEdit>("EditField4");
    BevelButtonExample = ctl<QPushButton>("BevelButtonExample");
    BevelButtonClear = ctl<QPushButton>("BevelButtonClear");
    BevelButtonKeep = ctl<QPushButton>("BevelButtonKeep");
    LabelExample = ctl<QLabel>("LabelExample");
    StaticText8->setEnabled(false);

    setTabOrder(EditField3, EditField1[0]);
    for (std::size_t i = 0; i < 5; ++i) {
        setTabOrder(EditField1[i], EditField1[i + 1]);
    }
    setTabOrder(EditField1[5], EditField4);
    setTabOrder(EditField4, PushButton1);

    connect(EditField3, &QLineEdit::textChanged, this, [this] { EditField3_TextChange(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(BevelButtonClear, &QPushButton::clicked, this, [this] { BevelButtonClear_Action(); });
    connect(BevelButtonKeep, &QPushButton::clicked, this, [this] { BevelButtonKeep_Action(); });
    connect(BevelButtonExample, &QPushButton::clicked, this,
            [this] { BevelButtonExample_Action(); });
}

WindowDavies::~WindowDavies()
{
    if (ifOpen() == this) {
        Module1.windowDaviesisopen = false;
        released(this);
    }
}

void WindowDavies::open()
{
    Module1.windowDaviesisopen = true;
    placeBesideMainBottom();
    Module1.doprocess = false;
    EditField3->setText(Str(Module1.ionicstrength(Module1.no2)));
    Module1.doprocess = true;
    process();
}

void WindowDavies::EditField3_TextChange()
{
    const Single I = asSingle(Val(EditField3->text()));
    const zorva::IonicStrengthCheck check = zorva::checkIonicStrength(I);
    refused_ = check == zorva::IonicStrengthCheck::Negative
        || check == zorva::IonicStrengthCheck::TooLarge;
    switch (check) {
    case zorva::IonicStrengthCheck::Ok:
        LabelWarning->hide();
        break;
    case zorva::IonicStrengthCheck::AboveLimit:
        LabelWarning->setText(aboveLimitWarning());
        LabelWarning->show();
        break;
    case zorva::IonicStrengthCheck::Negative:
        LabelWarning->setText(negativeWarning());
        LabelWarning->show();
        break;
    case zorva::IonicStrengthCheck::TooLarge:
        LabelWarning->setText(tooLargeWarning());
        LabelWarning->show();
        break;
    }

    if (!refused_) {
        const Integer s = Module1.no2;
        Module1.ionicstrength(s) = I;
        // Code 29 makes the Davies routine correct whatever the series' flag.
        const Integer itype = Module1.itype;
        Module1.itype = 29;
        Module1.davies(s);
        Module1.itype = itype;
    }

    if (Module1.doprocess) {
        process();
        if (!refused_) {
            mirrorIntoInputWindows();
        }
    }
}

void WindowDavies::mirrorIntoInputWindows()
{
    struct Field
    {
        bool SharedState::*open;
        const char *window;
        const char *field;
    };
    static constexpr Field fields[] = {
        {&SharedState::windowKaisopen, "WindowKa", "EditField13"},
        {&SharedState::windowKfisopen, "WindowKf", "EditField16"},
        {&SharedState::windowBufferKfisopen, "WindowBufferKf", "EditField12"},
        {&SharedState::windowAlphaisopen, "WindowAlpha", "Editfield10"},
    };
    const QString text = Str(Module1.ionicstrength(Module1.no2));
    Module1.doprocess = false;
    for (const Field &f : fields) {
        if (Module1.*f.open) {
            InputWindow::mirrorText(InputWindow::controlOf<QLineEdit>(QString::fromLatin1(f.window),
                                                                      QString::fromLatin1(f.field)),
                                    text);
        }
    }
    Module1.doprocess = true;
}

void WindowDavies::process()
{
    if (refused_) {
        for (QLineEdit *field : EditField1) {
            field->clear();
        }
        EditField4->clear();
        return;
    }
    // Each number is shown from its first digit, however long it is.
    for (int i = 0; i <= 5; ++i) {
        EditField1[static_cast<std::size_t>(i)]->setText(Str(Module1.f(i)));
        EditField1[static_cast<std::size_t>(i)]->setCursorPosition(0);
    }
    // Kw is worked in double precision from f1, a Single: its digits beyond
    // single precision mean nothing, and the field shows the whole number
    // with its exponent only at that length.
    EditField4->setText(Str(static_cast<Single>(zorva::correctedKw(Module1.f(1)))));
    EditField4->setCursorPosition(0);
}

void WindowDavies::PushButton1_Action()
{
    close();
}

void WindowDavies::BevelButtonClear_Action()
{
    EditField3->setText(QStringLiteral("0"));
}

void WindowDavies::BevelButtonKeep_Action()
{
    Module1.textfile(29);
}

void WindowDavies::BevelButtonExample_Action()
{
    EditField3->setText(Str(0.1));
}

void WindowDavies::paintEvent(QPaintEvent *)
{
    // The row labels f0..f5 and Kw, typeset over their hidden placeholders.
    QPainter p(this);
    Graphics g(p, width(), height());
    g.setTextSize(QFontInfo(font()).pixelSize());
    const bool dark = platform().darkMode();
    if (dark) {
        g.setForeColor(QColor(255, 255, 255));
    }
    const double B = 152 + std::trunc(g.textHeight());
    for (int i = 0; i <= 5; ++i) {
        Module1.subscript(g, QStringLiteral("f") + QString::number(i), 27,
                          static_cast<Single>(B + 30 * i));
    }
    g.drawString(QStringLiteral("K"), 27, B + 180);
    g.drawString(QStringLiteral("w"), 27 + g.stringWidth(QStringLiteral("K")), B + 183);
    if (dark) {
        g.setForeColor(kNearBlack);
    }
}

void WindowDavies::closed()
{
    Module1.windowDaviesisopen = false;
    clearMenuMark("OptionDavies");
    released(this);
}

QStringList daviesRecordLines()
{
    QStringList lines;
    lines << Module1.mytitle(2) << QStringLiteral("Davies Activity Corrections")
          << QStringLiteral("Chosen ionic strength = ") + Str(Module1.ionicstrength(Module1.no2));
    for (int z = 1; z <= 5; ++z) {
        lines << QStringLiteral("f%1 = ").arg(z) + Str(Module1.f(z));
    }
    lines << QStringLiteral("Kw = ") + Str(zorva::correctedKw(Module1.f(1)));
    return lines;
}

void registerWindowDavies()
{
    WindowHooks &hooks = windowHooks(WindowId::Davies);
    hooks.show = [] { WindowDavies::get(); };
    hooks.close = [] {
        if (WindowDavies *w = WindowDavies::ifOpen()) {
            w->close();
        }
    };
    hooks.repaint = [] {
        if (WindowDavies *w = WindowDavies::ifOpen()) {
            w->update();
        }
    };
}
