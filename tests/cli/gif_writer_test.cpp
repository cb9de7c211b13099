// Animated GIFs of 640x350 16-colour frames, shown at 640x480, read back by giflib's reader and
// by ImageMagick.
#include <gif_lib.h>

#include "cli/gif_writer.h"
#include "common/console.h"
#include "tests/cli/cli_runs.h"

namespace kynex::cli_test {
namespace {

using cli::Frame;
using GifWriter = InFolder;

// Frame k: all colour k, with one pixel of colour 15 - k at (k, k).
std::vector<Frame> Frames(int count) {
  std::vector<Frame> frames(count);
  for (int k = 0; k < count; ++k) {
    frames[k].pixels.assign(kPixelWidth * kMaxPixelHeight, static_cast<std::uint8_t>(k));
    frames[k].pixels[k * kPixelWidth + k] = static_cast<std::uint8_t>(15 - k);
  }
  return frames;
}

TEST_F(GifWriter, EveryFrameWithItsColoursDelayAndLooping) {
  ASSERT_TRUE(cli::WriteAnimatedGif(Frames(16), 5, "a.gif"));
  int error = 0;
  GifFileType* gif = DGifOpenFileName("a.gif", &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->SWidth, 640);
  EXPECT_EQ(gif->SHeight, 480);  // the screen's 4:3 shape
  ASSERT_NE(gif->SColorMap, nullptr);
  ASSERT_EQ(gif->SColorMap->ColorCount, 16);
  for (int i = 0; i < 16; ++i) {
    const GifColorType c = gif->SColorMap->Colors[i];
    EXPECT_EQ((c.Red << 16) | (c.Green << 8) | c.Blue, static_cast<int>(kEgaPalette[i])) << i;
  }
  ASSERT_EQ(gif->ImageCount, 16);
  bool loops = false;
  for (int k = 0; k < gif->ImageCount; ++k) {
    const SavedImage& image = gif->SavedImages[k];
    EXPECT_EQ(image.ImageDesc.Width, 640);
    EXPECT_EQ(image.ImageDesc.Height, 480);
    EXPECT_EQ(image.RasterBits[0 * 640 + 639], k);
    EXPECT_EQ(image.RasterBits[479 * 640 + 0], k);
    // Screen row k is shown on the rows y with y * 350 / 480 = k, and only there.
    for (int y = 0; y < 480; ++y)
      EXPECT_EQ(image.RasterBits[y * 640 + k], y * 350 / 480 == k ? 15 - k : k) << y;
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, k, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, 5);
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::string(reinterpret_cast<char*>(block.Bytes), 11) == "NETSCAPE2.0")
        loops = true;
    }
  }
  EXPECT_TRUE(loops) << "no NETSCAPE2.0 loop extension";
  DGifCloseFile(gif, &error);

  // Another reader agrees on the frames and their pace.
  const auto identify = xvfb::RunTool({"identify", "-format", "%wx%h %T\n", "a.gif"}, "");
  ASSERT_EQ(identify.code, 0) << identify.out;
  std::string expected;
  for (int k = 0; k < 16; ++k) expected += "640x480 5\n";
  EXPECT_EQ(identify.out, expected);
  // The file is anybody's to read, as files made by programs are.
  const auto perms = std::filesystem::status("a.gif").permissions();
  EXPECT_NE(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

TEST_F(GifWriter, NothingToWriteOrNowhereToWriteItFails) {
  EXPECT_FALSE(cli::WriteAnimatedGif({}, 5, "empty.gif"));
  EXPECT_FALSE(std::filesystem::exists("empty.gif"));
  std::vector<Frame> wrong(1);
  wrong[0].pixels.assign(10, 0);
  EXPECT_FALSE(cli::WriteAnimatedGif(wrong, 5, "wrong.gif"));
  EXPECT_FALSE(std::filesystem::exists("wrong.gif"));
  EXPECT_FALSE(cli::WriteAnimatedGif(Frames(1), 5, "no/such/folder/a.gif"));
}

}  // namespace
}  // namespace kynex::cli_test
