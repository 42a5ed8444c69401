#include "support/child_process.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<std::string, ChildRun> &childRuns()
{
    static std::map<std::string, ChildRun> runs;
    return runs;
}

} // namespace

bool addChildRun(const char *name, ChildRun run)
{
    childRuns()[name] = run;
    return true;
}

int runChildProcess(int argc, char **argv)
{
    const auto found = argc > 2 ? childRuns().find(argv[2]) : childRuns().end();
    if (found == childRuns().end()) {
        std::fprintf(stderr, "unknown child run\n");
        return 2;
    }
    return found->second(argc, argv);
}

void setChildRun(QProcess &child, const char *name, const QStringList &more)
{
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(QStringList {QString::fromLatin1(childFlag()), QString::fromLatin1(name)}
                       + more);
}
