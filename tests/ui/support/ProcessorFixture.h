#pragma once

#include "processor/SylvorProcessor.h"
#include "core/Parameters.h"
#include "ui/parameters/SetParameterValue.h"

#include <gtest/gtest.h>

namespace uitest
{
// A real processor for editor tests: its parameter tree, raw values by id and modulation slots
// written the way the editor writes them.
struct ProcessorFixture : ::testing::Test
{
    SylvorProcessor processor;
    juce::AudioProcessorValueTreeState& tree = processor.apvts;

    static int indexOf (const char* id)
    {
        const int index = parameterIndexOf (id);
        EXPECT_GE (index, 0) << id;
        return index;
    }

    float raw (const char* id) const { return processor.rawValues[(size_t) indexOf (id)]->load(); }
    float raw (int index) const { return processor.rawValues[(size_t) index]->load(); }

    void set (const char* id, float value) { ui::setParameterValue (tree, indexOf (id), value); }
    void set (int index, float value) { ui::setParameterValue (tree, index, value); }

    // Slot numbers count from 0; the destination is a parameter id.
    void route (int slot, int source, const char* destination, float amount)
    {
        const int base = ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot;
        set (base + ParamIndex::modSrc, (float) source);
        set (base + ParamIndex::modDst, (float) destinationChoice (indexOf (destination)));
        set (base + ParamIndex::modAmt, amount);
    }

    float slotValue (int slot, int field) const
    {
        return raw (ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot + field);
    }
};
} // namespace uitest
