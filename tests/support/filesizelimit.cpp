#include "filesizelimit.h"

#include <csignal>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return;
    // Ignored before the limit is lowered: the signal would end the process.
    savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved;
    lowered.rlim_cur = bytes;
    applied = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    if (!applied)
        std::signal(SIGXFSZ, savedSignal);
}

FileSizeLimit::~FileSizeLimit()
{
    if (!applied)
        return;
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
}
