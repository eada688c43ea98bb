#pragma once

#include "tests/support/ThreadCpuTime.h"

#include <cstdint>

// Times two pieces of work in alternating batches on this thread's processor clock, so that both
// see the same machine (other processes, clock changes) and their ratio holds on a busy one.
struct AlternatingTimer
{
    double first = 0.0, second = 0.0;   // seconds
    int64_t calls = 0;                  // calls of each

    template <typename First, typename Second>
    void run (int batch, First&& runFirst, Second&& runSecond)
    {
        const double t0 = threadCpuSeconds();
        for (int i = 0; i < batch; ++i)
            runFirst();
        const double t1 = threadCpuSeconds();
        for (int i = 0; i < batch; ++i)
            runSecond();
        const double t2 = threadCpuSeconds();
        first += t1 - t0;
        second += t2 - t1;
        calls += batch;
    }
};
