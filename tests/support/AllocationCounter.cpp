#include "tests/support/AllocationCounter.h"

#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// Every heap request of the test binary passes through here: the C allocation functions are
// defined in the executable, so they take precedence over the C library's (or the sanitizer
// runtime's, which then still does the real work through the functions found next in line).

namespace
{
thread_local std::size_t allocationCount = 0;

using MallocFunction = void* (*) (std::size_t);
using CallocFunction = void* (*) (std::size_t, std::size_t);
using ReallocFunction = void* (*) (void*, std::size_t);
using FreeFunction = void (*) (void*);
using AlignedAllocFunction = void* (*) (std::size_t, std::size_t);
using PosixMemalignFunction = int (*) (void**, std::size_t, std::size_t);

MallocFunction realMalloc = nullptr;
CallocFunction realCalloc = nullptr;
ReallocFunction realRealloc = nullptr;
FreeFunction realFree = nullptr;
AlignedAllocFunction realAlignedAlloc = nullptr;
PosixMemalignFunction realPosixMemalign = nullptr;

// Looking the real functions up may itself ask for memory; those few requests are served from
// this arena, which is never given back.
alignas (std::max_align_t) char bootstrapArena[16384];
std::size_t bootstrapUsed = 0;
bool resolving = false;

void* bootstrapAllocate (std::size_t size) noexcept
{
    const std::size_t rounded = (size + alignof (std::max_align_t) - 1) & ~(alignof (std::max_align_t) - 1);
    if (rounded > sizeof (bootstrapArena) - bootstrapUsed)
        return nullptr;
    void* p = bootstrapArena + bootstrapUsed;
    bootstrapUsed += rounded;
    return p;   // static storage: already zero
}

bool fromBootstrap (const void* p) noexcept
{
    const auto* bytes = static_cast<const char*> (p);
    return bytes >= bootstrapArena && bytes < bootstrapArena + sizeof (bootstrapArena);
}

// False while the lookup is under way (the caller then uses the arena).
bool resolve() noexcept
{
    if (realFree != nullptr)
        return true;
    if (resolving)
        return false;
    resolving = true;
    realMalloc = reinterpret_cast<MallocFunction> (dlsym (RTLD_NEXT, "malloc"));
    realCalloc = reinterpret_cast<CallocFunction> (dlsym (RTLD_NEXT, "calloc"));
    realRealloc = reinterpret_cast<ReallocFunction> (dlsym (RTLD_NEXT, "realloc"));
    realAlignedAlloc = reinterpret_cast<AlignedAllocFunction> (dlsym (RTLD_NEXT, "aligned_alloc"));
    realPosixMemalign = reinterpret_cast<PosixMemalignFunction> (dlsym (RTLD_NEXT, "posix_memalign"));
    realFree = reinterpret_cast<FreeFunction> (dlsym (RTLD_NEXT, "free"));
    resolving = false;
    if (realMalloc == nullptr || realCalloc == nullptr || realRealloc == nullptr || realFree == nullptr
        || realAlignedAlloc == nullptr || realPosixMemalign == nullptr)
        std::abort();
    return true;
}

void* allocate (std::size_t size)
{
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

std::size_t allocationsOnThisThread() noexcept { return allocationCount; }

extern "C"
{
void* malloc (std::size_t size) noexcept
{
    if (! resolve())
        return bootstrapAllocate (size);
    ++allocationCount;
    return realMalloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    if (! resolve())
        return size != 0 && count > SIZE_MAX / size ? nullptr : bootstrapAllocate (count * size);
    ++allocationCount;
    return realCalloc (count, size);
}

void* realloc (void* p, std::size_t size) noexcept
{
    if (p != nullptr && fromBootstrap (p))
    {
        // Arena blocks do not know their size: copy what the arena can hold after p.
        void* moved = malloc (size);
        if (moved != nullptr)
            std::memcpy (moved, p, std::min (size, (std::size_t) (bootstrapArena + sizeof (bootstrapArena) - static_cast<char*> (p))));
        return moved;
    }
    if (! resolve())
        return bootstrapAllocate (size);
    ++allocationCount;
    return realRealloc (p, size);
}

void free (void* p) noexcept
{
    if (p == nullptr || fromBootstrap (p))
        return;
    if (resolve())
        realFree (p);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    if (! resolve())
        return nullptr;
    ++allocationCount;
    return realAlignedAlloc (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
{
    if (! resolve())
        return ENOMEM;
    ++allocationCount;
    return realPosixMemalign (result, alignment, size);
}
}

// The C++ forms go through the counted malloc above, so each counts once.
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

// The standard library's temporary buffers (stable_sort, stable_partition) use the nothrow forms:
// they must come from the same allocator as the deletes above.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size == 0 ? 1 : size); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
