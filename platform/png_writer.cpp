/*
 * Encodes a picture as 8-bit RGB through libpng, either into an open stream or into a file that is
 * committed only after the encoding succeeded. libpng reports errors by a jump: OnError stores the
 * reason in the PngSink and jumps back into WritePngStream, which frees the structs and returns
 * false. The sink is reached through libpng's error and I/O pointers, so it must outlive the write
 * struct.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/atomic_file.h"

namespace kynex {

namespace {

// Where libpng's errors go instead of standard error: the reason kept for
// the one line the caller prints.
struct PngSink {
  std::FILE* file = nullptr;
  std::string why;
};

void OnError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  // The first reason stays: after a failed write OnWrite has already stored the system's text,
  // which the general "write error" must not replace.
  if (sink->why.empty()) sink->why = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  // Cleared so that an error left by an earlier call is not reported; if fwrite sets none, EIO
  // stands in.
  errno = 0;
  if (std::fwrite(data, 1, length, sink->file) != length) {
    sink->why = std::strerror(errno ? errno : EIO);
    png_error(png, "write error");
  }
}

void OnFlush(png_structp png) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  std::fflush(sink->file);
}

}  // namespace

bool WritePngStream(const Picture& picture, std::FILE* file, std::string& why) {
  PngSink sink{file, ""};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    why = "out of memory";
    return false;
  }
  // Built before setjmp, so the jump back does not skip its destructor.
  std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 3);
  // Returns 0 when first called; a libpng error in the calls below comes back here with 1.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    why = sink.why.empty() ? "the picture could not be encoded" : sink.why;
    return false;
  }
  png_set_write_fn(png, &sink, OnWrite, OnFlush);
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t c = picture.rgb[static_cast<std::size_t>(y) * picture.width + x];
      // Pixels hold red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x123456 becomes
      // the bytes 0x12, 0x34, 0x56.
      row[x * 3] = static_cast<png_byte>(c >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(c >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(c);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WritePng(const Picture& picture, const std::string& path, std::string& why) {
  AtomicFile file(path);
  std::string reason;
  if (file.ok() && !WritePngStream(picture, file.stream(), reason)) file.Fail(reason);
  if (file.ok() && file.Commit()) return true;
  why = CannotWrite(path, file.error());
  return false;
}

bool WritePng(const Picture& picture, const std::string& path) {
  std::string why;
  return WritePng(picture, path, why);
}

}  // namespace kynex
