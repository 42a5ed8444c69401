#include "shell/window_table.h"

#include <array>

namespace {

constexpr std::size_t windowCount = static_cast<std::size_t>(WindowId::Download) + 1;

std::array<WindowHooks, windowCount> &table()
{
    static std::array<WindowHooks, windowCount> hooks;
    return hooks;
}

void call(const std::function<void()> &f)
{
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
    if (itype >= 1 && itype <= 10) {
        return WindowId::Ka;
    }
    if (itype >= 11 && itype <= 19) {
        return WindowId::Kf;
    }
    switch (itype) {
    case 21:
    case 22:
    case 25:
    case 26:
    case 27:
    case 28:
        return WindowId::K;
    case 23:
    case 24:
        return WindowId::Ks;
    case 31:
    case 32:
    case 35:
    case 37:
    case 38:
        return WindowId::E;
    case 33:
    case 34:
        return WindowId::R;
    case 36:
        return WindowId::Cyclic;
    case 39:
        return WindowId::P;
    default:
        return std::nullopt;
    }
}
