#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// A sound the game plays, by name from content/sounds.json: synthesised from its recipe, or read
// from a file under content/. Clips live for the whole run.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // Made on first use; null and a log line for a name with no recipe.
  static const AudioClip* Get(const std::string& name);
  // Reads every recipe, so a malformed one stops start-up (ContentError); with synthesize, also
  // makes every clip now instead of on first use.
  static void LoadAll(bool synthesize);

  AudioClip(std::string name, std::vector<int16_t> samples, float length, std::filesystem::path file = {})
      : name_(std::move(name)), samples_(std::move(samples)), length_(length), file_(std::move(file)) {}

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds
  // Mono at kSampleRate. Empty for a compressed file, which only the opened mixer decodes.
  const std::vector<int16_t>& samples() const { return samples_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  float length_;
  std::filesystem::path file_;
};

}  // namespace eng
