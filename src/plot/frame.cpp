// Module1.xw and Module1.yh: frame coordinates to pixels of the current surface,
// from the frame variables of the shared state.

#include "plot/core/frame.h"
#include "shell/shared_state.h"

namespace {

zorva::PlotFrame frameOf(const SharedState &m)
{
    return {m.canvaswidth, m.canvasheight, m.bord, m.ibord, m.ybord, m.x0, m.y0};
}

} // namespace

Single SharedState::xw(Single u)
{
    return frameOf(*this).x(u);
}

Single SharedState::yh(Single v)
{
    return frameOf(*this).y(v);
}
