// A rectangle as the tests print it: "x,y wxh"; a size: "wxh".
#pragma once

#include <QRect>
#include <QSize>
#include <string>

inline std::string rectText(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width())
        + "x" + std::to_string(r.height());
}

inline std::string sizeText(const QSize &s)
{
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}
