// LOKIPA, the request for prices: one list per tender supplier (each from
// page 1, no form feed between them) or one list for all, as golden files
// in both walk orders; the screen and its questions; the pause.
#include <gtest/gtest.h>

#include "common/records/channels.hpp"
#include "reports/lokipa.hpp"
#include "tests/programs/report_fixture.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/golden.hpp"

namespace {

using report_fixture::lines_of;
using report_fixture::page_lengths;
using report_fixture::ReportFixture;
using testing_support::count_of;
using testing_support::Outcome;
using namespace pc::literals;

TEST(Lokipa, PrintedJobsAsGoldenFiles) {
  struct Case {
    const char* name;
    const char* keys;
    const char* golden;
    std::vector<int> form_feed_pages;
    std::size_t lists;
  };
  // 52 requested supplies in use; positions 4 (a free supplier) and 5
  // (none) get no list.
  const std::vector<Case> cases = {
      {"a list per supplier by number", "001", "lokipa_per_supplier_by_number.prn", {60, 126, 126, 66}, 3},
      {"one list by name", "{Enter}{Enter}1", "lokipa_one_list_by_name.prn", {60, 66}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    EXPECT_EQ(f.run<reports::Lokipa>(c.keys).kind, Outcome::Kind::KeysExhausted);
    EXPECT_GOLDEN(c.golden, f.printed());
    EXPECT_EQ(page_lengths(f.printed()), c.form_feed_pages);
    EXPECT_EQ(count_of(f.printed(), "HOJA:   1"), c.lists);
    EXPECT_EQ(count_of(f.printed(), "FAVOR DE ENVIAR AL FAX (33) 3615-2200      "), c.lists);
    EXPECT_EQ(f.rig.printer.jobs_ended(), 1);
    EXPECT_EQ(f.rig.row(23, 2, 31), " Insumos ordenados por nombre ?");
  }
}

TEST(Lokipa, TheScreenAndItsQuestions) {
  struct Case {
    const char* name;
    const char* keys;
    const char* row_6;  // 6,16 to 6,23
    const char* row_8;  // 8,16 to 8,25
    const char* help;
  };
  const std::vector<Case> cases = {
      {"the first question", "", " ░░░░░░░", " ░░░░░░░░░", " Insumos ordenados por nombre ?"},
      {"the second question", "{Enter}", "1░NOMBRE", " ░░░░░░░░░", " 0=Lista por cada proveedor en concurso"},
      {"Esc at the second: the first again", "0{Esc}", " ░NUMERO", " ░░░░░░░░░", " Insumos ordenados por nombre ?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    ASSERT_EQ(f.run<reports::Lokipa>(c.keys).kind, Outcome::Kind::KeysExhausted);
    const auto& rig = f.rig;
    EXPECT_EQ(rig.row(3, 3, 20), "Solicitud de precios");
    EXPECT_EQ(rig.row(6, 2, 13), "ORDENADO POR ");
    EXPECT_EQ(rig.row(6, 50, 8), "CONCURSO");
    EXPECT_EQ(rig.row(8, 2, 13), "POR PROVEEDOR");
    EXPECT_EQ(rig.attr(8, 2), pc::attribute_of(1, 7));
    EXPECT_EQ(rig.row(6, 16, 8), c.row_6);
    EXPECT_EQ(rig.row(8, 16, 10), c.row_8);
    EXPECT_EQ(rig.row(23, 2, static_cast<int>(std::string(c.help).size())), c.help);
  }
  // The tender number shown before the second question.
  ReportFixture f;
  ASSERT_EQ(f.run<reports::Lokipa>("0").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(6, 59, 6), "C-0042");
  EXPECT_EQ(f.rig.attr(6, 59), pc::attribute_of(30, 4));
}

// 51 supplies fill page 1 and the closing lines take the page to line 53;
// the 52nd goes to page 2.
TEST(Lokipa, FiftyOneAndFiftyTwoSupplies) {
  struct Case {
    int supplies;
    std::vector<int> pages;
    int empty_lines_at_the_end;
  };
  for (const Case& c : {Case{51, {66}, 4}, Case{52, {60, 66}, 53}}) {
    SCOPED_TRACE(c.supplies);
    ReportFixture f;
    report_fixture::long_tender(f, c.supplies);
    ASSERT_EQ(f.run<reports::Lokipa>("0{Enter}1").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(page_lengths(f.printed()), c.pages);
    const auto lines = lines_of(f.printed());
    int empty = 0;
    for (auto l = lines.rbegin(); l != lines.rend() && l->empty(); ++l) ++empty;
    EXPECT_EQ(empty, c.empty_lines_at_the_end);
  }
}

// "C" at the pause ends the list it stops: the remaining suppliers' lists
// follow; a list stopped before its first line ends the run.
TEST(Lokipa, ACancelEndsTheCurrentList) {
  {
    ReportFixture f;
    ASSERT_EQ(f.run<reports::Lokipa>("001{Idle}{Idle}{Idle}PC").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(count_of(f.printed(), "HOJA:   1"), 3u);
    EXPECT_EQ(count_of(f.printed(), "TOTAL:    2 INSUMOS"), 1u);
    EXPECT_EQ(count_of(f.printed(), "TOTAL:   52 INSUMOS"), 2u);
  }
  {
    ReportFixture f;
    ASSERT_EQ(f.run<reports::Lokipa>("001PC").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(f.printed(), "");
  }
}

TEST(Lokipa, QuantityMasks) {
  ReportFixture f;
  f.tender.quantities = {{f.slot("1010002"), 999999.5}, {f.slot("1010003"), 12.25}, {f.slot("1010004"), 15000000}};
  ASSERT_EQ(f.run<reports::Lokipa>("0{Enter}1").kind, Outcome::Kind::KeysExhausted);
  const auto lines = lines_of(f.printed());
  ASSERT_GE(lines.size(), 12u);
  const std::string n("\x1b!\0", 3);
  EXPECT_EQ(lines[9].substr(0, 37), n + " 1010002 __________  999999.5 CAJA");
  EXPECT_EQ(lines[10].substr(0, 37), n + " 1010003 __________     12.25 PZA ");
  EXPECT_EQ(lines[11].substr(0, 37), n + " 1010004 __________  15000000 KG  ");
}

}  // namespace
