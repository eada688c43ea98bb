/*
 * Republishes the embedded preset data tables under these names, so callers need only this
 * interface.
 */
#include "presets/FactoryPresetResources.h"

#include "FactoryPresetData.h"

const int presetResourceCount = FactoryPresetData::namedResourceListSize;
const char* const* const presetResourceNames = FactoryPresetData::namedResourceList;
const char* const* const presetResourceFileNames = FactoryPresetData::originalFilenames;

const char* presetResourceLookup (const char* resourceName, int& size)
{
    // Cleared first, so every null return also reports size 0.
    size = 0;
    if (resourceName == nullptr || *resourceName == 0)
        return nullptr;
    return FactoryPresetData::getNamedResource (resourceName, size);
}
