#pragma once

// The resident memory of this process, for the tools that report it.

#include <QByteArray>
#include <QFile>
#include <QIODevice>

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
