/*
 * Converts between PNG bytes and an Image of tightly packed RGBA rows, leaving the format itself
 * to SDL_image. Decode checks the header, loads a surface, converts it to RGBA32 and copies it out
 * row by row. Encode wraps the Image's pixels in a surface and collects the output in a vector
 * through the SDL_RWops callbacks. Failure travels as nullopt or an empty vector, so Encode must
 * not return partial output.
 */
#include "platform/store/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/store/AtomicFile.h"

namespace eng::Png {

namespace {

// Each byte is widened before the shift: a plain uint8_t would promote to signed int, and 0x80 <<
// 24 does not fit there. Bytes 00 00 01 00 give 256.
uint32_t ReadBigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// Checks the signature and the IHDR chunk's size before any decoder allocates pixels for it.
bool HeaderWithinLimits(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 + 8 + 13) return false;
  if (std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    return false;
  }
  // Held in 64 bits so a stored side of 0xFFFFFFFF stays a large positive number and is refused.
  // 16384 x 4096 is exactly kMaxPixels and passes; 16384 x 4097 does not.
  const int64_t width = ReadBigEndian32(bytes.data() + 16), height = ReadBigEndian32(bytes.data() + 20);
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// A write-only SDL_RWops appending to a std::vector, for IMG_SavePNG_RW.
struct GrowingBuffer {
  std::vector<uint8_t>* bytes;
  size_t position = 0;
};

GrowingBuffer& BufferOf(SDL_RWops* ops) {
  return *static_cast<GrowingBuffer*>(ops->hidden.unknown.data1);
}

Sint64 BufferSize(SDL_RWops* ops) {
  return static_cast<Sint64>(BufferOf(ops).bytes->size());
}

// A position past the end is accepted; the next write then fills the gap with zeros through
// resize. A negative one leaves the position alone and returns the -1 of SDL_SetError.
Sint64 BufferSeek(SDL_RWops* ops, Sint64 offset, int whence) {
  GrowingBuffer& buffer = BufferOf(ops);
  Sint64 base = whence == RW_SEEK_SET   ? 0
                : whence == RW_SEEK_CUR ? static_cast<Sint64>(buffer.position)
                                        : static_cast<Sint64>(buffer.bytes->size());
  if (base + offset < 0) return SDL_SetError("seek before the start of the buffer");
  buffer.position = static_cast<size_t>(base + offset);
  return static_cast<Sint64>(buffer.position);
}

size_t BufferRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

size_t BufferWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
  GrowingBuffer& buffer = BufferOf(ops);
  const size_t total = size * count;
  // Grows only by what runs past the end, so a write after a seek back overwrites: with 10 bytes
  // held and position 8, writing 4 makes the size 12.
  if (buffer.bytes->size() < buffer.position + total) buffer.bytes->resize(buffer.position + total);
  std::memcpy(buffer.bytes->data() + buffer.position, data, total);
  buffer.position += total;
  // SDL expects the number of objects written, not bytes.
  return count;
}

int BufferClose(SDL_RWops* ops) {
  // Frees only the SDL_RWops; the GrowingBuffer and its vector belong to Encode, which still
  // returns the bytes.
  SDL_FreeRW(ops);
  return 0;
}

bool PngReady() {
  static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  return ready;
}

}  // namespace

std::optional<Image> Decode(std::span<const uint8_t> bytes) {
  if (!HeaderWithinLimits(bytes) || bytes.size() > INT_MAX || !PngReady()) return std::nullopt;
  // The bytes are read in place, so they must stay alive until the close below. The INT_MAX check
  // keeps this cast from overflowing.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return std::nullopt;
  SDL_Surface* loaded = IMG_LoadPNG_RW(source);
  SDL_RWclose(source);
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;

  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied singly because the surface's pitch may include padding that Image has no
    // room for.
    std::memcpy(image.rgba.data() + y * rowBytes, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                rowBytes);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

std::vector<uint8_t> Encode(const Image& image) {
  std::vector<uint8_t> bytes;
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4 || !PngReady()) {
    return bytes;
  }
  // SDL only reads the pixels here, whatever the signature says.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return bytes;
  GrowingBuffer buffer{&bytes};
  SDL_RWops* sink = SDL_AllocRW();
  if (sink) {
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->size = BufferSize;
    sink->seek = BufferSeek;
    sink->read = BufferRead;
    sink->write = BufferWrite;
    sink->close = BufferClose;
    sink->hidden.unknown.data1 = &buffer;
    // The 1 makes SDL_image close the sink, so it must not be used or freed afterwards. Clearing
    // drops a half-written PNG that Save would otherwise take for a good one.
    if (IMG_SavePNG_RW(surface, sink, 1) != 0) bytes.clear();
  }
  SDL_FreeSurface(surface);
  return bytes;
}

std::optional<Image> Load(const std::filesystem::path& file) {
  auto bytes = ReadFileBytes(file);
  return bytes ? Decode(*bytes) : std::nullopt;
}

bool Save(const std::filesystem::path& file, const Image& image, std::string* error) {
  // Encoding comes before any file access, so an image that cannot be encoded leaves an existing
  // file as it was.
  std::vector<uint8_t> bytes = Encode(image);
  if (bytes.empty()) {
    if (error) *error = "the image could not be encoded";
    return false;
  }
  return WriteFileAtomic(file, bytes, error);
}

}  // namespace eng::Png
