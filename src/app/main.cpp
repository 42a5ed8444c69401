// Zorva: plots and solutions of chemical equilibria.

#include "app/startup.h"
#include "shell/shared_state.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    startZorva();
    return QApplication::exec();
}
