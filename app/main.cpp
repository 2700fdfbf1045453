#include "app/startup.h"

int main(int argc, char **argv)
{
    return runTonalyx(argc, argv);
}
