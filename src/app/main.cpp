// Zorva: plots and solutions of chemical equilibria.

#include "app/startup.h"

int main(int argc, char *argv[])
{
    return runZorva(argc, argv);
}
