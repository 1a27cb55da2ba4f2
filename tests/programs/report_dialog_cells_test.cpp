// The cells of the report dialogs and their one-digit question: blanks in
// the colour in force, Enter taking "1", the answer and its word printed
// back, any other answer refused with "Invalido...", Esc going back.
#include "kits/printing/report_dialog_cells.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/harness.hpp"

namespace {

using testing_support::Outcome;
using testing_support::TestRig;

struct Dialog {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  kits::ReportDialogCells cells{r};
  // Rows 6 and 8 filled with "X" in 1,7, as a shaded screen would stand.
  Dialog() {
    r.set_color(1, 7);
    for (int row : {6, 8}) r.print_at(row, 1, std::string(80, 'X'));
  }
};

TEST(ReportDialogCells, EachBlanksItsCellInTheColourInForce) {
  struct Case {
    const char* name;
    std::function<void(kits::ReportDialogCells&)> blank;
    int row, col, width;
  };
  const std::vector<Case> cases = {
      {"answer cell", [](auto& c) { c.blank_print_dialog_cell(); }, 6, 16, 1},
      {"tender number", [](auto& c) { c.blank_tender_number_cell(); }, 6, 59, 6},
      {"second answer", [](auto& c) { c.blank_second_question_cell(); }, 8, 16, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d;
    d.r.set_color(14, 4);
    c.blank(d.cells);
    EXPECT_EQ(d.rig.row(c.row, c.col - 1, c.width + 2),
              "X" + std::string(static_cast<std::size_t>(c.width), ' ') + "X");
    for (int col = c.col; col < c.col + c.width; ++col) EXPECT_EQ(d.rig.attr(c.row, col), pc::attribute_of(14, 4));
    EXPECT_EQ(d.rig.attr(c.row, c.col + c.width), pc::attribute_of(1, 7));
  }
}

TEST(ReportDialogCells, TheQuestionTakesOneOrZeroAndEnterAsOne) {
  struct Case {
    const char* keys;
    kits::ReportChoice choice;
    const char* shown;  // 6,16 to 6,23 (6,17 as the screen stood)
    int invalid;        // "Invalido..." shown (one bell each)
  };
  using C = kits::ReportChoice;
  const std::vector<Case> cases = {
      {"{Enter}", C::one, "1XNOMBRE", 0},
      {"1", C::one, "1XNOMBRE", 0},
      {"0", C::zero, "0XNUMERO", 0},
      {"{F8}", C::one, "1XNOMBRE", 0},
      {"{F10}", C::one, "1XNOMBRE", 0},
      {"5{Enter}0", C::zero, "0XNUMERO", 1},
      {"-{Enter}2{Enter}{Enter}", C::one, "1XNOMBRE", 2},
      {"{Esc}", C::back, "XXXXXXXX", 0},
      {"7{Enter}{Esc}", C::back, "7XXXXXXX", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Dialog d;
    kits::ReportChoice got{};
    ASSERT_EQ(d.rig.run([&] { got = d.cells.ask_report_choice(kits::order_by_name_question); }, c.keys).kind,
              Outcome::Kind::Returned);
    EXPECT_EQ(got, c.choice);
    EXPECT_EQ(d.rig.row(6, 16, 8), c.shown);
    EXPECT_EQ(d.rig.keys.bells(), c.invalid);
    if (c.choice != C::back) {
      EXPECT_EQ(d.rig.attr(6, 16), pc::attribute_of(15, 0));
      EXPECT_EQ(d.rig.attr(6, 23), pc::attribute_of(15, 0));
    }
    EXPECT_EQ(d.rig.row(23, 2, 71), " Insumos ordenados por nombre ?.  1=SI  0=NO.  Enter=1.  ESC=regresar. ");
    EXPECT_EQ(d.rig.attr(23, 2), pc::attribute_of(14, 4));
  }
}

TEST(ReportDialogCells, AnInvalidAnswerIsToldOnRow23UntilItsKey) {
  Dialog d;
  ASSERT_EQ(d.rig.run([&] { d.cells.ask_report_choice(kits::order_by_name_question); }, "9").kind,
            Outcome::Kind::KeysExhausted);
  EXPECT_EQ(d.rig.row(23, 2, 12), "Invalido... ");
  EXPECT_EQ(d.rig.attr(23, 2), pc::attribute_of(30, 4));
}

// A question without words prints only its answer.
TEST(ReportDialogCells, AQuestionWithoutWordsPrintsTheAnswerOnly) {
  Dialog d;
  const kits::ReportQuestion cost{kits::second_question_cell, " Imprime costo actual ? ", "", ""};
  kits::ReportChoice got{};
  ASSERT_EQ(d.rig.run([&] { got = d.cells.ask_report_choice(cost); }, "0").kind, Outcome::Kind::Returned);
  EXPECT_EQ(got, kits::ReportChoice::zero);
  EXPECT_EQ(d.rig.row(8, 15, 5), "X0XXX");
  EXPECT_EQ(d.rig.row(23, 2, 24), " Imprime costo actual ? ");
}

}  // namespace
