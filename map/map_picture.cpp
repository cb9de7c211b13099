/*
 * Turns computed cells into RGB pixels, with the shade legend to their right. MapPicture sizes a
 * black picture and hands it to DrawMapPicture, which can also draw into part of a larger canvas.
 * Cells are read as they stand, so a map between its two steps shows coarse blocks.
 */
#include "map/map_picture.h"

#include <algorithm>
#include <string_view>

#include "common/font.h"
#include "map/map_look.h"

namespace kynex::map {

namespace {

constexpr int kLegendLine = 16;
constexpr int kMargin = 8;
constexpr int kBandGap = 8;
constexpr int kTextColour = 7;

// Both corners are included, and what falls outside the picture is clipped, so text running over
// an edge is cut off.
void Fill(Picture& p, int x1, int y1, int x2, int y2, std::uint32_t rgb) {
  for (int y = std::max(y1, 0); y <= std::min(y2, p.height - 1); ++y)
    for (int x = std::max(x1, 0); x <= std::min(x2, p.width - 1); ++x)
      p.rgb[static_cast<std::size_t>(y) * p.width + x] = rgb;
}

// Text in the console's 8x14 font.
void Text(Picture& p, int x, int y, std::string_view text, std::uint32_t rgb) {
  for (unsigned char c : text) {
    const auto& glyph = font::kGlyph14[c];
    for (int r = 0; r < 14; ++r)
      for (int b = 0; b < 8; ++b)
        if ((glyph[static_cast<unsigned>(r)] >> (7 - b)) & 1)
          Fill(p, x + b, y + r, x + b, y + r, rgb);
    x += 8;
  }
}

// kBlank (0xFF) is tested first because it would index far past the seven shade colours.
std::uint32_t ColourOf(std::uint8_t shown) {
  return kEgaPalette[static_cast<unsigned>(shown == kBlank ? kBlankColour : kShadeColour[shown])];
}

}  // namespace

PictureSize MapPictureSize(const MapCells& cells) {
  const MapAxes& a = cells.axes();
  const int mapHeight =
      cells.space().planar() ? a.rows : a.rows * kBandHeight + (a.rows - 1) * kBandGap;
  // The legend often sets the height: it needs 8 + 10 * 16 = 168 rows, while two root bands take 2
  // * 32 + 8 = 72.
  const int legendHeight = kMargin + (kShadeCount + 3) * kLegendLine;
  return {a.cols + kLegendWidth, std::max(mapHeight, legendHeight)};
}

Picture MapPicture(const MapCells& cells, WorkerPool* pool) {
  const PictureSize size = MapPictureSize(cells);
  Picture p;
  p.width = size.width;
  p.height = size.height;
  p.rgb.assign(static_cast<std::size_t>(p.width) * p.height, kEgaPalette[0]);
  DrawMapPicture(p, 0, 0, cells, pool);
  return p;
}

void DrawMapPicture(Picture& canvas, int left, int top, const MapCells& cells, WorkerPool* pool) {
  const MapAxes& a = cells.axes();
  const bool planar = cells.space().planar();
  // Each row of cells fills rows of pixels of its own.
  auto rows = [&](std::size_t begin, std::size_t end) {
    for (int j = static_cast<int>(begin); j < static_cast<int>(end); ++j) {
      // Bands start 40 rows apart: root 1 fills rows 0 to 31, root 2 rows 40 to 71.
      const int y1 = planar ? j : j * (kBandHeight + kBandGap);
      const int y2 = planar ? j : y1 + kBandHeight - 1;
      for (int y = y1; y <= y2; ++y) {
        // Written without Fill's clipping, so the canvas must hold the whole map from (left, top).
        std::uint32_t* line =
            canvas.rgb.data() + static_cast<std::size_t>(top + y) * canvas.width + left;
        for (int i = 0; i < a.cols; ++i) line[i] = ColourOf(cells.Shown(i, j));
      }
    }
  };
  constexpr std::size_t kRowsAPiece = 16;
  if (pool)
    pool->ForEach(static_cast<std::size_t>(a.rows), kRowsAPiece, rows);
  else
    rows(0, static_cast<std::size_t>(a.rows));

  DrawShadeLegend(canvas, left + a.cols, top);
}

void DrawShadeLegend(Picture& p, int left, int top) {
  const int x = left + kMargin;
  for (int k = 0; k < kShadeCount; ++k) {
    const int y = top + kMargin + k * kLegendLine;
    Fill(p, x, y + 2, x + 13, y + 11, ColourOf(static_cast<std::uint8_t>(k)));
    Text(p, x + 18, y, kShadeLegend[static_cast<unsigned>(k)], kEgaPalette[kTextColour]);
  }
  // One line is skipped after the last shade, putting the notes at rows 136 and 152 below `top`.
  const int y = top + kMargin + (kShadeCount + 1) * kLegendLine;
  Text(p, x, y, kLegendNote1, kEgaPalette[kTextColour]);
  Text(p, x, y + kLegendLine, kLegendNote2, kEgaPalette[kTextColour]);
}

}  // namespace kynex::map
