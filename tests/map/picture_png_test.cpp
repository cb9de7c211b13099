// The map's PNG, deflated in strips on many threads: libpng reads back every
// pixel as drawn, and one thread writes the same bytes as many.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <vector>

#include "map/picture_png.h"
#include "map/worker_pool.h"

namespace kynex::map {
namespace {

// Blocks and stripes of a few colours, as a map has them, with a pixel
// changed here and there so that a strip out of place shows.
Picture Pattern(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgb.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = ((x / 7 + y / 5) % 3 == 0)
                            ? 0x55FF55u
                            : ((x * 31 + y * 17) % 5 == 0 ? 0xAA00AAu : 0x000000u);
      if ((x * 7919 + y * 104729) % 1009 == 0)
        c = static_cast<std::uint32_t>(x * 65536 + y) & 0xFFFFFFu;
      p.rgb[static_cast<std::size_t>(y) * width + x] = c;
    }
  return p;
}

// The file read back by libpng as 8-bit RGB; empty when it refuses it.
std::vector<std::uint32_t> Decode(const std::vector<unsigned char>& file, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  std::vector<std::uint32_t> rgb(bytes.size() / 3);
  for (std::size_t i = 0; i < rgb.size(); ++i)
    rgb[i] = (static_cast<std::uint32_t>(bytes[3 * i]) << 16) |
             (static_cast<std::uint32_t>(bytes[3 * i + 1]) << 8) | bytes[3 * i + 2];
  return rgb;
}

TEST(PicturePng, ReadsBackPixelForPixelAtEverySize) {
  WorkerPool pool(8);
  // One pixel; one strip; a width that fills no strip evenly; many strips
  // with a short last one; a picture one pixel wide.
  const int sizes[][2] = {{1, 1}, {37, 23}, {2161, 333}, {700, 1500}, {1, 900}};
  for (const auto& s : sizes) {
    const Picture p = Pattern(s[0], s[1]);
    int w = 0, h = 0;
    const std::vector<std::uint32_t> back = Decode(EncodePng(p, pool), w, h);
    ASSERT_FALSE(back.empty()) << s[0] << "x" << s[1];
    EXPECT_EQ(w, p.width);
    EXPECT_EQ(h, p.height);
    EXPECT_TRUE(back == p.rgb) << s[0] << "x" << s[1];
  }
}

TEST(PicturePng, OneThreadWritesTheSameBytesAsMany) {
  const Picture p = Pattern(1200, 900);
  WorkerPool one(1), many(12);
  EXPECT_EQ(EncodePng(p, one), EncodePng(p, many));
}

}  // namespace
}  // namespace kynex::map
