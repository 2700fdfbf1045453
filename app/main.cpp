#include "device/globaldata.h"

// The application shell is not built yet: the program prepares the device
// data model and ends.
int main()
{
    initGlobalData();
    return 0;
}
