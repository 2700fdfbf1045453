#pragma once
// A disk without room, for as long as the object lives: the process's file
// size limit is lowered, so that every write past that size fails (EFBIG, the
// signal that would end the process ignored) as a write to a full disk does.
// Unprivileged, and it leaves the real disk alone.

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // The limit is in force.
    bool active() const { return applied; }

private:
    rlimit saved {};
    void (*savedSignal)(int) = SIG_DFL;
    bool applied = false;
};
