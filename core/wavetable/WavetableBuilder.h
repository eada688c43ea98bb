#pragma once

#include "core/wavetable/Wavetable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sv
{
// Builds the playable tables of one editable table, commit after commit, at the cost of what
// changed. Each frame's eleven levels are kept as its transforms gave them, before the table-wide
// normalisation, so a frame seen in the previous build (at any position) is not transformed
// again. The result is written into a table of the builder's own that nobody else holds any more
// (the engine lets go of a replaced table once the audio thread has), so a commit neither
// allocates 90 KB per frame afresh nor faults its pages in; and since the builder knows what each
// of its tables holds at every frame position, only the positions whose levels or scale differ
// are written again. The result equals a build from scratch to the bit, whatever the commits
// before it.
// Message thread only; the returned tables must not be written by anyone else.
class WavetableBuilder
{
public:
    // The playable table of frames (each any length; see wavetableFromFrames), or an empty pointer
    // for no frames.
    std::shared_ptr<Wavetable> build (const std::string& name, const std::vector<std::vector<float>>& frames);

    // Frees the kept levels and every table nobody else holds.
    void clear();
    // Frees the kept levels only (about 90 KB a frame): the next build transforms every frame but
    // still writes into a kept table. For a table that is played rather than edited.
    void forgetFrames();

    // What the last build did: frames transformed, and whether it had to make a new table.
    int framesTransformedLastBuild() const noexcept { return transformedLastBuild; }
    // Frame positions of the returned table the last build wrote (the rest held the same already).
    int framesWrittenLastBuild() const noexcept { return writtenLastBuild; }
    bool madeTableLastBuild() const noexcept { return madeTable; }
    // Tables kept for reuse (held elsewhere or not).
    int tablesKept() const noexcept { return (int) tables.size(); }

    // At most this many tables are kept: the one playing, the one the editor's display may still
    // show, and the one written next.
    static constexpr int maxTablesKept = 3;

private:
    struct Frame
    {
        uint64_t hash = 0;
        std::vector<float> samples;
        std::vector<float> levels;   // frameStride samples, times gain
        double gain = 1.0;           // power of two the levels were scaled by
        float peak = 0.0f;           // largest absolute level-0 sample of levels
        uint64_t levelsId = 0;       // the same for frames whose levels are the same, else not
    };

    // What a kept table holds at a frame position: which levels, and divided by what or copied as
    // they are. A levelsId of 0 stands for nothing known.
    struct Written
    {
        uint64_t levelsId = 0;
        bool divided = false;
        float divisor = 0.0f;
    };

    struct KeptTable
    {
        std::shared_ptr<Wavetable> table;
        std::vector<Written> written;   // per frame position
    };

    std::vector<Frame> frames;
    std::vector<KeptTable> tables;
    std::vector<std::complex<double>> buffer;
    uint64_t nextLevelsId = 1;
    int transformedLastBuild = 0;
    int writtenLastBuild = 0;
    bool madeTable = false;

    KeptTable& freeTable();
};
} // namespace sv
