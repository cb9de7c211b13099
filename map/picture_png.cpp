/*
 * Encodes a picture as PNG bytes in parallel and writes them to disk. EncodePng cuts the rows into
 * strips, Deflate compresses each one independently on the pool, and the pieces are then joined in
 * row order behind one zlib header, with their checksums merged into one trailer. Chunk wraps the
 * result in PNG framing. A strip that fails makes the whole encoding empty, which WritePng reports
 * as an error before touching the file.
 */
#include "map/picture_png.h"

#include "common/atomic_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace kynex::map {

namespace {

// Raw rows a strip holds at least: enough that restarting the compressor's
// window at each strip costs nothing to speak of.
constexpr std::size_t kStripBytes = 256 * 1024;

// Most significant byte first, the order both PNG's integers and zlib's closing checksum use.
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v >> 24));
  out.push_back(static_cast<unsigned char>(v >> 16));
  out.push_back(static_cast<unsigned char>(v >> 8));
  out.push_back(static_cast<unsigned char>(v));
}

// The length counts the data alone, while the CRC covers type and data, which is why start is
// taken after the length has been written. type must have four characters, and data may be null
// when size is 0.
void Chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data,
           std::size_t size) {
  Put32(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<std::uint32_t>(crc));
}

// One strip of rows deflated as a raw stream that ends on a byte boundary
// (a sync flush) so that the next strip's may follow it; only the last one
// is finished.
struct Strip {
  std::vector<unsigned char> deflated;
  // The checksum and byte count of the uncompressed rows, filter bytes included; adler32_combine
  // needs both to merge strips without reading the rows again.
  uLong adler = 0;
  uLong rawSize = 0;
  bool ok = false;
};

Strip Deflate(const Picture& p, int y0, int y1, bool last) {
  Strip s;
  const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(p.width);
  std::vector<unsigned char> raw(rowBytes * static_cast<std::size_t>(y1 - y0));
  unsigned char* o = raw.data();
  for (int y = y0; y < y1; ++y) {
    *o++ = 0;  // filter: none
    // Widened before multiplying so that the offset into a large picture does not overflow int.
    const std::uint32_t* row = p.rgb.data() + static_cast<std::size_t>(y) * p.width;
    for (int x = 0; x < p.width; ++x) {
      *o++ = static_cast<unsigned char>(row[x] >> 16);
      *o++ = static_cast<unsigned char>(row[x] >> 8);
      *o++ = static_cast<unsigned char>(row[x]);
    }
  }
  s.rawSize = static_cast<uLong>(raw.size());
  s.adler = adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(raw.size()));
  z_stream z{};
  // Negative window bits ask for raw deflate with no zlib header or trailer; with them, each strip
  // would be a stream of its own and could not be joined to the next.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return s;
  // The extra 16 bytes leave room for the empty block a sync flush appends, since the whole strip
  // must go through in one deflate call.
  s.deflated.resize(deflateBound(&z, static_cast<uLong>(raw.size())) + 16);
  z.next_in = raw.data();
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = s.deflated.data();
  z.avail_out = static_cast<uInt>(s.deflated.size());
  const int r = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  // Z_STREAM_END is expected only from the last strip; the others stay open, so for them success
  // is Z_OK with all input consumed.
  s.ok = last ? r == Z_STREAM_END : (r == Z_OK && z.avail_in == 0);
  s.deflated.resize(s.deflated.size() - z.avail_out);
  // The result is ignored: for a strip deliberately left unfinished, deflateEnd reports a data
  // error although its bytes are wanted.
  deflateEnd(&z);
  return s;
}

}  // namespace

std::vector<unsigned char> EncodePng(const Picture& p, WorkerPool& pool) {
  const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(std::max(p.width, 0));
  const int rowsPerStrip =
      static_cast<int>(std::max<std::size_t>(1, kStripBytes / std::max<std::size_t>(rowBytes, 1)));
  // Rounds up so the remainder gets a strip. A picture 1000 by 1000 has rows of 3001 bytes, hence
  // 87 rows per strip and 12 strips, the last with 43 rows.
  const int strips = std::max(1, (p.height + rowsPerStrip - 1) / rowsPerStrip);
  std::vector<Strip> parts(static_cast<std::size_t>(strips));
  // Each k writes only parts[k], in a vector sized beforehand, so the workers need no lock and may
  // finish in any order.
  pool.ForEach(parts.size(), 1, [&](std::size_t b, std::size_t e) {
    for (std::size_t k = b; k < e; ++k) {
      const int y0 = static_cast<int>(k) * rowsPerStrip;
      const int y1 = std::min(p.height, y0 + rowsPerStrip);
      parts[k] = Deflate(p, y0, y1, static_cast<int>(k) == strips - 1);
    }
  });

  std::vector<unsigned char> idat = {0x78, 0x9C};  // deflate, 32K window, default level
  uLong adler = adler32(0, nullptr, 0);
  for (const Strip& s : parts) {
    if (!s.ok) return {};
    idat.insert(idat.end(), s.deflated.begin(), s.deflated.end());
    // Order matters here as it does for the bytes: each strip's checksum is appended to that of
    // all rows above it.
    adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(s.rawSize));
  }
  Put32(idat, static_cast<std::uint32_t>(adler));

  std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  Put32(header, static_cast<std::uint32_t>(p.width));
  Put32(header, static_cast<std::uint32_t>(p.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, none
  Chunk(out, "IHDR", header.data(), header.size());
  // Chunks of at most 1 MB, as decoders read them in pieces anyway.
  constexpr std::size_t kChunk = 1 << 20;
  // The cuts may fall anywhere, even inside a strip, because a decoder reads consecutive IDAT
  // chunks as one stream.
  for (std::size_t at = 0; at < idat.size(); at += kChunk)
    Chunk(out, "IDAT", idat.data() + at, std::min(kChunk, idat.size() - at));
  Chunk(out, "IEND", nullptr, 0);
  return out;
}

bool WritePng(const Picture& picture, const std::string& path, WorkerPool& pool, std::string& why) {
  if (picture.width <= 0 || picture.height <= 0) {
    why = CannotWrite(path, "the picture is empty");
    return false;
  }
  const std::vector<unsigned char> bytes = EncodePng(picture, pool);
  // A successful encoding holds at least the signature, so empty can only mean that a strip
  // failed.
  if (bytes.empty()) {
    why = CannotWrite(path, "the picture could not be encoded");
    return false;
  }
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), why);
}

bool WritePng(const Picture& picture, const std::string& path, WorkerPool& pool) {
  std::string why;
  return WritePng(picture, path, pool, why);
}

}  // namespace kynex::map
