// A rectangle as the tests print it: "x,y wxh".
#pragma once

#include <QRect>
#include <string>

inline std::string rectText(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width())
        + "x" + std::to_string(r.height());
}
