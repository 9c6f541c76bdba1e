/*
 * Checks the PNG encoder and decoder against a six-pixel image, in memory and through a file, then
 * against stored fixture files, broken bytes and impossible images. Failure is reported by value:
 * an empty optional from decoding or loading, an empty vector from encoding, false from saving.
 * Tests that read a decoded image assert first that it exists.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Png.h"

namespace eng {
namespace {

// Holds 3 * 2 * 4 = 24 bytes. The half-clear green and fully clear blue pixels would change if
// colour were multiplied by alpha on the way.
Image SmallImage() {
  Image image;
  image.width = 3;
  image.height = 2;
  image.rgba = {
      255, 0,  0,  255, /**/ 0,   255, 0,   128, /**/ 0, 0, 255, 0,    // top row
      10,  20, 30, 40,  /**/ 255, 255, 255, 255, /**/ 0, 0, 0,   255,  // bottom row
  };
  return image;
}

TEST(Png, RoundTripKeepsEveryByte) {
  const Image image = SmallImage();
  std::vector<uint8_t> png = Png::Encode(image);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  std::optional<Image> decoded = Png::Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->rgba, image.rgba);
}

TEST(Png, SaveAndLoadAFile) {
  TempFolder dir;
  const auto file = dir.Path() / "shots" / "a.png";
  ASSERT_TRUE(Png::Save(file, SmallImage()));
  // The shots folder did not exist before, so saving has to create it, and a leftover temporary
  // file would show up as a second name.
  EXPECT_EQ(TempFolder::Names(file.parent_path()), std::vector<std::string>{"a.png"});
  std::optional<Image> loaded = Png::Load(file);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->rgba, SmallImage().rgba);
  EXPECT_FALSE(Png::Load(dir.Path() / "missing.png"));
}

// The fuzz seeds double as fixtures for the colour types the game does not write itself.
TEST(Png, OtherColourTypesDecodeToRgba) {
  const std::filesystem::path seeds = std::filesystem::path(SKIRMORA_SOURCE_DIR) / "fuzz/corpus/FuzzPng";
  std::optional<Image> gray = Png::Load(seeds / "gray-1x1.png");
  ASSERT_TRUE(gray);
  EXPECT_EQ(gray->rgba, (std::vector<uint8_t>{128, 128, 128, 255}));

  std::optional<Image> palette = Png::Load(seeds / "palette-trns-2x2.png");
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->rgba, (std::vector<uint8_t>{0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 255}));

  std::optional<Image> deep = Png::Load(seeds / "rgb16-interlaced-3x3.png");
  ASSERT_TRUE(deep);
  ASSERT_EQ(deep->width, 3);
  ASSERT_EQ(deep->height, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Rows are packed without padding: x = 2, y = 1 starts at byte (3 + 2) * 4 = 20 and must
      // read 21, 102, 201, 255.
      const uint8_t* p = &deep->rgba[(y * 3 + x) * 4];
      EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{10 * x + y, 100 + x, 200 + y, 255})) << x << "," << y;
    }
  }
}

TEST(Png, BadBytesDecodeToNothing) {
  std::vector<uint8_t> png = Png::Encode(SmallImage());
  std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
  std::vector<uint8_t> damaged = png;
  // The signature and header chunk fill bytes 0 to 32 and the end chunk the last 12, so only what
  // lies between is altered.
  for (size_t i = 33; i < damaged.size() - 12; ++i) damaged[i] ^= 0x5A;
  std::vector<uint8_t> garbage;
  for (int i = 0; i < 1000; ++i) garbage.push_back(static_cast<uint8_t>(i * 37 + 11));
  std::vector<uint8_t> huge = png;  // a valid-looking header asking for 100000 x 100000 pixels
  // Width is at bytes 16 to 19 and height at 20 to 23, high byte first: 0x000186A0 is 100000.
  huge[16] = 0, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
  huge[20] = 0, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;

  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
      {"truncated", truncated},
      {"damaged data", damaged},
      {"garbage", garbage},
      {"huge header", huge},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(Png::Decode(bytes));
  }
}

TEST(Png, InvalidImagesEncodeToNothing) {
  Image wrongSize = SmallImage();
  // Leaves 23 bytes where 3 x 2 pixels need 24.
  wrongSize.rgba.pop_back();
  Image empty;
  Image negative{-1, 2, {}};
  EXPECT_TRUE(Png::Encode(wrongSize).empty());
  EXPECT_TRUE(Png::Encode(empty).empty());
  EXPECT_TRUE(Png::Encode(negative).empty());
  TempFolder dir;
  EXPECT_FALSE(Png::Save(dir.Path() / "bad.png", empty));
  EXPECT_TRUE(TempFolder::Names(dir.Path()).empty());
}

}  // namespace
}  // namespace eng
