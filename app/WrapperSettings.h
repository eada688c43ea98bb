#pragma once

namespace app
{
// The keys of the settings file (~/.config/Orblith.settings) as the framework's standalone wrapper
// names them. The plug-in holder reads and writes its own ("audioSetup", "filterState",
// "shouldMuteInput"); the window keeps its place and the state choosers their last file under the
// wrapper's names too, so that settings written before still load.
namespace settingsKey
{
inline constexpr const char* audioSetup = "audioSetup";
inline constexpr const char* processorState = "filterState";
inline constexpr const char* windowX = "windowX";
inline constexpr const char* windowY = "windowY";
inline constexpr const char* lastStateFile = "lastStateFile";
} // namespace settingsKey
} // namespace app
