// The "Colors" window: the three built-in palettes and the 4 x 4 grid of numbered swatches.

#include "options/window_color.h"

#include "options/core/option_rules.h"
#include "options/window_preferences.h"
#include "shell/core/palette.h"
#include "shell/core/screen_geometry.h"
#include "shell/floating_frames.h"
#include "shell/graphics.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_places.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

using C = ControlSpec;
using W = WindowColor;

const ControlSpec form[] = {
    {into<&W::Label1>(), "Label1", C::Label, 8, 277, 220, 20, "Select again to reverse color order",
     true},
    {into<&W::RadioButton1>(0), "RadioButton1(0)", C::RadioButton, 13, 298, 32, 20, "1", true},
    {into<&W::RadioButton1>(1), "RadioButton1(1)", C::RadioButton, 64, 298, 32, 20, "2", true},
    {into<&W::RadioButton1>(2), "RadioButton1(2)", C::RadioButton, 115, 298, 32, 20, "3", true},
    {into<&W::Label10>(), "Label10", C::Label, 0, 318, 45, 25, "Default\rdark", true, C::Centred,
     10},
    {into<&W::Label9>(), "Label9", C::Label, 46, 318, 62, 25, "Paul Tol \rqualitative", true,
     C::Centred, 10},
    {into<&W::Label8>(), "Label8", C::Label, 99, 318, 62, 25, "Paul Tol \rdiscrete", true,
     C::Centred, 10},
    {into<&W::PushButton1>(), "PushButton1", C::PushButton, 191, 306, 60, 20, "Close", true},
    {into<&W::Label7>(), "Label7", C::Label, 166, 329, 109, 15, "(keyboard = enter)", false,
     C::Centred, 10},
};

} // namespace

WindowColor::WindowColor()
    : OptionWindow(QStringLiteral("WindowColor"), QStringLiteral("Colors"))
{
    setFormSize({ownWidth, ownHeight});

    // The swatches are drawn on the window itself and show through this
    // transparent area, which only fixes the size of the grid.
    Canvas1 = new QWidget(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(0, 0, 275, 275);
    Canvas1->setAttribute(Qt::WA_TransparentForMouseEvents);

    buildForm(form);
    setDefaultButton(PushButton1, Label7);

    // A click on the button already selected is a selection too.
    connect(radioSet(QStringLiteral("RadioButton1")), &QButtonGroup::idClicked, this,
            [this](int k) { RadioButton1_Action(k); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

bool &WindowColor::openFlag()
{
    return Module1.windowColorisopen;
}

QPoint WindowColor::preferredPlace(QSize frame) const
{
    const QRect main = mainFrame();
    if (main.isNull()) {
        return frameOf(this).topLeft();
    }
    // Directly above the preferences window, whose bottom edge is level with
    // the main window's; not above the main window's top.
    const WindowPreferences *preferences = WindowPreferences::ifOpen();
    const int preferencesHeight = preferences != nullptr
        ? frameSizeOf(preferences).height()
        : WindowPreferences::ownHeight + decoration().height();
    const MainWindowPlace at = Window1::place();
    // The preferences window may stand elsewhere when its own place was
    // taken: above it where it stands, then.
    if (preferences != nullptr && preferences->isVisible()) {
        const QRect p = frameOf(preferences);
        return {p.x(), std::max(main.y(), p.y() - frame.height())};
    }
    return {
        zorva::besideMainLeft(main.x(), main.width(), frame.width(), at.screenRight, at.area.left),
        zorva::aboveTop(main.y(), main.height(), preferencesHeight, frame.height())};
}

void WindowColor::open()
{
    if (!mainFrame().isNull()) {
        placeOpening(this);
    }

    const int k = static_cast<int>(Module1.icolor);
    if (k >= 0 && k < zorva::paletteCount) {
        RadioButton1[static_cast<std::size_t>(k)]->setChecked(true);
        RadioButton1_Action(k);
    }
}

void WindowColor::PushButton1_Action()
{
    close();
}

void WindowColor::RadioButton1_Action(int k)
{
    Module1.iflip = 1 - Module1.iflip;
    Module1.icolor = k;
    const bool listed = Module1.iflip == 1;
    for (int e = 0; e < zorva::paletteSize; ++e) {
        const zorva::Rgb c = zorva::paletteEntry(k, e, listed);
        Module1.kolor(e) = QColor(c.r, c.g, c.b);
    }
    update();
    repaintMainWindow();
}

void WindowColor::paintForm(QPainter &p)
{
    const float w = static_cast<float>(Canvas1->width()) * 0.25f;
    const float h = static_cast<float>(Canvas1->height()) * 0.25f;
    for (int i = 0; i <= 15; ++i) {
        const double x = (i % 4) * static_cast<double>(w);
        const double y = std::floor(i * 0.25) * static_cast<double>(h);
        const QColor swatch = Module1.kolor(i);
        p.fillRect(QRectF(x, y, w, h), swatch);
        // The number in whichever of near-black and white stands out on its swatch.
        p.setPen(zorva::whiteNumberOn(swatch.red(), swatch.green(), swatch.blue())
                     ? QColor(Qt::white)
                     : kNearBlack);
        p.drawText(QPointF(x + w * 0.125, y + h * 0.25), QString::number(i));
    }
}

void WindowColor::closed()
{
    Module1.iflip = 1 - Module1.iflip;
}
