#pragma once

// The game's scene names, in one place.
namespace scenes {
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMenu = "Menu1";
inline constexpr const char* kGamePlay = "GamePlay";
inline constexpr const char* kSelection = "Selection";
inline constexpr const char* kStory = "StoryMode";
}  // namespace scenes
