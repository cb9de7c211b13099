// The console every stage works on: screen (text and graphics pages),
// keyboard with key traps, sequential text files, and the transfer between
// stages. Everything is kept in memory and behaves the same whatever display
// shows it; a Display only shows finished pictures, hands over keys and beeps.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kynex {

class Console;

// ---------------------------------------------------------------- keys ----

// One key as the keyboard delivers it: a character (ascii != 0), or a zero
// byte and a scan code. `grey` marks the separate cursor block of an
// enhanced keyboard (the flag byte 128 of a user key trap).
struct KeyEvent {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  bool grey = false;
  bool operator==(const KeyEvent&) const = default;
};

// Scan codes the stages name.
namespace scan {
constexpr std::uint8_t kEsc = 1;
constexpr std::uint8_t kBackspace = 14;
constexpr std::uint8_t kTab = 15;
constexpr std::uint8_t kEnter = 28;
constexpr std::uint8_t kF1 = 59;   // F1..F10 are 59..68
constexpr std::uint8_t kF10 = 68;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kPageUp = 73;
constexpr std::uint8_t kLeft = 75;
constexpr std::uint8_t kRight = 77;
constexpr std::uint8_t kDown = 80;
constexpr std::uint8_t kPageDown = 81;
}  // namespace scan

// Key events of the common keys, as a PC keyboard gives them.
KeyEvent CharKey(char c);          // a typed character (with its scan code where it has one)
KeyEvent FunctionKey(int n);       // F1..F10
KeyEvent EscKey();
KeyEvent BackspaceKey();
KeyEvent EnterKey();
KeyEvent TabKey();
KeyEvent ArrowKey(std::uint8_t scanCode, bool grey);  // keypad (grey=false) or cursor block

// Trap numbers: 1..10 F1..F10, 11..14 keypad up, left, right, down,
// 15..25 user keys defined by a flag byte and a scan code.
constexpr int kTrapF1 = 1;
constexpr int kTrapF10 = 10;
constexpr int kTrapUp = 11;
constexpr int kTrapLeft = 12;
constexpr int kTrapRight = 13;
constexpr int kTrapDown = 14;
constexpr int kFirstUserKey = 15;
constexpr int kLastUserKey = 25;
constexpr std::uint8_t kFlagPlain = 0;
constexpr std::uint8_t kFlagGrey = 128;

using TrapHandler = std::function<void()>;

// ------------------------------------------------------------- control ----

// Thrown by TransferTo: the stage runner ends the running stage and starts
// the named one with the shared record untouched.
struct StageTransfer {
  std::string stage;
};
// Thrown when the program ends (F10, the display check, a finished script).
struct ProgramEnd {
  int exitCode = 0;
};

[[noreturn]] void TransferTo(std::string_view stage);
[[noreturn]] void EndProgram(int exitCode = 0);

// Starts a fixed program directly (no shell), waits for it, keeps its output
// off the screen; a program that does not exist is ignored.
void RunCommand(const std::string& program);

// -------------------------------------------------------------- screen ----

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kPixelWidth = 640;
constexpr int kMaxPixelHeight = 350;

enum class ClearRegion { All, GraphicsViewport, TextViewport };
enum class LineShape { Line, Box, FilledBox };
constexpr int kNoColour = -1;
constexpr std::uint16_t kSolid = 0xFFFF;

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool blink = false;
  bool operator==(const Cell&) const = default;
};

// A page: pixels (palette indices) and the character cells printed on it.
struct Page {
  std::array<std::uint8_t, kPixelWidth * kMaxPixelHeight> pixels{};
  std::array<std::array<Cell, kCols + 1>, kRows + 1> cells{};  // [row][col], 1-based
};

struct Point {
  double x = 0;
  double y = 0;
};

// The 16 standard colours as 0xRRGGBB.
extern const std::array<std::uint32_t, 16> kEgaPalette;

// A finished picture of the visible page, ready to show or save.
struct Picture {
  int width = kPixelWidth;
  int height = kMaxPixelHeight;
  std::vector<std::uint32_t> rgb;  // width*height, 0xRRGGBB
};

// ------------------------------------------------------------- display ----

// What a console is shown on.
class Display {
 public:
  virtual ~Display() = default;
  // Whether the display offers screen mode 9 (640x350x16) or 2 (640x200x2);
  // mode 0 (text) is always there.
  virtual bool HasMode(int mode) const = 0;
  // The program reads the keyboard and the console holds no key: hand over
  // the next key, or nothing. May end the program (ProgramEnd).
  virtual std::optional<KeyEvent> NextKey(Console& console) = 0;
  // The visible page was exchanged (an animation frame is complete).
  virtual void PageShown(Console& console) = 0;
  virtual void Beep() = 0;
  // Display ticks (for blinking): a counter that only the display advances.
  virtual std::uint64_t Ticks() const { return 0; }
};

// --------------------------------------------------------------- files ----

using RecordItem = std::variant<std::string, double>;

// ------------------------------------------------------------- console ----

class Console {
 public:
  explicit Console(Display& display);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Display& display() { return display_; }

  // Screen modes: 0 text 80x25, 9 graphics 640x350 16 colours (pages 0 and
  // 1), 2 graphics 640x200 two colours. Returns false (and changes nothing)
  // when the display lacks the mode. Selecting the mode in use only changes
  // the pages; another mode clears the screen and resets the colours.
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
  // the picture is shown with a leading '%'.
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

  // Empty, one character, or a zero byte followed by a scan code.
  std::string PollKey();
  // Polls until a key arrives and returns it; trapped keys run their
  // handlers meanwhile.
  std::string WaitKey();
  // Reads a line with echo at the cursor; Backspace erases; Enter ends it.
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
  bool Close(int channel);
  // Test hook: make output fail after this many bytes (negative: never).
  void SetWriteFailureAfter(long bytes) { writeFailAfter_ = bytes; }

  // Prints the names in the current folder matching a pattern such as
  // "*.kyx" (case-insensitive), from the cursor.
  void ListFiles(std::string_view pattern);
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
};

}  // namespace kynex
