// Zorva: plots and solutions of chemical equilibria.

#include "shell/shared_state.h"
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    startZorva();
    return QApplication::exec();
}
