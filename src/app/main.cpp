// Zorva: plots and solutions of chemical equilibria.

#include "app/startup.h"
#include "shell/shared_state.h"

#include <QApplication>
#include <malloc.h>

int main(int argc, char *argv[])
{
    // Blocks of 1 MiB and more (saved pictures, page pictures) come from and
    // go back to the system at once, instead of staying with the allocator
    // after a large save: the memory held between actions stays near what is
    // in use.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    QApplication app(argc, argv);
    startZorva();
    return QApplication::exec();
}
