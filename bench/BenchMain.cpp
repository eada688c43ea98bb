#include "core/dsp/OscillatorKernel.h"

#include <benchmark/benchmark.h>
#include <hwy/targets.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

// The benchmarks run on the best instruction set the machine has. ORBLITH_SIMD=AVX2 (or SSE4,
// EMU128, AVX3: any set this build carries and the machine runs) pins the SIMD kernels to one, to
// compare them on the same machine.
int main (int argc, char** argv)
{
    if (const char* wanted = std::getenv ("ORBLITH_SIMD"))
    {
        bool found = false;
        for (const int64_t target : hwy::SupportedAndGeneratedTargets())
            if (std::strcmp (hwy::TargetName (target), wanted) == 0)
            {
                hwy::SetSupportedTargetsForTest (target);
                found = true;
            }
        if (! found)
        {
            std::cerr << "ORBLITH_SIMD: " << wanted << " is not available here\n";
            return 2;
        }
    }
    hwy::SupportedTargets();
    osckernel::prepareDispatch();
    benchmark::AddCustomContext ("simd", osckernel::targetName());

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
