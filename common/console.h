// The console every stage works on: screen (text and graphics pages),
// keyboard with key traps and sequential text files, kept in memory and the
// same whatever display shows it. Its parts live in headers of their own,
// all included here: keys, the screen's cells and pictures, the display
// interface and file records. Moving between stages is stage_control.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/click_spots.h"
#include "common/display.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/text_files.h"

namespace kynex {

// ------------------------------------------------------------- console ----

class Console {
 public:
  explicit Console(Display& display);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Display& display() { return display_; }

  // Screen modes: kModeText, kModeEga (pages 0 and 1) or kModeCga. Returns
  // false (and changes nothing) when the display lacks the mode. Selecting
  // the mode in use only changes the pages; another mode clears the screen
  // and resets the colours.
  bool SetScreenMode(int mode, int activePage = 0, int visiblePage = 0);
  int screenMode() const { return mode_; }
  int activePage() const { return active_; }
  int visiblePage() const { return visible_; }

  void ClearScreen(ClearRegion region = ClearRegion::All);
  // fg 0..15, 16..31 blinking; bg 0..15 (kNoColour keeps the background).
  void SetColor(int fg, int bg = kNoColour);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  void Locate(int row, int col);
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }

  // Prints at the cursor in the current colours; a line end moves to the
  // first column of the next row, scrolling the text viewport on its last row.
  void PrintText(std::string_view text, bool lineEnd);
  // A blank (or the minus sign), the digits, a blank.
  void PrintNumber(double value, bool lineEnd);
  // A picture such as "##.###": rounded, right-aligned; a value too wide for
  // the picture keeps its width, with fewer decimals or in an exponent form.
  void PrintFormatted(std::string_view picture, double value, bool lineEnd);
  static std::string FormatNumber(double value);
  static std::string FormatPicture(std::string_view picture, double value);

  void SetTextViewport(int top, int bottom);
  void ResetTextViewport();
  int textTop() const { return textTop_; }
  int textBottom() const { return textBottom_; }

  // Clip drawing to the pixel rectangle; coordinates become relative to its
  // top left corner. Optional fill and frame colours.
  void SetGraphicsViewport(int x1, int y1, int x2, int y2, int fill = kNoColour,
                           int border = kNoColour);
  void ResetGraphicsViewport();
  // World coordinates onto the viewport, y upwards.
  void SetWorldWindow(double x1, double y1, double x2, double y2);
  void ResetWorldWindow();

  // Line, box or filled box from `from` to `to`. `pattern` is a 16-bit dash
  // pattern (bit 15 first). The end point becomes the last point.
  void DrawLine(Point from, Point to, int colour = kNoColour, LineShape shape = LineShape::Line,
                std::uint16_t pattern = kSolid);
  // From `from` to `from` + `step`.
  void DrawLineStep(Point from, Point step, int colour = kNoColour);
  // From the last point to the last point + `step`.
  void DrawLineFromLast(Point step, int colour = kNoColour);
  // From the last point to `to`.
  void DrawLineTo(Point to, int colour = kNoColour, std::uint16_t pattern = kSolid);
  // Circle, or the arc from `start` to `end` (radians, counter-clockwise).
  // The radius is in x units; the vertical radius is scaled by the mode's
  // pixel aspect so that a circle looks round on a 4:3 screen. The centre
  // becomes the last point.
  void DrawCircle(Point centre, double radius, int colour = kNoColour,
                  std::optional<double> start = std::nullopt,
                  std::optional<double> end = std::nullopt);
  // Centre at the last point + `step`.
  void DrawCircleStep(Point step, double radius, int colour = kNoColour,
                      std::optional<double> start = std::nullopt,
                      std::optional<double> end = std::nullopt);
  void SetPixel(Point p, int colour = kNoColour);
  Point lastPoint() const { return last_; }
  double pixelAspect() const;

  // Character code shown at a cell of the active page, in every mode.
  std::uint8_t ReadCell(int row, int col);
  // The whole cell (code and colours) of the active page.
  const Cell& CellAt(int row, int col) const;

  // Empty, one character, or a zero byte followed by a scan code. What the
  // mouse does meanwhile is passed over.
  std::string PollKey();
  // Polls until a key arrives and returns it; trapped keys run their
  // handlers meanwhile.
  std::string WaitKey();
  // One read of the keyboard and the mouse, for a screen that takes clicks:
  // a key as PollKey gives it, or what the mouse did, or neither.
  struct Input {
    std::string key;
    std::optional<MouseEvent> mouse;
    bool empty() const { return key.empty() && !mouse; }
  };
  Input PollInput();
  // Polls until a key or the mouse arrives.
  Input WaitInput();
  // Reads a line with echo at the cursor; Backspace erases; Enter ends it.
  // A click on a name the last ListFiles shows (still on the screen) puts
  // that name on the line, a double-click also ends the line.
  std::string ReadLine(std::string_view prompt);
  bool readingLine() const { return readingLine_; }

  // Key traps.
  void DefineUserKey(int key, std::uint8_t flag, std::uint8_t scanCode);
  void TrapKey(int key, TrapHandler handler);
  void ArmKey(int key);
  void DisarmKey(int key);
  bool IsArmed(int key) const;
  // Drops every trap (a stage ended).
  void DropTraps();

  void Beep();

  // Sequential text files on channels 1 and 2. Opening for reading finds a
  // name case-insensitively when the exact name is absent. Output goes to a
  // temporary file in the same folder that Close renames over the target, so
  // an interrupted write never leaves a broken file. Failures return false.
  bool OpenInput(int channel, const std::string& name);
  bool OpenOutput(int channel, const std::string& name);
  // Items separated by commas, texts in double quotes, ended by CR LF.
  bool WriteRecord(int channel, const std::vector<RecordItem>& items);
  // The next item of a record; nothing at the end of the file or when the
  // file is not in the format.
  std::optional<std::string> ReadItem(int channel);
  // The items of the next record (one line), each marked when it was a
  // quoted text; nothing at the end of the file or when the record is not
  // in the format. An empty line is a record of one empty unquoted item.
  std::optional<std::vector<RecordText>> ReadRecord(int channel);
  // Whether an input channel has nothing left to read.
  bool AtEndOfFile(int channel) const;
  bool Close(int channel);
  // Test hook: make output fail after this many bytes (negative: never).
  void SetWriteFailureAfter(long bytes) { writeFailAfter_ = bytes; }

  // Prints the names in the current folder matching a pattern such as
  // "*.kyx" (case-insensitive), from the cursor down to `lastRow` at most:
  // when they do not fit there, in narrower columns and in pages, each but
  // the last waiting for a key.
  void ListFiles(std::string_view pattern, int lastRow = kRows);
  // Where the names of the last page ListFiles showed stand.
  std::span<const ClickSpot> listedSpots() const { return listedSpots_; }
  static std::vector<std::string> MatchingFiles(std::string_view pattern);

  // Pages and the picture of the visible page.
  const Page& page(int n) const { return pages_[n]; }
  int pixelHeight() const;
  int paletteZero() const { return palette0_; }
  Picture RenderVisible(bool blinkOn = true) const;
  // The 25 rows of the visible page as UTF-8 text, 80 characters each.
  std::array<std::string, kRows> VisibleRowsUtf8() const;
  // How many pending trapped keys wait for a step boundary.
  int pendingTraps() const { return static_cast<int>(pending_.size()); }

  // Runs handlers of trapped keys; every operation above starts with it.
  void StepBoundary();

 private:
  struct Trap {
    bool defined = false;  // user keys only
    std::uint8_t flag = 0;
    std::uint8_t scan = 0;
    bool armed = false;
    TrapHandler handler;
  };
  struct Channel;

  int MatchTrap(const KeyEvent& key) const;
  std::optional<KeyEvent> FetchKey(bool inLine);
  // The listed name a click chose, when the screen still shows it there.
  std::optional<std::string> ListedNameAt(const MouseEvent& mouse);
  void ReplaceLine(std::string& line, const std::string& text);
  void PutChar(std::uint8_t code);
  void NewLine();
  void ScrollTextViewport();
  void DrawGlyph(Page& page, int row, int col, const Cell& cell);
  Page& activePage_() { return pages_[active_]; }
  int ColourOrForeground(int colour) const;
  void ToPixel(Point p, double& px, double& py) const;
  void PlotRelative(int x, int y, int colour);
  void RawLine(double x1, double y1, double x2, double y2, int colour, std::uint16_t pattern);
  void FillRect(int x1, int y1, int x2, int y2, int colour, bool clip);
  void ClearPageCells(Page& page, int top, int bottom);
  void DrawCircleAt(Point centre, double radius, int colour, std::optional<double> start,
                    std::optional<double> end);

  Display& display_;
  int mode_ = 0;
  int active_ = 0;
  int visible_ = 0;
  std::array<Page, 2> pages_;
  int fg_ = 7;
  int bg_ = 0;
  bool blink_ = false;
  int palette0_ = 0;
  int row_ = 1;
  int col_ = 1;
  int textTop_ = 1;
  int textBottom_ = kRows;
  // Graphics viewport in absolute pixels (inclusive) and world window.
  int vx1_ = 0, vy1_ = 0, vx2_ = kPixelWidth - 1, vy2_ = kMaxPixelHeight - 1;
  bool viewportSet_ = false;
  bool windowSet_ = false;
  double wx1_ = 0, wy1_ = 0, wx2_ = 1, wy2_ = 1;
  Point last_{};
  std::array<Trap, kLastUserKey + 1> traps_{};
  std::vector<int> pending_;
  bool inBoundary_ = false;
  bool readingLine_ = false;
  std::array<std::unique_ptr<Channel>, 3> channels_;
  long writeFailAfter_ = -1;
  std::vector<ClickSpot> listedSpots_;
  std::vector<std::string> listedNames_;
};

}  // namespace kynex
