#pragma once

// The resident memory of this process, for the tools that report it.

#include <QByteArray>
#include <QFile>
#include <QIODevice>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// A line of /proc/self/status in MB: "VmRSS" the resident set now, "VmHWM" its
// peak so far; -1 where it cannot be read.
inline double statusMB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1.0;
    }
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return -1.0;
}

inline double residentMB()
{
    return statusMB("VmRSS");
}

inline double peakResidentMB()
{
    return statusMB("VmHWM");
}

// The heap of the C allocator (all arenas): what it holds from the system
// (its arenas and the blocks it maps on their own) and, of that, what is in
// use, MB. The rest of the resident set is code, stacks and memory Qt maps.
// Both -1 where the C library does not tell (only the GNU one does).
struct HeapMB
{
    double held = 0.0, inUse = 0.0;
};
inline HeapMB heapMB()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    constexpr double mb = 1024.0 * 1024.0;
    return {static_cast<double>(info.arena + info.hblkhd) / mb,
            static_cast<double>(info.uordblks + info.hblkhd) / mb};
#else
    return {-1.0, -1.0};
#endif
}
