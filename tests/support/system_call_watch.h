#pragma once

// The test program's own definitions of the system calls the whole-file
// writer makes (fsync() and renameat(), the look-ups, opens, modes, owners,
// locks and removals) and those that read a file back (lseek(), read()):
// each passes the call on to the C library's, after telling a test that
// watches, or fails it as a test asks. A writer's calls are then seen and
// failed as they are made, without a seam in the program: a file synced that
// is not the new file, a rename made after the new file was closed, or a call
// a signal interrupts, shows in a test.

#include <functional>
#include <string>
#include <sys/types.h>

namespace system_call_watch {

// Called on every fsync(fd) of the process, before the real one; empty for
// none. It may be called on any thread.
void onSync(std::function<void(int fd)> watch);

// Called once, on the next renameat() whose old name starts with `prefix`,
// before the real one (the rename is held while it runs); empty for none.
void onRename(const char *prefix, std::function<void(int folderFd, const char *oldName)> watch);

// A failure of a system call, as a signal, a failing disk or a network
// folder gives it: every call of `call` (its C library name: "fsync",
// "renameat", "openat", "fstat", "lseek", "read", ...) on a file or folder under the folder
// `under` fails with errorNumber, `times` times in a row, and is made when it
// is made again after that. A call on another file (its path, or the path of
// its descriptor; for a rename the old name) starts the count anew. With
// `madeFirst` the call is made each time and only its answer is the failure
// (a network folder's server did it, and the answer was cut short); not for
// a call that gives a descriptor, which would stay open.
struct Failure
{
    std::string call; // empty: none
    std::string under;
    int errorNumber = 0;
    int times = 1;
    bool madeFirst = false;
};

// Sets the failure, in place of any set before (one at a time, for every
// thread), and counts its failed calls from 0.
void failCalls(Failure failure);

// How many calls the failure set last has failed.
int failedCalls();

} // namespace system_call_watch
