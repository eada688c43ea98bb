#pragma once

// Modulation source ids; a slot's source choice index is one of these.
enum ModSource : int
{
    modNone = 0,
    modEnv1 = 1, modEnv2, modEnv3, modEnv4,
    modLfo1 = 5, modLfo2, modLfo3, modLfo4, modLfo5, modLfo6, modLfo7, modLfo8,
    modVelocity = 13,
    modNote = 14,
    modModWheel = 15,
    modAftertouch = 16,
    modMacro1 = 17, modMacro2, modMacro3, modMacro4,
    modNoteRandom = 21
};

constexpr int numModSources = 22;

// Only these sources reach effect parameters: they are the same for every voice.
constexpr bool isGlobalModSource (int source) noexcept
{
    return (source >= modLfo1 && source <= modLfo8) || source == modModWheel || source == modAftertouch
           || (source >= modMacro1 && source <= modMacro4);
}
