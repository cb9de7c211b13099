/*
 * Turns a drawn screen into a frame of palette indices and a frame into an RGB picture. SceneFrame
 * draws on a console of its own and passes it to ShownFrame, which copies the visible page,
 * replaces colour 0 and takes off the key prompt. FourByThree resamples the rows, and FramePicture
 * looks up the colours last.
 */
#include "cli/screen_frames.h"

#include <memory>
#include <string_view>

#include "common/font.h"

namespace kynex::cli {

namespace {

constexpr std::string_view kKeyPrompt = "Hit any key";
constexpr int kCellHeight = 14;

// Takes the glyphs of the cells from `from` to `to` of a row off the frame:
// only the pixels each glyph sets in its own colour, so lines drawn across
// the row stay.
void EraseCells(const Page& page, int row, int from, int to, std::uint8_t background,
                Frame& frame) {
  for (int col = from; col <= to; ++col) {
    const Cell& cell = page.cells[static_cast<unsigned>(row)][static_cast<unsigned>(col)];
    const auto& glyph = font::kGlyph14[cell.code];
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < 8; ++x) {
        // The leftmost pixel is the highest bit: x = 0 tests bit 7.
        if (!((glyph[static_cast<unsigned>(y)] >> (7 - x)) & 1)) continue;
        // Rows and columns count from 1, pixels from 0: row 2, column 3 starts at y = 14, x = 16.
        std::uint8_t& p =
            frame.pixels[static_cast<std::size_t>((row - 1) * kCellHeight + y) * kPixelWidth +
                         static_cast<std::size_t>((col - 1) * 8 + x)];
        if (p == (cell.fg & 15)) p = background;
      }
  }
}

}  // namespace

Frame FourByThree(const Frame& screen) {
  Frame out;
  out.pixels.resize(static_cast<std::size_t>(kPixelWidth) * kShownHeight);
  for (int y = 0; y < kShownHeight; ++y) {
    // Picks one whole source row by integer division; palette indices can not be blended.
    const int from = y * kMaxPixelHeight / kShownHeight;
    std::copy_n(screen.pixels.begin() + static_cast<std::ptrdiff_t>(from) * kPixelWidth,
                kPixelWidth, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * kPixelWidth);
  }
  return out;
}

Frame ShownFrame(const Console& con) {
  const Page& page = con.page(con.visiblePage());
  Frame frame;
  frame.pixels.assign(page.pixels.begin(), page.pixels.end());
  const auto zero = static_cast<std::uint8_t>(con.paletteZero());
  if (zero != 0)
    for (std::uint8_t& p : frame.pixels)
      if (p == 0) p = zero;
  for (int row = 1; row <= kRows; ++row) {
    std::string text;
    for (int col = 1; col <= kCols; ++col)
      text += static_cast<char>(
          page.cells[static_cast<unsigned>(row)][static_cast<unsigned>(col)].code);
    const std::size_t at = text.find(kKeyPrompt);
    if (at == std::string::npos) continue;
    // Erases up to the last character that is not a space, so text after the prompt goes too. The
    // + 1 turns string indices into columns.
    const std::size_t end = text.find_last_not_of(' ');
    EraseCells(page, row, static_cast<int>(at) + 1, static_cast<int>(end) + 1, zero, frame);
  }
  return frame;
}

Frame SceneFrame(const plots::Scene& scene) {
  SharedState none;
  UnattendedDisplay display(none);
  auto con = std::make_unique<Console>(display);
  con->SetScreenMode(kModeEga);
  plots::DrawScene(*con, scene);
  return ShownFrame(*con);
}

// width * height must equal the frame's pixel count, which alone sizes `rgb`.
Picture FramePicture(const Frame& frame, int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgb.resize(frame.pixels.size());
  for (std::size_t i = 0; i < frame.pixels.size(); ++i)
    p.rgb[i] = kEgaPalette[frame.pixels[i] & 15];
  return p;
}

}  // namespace kynex::cli
