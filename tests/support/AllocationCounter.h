#pragma once

#include <cstddef>

// Counts the heap requests made by the calling thread (operator new in every form, malloc, calloc,
// realloc, aligned_alloc, posix_memalign), so a test can check that audio-thread code, the
// framework's calls included, never allocates:
//     const auto before = allocationsOnThisThread();  render(...);  EXPECT_EQ (allocationsOnThisThread(), before);
std::size_t allocationsOnThisThread() noexcept;
