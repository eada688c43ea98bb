#include "processor/SylvorProcessor.h"
#include "core/wavetable/WavetableImport.h"

bool SylvorProcessor::importWavetable (int osc, const juce::File& file, juce::String& error)
{
    if (osc < 0 || osc >= numOscillators)
        return false;

    auto table = importWavetableFile (file, error);
    if (table.frames.empty())
        return false;
    setUserTable (osc, std::move (table));
    return true;
}

void SylvorProcessor::setUserTable (int osc, UserTable&& table)
{
    if (osc < 0 || osc >= numOscillators)
        return;
    userTables[osc] = std::move (table);
    installUserTable (osc);

    if (! userTables[osc].frames.empty())
    {
        auto* parameter = parameterObjects[(size_t) (ParamIndex::oscA + ParamIndex::oscStride * osc + ParamIndex::oscTable)];
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) OscTable::user));
    }
    tablesBroadcaster.sendChangeMessage();
}

void SylvorProcessor::installUserTable (int osc, bool forEditing)
{
    // Replaced tables the audio thread has let go of are freed first, so the builder can write
    // the new table into one of them.
    engine.releaseRetiredTables();
    engine.installUserTable (osc, userTables[osc].toWavetable (tableBuilders[osc]));
    // A table that arrived with a document is played, not edited: its frames' levels would double
    // its memory for nothing. The editor's first commit keeps them again.
    if (! forEditing)
        tableBuilders[osc].forgetFrames();
}

std::shared_ptr<const sv::Wavetable> SylvorProcessor::oscTable (int osc, float tableChoice) const
{
    const auto* table = engine.getOscTable (osc, tableChoice);
    if (table == nullptr)
        return nullptr;
    if (osc >= 0 && osc < numOscillators && table == engine.userTableRefs[osc].get())
        return engine.userTableRefs[osc];
    // A factory table lives as long as the bank: its holder shares the bank's ownership.
    return std::shared_ptr<const sv::Wavetable> (engine.bankOwner, table);
}
