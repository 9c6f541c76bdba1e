/*
 * Returns the stored identifier of this install, or draws and stores a new one when the file is
 * absent or does not hold 32 lowercase hex digits.
 */
#include "platform/services/DeviceInfo.h"

#include <fmt/format.h>

#include <random>
#include <span>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"

namespace eng {

namespace {
constexpr const char* kFile = "device_id";

bool LooksLikeId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

std::string DeviceInfo::UniqueIdentifier() {
  if (auto bytes = DataFolder::ReadBytes(kFile)) {
    std::string stored(bytes->begin(), bytes->end());
    if (LooksLikeId(stored)) return stored;
  }
  // Not the engine's seeded generator: a seeded run must not give every install the same id.
  std::random_device device;
  std::string id;
  // Four draws of eight digits make the 32 characters LooksLikeId asks for; without the zero
  // padding a small draw would shorten the id and it would be rejected on the next run.
  for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", device());
  std::span<const uint8_t> out(reinterpret_cast<const uint8_t*>(id.data()), id.size());
  if (!DataFolder::WriteBytes(kFile, out)) Log::Warn("device id: cannot store it; a new one is made next run");
  return id;
}

}  // namespace eng
