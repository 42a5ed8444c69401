#pragma once

// The test program's own fsync() and renameat(): each passes the call on to
// the C library's, after telling a test that watches. A writer's calls are
// then seen as they are made, without a seam in the program: a file synced
// that is not the new file, or a rename made after the new file was closed,
// shows in a test.

#include <functional>
#include <sys/types.h>

namespace system_call_watch {

// Called on every fsync(fd) of the process, before the real one; empty for
// none. It may be called on any thread.
void onSync(std::function<void(int fd)> watch);

// Called once, on the next renameat() whose old name starts with `prefix`,
// before the real one (the rename is held while it runs); empty for none.
void onRename(const char *prefix, std::function<void(int folderFd, const char *oldName)> watch);

} // namespace system_call_watch
