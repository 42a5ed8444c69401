#pragma once

// Module1.doprocess held False for a stretch of code that fills controls, so
// that the change handlers they fire store and compute nothing.

class SharedState;

// Sets doprocess of the shared state (Module1 unless another is given) False
// when made and True when its scope ends, whatever the flag held before: the
// flag is set, not restored. A handler that fires inside the scope sees
// False.
class ProcessingSuspended
{
public:
    ProcessingSuspended();
    explicit ProcessingSuspended(SharedState &state);
    ~ProcessingSuspended();
    ProcessingSuspended(const ProcessingSuspended &) = delete;
    ProcessingSuspended &operator=(const ProcessingSuspended &) = delete;

private:
    SharedState &state_;
};
