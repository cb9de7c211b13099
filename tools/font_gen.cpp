// Build-time tool: reads two PSF1 console fonts (8x14 and 8x8, with Unicode
// tables) and writes the glyphs of code page 437 as C++ tables.
// Usage: kynex_font_gen FONT14.psf.gz FONT8.psf.gz OUT.cpp
#include <iconv.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Font {
  int height = 0;
  std::vector<std::uint8_t> glyphs;
  std::map<char32_t, int> index;  // code point -> glyph
};

std::vector<std::uint8_t> ReadGz(const char* path) {
  gzFile f = gzopen(path, "rb");
  if (!f) throw std::runtime_error(std::string("cannot open ") + path);
  std::vector<std::uint8_t> data;
  std::uint8_t buf[65536];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
  gzclose(f);
  return data;
}

Font LoadPsf1(const char* path) {
  auto d = ReadGz(path);
  if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) throw std::runtime_error("not a PSF1 font");
  Font font;
  int mode = d[2];
  font.height = d[3];
  int count = (mode & 1) ? 512 : 256;
  std::size_t glyphBytes = static_cast<std::size_t>(count) * font.height;
  if (d.size() < 4 + glyphBytes) throw std::runtime_error("short font");
  font.glyphs.assign(d.begin() + 4, d.begin() + 4 + glyphBytes);
  if (!(mode & 2)) throw std::runtime_error("font has no Unicode table");
  std::size_t i = 4 + glyphBytes;
  int glyph = 0;
  while (glyph < count && i + 1 < d.size()) {
    unsigned v = d[i] | (d[i + 1] << 8);
    i += 2;
    if (v == 0xFFFF)
      ++glyph;
    else if (v != 0xFFFE)
      font.index.emplace(static_cast<char32_t>(v), glyph);
  }
  return font;
}

char32_t Cp437ToUnicode(unsigned code) {
  if (code < 0x20) return U' ';  // control codes are never printed
  if (code < 0x7F) return static_cast<char32_t>(code);
  iconv_t cd = iconv_open("UTF-32LE", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP437");
  char in = static_cast<char>(code);
  char32_t out = 0;
  char* inp = &in;
  char* outp = reinterpret_cast<char*>(&out);
  std::size_t inLeft = 1, outLeft = sizeof out;
  std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return U' ';
  return out;
}

void WriteTable(std::FILE* out, const char* name, const Font& font,
                const std::vector<char32_t>& uni) {
  std::fprintf(out, "const std::array<std::array<std::uint8_t, %d>, 256> %s = {{\n", font.height,
               name);
  for (unsigned c = 0; c < 256; ++c) {
    auto it = font.index.find(uni[c]);
    if (it == font.index.end()) it = font.index.find(U'?');
    std::fprintf(out, "  {{");
    for (int r = 0; r < font.height; ++r) {
      unsigned byte = (uni[c] == U' ') ? 0 : font.glyphs[it->second * font.height + r];
      std::fprintf(out, "%s0x%02X", r ? "," : "", byte);
    }
    std::fprintf(out, "}},\n");
  }
  std::fprintf(out, "}};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FONT14 FONT8 OUT.cpp\n", argv[0]);
    return 2;
  }
  try {
    Font f14 = LoadPsf1(argv[1]);
    Font f8 = LoadPsf1(argv[2]);
    if (f14.height != 14 || f8.height != 8) throw std::runtime_error("need 8x14 and 8x8 fonts");
    std::vector<char32_t> uni(256);
    for (unsigned c = 0; c < 256; ++c) uni[c] = Cp437ToUnicode(c);
    std::FILE* out = std::fopen(argv[3], "w");
    if (!out) throw std::runtime_error("cannot write output");
    std::fprintf(out, "// Generated from %s and %s. Do not edit.\n", argv[1], argv[2]);
    std::fprintf(out, "#include \"common/font.h\"\n\nnamespace kynex::font {\n\n");
    WriteTable(out, "kGlyph14", f14, uni);
    WriteTable(out, "kGlyph8", f8, uni);
    std::fprintf(out, "const std::array<char32_t, 256> kUnicode = {{\n");
    for (unsigned c = 0; c < 256; ++c)
      std::fprintf(out, "%s0x%04X", c ? (c % 12 ? "," : ",\n") : "", static_cast<unsigned>(uni[c]));
    std::fprintf(out, "}};\n\n}  // namespace kynex::font\n");
    std::fclose(out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kynex_font_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
