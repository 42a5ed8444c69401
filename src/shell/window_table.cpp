// The window table: showing, closing and repainting a floating window by name.

#include "shell/window_table.h"

#include "shell/core/plot_types.h"

#include <array>

namespace {

// Holds one set of hooks per window in an array indexed by the numeric value of WindowId. Windows
// fill their entry through windowHooks, and the show, close and repaint calls run whatever that
// entry holds. The array's size relies on Download being the last enumerator.
constexpr std::size_t windowCount = static_cast<std::size_t>(WindowId::Download) + 1;

std::array<WindowHooks, windowCount> &table()
{
    // Built on the first call, so the table exists however early a window registers.
    static std::array<WindowHooks, windowCount> hooks;
    return hooks;
}

void call(const std::function<void()> &f)
{
    // Calling an empty std::function throws std::bad_function_call.
    if (f) {
        f();
    }
}

} // namespace

WindowHooks &windowHooks(WindowId w)
{
    return table().at(static_cast<std::size_t>(w));
}

void showWindow(WindowId w)
{
    call(windowHooks(w).show);
}

void closeWindow(WindowId w)
{
    call(windowHooks(w).close);
}

void repaintWindow(WindowId w)
{
    call(windowHooks(w).repaint);
}

std::optional<WindowId> inputWindowFor(qint64 itype)
{
    switch (zorva::plotType(itype).input) {
    case zorva::InputWindow::Ka:
        return WindowId::Ka;
    case zorva::InputWindow::Kf:
        return WindowId::Kf;
    case zorva::InputWindow::K:
        return WindowId::K;
    case zorva::InputWindow::Ks:
        return WindowId::Ks;
    case zorva::InputWindow::E:
        return WindowId::E;
    case zorva::InputWindow::R:
        return WindowId::R;
    case zorva::InputWindow::Cyclic:
        return WindowId::Cyclic;
    case zorva::InputWindow::P:
        return WindowId::P;
    case zorva::InputWindow::None:
        break;
    }
    return std::nullopt;
}
