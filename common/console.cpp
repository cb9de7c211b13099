/*
 * Keeps each page as character cells plus, for the graphics modes, one colour index per pixel.
 * Printing stores a cell and draws its glyph into the pixels at once; in text mode the pixels stay
 * untouched and RenderVisible draws from the cells. Writing goes to the active page while pictures
 * and text rows come from the visible one, so a page can be built unseen. Cell rows and columns
 * count from 1, pixels from 0.
 */
#include "common/console.h"

#include <algorithm>
#include <cstring>

#include "common/font.h"

namespace kynex {

const std::array<std::uint32_t, 16> kEgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

constexpr int CellHeight(int mode) { return mode == kModeCga ? 8 : 14; }

// The colour a mode draws with when nothing was set: white.
constexpr int DefaultForeground(int mode) {
  return mode == kModeText ? 7 : (mode == kModeCga ? 1 : 15);
}

void BlankCells(Page& page, int top, int bottom, const Cell& blank) {
  for (int r = top; r <= bottom; ++r)
    for (int c = 1; c <= kCols; ++c) page.cells[r][c] = blank;
}

}  // namespace

int Console::pixelHeight() const { return mode_ == kModeCga ? 200 : kMaxPixelHeight; }

double Console::pixelAspect() const {
  // Pixels are taller than wide on a 4:3 screen: 4/3 * height / width.
  return 4.0 * pixelHeight() / (3.0 * kPixelWidth);
}

bool Console::SetScreenMode(int mode, int activePage, int visiblePage) {
  StepBoundary();
  if (mode != kModeText && mode != kModeCga && mode != kModeEga) return false;
  if (mode != kModeText && !display_.HasMode(mode)) return false;
  // Only kModeEga has a second page; in the other modes a request for page 1 becomes page 0 rather
  // than a failure.
  const int pages = mode == kModeEga ? 2 : 1;
  activePage = std::clamp(activePage, 0, pages - 1);
  visiblePage = std::clamp(visiblePage, 0, pages - 1);
  if (mode != mode_) {
    // Set before the resets below, because pixelHeight() reads it for the viewport and the last
    // point.
    mode_ = mode;
    fg_ = DefaultForeground(mode);
    bg_ = 0;
    blink_ = false;
    palette0_ = 0;
    for (auto& page : pages_) {
      page.pixels.fill(0);
      BlankCells(page, 1, kRows, Cell{' ', static_cast<std::uint8_t>(fg_), 0, false});
    }
    row_ = col_ = 1;
    textTop_ = 1;
    textBottom_ = kRows;
    vx1_ = 0, vy1_ = 0, vx2_ = kPixelWidth - 1, vy2_ = pixelHeight() - 1;
    viewportSet_ = false;
    windowSet_ = false;
    last_ = Point{kPixelWidth / 2.0, pixelHeight() / 2.0};
    active_ = activePage;
    visible_ = visiblePage;
    return true;
  }
  active_ = activePage;
  const bool flipped = visible_ != visiblePage;
  visible_ = visiblePage;
  if (flipped) display_.PageShown(*this);
  return true;
}

void Console::ClearPageCells(Page& page, int top, int bottom) {
  BlankCells(page, top, bottom,
             Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_), false});
  if (mode_ == kModeText) return;
  const int h = CellHeight(mode_);
  auto* px = page.pixels.data();
  std::memset(px + (top - 1) * h * kPixelWidth, 0,
              static_cast<std::size_t>(bottom - top + 1) * h * kPixelWidth);
}

void Console::ClearScreen(ClearRegion region) {
  StepBoundary();
  Page& page = activePage_();
  switch (region) {
    case ClearRegion::All:
      ClearPageCells(page, 1, kRows);
      row_ = textTop_;
      col_ = 1;
      break;
    case ClearRegion::GraphicsViewport: {
      if (mode_ == kModeText) break;
      for (int y = vy1_; y <= vy2_; ++y)
        std::memset(page.pixels.data() + y * kPixelWidth + vx1_, 0, vx2_ - vx1_ + 1);
      // Characters printed inside the viewport are erased with their pixels.
      const int h = CellHeight(mode_);
      const Cell blank{' ', static_cast<std::uint8_t>(fg_), 0, false};
      // Only a cell lying wholly inside the viewport is blanked. With vx1_ at 4, column 1 (pixels
      // 0 to 7) keeps its code for ReadCell, and column 2 is the first that can be erased.
      for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) {
          const int x0 = (c - 1) * 8, y0 = (r - 1) * h;
          if (x0 >= vx1_ && x0 + 7 <= vx2_ && y0 >= vy1_ && y0 + h - 1 <= vy2_)
            page.cells[r][c] = blank;
        }
      last_ = Point{(vx2_ - vx1_) / 2.0, (vy2_ - vy1_) / 2.0};
      break;
    }
    case ClearRegion::TextViewport:
      ClearPageCells(page, textTop_, textBottom_);
      row_ = textTop_;
      col_ = 1;
      break;
  }
}

void Console::SetColor(int fg, int bg) {
  StepBoundary();
  if (fg != kNoColour) {
    // Colour 20 gives blinking colour 4; any later foreground below 16 switches blinking off
    // again.
    blink_ = fg >= 16 && fg <= 31;
    fg_ = fg & 15;
  }
  if (bg != kNoColour) {
    bg_ = bg & 15;
    // In the 16-colour graphics mode a background colour recolours
    // everything drawn in colour 0, until the mode changes.
    if (mode_ == kModeEga && bg_ != 0) palette0_ = bg_;
  }
}

// Limits the cursor to the screen, not to the text viewport, so text can be placed below
// textBottom_, where NewLine does not scroll.
void Console::Locate(int row, int col) {
  StepBoundary();
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void Console::SetTextViewport(int top, int bottom) {
  StepBoundary();
  top = std::clamp(top, 1, kRows);
  // Clamped against the adjusted top, so the viewport has at least one row: 10 to 5 becomes 10 to
  // 10.
  bottom = std::clamp(bottom, top, kRows);
  textTop_ = top;
  textBottom_ = bottom;
  row_ = top;
  col_ = 1;
}

void Console::ResetTextViewport() {
  StepBoundary();
  textTop_ = 1;
  textBottom_ = kRows;
  row_ = 1;
  col_ = 1;
}

void Console::DrawGlyph(Page& page, int row, int col, const Cell& cell) {
  if (mode_ == kModeText) return;  // text pictures are drawn from the cells
  // Each glyph row expands to eight pixel bytes: the foreground where a bit
  // is set, colour 0 elsewhere.
  static const auto kExpand = [] {
    // Bit 0x80 is the leftmost pixel and fills the lowest byte, which memcpy stores first on a
    // little-endian machine. A glyph row of 0xC0 becomes 0xFFFF and so colours the first two
    // pixels.
    std::array<std::uint64_t, 256> t{};
    for (int bits = 0; bits < 256; ++bits)
      for (int x = 0; x < 8; ++x)
        if (bits & (0x80 >> x)) t[bits] |= std::uint64_t{0xFF} << (8 * x);
    return t;
  }();
  const int h = CellHeight(mode_);
  const std::uint8_t* glyph =
      mode_ == kModeCga ? font::kGlyph8[cell.code].data() : font::kGlyph14[cell.code].data();
  // The multiplication copies the colour into all eight bytes, so the mask keeps it where a bit is
  // set: colour 4 gives 0x04 or 0 per pixel. kModeCga reduces every nonzero colour to 1. The
  // cell's background is not drawn here.
  const std::uint64_t fg =
      std::uint64_t{0x0101010101010101} * (mode_ == kModeCga ? (cell.fg ? 1 : 0) : cell.fg);
  std::uint8_t* out = page.pixels.data() + (row - 1) * h * kPixelWidth + (col - 1) * 8;
  for (int y = 0; y < h; ++y, out += kPixelWidth) {
    const std::uint64_t bytes = kExpand[glyph[y]] & fg;
    std::memcpy(out, &bytes, 8);
  }
}

// Wrapping is put off until another character comes: one printed in the last column leaves col_ at
// kCols + 1, so filling the bottom row does not scroll by itself.
void Console::PutChar(std::uint8_t code) {
  if (col_ > kCols) {  // the previous character filled the row
    col_ = 1;
    NewLine();
    col_ = 1;
  }
  Cell cell{code, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_), blink_};
  Page& page = activePage_();
  page.cells[row_][col_] = cell;
  DrawGlyph(page, row_, col_, cell);
  ++col_;
}

void Console::ScrollTextViewport() {
  // Listed names in the viewport go up with it.
  for (ClickSpot& spot : listedSpots_)
    if (spot.row >= textTop_ && spot.row <= textBottom_) --spot.row;
  Page& page = activePage_();
  for (int r = textTop_; r < textBottom_; ++r) page.cells[r] = page.cells[r + 1];
  if (mode_ != 0) {
    const int h = CellHeight(mode_);
    auto* px = page.pixels.data();
    std::memmove(px + (textTop_ - 1) * h * kPixelWidth, px + textTop_ * h * kPixelWidth,
                 static_cast<std::size_t>(textBottom_ - textTop_) * h * kPixelWidth);
  }
  ClearPageCells(page, textBottom_, textBottom_);
}

void Console::NewLine() {
  col_ = 1;
  // Scrolling happens only on the viewport's last row. A cursor below it steps down to kRows and
  // then stays there, so further lines overwrite that row.
  if (row_ == textBottom_)
    ScrollTextViewport();
  else if (row_ < kRows)
    ++row_;
}

void Console::PrintText(std::string_view text, bool lineEnd) {
  StepBoundary();
  // Colours and page are read after StepBoundary, since a key handler run there may change them.
  const auto fg = static_cast<std::uint8_t>(fg_), bg = static_cast<std::uint8_t>(bg_);
  Page& page = activePage_();
  for (char c : text) {
    if (col_ > kCols) NewLine();  // the previous character filled the row
    Cell& cell = page.cells[row_][col_];
    cell.code = static_cast<std::uint8_t>(c);
    cell.fg = fg;
    cell.bg = bg;
    cell.blink = blink_;
    if (mode_ != 0) DrawGlyph(page, row_, col_, cell);
    ++col_;
  }
  // Text that exactly fills the row moves down once, not twice, because the wrap was still
  // pending; no blank row follows it.
  if (lineEnd) NewLine();
}

std::uint8_t Console::ReadCell(int row, int col) {
  StepBoundary();
  return CellAt(row, col).code;
}

// Positions off the screen read the nearest edge cell, so row 0 gives row 1.
const Cell& Console::CellAt(int row, int col) const {
  return pages_[active_].cells[std::clamp(row, 1, kRows)][std::clamp(col, 1, kCols)];
}

Picture Console::RenderVisible(bool blinkOn) const {
  Picture pic;
  pic.width = kPixelWidth;
  pic.height = pixelHeight();
  pic.rgb.resize(static_cast<std::size_t>(pic.width) * pic.height);
  const Page& page = pages_[visible_];
  if (mode_ == kModeText) {
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) {
        const Cell& cell = page.cells[r][c];
        const auto& glyph = font::kGlyph14[cell.code];
        const std::uint32_t fg = kEgaPalette[cell.fg & 15];
        const std::uint32_t bg = kEgaPalette[cell.bg & 15];
        const bool show = !cell.blink || blinkOn;
        for (int y = 0; y < 14; ++y) {
          std::uint32_t* out = pic.rgb.data() + ((r - 1) * 14 + y) * kPixelWidth + (c - 1) * 8;
          for (int x = 0; x < 8; ++x) out[x] = (show && (glyph[y] & (0x80 >> x))) ? fg : bg;
        }
      }
    return pic;
  }
  // Colours are resolved only now, so a change of palette0_ also recolours pixels drawn earlier.
  // Blinking has no effect in the graphics modes, as the pixels do not record it.
  std::array<std::uint32_t, 16> palette = kEgaPalette;
  if (mode_ == kModeCga) {
    palette.fill(0xFFFFFF);
    palette[0] = 0x000000;
  } else {
    palette[0] = kEgaPalette[palette0_];
  }
  const std::size_t n = pic.rgb.size();
  for (std::size_t i = 0; i < n; ++i) pic.rgb[i] = palette[page.pixels[i] & 15];
  return pic;
}

std::array<std::string, kRows> Console::VisibleRowsUtf8() const {
  std::array<std::string, kRows> rows;
  const Page& page = pages_[visible_];
  for (int r = 1; r <= kRows; ++r) {
    std::string& out = rows[r - 1];
    for (int c = 1; c <= kCols; ++c) {
      // Encodes one to three bytes, enough for code points below 0x10000: U+00E9 becomes C3 A9 and
      // U+2588 becomes E2 96 88. A row's byte length can therefore exceed its kCols characters.
      char32_t u = font::kUnicode[page.cells[r][c].code];
      if (u < 0x80) {
        out += static_cast<char>(u);
      } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
      } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
      }
    }
  }
  return rows;
}

void Console::Beep() {
  StepBoundary();
  display_.Beep();
}

}  // namespace kynex
