// A print job of a report or of the purchase orders: the printer-ready box
// asks for it ("1" prints, every other reply cancels), the "P" pause is
// looked for between lines, and the job's end hands it to the printer whole
// (a command destination, lp say, gets the end of its input and prints).
// The lines themselves go out one by one through the print line: a printer
// that fails gets "Verifique el impresor...", and after a key the same line
// is sent again, so the job goes on from where it stopped.
//
//   kits::PrintJob job{*this};
//   if (!job.printer_ready()) return;   // the screen is the caller's to repaint
//   for (...) { if (job.cancelled_at_pause()) break; ... }
//   job.end_print_job();
#pragma once
#include <string>

#include "common/routines.hpp"

namespace kits {

class PrintJob {
 public:
  explicit PrintJob(common::CommonRoutines& routines) : r_(routines) {}

  // The printer-ready box: true when answered "1".
  bool printer_ready();
  // The print pause: true when the user pressed "P" and then "C".
  bool cancelled_at_pause();
  // The lines go to the printer a block at a time until the job's end (a
  // long report); a printer that fails is found at the block.
  void print_in_blocks();
  // What the run printed is one job on the printer.
  void end_print_job();

  // The progress of a print run on row 23, in 14,4 and then 7,0 and 15:
  // done x 100 / total with "###.##%" at column 70; for a listing per
  // tender position, the position and the percentage with "# ###.##%" at
  // column 68 (the common routines' progress: written only when the figure
  // a user reads changes).
  void show_print_progress(long done, long total);
  void show_listing_progress(int position, long done, long total);

 private:
  common::CommonRoutines& r_;
};

}  // namespace kits
