#pragma once

#include <ctime>

// Seconds of processor time the calling thread has used: a bound on work that other processes
// on a busy machine do not stretch the way they stretch wall-clock time.
inline double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

// What a task bounded to one second may take: the sanitizers slow everything several times over.
#if defined(__SANITIZE_ADDRESS__)
constexpr double oneSecondOfWork = 5.0;
#else
constexpr double oneSecondOfWork = 1.0;
#endif
