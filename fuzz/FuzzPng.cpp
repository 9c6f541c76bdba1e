// Png::Decode gets bytes from files on disk. Whatever it accepts must be a consistent image that
// encodes and decodes back to the same pixels.
#include <cstdint>
#include <cstdlib>

#include "platform/store/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<eng::Image> image = eng::Png::Decode({data, size});
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0 ||
      image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4) {
    std::abort();
  }
  if (static_cast<int64_t>(image->width) * image->height <= 256 * 256) {
    std::optional<eng::Image> again = eng::Png::Decode(eng::Png::Encode(*image));
    if (!again || again->width != image->width || again->height != image->height || again->rgba != image->rgba) {
      std::abort();
    }
  }
  return 0;
}
