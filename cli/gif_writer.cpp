#include "cli/gif_writer.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "cli/screen_frames.h"
#include "common/console.h"

namespace kynex::cli {

namespace {

bool PutLoopForEver(GifFileType* gif) {
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoop[] = {1, 0, 0};  // sub-block 1: repeat count 0, for ever
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const Frame& frame, int delay) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK)
    return false;
  if (EGifPutImageDesc(gif, 0, 0, kPixelWidth, kShownHeight, false, nullptr) != GIF_OK)
    return false;
  const Frame shown = FourByThree(frame);
  std::vector<GifPixelType> line(kPixelWidth);
  for (int y = 0; y < kShownHeight; ++y) {
    for (int x = 0; x < kPixelWidth; ++x)
      line[x] = shown.pixels[static_cast<std::size_t>(y) * kPixelWidth + x] & 15;
    if (EGifPutLine(gif, line.data(), kPixelWidth) != GIF_OK) return false;
  }
  return true;
}

}  // namespace

bool WriteAnimatedGif(const std::vector<Frame>& frames, int delayCentiseconds,
                      const std::string& path) {
  if (frames.empty()) return false;
  for (const Frame& f : frames)
    if (f.pixels.size() != static_cast<std::size_t>(kPixelWidth) * kMaxPixelHeight) return false;
  // Opened here rather than by giflib, so the file gets the usual
  // permissions (giflib's own would be readable by its owner only).
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  int error = 0;
  GifFileType* gif = EGifOpenFileHandle(fd, &error);
  if (gif == nullptr) {
    ::close(fd);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return false;
  }
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) {
    colours[i].Red = static_cast<GifByteType>(kEgaPalette[i] >> 16);
    colours[i].Green = static_cast<GifByteType>(kEgaPalette[i] >> 8);
    colours[i].Blue = static_cast<GifByteType>(kEgaPalette[i]);
  }
  ColorMapObject* map = GifMakeMapObject(16, colours);
  // The header says GIF89a (frame delays and looping need it).
  EGifSetGifVersion(gif, true);
  bool ok = map != nullptr && EGifPutScreenDesc(gif, kPixelWidth, kShownHeight, 4, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  ok = ok && PutLoopForEver(gif);
  for (const Frame& f : frames) ok = ok && PutFrame(gif, f, delayCentiseconds);
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  return ok;
}

}  // namespace kynex::cli
