#pragma once

#include <atomic>

// A value the audio thread writes and the editor reads for drawing only: every access is a
// relaxed atomic, and copies take a snapshot so the owning record stays copyable.
template <typename T>
class RelaxedAtomic
{
public:
    RelaxedAtomic (T initial = T {}) noexcept : value (initial) {}
    RelaxedAtomic (const RelaxedAtomic& other) noexcept : value (other.load()) {}
    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept { store (other.load()); return *this; }
    RelaxedAtomic& operator= (T newValue) noexcept { store (newValue); return *this; }

    T load() const noexcept { return value.load (std::memory_order_relaxed); }
    void store (T newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }
    operator T() const noexcept { return load(); }

private:
    std::atomic<T> value;
};
