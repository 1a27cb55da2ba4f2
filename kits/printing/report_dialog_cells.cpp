#include "kits/printing/report_dialog_cells.hpp"

#include <string>

namespace kits {

void ReportDialogCells::blanks_at(int row, int col, int count) {
  r_.print_at(row, col, std::string(static_cast<std::size_t>(count), ' '));
}

void ReportDialogCells::blank_print_dialog_cell() {
  blanks_at(print_dialog_cell.row, print_dialog_cell.col, print_dialog_cell.width);
}

void ReportDialogCells::blank_tender_number_cell() {
  blanks_at(tender_number_cell.row, tender_number_cell.col, tender_number_cell.width);
}

void ReportDialogCells::blank_second_question_cell() {
  blanks_at(second_question_cell.row, second_question_cell.col, second_question_cell.width);
}

ReportChoice ReportDialogCells::ask_report_choice(const ReportQuestion& question) {
  const common::Cell& cell = question.cell;
  for (;;) {
    r_.ask_with_help(cell, question.help_text);
    if (r_.field_key == common::key::esc) return ReportChoice::back;
    const std::string answer = r_.field_text.empty() ? std::string("1") : r_.field_text;
    if (answer != "1" && answer != "0") {
      r_.show_invalid();
      continue;
    }
    const bool one = answer == "1";
    r_.print_at(cell.row, cell.col, answer);
    const std::string_view word = one ? question.word_one : question.word_zero;
    if (!word.empty()) r_.print_at(cell.row, cell.col + 2, word);
    return one ? ReportChoice::one : ReportChoice::zero;
  }
}

}  // namespace kits
