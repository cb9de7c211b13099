/*
 * Encodes a list of frames as one looping GIF with giflib. WriteAnimatedGif checks the frames,
 * opens an atomic file, and writes the screen description with the shared colour map, then the
 * loop extension, then the frames through PutFrame. The first failed step stops the later ones,
 * but giflib's handle is still closed. Only a complete file is committed.
 */
#include "cli/gif_writer.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/screen_frames.h"
#include "common/atomic_file.h"
#include "common/console.h"

namespace kynex::cli {

namespace {

// The loop extension belongs to the whole file, so it goes in once, ahead of the first frame.
bool PutLoopForEver(GifFileType* gif) {
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoop[] = {1, 0, 0};  // sub-block 1: repeat count 0, for ever
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

// No colour map is passed with the image, so a frame's pixels index the one in the screen
// description. The delay is in hundredths of a second: 5 means 50 ms.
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
    // The mask keeps each index within the 16 colours: 18 would become 2.
    for (int x = 0; x < kPixelWidth; ++x)
      line[x] = shown.pixels[static_cast<std::size_t>(y) * kPixelWidth + x] & 15;
    if (EGifPutLine(gif, line.data(), kPixelWidth) != GIF_OK) return false;
  }
  return true;
}

}  // namespace

bool WriteAnimatedGif(const std::vector<Frame>& frames, int delayCentiseconds,
                      const std::string& path, std::string* why) {
  auto fail = [&](const std::string& reason) {
    if (why) *why = CannotWrite(path, reason);
    return false;
  };
  if (frames.empty()) return fail("no frames");
  // Sizes are checked before the file is opened, so bad input creates no temporary.
  for (const Frame& f : frames)
    if (f.pixels.size() != static_cast<std::size_t>(kPixelWidth) * kMaxPixelHeight)
      return fail("a frame is not 640x350");
  AtomicFile file(path);
  if (!file.ok()) return fail(file.error());
  // giflib closes the descriptor it is given; the file keeps its own, to
  // sync and rename once giflib is done.
  const int fd = ::dup(::fileno(file.stream()));
  int error = 0;
  GifFileType* gif = fd < 0 ? nullptr : EGifOpenFileHandle(fd, &error);
  if (gif == nullptr) {
    if (fd >= 0) ::close(fd);
    return fail(std::strerror(errno ? errno : EIO));
  }
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) {
    // Palette entries are 0xRRGGBB and the cast keeps the low byte: 0xAA5500 gives red AA, green
    // 55, blue 00.
    colours[i].Red = static_cast<GifByteType>(kEgaPalette[i] >> 16);
    colours[i].Green = static_cast<GifByteType>(kEgaPalette[i] >> 8);
    colours[i].Blue = static_cast<GifByteType>(kEgaPalette[i]);
  }
  ColorMapObject* map = GifMakeMapObject(16, colours);
  // The header says GIF89a (frame delays and looping need it).
  EGifSetGifVersion(gif, true);
  bool ok =
      map != nullptr && EGifPutScreenDesc(gif, kPixelWidth, kShownHeight, 4, 0, map) == GIF_OK;
  // giflib made its own copy of the map for the screen description, so this one can go now.
  GifFreeMapObject(map);
  ok = ok && PutLoopForEver(gif);
  for (const Frame& f : frames) ok = ok && PutFrame(gif, f, delayCentiseconds);
  errno = 0;
  // The close stands left of && so that it runs even after a failed frame; it frees the handle and
  // closes the duplicated descriptor.
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  if (!ok) {
    // Only the temporary goes; a target written in place keeps what it got.
    file.Fail(errno ? std::strerror(errno) : GifErrorString(error));
    file.Abandon();
    return fail(file.error());
  }
  if (!file.Commit()) return fail(file.error());
  return true;
}

}  // namespace kynex::cli
