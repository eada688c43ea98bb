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

// What a task that takes well under a second here may take before it counts as unbounded: room for
// a slower machine, and the sanitizers slow everything several times over. The bound catches work
// that grows with what a file claims (minutes, or no end); the figures themselves are benchmarked.
#if defined(__SANITIZE_ADDRESS__)
constexpr double oneSecondOfWork = 15.0;
#else
constexpr double oneSecondOfWork = 3.0;
#endif
