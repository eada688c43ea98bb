#pragma once

#include <cstddef>

// Counts the calls to the global operator new made by the calling thread, so a test can check
// that audio-thread code never allocates:
//     const auto before = allocationsOnThisThread();  render(...);  EXPECT_EQ (allocationsOnThisThread(), before);
std::size_t allocationsOnThisThread() noexcept;
