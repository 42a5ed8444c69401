// The intro window: the greeting at start-up and the about text.

#include "shell/window_intro.h"

#include "shell/floating_frames.h"
#include "shell/form_fit.h"
#include "shell/form_window.h"
#include "shell/icon_canvas.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_places.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

WindowIntro *instance = nullptr;

constexpr int ownWidth = 475;
constexpr int ownHeight = 510;

} // namespace

WindowIntro *WindowIntro::get()
{
    if (instance == nullptr) {
        instance = new WindowIntro();
    }
    return instance;
}

WindowIntro *WindowIntro::ifOpen()
{
    return instance;
}

int WindowIntro::openLeft(int mainLeft, int mainWidth, int ownW, int bord)
{
    const double left = static_cast<double>(mainLeft) + mainWidth - ownW - bord;
    return static_cast<int>(std::max(left, 0.0));
}

WindowIntro::WindowIntro()
    : QDialog(Window1::get(),
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("WindowIntro"));
    setWindowTitle(QStringLiteral("Zorva"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    fit_ = new FormFit(this, {});
    fit_->setFormSize({ownWidth, ownHeight});
    // It stands below the main window's title and menu bars.
    fit_->setRoomAbove([](const QRect &area) { return mainBarsRoomIn(Window1::place(), area); });

    Canvas1 = new IconCanvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(45, 20, 64, 64);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(121, 18, 325, 80);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(45, 93, 400, 330);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(0, 469, 475, 38);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont small = Label3->font();
    small.setPixelSize(12);
    Label3->setFont(small);

    Label7 = new QLabel(QStringLiteral("(keyboard = enter)"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setGeometry(359, 453, 109, 15);
    Label7->setAlignment(Qt::AlignCenter);
    QFont tiny = Label7->font();
    tiny.setPixelSize(10);
    Label7->setFont(tiny);
    Label7->hide();

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(385, 430, 60, 20);
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, [this] { close(); });

    PushButton2 = new QPushButton(QStringLiteral("Quit"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(305, 430, 60, 20);
    PushButton2->setAutoDefault(false);
    connect(PushButton2, &QPushButton::clicked, this, [] { platform().quit(); });

    // Open: the right edge one border unit inside the main window's right edge.
    // Frame against frame: the main window's frame and this window's frame,
    // estimated from the main window's decoration before it is shown. At
    // start-up the window manager may not have placed the main window yet:
    // the intro window follows once it has.
    placeOverMain();
    QPointer<WindowIntro> self(this);
    Window1::get()->whenPlaced([self] {
        if (self != nullptr) {
            self->placeOverMain();
        }
    });
}

void WindowIntro::placeOverMain()
{
    // On the main window's screen, fitted to its height below the main
    // window's bars: the whole frame stays on it (OK and Quit with it).
    fit_->fitTo(rectOf(Window1::place().area));
    placeOpening(this);
}

zorva::WindowKind WindowIntro::placingKind() const
{
    return zorva::WindowKind::Passing;
}

QPoint WindowIntro::preferredPlace(QSize frame) const
{
    // Over the main window's right part, never left of it; its top as it
    // stands, on the area.
    const QRect g = frameOf(Window1::get());
    const zorva::Box area = Window1::place().area;
    return {
        area.left
            + openLeft(g.x() - area.left, g.width(), frame.width(), static_cast<int>(Module1.bord)),
        std::clamp(frameOf(this).y(), area.top,
                   std::max(area.top, area.bottom() - frame.height()))};
}

WindowIntro::~WindowIntro()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void WindowIntro::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    fit_->followScreen();
}

void WindowIntro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once the window manager has framed this window the first time, its
    // frame is known: placed again over the main window (when that has its
    // place), so the frame stands where it should and its title bar on the
    // screen.
    if (!frameChecked_) {
        frameChecked_ = true;
        checkOnceFramed(this, [this] {
            if (Window1::get()->isPlaced()) {
                placeOverMain();
            }
        });
    }
}

void WindowIntro::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        Label7->setVisible(isKeyWindow(this));
    }
    QDialog::changeEvent(event);
}

void WindowIntro::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter press OK; Escape closes the window like its close button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushButton1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString WindowIntro::label1Text()
{
    return QStringLiteral("Logarithmic concentration, distribution, and titration plots ")
        + QStringLiteral("for acid-base, solubility, metal-ligand and redox equilibria, ")
        + QStringLiteral("as well as cyclic voltammograms, Frost, and Pourbaix diagrams.");
}

QString WindowIntro::label2Text()
{
    const QString &CR = Module1.CR;
    return QStringLiteral("To begin choose a plot type from the Plot menu, ") + CR
        + QStringLiteral("or a solve type from the Solve menu, ") + CR
        + QStringLiteral("after which the Run command will repeat the same type.") + CR + CR
        + QStringLiteral("For multiple acid-base equilibria in the same solution, ") + CR
        + QStringLiteral("or to compare graphs by stacking, use Overlay instead of Run.") + CR + CR
        + QStringLiteral("This program does not solve for ionic strength but ")
        + QStringLiteral("if you supply an ionic strength value the equilibrium ")
        + QStringLiteral("constants will be modified using the Davies activity corrections.") + CR
        + CR + QStringLiteral("Buttons usually cause immediate changes, but text entries") + CR
        + QStringLiteral("require the enter key or clicking the apply button to take effect.") + CR
        + QStringLiteral("The tab key is useful when entering data.") + CR + CR
        + QStringLiteral("The keep button saves a text record of your input parameters.") + CR
        + QStringLiteral("Use menu Options/Save Plot or ") + QStringLiteral("Ctrl+")
        + QStringLiteral("S") + QStringLiteral(" to save the picture.") + CR
        + QStringLiteral("Double click on Log C diagrams to toggle the y scale.") + CR
        + QStringLiteral("See menu Definitions for the theory and equations used.");
}

QString WindowIntro::label3Text(bool darkMode)
{
    return QStringLiteral("Zorva, a free teaching tool for chemical equilibria") + Module1.CR
        + QStringLiteral("Version ") + Module1.version + QStringLiteral(" (64 bit) HiDPI")
        + (darkMode ? QStringLiteral(" dark mode") : QString()) + QStringLiteral(".");
}

void SharedState::about()
{
    version = QStringLiteral("5.50 April 26, 2020");
    websource = QStringLiteral("https://updates.zorva.example/classes/programs/");
    window1invalidatequiet();
    WindowIntro *w = WindowIntro::get();
    w->Label1->setText(displayText(WindowIntro::label1Text()));
    w->Label2->setText(displayText(WindowIntro::label2Text()));
    w->Label3->setText(displayText(WindowIntro::label3Text(platform().darkMode())));
    w->PushButton1->setText(QStringLiteral("OK"));
    w->PushButton2->setText(QStringLiteral("Quit"));
    w->show();
    w->raise();
    w->activateWindow();
}
