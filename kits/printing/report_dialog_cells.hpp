// The cells of the report dialogs: the answer cell at 6,16, the tender
// number at 6,59 and the second answer at 8,16 (the request for prices, the
// requested quotation, the supplies catalogue report and query), and the
// one-digit question "1=SI  0=NO" that those dialogs and the tender reports
// ask in them: Enter takes "1", the answer and its word are printed back.
//
//   kits::ReportDialogCells cells{*this};
//   set_color_15();
//   cells.blank_print_dialog_cell(); cells.blank_tender_number_cell(); cells.blank_second_question_cell();
//   switch (cells.ask_report_choice(kits::order_by_name_question)) {
//     case kits::ReportChoice::back: ...;   // Esc
//     case kits::ReportChoice::one: ...;    // "1", or Enter: "NOMBRE" printed at 6,18
//     case kits::ReportChoice::zero: ...;   // "0": "NUMERO"
//   }
#pragma once
#include <string_view>

#include "common/routines.hpp"

namespace kits {

// A one-digit question of a report dialog: where it is typed, its help
// line, and the words printed two columns right of an accepted "1" or "0"
// (none when empty).
struct ReportQuestion {
  common::Cell cell;
  std::string_view help_text;
  std::string_view word_one;
  std::string_view word_zero;
};

enum class ReportChoice { back, one, zero };

// The cells; each is typed in 15 on 0, the colour the help line leaves.
inline constexpr common::Cell print_dialog_cell{6, 16, 1, {15, 0}, common::whole_number_field};
inline constexpr common::Cell tender_number_cell{6, 59, 6, {15, 0}};
inline constexpr common::Cell second_question_cell{8, 16, 1, {15, 0}, common::whole_number_field};

// The order question of the reports that list supplies, in the first cell.
inline constexpr std::string_view order_by_name_help =
    " Insumos ordenados por nombre ?.  1=SI  0=NO.  Enter=1.  ESC=regresar. ";
inline constexpr ReportQuestion order_by_name_question{print_dialog_cell, order_by_name_help, "NOMBRE", "NUMERO"};

class ReportDialogCells {
 public:
  explicit ReportDialogCells(common::CommonRoutines& routines) : r_(routines) {}

  // Blanks in the colour in force: one at 6,16, six at 6,59, one at 8,16.
  void blank_print_dialog_cell();
  void blank_tender_number_cell();
  void blank_second_question_cell();

  // The question: its help line, the digit typed in its cell. Esc: back.
  // An empty answer (Enter, F8, F9, F10) is "1"; "1" and "0" are printed
  // at the cell with their word two columns right, in the colour in force;
  // any other answer is "Invalido..." and the question again.
  ReportChoice ask_report_choice(const ReportQuestion& question);

 private:
  void blanks_at(int row, int col, int count);
  common::CommonRoutines& r_;
};

}  // namespace kits
