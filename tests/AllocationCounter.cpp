/*
 * Replaces the global new and delete so tests can count the heap allocations made on the current
 * thread: each new bumps a thread-local counter, and allocationsOnThisThread reads it.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local std::size_t allocationCount = 0;

void* allocate (std::size_t size)
{
    ++allocationCount;
    // A zero-size request still gets one byte, so the result is a distinct non-null pointer.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

std::size_t allocationsOnThisThread() noexcept { return allocationCount; }

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
