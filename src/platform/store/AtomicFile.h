#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Whole-file reads and crash-safe whole-file writes, shared by DataFolder and Png.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file);

// Writes a temporary file in the same folder, fsyncs it, renames it over `file` and fsyncs the
// folder, so a reader sees either the old or the new content, never a mix. Creates missing folders.
// A failure is logged, or handed to the caller in `error` when it asks for it.
bool WriteFileAtomic(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace eng
