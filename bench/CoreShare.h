#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Times the benchmark's loop and reports, as "core%", the share of one core that one iteration
// would take if it ran `ratePerSecond` times a second.
class CoreShare
{
public:
    CoreShare (benchmark::State& s, double ratePerSecond) : state (s), rate (ratePerSecond) {}

    ~CoreShare()
    {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.counters["core%"] = benchmark::Counter (100.0 * rate * elapsed.count(), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state;
    double rate;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
