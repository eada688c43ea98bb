#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

// The factory preset files as committed under resources/presets, read byte for byte.
namespace factoryset
{
struct PresetFile
{
    std::string genre;      // the folder
    std::string fileName;   // "<name>.svpreset"
    std::string bytes;

    std::string path() const { return genre + "/" + fileName; }
    std::string name() const { return fileName.substr (0, fileName.size() - std::string (".svpreset").size()); }
};

inline juce::File presetFolder()
{
    return juce::File (ORBLITH_SOURCE_DIR).getChildFile ("resources/presets");
}

inline juce::File quotaFile()
{
    return juce::File (ORBLITH_SOURCE_DIR).getChildFile ("tools/factory-quota.md");
}

// Every preset file below a folder of genre folders, in set order (relative path, byte by byte).
inline std::vector<PresetFile> readPresetFiles (const juce::File& folder)
{
    std::vector<PresetFile> files;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*.svpreset"))
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        files.push_back ({ file.getParentDirectory().getRelativePathFrom (folder).toStdString(),
                           file.getFileName().toStdString(),
                           std::string (static_cast<const char*> (data.getData()), data.getSize()) });
    }
    std::sort (files.begin(), files.end(), [] (const PresetFile& a, const PresetFile& b) { return a.path() < b.path(); });
    return files;
}

// The committed set, read once per test process.
inline const std::vector<PresetFile>& committedSet()
{
    static const std::vector<PresetFile> files = readPresetFiles (presetFolder());
    return files;
}

// Runs body (index) for every index below count on all cores; each index runs once.
template <typename Body>
void parallelFor (int count, Body&& body)
{
    std::atomic<int> next { 0 };
    auto worker = [&]
    {
        for (int i = next++; i < count; i = next++)
            body (i);
    };
    std::vector<std::thread> pool;
    const int threads = std::max (1, std::min (count, (int) std::thread::hardware_concurrency()));
    for (int t = 1; t < threads; ++t)
        pool.emplace_back (worker);
    worker();
    for (auto& thread : pool)
        thread.join();
}
} // namespace factoryset
