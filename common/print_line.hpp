// One printed line as the reports and orders build it: print-mode codes,
// texts at columns of the print column counter, masked numbers, and
// exactly one line end, with which the whole line goes to the printer.
//
// The counter stands at 1 at the start of a line and advances by one for
// every byte of code 32 or above that is sent on the line: the "!" of a
// mode code included, and the mode byte too when it is 32 or above (the "("
// of ESC "!" 40); ESC and every other byte below 32 leave it. A text at
// column n is preceded by blanks until the counter stands at n; a counter
// already at or past n adds none, and the text follows at once.
//
//   common::PrintLine line{*this};
//   line.mode(common::print_mode::emphasized).text(" ").end();
//   line.text_at(2, "FECHA: ").text(date).text_at(69, "HOJA: ").number("###", page).end();
#pragma once
#include <source_location>
#include <string>
#include <string_view>

#include "common/routines.hpp"

namespace common {

// The values n of the Epson master-select code ESC "!" n that the system sends.
namespace print_mode {
inline constexpr int normal = 0;
inline constexpr int condensed = 4;
inline constexpr int emphasized = 8;
inline constexpr int condensed_double_strike = 20;
inline constexpr int double_width_emphasized = 40;
}  // namespace print_mode

// The lines counted on a page as they end: each end adds one to `count`,
// except a line that was counted before it was printed, which only takes
// that mark.
struct LineTally {
  int& count;
  bool counted_ahead = false;
  void line_ended() {
    if (counted_ahead) counted_ahead = false;
    else ++count;
  }
};

class PrintLine {
 public:
  explicit PrintLine(CommonRoutines& routines) : r_(routines) {}
  // Its line ends counted in `tally` (the page control counts its
  // report's lines so).
  PrintLine(CommonRoutines& routines, LineTally& tally) : r_(routines), tally_(&tally) {}

  // ESC "!" n.
  PrintLine& mode(int n);
  // CP437 bytes at the counter.
  PrintLine& text(std::string_view bytes);
  PrintLine& text_at(int column, std::string_view bytes);
  // A value with a number mask, cut to its cell when too wide for it
  // (format_mask_in_cell), so the later texts keep their columns.
  PrintLine& number(std::string_view mask, double value);
  PrintLine& number_at(int column, std::string_view mask, double value);
  // A value with a number mask, whole however wide (format_mask): the
  // purchase orders print their figures so.
  PrintLine& whole_number_at(int column, std::string_view mask, double value);
  // The line end (CR LF): the line goes to the printer through the error
  // policy (a failure is reported at the caller's line), and the next line
  // starts again at column 1.
  void end(std::source_location where = std::source_location::current());

  // The counter: the column the next byte takes.
  int column() const { return column_; }
  // The line so far, without its end.
  const std::string& bytes() const { return bytes_; }

 private:
  void append(std::string_view bytes);
  CommonRoutines& r_;
  LineTally* tally_ = nullptr;
  std::string bytes_;
  int column_ = 1;
};

}  // namespace common
