// QULAVE, the supplier directory on the screen: the question, the list
// screen and its lines, the page pauses (the border and the total counted
// as lines), "C" at a pause and at the end, the end-of-list wait, the order
// by name over index 084, and the way back to the menu.
#include "queries/qulave.hpp"

#include <gtest/gtest.h>

#include "common/records/channels.hpp"
#include "platform/cp437.hpp"
#include "tests/programs/directory_fixture.hpp"

namespace {

using namespace pc::literals;
using directory_fixture::DirectoryRun;
using directory_fixture::numbered_suppliers;
using testing_support::Outcome;

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The line of numbered supplier n as the list shows it.
std::string line_of(int n) {
  const std::string t = std::to_string(n);
  return "│" + padded(std::string(4 - t.size(), ' ') + t, 4) + "│" + padded("PROVEEDOR " + t + " DE LA PRUEBA", 25) +
         "│" + padded("CONTACTO " + t, 26) + "│" + padded("55-" + t, 20) + "│";
}

const std::string bottom_border = "└────┴─────────────────────────┴──────────────────────────┴────────────────────┘";
const std::string list_prompt = " <CR> para continuar   <C> para cancelar";

Outcome run_qulave(DirectoryRun& run, std::string_view keys) { return run.run<queries::Qulave>(keys); }

TEST(Qulave, TheListScreenWithItsLinesBorderAndTotal) {
  DirectoryRun run{numbered_suppliers(4, {3})};
  ASSERT_EQ(run_qulave(run, "NO").kind, Outcome::Kind::KeysExhausted);  // at the end-of-list wait
  const auto& rig = run.rig;
  std::string rule;
  for (int i = 0; i < 78; ++i) rule += "─";
  EXPECT_EQ(rig.row(1), "┌" + rule + "┐");
  EXPECT_EQ(rig.row(2, 3, 11), "26-Dic-2026");
  EXPECT_EQ(rig.row(3, 3, 22), "Directorio proveedores");
  EXPECT_EQ(rig.row(4, 1, 6), "├────┬");
  EXPECT_EQ(rig.row(4, 32, 1), "┬");
  EXPECT_EQ(rig.row(4, 59, 1), "┬");
  EXPECT_EQ(rig.row(4, 80, 1), "┤");
  EXPECT_EQ(rig.row(5), "│ No │  NOMBRE DEL PROVEEDOR   │       ATENCION A         │     TELEFONOS      │");
  EXPECT_EQ(rig.attr(5, 1), pc::attribute_of(14, 0));
  EXPECT_EQ(rig.attr(5, 2), pc::attribute_of(14, 1));
  EXPECT_EQ(rig.attr(2, 2), pc::attribute_of(1, 1));
  EXPECT_EQ(rig.row(6), line_of(1));
  EXPECT_EQ(rig.row(7), line_of(2));
  EXPECT_EQ(rig.row(8), line_of(4));  // a free number is skipped
  EXPECT_EQ(rig.attr(8, 40), pc::attribute_of(14, 0));
  EXPECT_EQ(rig.row(9), bottom_border);
  EXPECT_EQ(rig.row(10, 1, 26), " TOTAL:     3 PROVEEDORES ");
  EXPECT_EQ(rig.attr(10, 2), pc::attribute_of(14, 1));
  EXPECT_EQ(rig.row(22, 1, 3), "───");
  // The list's prompt stays until a key other than "C" at the end.
  EXPECT_EQ(rig.row(23, 2, 40), list_prompt);
  EXPECT_EQ(rig.attr(23, 2), pc::attribute_of(14, 4));
}

struct PauseCase {
  int suppliers;
  const char* keys;
  int last_line_row;  // where the last supplier shown stands
  int last_shown;     // its number
  bool border_shown;
};

// The first wait comes before the 15th line, then before every 15th; the
// border and the total take their turn like lines.
TEST(Qulave, PagePauses) {
  const PauseCase cases[] = {
      {14, "NO", 19, 14, false},   // 14 lines at once, a wait before the border
      {14, "NOx", 19, 14, true},   // after the key the border and the total
      {13, "NO", 18, 13, true},    // the border is the 14th line, the total waits
      {40, "NO", 19, 14, false},   // the first wait before line 15
      {40, "NOc", 20, 29, false},  // a small c goes on, the window scrolls; the next wait before line 30
  };
  for (const auto& c : cases) {
    DirectoryRun run{numbered_suppliers(c.suppliers)};
    ASSERT_EQ(run_qulave(run, c.keys).kind, Outcome::Kind::KeysExhausted) << c.suppliers << c.keys;
    EXPECT_EQ(run.rig.row(c.last_line_row), line_of(c.last_shown)) << c.suppliers << c.keys;
    const bool border = run.rig.screen_text().find(bottom_border) != std::string::npos;
    EXPECT_EQ(border, c.border_shown) << c.suppliers << c.keys;
    EXPECT_EQ(run.rig.row(23, 2, 40), list_prompt) << c.suppliers << c.keys;
  }
}

TEST(Qulave, ThirteenLinesShowTheBorderBeforeTheWaitAndTheTotalAfterIt) {
  DirectoryRun run{numbered_suppliers(13)};
  ASSERT_EQ(run_qulave(run, "NO").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(run.rig.row(19), bottom_border);
  EXPECT_EQ(run.rig.row(20, 1, 26), std::string(26, ' '));
  DirectoryRun after{numbered_suppliers(13)};
  ASSERT_EQ(run_qulave(after, "NOx").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(after.rig.row(20, 1, 26), " TOTAL:    13 PROVEEDORES ");
}

TEST(Qulave, LinesPastRowTwentyOneScrollUnderTheHeads) {
  DirectoryRun run{numbered_suppliers(20)};
  ASSERT_EQ(run_qulave(run, "NOx").kind, Outcome::Kind::KeysExhausted);
  // 20 lines, the border and the total over the 16 rows of the window.
  EXPECT_EQ(run.rig.row(5, 1, 4), "│ No");
  EXPECT_EQ(run.rig.row(6), line_of(7));
  EXPECT_EQ(run.rig.row(19), line_of(20));
  EXPECT_EQ(run.rig.row(20), bottom_border);
  EXPECT_EQ(run.rig.row(21, 1, 26), " TOTAL:    20 PROVEEDORES ");
  EXPECT_EQ(run.rig.row(22, 1, 3), "───");
}

TEST(Qulave, CapitalCAtAPauseGoesBackToTheQuestion) {
  DirectoryRun run{numbered_suppliers(20)};
  ASSERT_EQ(run_qulave(run, "NOC").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(run.rig.row(7, 2, 19), "ORDENADO POR NOMBRE");
  EXPECT_EQ(run.rig.row(3, 3, 22), "Directorio proveedores");
  EXPECT_EQ(run.rig.row(23, 2, 35), " Directorio ordenado por nombre ?. ");
  // The whole screen is the question's again: rows 1 to 24 are no window.
  EXPECT_EQ(run.rig.row(22, 1, 1), "└");
}

TEST(Qulave, CapitalCAtThePauseBeforeTheBorderGoesBackToTheQuestion) {
  DirectoryRun run{numbered_suppliers(14)};
  ASSERT_EQ(run_qulave(run, "NOC").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(run.rig.row(7, 2, 19), "ORDENADO POR NOMBRE");
  EXPECT_EQ(run.rig.screen_text().find("TOTAL:"), std::string::npos);
}

TEST(Qulave, TheEndOfListWait) {
  {
    // A key other than "C": "Invalido..." waits for its own key.
    DirectoryRun run{numbered_suppliers(3)};
    ASSERT_EQ(run_qulave(run, "NOx").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(run.rig.row(23, 2, 11), "Invalido...");
  }
  {
    // Then the end text, and only "C" leaves it.
    DirectoryRun run{numbered_suppliers(3)};
    ASSERT_EQ(run_qulave(run, "NOxyc").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(run.rig.row(23, 2, 11), "Invalido...");
  }
  {
    DirectoryRun run{numbered_suppliers(3)};
    ASSERT_EQ(run_qulave(run, "NOxy").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(run.rig.row(23, 2, 40), " Fin de archivo...   <C> para cancelar. ");
    EXPECT_EQ(run.rig.row(8), line_of(3));  // the list still stands
  }
  {
    DirectoryRun run{numbered_suppliers(3)};
    ASSERT_EQ(run_qulave(run, "NOC").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(run.rig.row(7, 2, 19), "ORDENADO POR NOMBRE");
  }
}

TEST(Qulave, NoSupplierInUseWaitsAtOnceOverAnEmptyWindow) {
  DirectoryRun run{numbered_suppliers(3, {1, 2, 3})};
  ASSERT_EQ(run_qulave(run, "NO").kind, Outcome::Kind::KeysExhausted);
  for (int row = 6; row <= 21; ++row) EXPECT_EQ(run.rig.row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(run.rig.row(23, 2, 40), list_prompt);
}

TEST(Qulave, ByNameEntriesFreedSinceTheBuildAreSkipped) {
  DirectoryRun run{numbered_suppliers(12)};
  // Supplier 11 is freed by another clerk while the index is being sorted.
  auto freed = rec::SupplierStatusRecord::empty();
  run.rig.keys.on_present = [&](const pc::Screen& s) {
    if (pc::row_text(s, 23, 2, 16) == "Ordenando indice")
      run.rig.files.write(rec::channel::supplier_list, 11, freed.data());
  };
  ASSERT_EQ(run_qulave(run, "SIx").kind, Outcome::Kind::KeysExhausted);
  run.rig.keys.on_present = nullptr;
  // Names in byte order: "PROVEEDOR 1 ", "PROVEEDOR 10", "PROVEEDOR 12", "PROVEEDOR 2"...
  const int want[] = {1, 10, 12, 2, 3, 4, 5, 6, 7, 8, 9};
  for (std::size_t i = 0; i < std::size(want); ++i)
    EXPECT_EQ(run.rig.row(6 + static_cast<int>(i)), line_of(want[i])) << i;
  EXPECT_EQ(run.rig.row(17), bottom_border);
  EXPECT_EQ(run.rig.row(18, 1, 26), " TOTAL:    11 PROVEEDORES ");
  EXPECT_EQ(run.index_entries().size(), 12u);
}

TEST(Qulave, TheQuestionRefusesOtherAnswers) {
  DirectoryRun run{numbered_suppliers(3)};
  ASSERT_EQ(run_qulave(run, "no").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(run.rig.row(23, 2, 11), "Invalido...");
  DirectoryRun again{numbered_suppliers(3)};
  ASSERT_EQ(run_qulave(again, "no{Enter}NO").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(again.rig.row(6), line_of(1));
}

TEST(Qulave, EscAtTheQuestionClosesTheFilesAndTheIndexAndGoesBackToTheMenu) {
  DirectoryRun run{numbered_suppliers(3)};
  const Outcome o = run_qulave(run, "SIC{Esc}");
  EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(o.target, "\\DUVANE\\BETUXA");
  EXPECT_EQ(run.rig.row(23, 2, 19), "FAVOR DE ESPERAR...");
  for (int ch : {rec::channel::orders, rec::channel::tender_lines, rec::channel::suppliers, rec::channel::ioc,
                 rec::channel::tender_control, rec::channel::index})
    EXPECT_FALSE(run.rig.files.is_open(ch)) << ch;
  EXPECT_TRUE(run.rig.files.is_open(rec::channel::company));
}

}  // namespace
