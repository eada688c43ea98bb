#pragma once

// The factory presets embedded in the program, in set order (genre folder + "/" + file name,
// byte by byte). Each text is followed by a NUL byte that its size does not count.
extern const int presetResourceCount;
extern const char* const* const presetResourceNames;      // e.g. "Dancefloor_Hit_svpreset"
extern const char* const* const presetResourceFileNames;  // e.g. "Dancefloor Hit.svpreset"

// The text of the resource whose name hashes like resourceName (h = h * 31 + signed byte, 32-bit
// wrap), with its size; null and size 0 when there is none.
const char* presetResourceLookup (const char* resourceName, int& size);
