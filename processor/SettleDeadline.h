#pragma once

#include <juce_core/juce_core.h>

// When a copy that follows something changing falls due: `delay` after its last change, and at
// the latest `longest` x delay after the first change not yet taken, however long the changes go
// on. The caller says what time it is; nothing here reads a clock, so the rule holds the same on
// a busy machine and in a test that counts time itself.
class SettleDeadline
{
public:
    static constexpr int longest = 5;

    explicit SettleDeadline (juce::int64 delay) noexcept : delay (juce::jmax ((juce::int64) 1, delay)) {}

    // A change at `now`.
    void changed (juce::int64 now) noexcept;

    // A copy taken at `now` did not get through: it falls due again `longest` delays later, or
    // a delay after the next change, whichever comes first.
    void retry (juce::int64 now) noexcept;

    bool isPending() const noexcept { return pending; }
    // When the pending change falls due.
    juce::int64 dueAt() const noexcept { return due; }

    // True when a change is pending and due at `now`; it is taken then, and the next change starts
    // a new wait.
    bool takeIfDue (juce::int64 now) noexcept;

private:
    const juce::int64 delay;
    bool pending = false;
    juce::int64 firstChange = 0, due = 0;
};
