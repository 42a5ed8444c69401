#pragma once

// The special files a test puts where a writer is to write: a named pipe,
// and, where the test runs as root, a character device node (made with the
// null device's numbers in the test's own folder). A kind this user may not
// make is named on the output as not run.

#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct SpecialFile
{
    const char *what; // as the refusal names it: "a named pipe"
    mode_t type; // S_IFIFO, S_IFCHR
};

inline std::vector<SpecialFile> specialFilesToTry()
{
    std::vector<SpecialFile> kinds {{"a named pipe", S_IFIFO}};
    if (::geteuid() == 0) {
        kinds.push_back({"a character device", S_IFCHR});
    } else {
        std::cout << "[ NOT RUN  ] a character device: only root may make a device node\n";
    }
    return kinds;
}

// For a named pipe at path, its reading end held open (without waiting), so
// that a writer that opened the pipe would not wait either and what it wrote
// would show; -1 for any other kind.
inline int holdReadingEnd(const SpecialFile &kind, const char *path)
{
    return kind.type == S_IFIFO ? ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
}
