#pragma once

#include <csignal>
#include <sys/resource.h>

// Limits the size of every file the process writes for the lifetime of the object, so a write
// fails part way the way a full disk makes it fail (chmod does not stop root). Writes beyond the
// limit fail with an error instead of the signal that would end the process.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (rlim_t bytes) : previousHandler (std::signal (SIGXFSZ, SIG_IGN))
    {
        active = ::getrlimit (RLIMIT_FSIZE, &previous) == 0;
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        active = active && ::setrlimit (RLIMIT_FSIZE, &limited) == 0;
    }

    ~ScopedFileSizeLimit()
    {
        if (active)
            ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    // False when the limit could not be set (the test then proves nothing).
    bool isActive() const noexcept { return active; }

private:
    void (*previousHandler) (int);
    rlimit previous {};
    bool active = false;
};
