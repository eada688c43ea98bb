/*
 * Writes and reads the "extra" member of a document. It holds the user wavetables keyed by
 * oscillator, the drawn LFO shapes keyed lfo1 onwards, and the effect order. Writing leaves out
 * empty tables and shapes equal to the default, so reading treats an absent table as empty and an
 * absent or unreadable shape as the default. readExtra installs each table for playing, not
 * editing, sets every shape through setLfoShape and hands the order to the engine.
 */
#include "processor/SylvorProcessor.h"
#include "presets/DocumentInput.h"
#include "presets/ExtraCodec.h"

#include <cmath>

namespace
{
// Indexed by oscillator, so this array holds exactly numOscillators keys.
const char* const tableKeys[numOscillators] = { "a", "b", "c" };

// LFO 0 is stored as "lfo1".
juce::String shapeKey (int lfo) { return "lfo" + juce::String (lfo + 1); }

bool isDefaultShape (const std::vector<LfoPoint>& points)
{
    std::vector<LfoPoint> triangle;
    // A shape counts as default only if it has the same number of points as the default shape and
    // each point matches.
    defaultLfoShape (triangle);
    if (points.size() != triangle.size())
        return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (! lfoPointEqual (points[i], triangle[i]))
            return false;
    return true;
}

// A shape point from a document: exactly three values, each a finite float once converted.
bool readShapePoint (const juce::var& element, LfoPoint& point)
{
    const auto* values = element.getArray();
    if (values == nullptr || values->size() != 3)
        return false;
    // Each value goes through double, so a non-number or infinite value rejects the whole point.
    const float x = (float) (double) values->getReference (0);
    const float y = (float) (double) values->getReference (1);
    const float curve = (float) (double) values->getReference (2);
    if (! std::isfinite (x) || ! std::isfinite (y) || ! std::isfinite (curve))
        return false;
    point = { x, y, curve };
    return true;
}

UserTable readTable (const juce::var& member)
{
    if (! member.isObject())
        return {};

    double scale = 1.0, frames = 0.0;
    readFiniteNumber (member.getProperty ("scale", 1.0), scale);
    readFiniteNumber (member.getProperty ("frames", 0), frames);
    // The frame count is clamped to 0 through maxFrames, so -3 gives 0.
    const int frameCount = (int) juce::jlimit (0.0, (double) UserTable::maxFrames, frames);
    // Beyond float's range the scale becomes infinite, which counts as 1 like any unusable scale.
    return decodeUserTable (member.getProperty ("name", "User").toString(), member.getProperty ("data", {}).toString(),
                            frameCount, (float) scale);
}
} // namespace

juce::var SylvorProcessor::writeExtra() const
{
    auto* tables = new juce::DynamicObject();
    for (int i = 0; i < numOscillators; ++i)
    {
        const auto& table = userTables[i];
        // Empty tables are not written and read back as empty.
        if (table.frames.empty())
            continue;
        // The peak is stored as the scale beside the encoded data, which is encoded relative to
        // it.
        const float scale = tablePeak (table);
        auto* member = new juce::DynamicObject();
        member->setProperty ("name", juce::String (table.name));
        member->setProperty ("frames", (int) table.frames.size());
        member->setProperty ("scale", (double) scale);
        member->setProperty ("data", encodeTableData (table, scale));
        tables->setProperty (tableKeys[i], juce::var (member));
    }

    auto* shapes = new juce::DynamicObject();
    for (int j = 0; j < SynthEngine::numLfos; ++j)
    {
        if (isDefaultShape (lfoShapes[j]))
            continue;
        juce::Array<juce::var> points;
        for (const auto& p : lfoShapes[j])
            points.add (juce::Array<juce::var> { (double) p.x, (double) p.y, (double) p.curve });
        shapes->setProperty (shapeKey (j), points);
    }

    juce::Array<juce::var> order;
    for (int k = 0; k < numFxTypes; ++k)
        order.add (fxTypeId (fxOrder[k]));

    auto* extra = new juce::DynamicObject();
    extra->setProperty ("tables", juce::var (tables));
    extra->setProperty ("lfoShapes", juce::var (shapes));
    extra->setProperty ("fxOrder", order);
    return juce::var (extra);
}

void SylvorProcessor::readExtra (const juce::var& extra)
{
    const auto tables = extra.getProperty ("tables", {});
    for (int i = 0; i < numOscillators; ++i)
    {
        // An absent key gives an empty table from readTable; installing with false drops the
        // builder's frame levels.
        userTables[i] = readTable (tables.getProperty (tableKeys[i], {}));
        installUserTable (i, false);
    }

    const auto shapes = extra.getProperty ("lfoShapes", {});
    for (int j = 0; j < SynthEngine::numLfos; ++j)
    {
        std::vector<LfoPoint> points;
        if (const auto* elements = shapes.getProperty (shapeKey (j), {}).getArray())
            for (const auto& element : *elements)
            {
                LfoPoint point;
                // Unreadable points are dropped one by one; if none survive, the default shape is
                // used.
                if (readShapePoint (element, point))
                    points.push_back (point);
            }
        if (points.empty())
            defaultLfoShape (points);
        setLfoShape (j, std::move (points));
    }

    readFxOrder (extra.getProperty ("fxOrder", {}), fxOrder);
    // readFxOrder writes into the processor's own array before the engine takes it.
    engine.fx.setOrder (fxOrder);
}
