// The processing guard: Module1.doprocess held False while code fills controls.

#include "shell/processing.h"

#include "shell/shared_state.h"

ProcessingSuspended::ProcessingSuspended()
    : ProcessingSuspended(Module1)
{ }

ProcessingSuspended::ProcessingSuspended(SharedState &state)
    : state_(state)
{
    state_.doprocess = false;
}

ProcessingSuspended::~ProcessingSuspended()
{
    state_.doprocess = true;
}
