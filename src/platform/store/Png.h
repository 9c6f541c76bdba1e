#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/store/Image.h"

namespace eng::Png {

// Images larger than this many pixels (or kMaxSide on a side) are refused before decoding, so a
// small hostile file cannot ask for gigabytes.
inline constexpr int64_t kMaxPixels = int64_t{1} << 26;
inline constexpr int kMaxSide = 16384;

// nullopt for anything that is not a valid PNG within the limits; never crashes on bad bytes.
std::optional<Image> Decode(std::span<const uint8_t> bytes);
// Empty when the image is invalid (no pixels, or rgba of the wrong size).
std::vector<uint8_t> Encode(const Image& image);

std::optional<Image> Load(const std::filesystem::path& file);
// Writes atomically (temporary file, fsync, rename). With `error`, a failure is described there
// instead of logged.
bool Save(const std::filesystem::path& file, const Image& image, std::string* error = nullptr);

}  // namespace eng::Png
