// Build-time tool: reads PSF1 console fonts (8x14 and 8x8, with Unicode
// tables) and writes the glyphs of code page 437 as C++ tables.
// Usage: kynex_font_gen OUT.cpp FONT14.psf.gz [MORE14...] -- FONT8.psf.gz [MORE8...]
//
// A console font's Unicode table also lists characters the font has no glyph
// for under a look-alike (the double box lines under the single ones), so a
// code takes its glyph from the first font in which it heads its glyph's list
// of characters, and only when no font has such a glyph the first font's
// look-alike.
#include <iconv.h>
#include <zlib.h>

#include <algorithm>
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
  std::map<int, char32_t> head;   // glyph -> the first character it is listed for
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
    if (v == 0xFFFF) {
      ++glyph;
    } else if (v != 0xFFFE) {
      font.index.emplace(static_cast<char32_t>(v), glyph);
      font.head.emplace(glyph, static_cast<char32_t>(v));
    }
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

// The rows of the glyph showing `c`, from the first font that has a glyph of
// its own for it, else the first font's look-alike, else its question mark.
std::vector<std::uint8_t> GlyphOf(const std::vector<Font>& fonts, char32_t c) {
  const int h = fonts.front().height;
  if (c == U' ') return std::vector<std::uint8_t>(h, 0);
  auto rows = [h](const Font& f, int glyph) {
    return std::vector<std::uint8_t>(f.glyphs.begin() + glyph * h,
                                     f.glyphs.begin() + (glyph + 1) * h);
  };
  for (const Font& f : fonts) {
    const auto it = f.index.find(c);
    if (it != f.index.end() && f.head.at(it->second) == c) return rows(f, it->second);
  }
  const Font& first = fonts.front();
  auto it = first.index.find(c);
  if (it == first.index.end()) it = first.index.find(U'?');
  return rows(first, it->second);
}

void WriteTable(std::FILE* out, const char* name, const std::vector<Font>& fonts,
                const std::vector<char32_t>& uni) {
  std::fprintf(out, "const std::array<std::array<std::uint8_t, %d>, 256> %s = {{\n",
               fonts.front().height, name);
  for (unsigned c = 0; c < 256; ++c) {
    std::fprintf(out, "  {{");
    const std::vector<std::uint8_t> glyph = GlyphOf(fonts, uni[c]);
    for (std::size_t r = 0; r < glyph.size(); ++r)
      std::fprintf(out, "%s0x%02X", r ? "," : "", glyph[r]);
    std::fprintf(out, "}},\n");
  }
  std::fprintf(out, "}};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto dashes = std::find(args.begin(), args.end(), "--");
  if (args.size() < 4 || dashes == args.end() || dashes - args.begin() < 2 ||
      dashes + 1 == args.end()) {
    std::fprintf(stderr, "usage: %s OUT.cpp FONT14... -- FONT8...\n", argv[0]);
    return 2;
  }
  try {
    std::vector<Font> f14, f8;
    for (auto it = args.begin() + 1; it != dashes; ++it) f14.push_back(LoadPsf1(it->c_str()));
    for (auto it = dashes + 1; it != args.end(); ++it) f8.push_back(LoadPsf1(it->c_str()));
    for (const Font& f : f14)
      if (f.height != 14) throw std::runtime_error("the fonts before -- must be 8x14");
    for (const Font& f : f8)
      if (f.height != 8) throw std::runtime_error("the fonts after -- must be 8x8");
    std::vector<char32_t> uni(256);
    for (unsigned c = 0; c < 256; ++c) uni[c] = Cp437ToUnicode(c);
    std::FILE* out = std::fopen(args[0].c_str(), "w");
    if (!out) throw std::runtime_error("cannot write output");
    std::string from;
    for (auto it = args.begin() + 1; it != args.end(); ++it)
      if (*it != "--") from += (from.empty() ? "" : ", ") + *it;
    std::fprintf(out, "// Generated from %s. Do not edit.\n", from.c_str());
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
