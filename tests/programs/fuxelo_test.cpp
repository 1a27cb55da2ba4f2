// FUXELO, the supplies catalogue report: whole runs against golden files (by
// number with the page break, the subgroup titles and the dates that print
// as blanks; by name; a range that starts inside a subgroup), the dialog
// with its refusals and its ways back, the printer box, a cancelled run, a
// printer that is off, and the way back to the menu.
#include "reports/fuxelo.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace std::string_literals;

#include "common/records/channels.hpp"
#include "platform/cp437.hpp"
#include "tests/programs/catalogue_listing_fixture.hpp"
#include "tests/support/golden.hpp"

namespace {

using catalogue_listing::ListingRun;
using testing_support::Outcome;

constexpr const char* by_number = "0{Enter}{Enter}{Enter}1";

// Polls that find no key: a print run looks for the pause key at each entry
// of its walk, and would take the next scripted key for it.
using testing_support::idle_polls;

TEST(Fuxelo, TheWholeCatalogueByNumber) {
  ListingRun x;
  ASSERT_EQ(x.go<reports::Fuxelo>(by_number).kind, Outcome::Kind::KeysExhausted);
  EXPECT_GOLDEN("catalogue_by_number.prn", x.printed());
  // The title of 102, which has no supply, heads no other subgroup.
  EXPECT_EQ(x.printed().find("TITULO SIN INSUMOS"), std::string::npos);
  EXPECT_EQ(x.run.rig.printer.jobs_ended(), 1);
  EXPECT_FALSE(x.run.rig.exists("085007.ZOT"));  // no index in number order
}

TEST(Fuxelo, TheWholeCatalogueByName) {
  ListingRun x;
  ASSERT_EQ(x.go<reports::Fuxelo>("{Enter}1").kind, Outcome::Kind::KeysExhausted);
  EXPECT_GOLDEN("catalogue_by_name.prn", x.printed());
}

TEST(Fuxelo, ARangeThatStartsInsideASubgroupPrintsNoTitleForIt) {
  ListingRun x;
  ASSERT_EQ(x.go<reports::Fuxelo>("010100362010005{Enter}1").kind, Outcome::Kind::KeysExhausted);
  EXPECT_GOLDEN("catalogue_range.prn", x.printed());
}

TEST(Fuxelo, ACancelledRunEndsWithTheTotalOfWhatItPrinted) {
  ListingRun x;
  // "P" at the fourth entry (slot 4, the deleted supply), then "C".
  ASSERT_EQ(x.go<reports::Fuxelo>(std::string(by_number) + "{Idle}{Idle}{Idle}PC").kind, Outcome::Kind::KeysExhausted);
  const std::string printed = x.printed();
  EXPECT_NE(printed.find("1010002"), std::string::npos);
  EXPECT_NE(printed.find("1010003"), std::string::npos);
  EXPECT_EQ(printed.find("1010005"), std::string::npos);
  EXPECT_NE(printed.find("TOTAL:    2 INSUMOS"), std::string::npos);
}

TEST(Fuxelo, ARunThatPrintsNothingPrintsNoHeading) {
  ListingRun x;
  // The range of the title of subgroup 102 alone, and a cancel before the first line.
  ASSERT_EQ(x.go<reports::Fuxelo>("010200011020040{Enter}1").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.printed(), "");
  ListingRun y;
  ASSERT_EQ(y.go<reports::Fuxelo>(std::string(by_number) + "PC").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(y.printed(), "");
  EXPECT_EQ(y.row(6, 2, 13), "ORDENADO POR ");  // back at the dialog
}

TEST(Fuxelo, TheDialogScreen) {
  ListingRun x;
  ASSERT_EQ(x.go<reports::Fuxelo>("0{Enter}").kind, Outcome::Kind::KeysExhausted);
  const auto& rig = x.run.rig;
  EXPECT_EQ(x.row(3, 3, 18), "Reporte de insumos");
  EXPECT_EQ(x.row(6, 2, 13), "ORDENADO POR ");
  EXPECT_EQ(rig.attr(6, 2), pc::attribute_of(1, 7));
  EXPECT_EQ(x.row(8, 2, 17), "RANGO DE CONSULTA");
  EXPECT_EQ(rig.attr(8, 2), pc::attribute_of(14, 1));
  EXPECT_EQ(x.row(9, 2, 7), "DESDE  ");
  EXPECT_EQ(x.row(10, 2, 7), "HASTA  ");
  EXPECT_EQ(rig.attr(10, 2), pc::attribute_of(14, 4));
  EXPECT_EQ(x.row(6, 16, 1), "0");
  EXPECT_EQ(x.row(6, 18, 6), "NUMERO");
  EXPECT_EQ(x.row(9, 10, 7), "       ");
  EXPECT_EQ(x.row(9, 20, 30), "PRIMERO                       ");
  EXPECT_EQ(rig.attr(9, 20), pc::attribute_of(15, 0));
  EXPECT_EQ(x.row(10, 10, 7), "       ");
  EXPECT_EQ(x.row(23, 2, 69), " Ultimo insumo.  Enter es imprimir hasta el último. F8 para consulta.");
}

TEST(Fuxelo, TheOrderQuestionKeepsItsDirectoryHelpText) {
  ListingRun x;
  ASSERT_EQ(x.go<reports::Fuxelo>("").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.row(23, 2, 73), " Directorio ordenado por nombre ?.  1=SI  0=NO.  Enter=1.  ESC=regresar. ");
  ListingRun y;
  ASSERT_EQ(y.go<reports::Fuxelo>("{Enter}").kind, Outcome::Kind::KeysExhausted);  // at the printer box
  EXPECT_EQ(y.row(6, 16, 1), "1");
  EXPECT_EQ(y.row(6, 18, 6), "NOMBRE");
}

// The text beside a range cell: the first 30 characters, padded.
std::string beside(const std::string& cp437) {
  std::string t = cp437.substr(0, 30);
  t.resize(30, ' ');
  return pc::cp437_to_utf8(t);
}

struct CodeCase {
  const char* keys;
  const char* row_23;   // the message standing when the keys run out ("": none)
  std::string text_9;   // beside the first cell, 9,20
  std::string text_10;  // beside the last cell, 10,20
};

// Bad codes: the message, the cell blanked, the question again.
TEST(Fuxelo, TheRangeQuestions) {
  std::string none;  // nothing printed there: the shading
  for (int i = 0; i < 30; ++i) none += "░";
  const CodeCase cases[] = {
      {"01010099", "Invalido...", none, none},   // item 0099 beyond the subgroup's 40
      {"04010002", "Invalido...", none, none},   // no group 4
      {"0-101000", "Invalido...", none, none},   // a sign passes the field, not the check
      {"01010009", "No existe...", none, none},  // its record holds another code
      {"01010004", "", beside(""), none},        // the deleted supply marks a limit, its description blank
      {"01010017", "", beside(""), none},        // so does a free item that keeps its code
      {"01010003", "", beside(catalogue_listing::hardware(3)), none},
      {"01010010{Enter}", "", beside(catalogue_listing::hardware(10)), beside("ULTIMO")},
      {"010100101010003", "Invalido...", beside(catalogue_listing::hardware(10)), none},  // the last below the first
      {"010100101010010", "", beside(catalogue_listing::hardware(10)), beside(catalogue_listing::hardware(10))},
      {"0ab{Enter}", "", beside("PRIMERO"), none},  // letters are refused at the keyboard
  };
  for (const auto& c : cases) {
    ListingRun x;
    EXPECT_EQ(x.go<reports::Fuxelo>(c.keys).kind, Outcome::Kind::KeysExhausted) << c.keys;
    std::string row = x.row(23, 2, 78);
    row.erase(row.find_last_not_of(' ') + 1);
    if (*c.row_23) {
      EXPECT_EQ(row, c.row_23) << c.keys;
    } else {
      EXPECT_EQ(row.find("Invalido"), std::string::npos) << c.keys;
      EXPECT_EQ(row.find("No existe"), std::string::npos) << c.keys;
    }
    EXPECT_EQ(x.row(9, 20, 30), c.text_9) << c.keys;
    EXPECT_EQ(x.row(10, 20, 30), c.text_10) << c.keys;
    EXPECT_EQ(x.printed(), "") << c.keys;
  }
}

TEST(Fuxelo, AfterARefusedCodeTheCellIsBlankAndTheQuestionAsksAgain) {
  ListingRun x;
  ASSERT_EQ(x.go<reports::Fuxelo>("01010009x").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.row(9, 10, 7), "       ");
  EXPECT_EQ(x.row(23, 2, 71), " Primer insumo.  Enter es consultar desde el primero. F8 para consulta.");
}

struct WayBack {
  const char* keys;
  const char* help;  // the question standing when the keys run out
  const char* cell_6;
};

TEST(Fuxelo, EscAndCGoBackOneQuestion) {
  const WayBack cases[] = {
      {"0{Esc}", " Directorio ordenado", " "},                         // Esc at the first code: the order again
      {"0{Enter}{Esc}", " Primer insumo.", "0"},                       // Esc at the last code: the first again
      {"0{Enter}{Enter}{Esc}", " Ultimo insumo.", "0"},                // Esc at the continue question: the last again
      {"0{Enter}{Enter}C", " Directorio ordenado", " "},               // "C" there: the order again, cells blank
      {"0{Enter}{Enter}{Enter}{Enter}", " Directorio ordenado", " "},  // the printer box cancelled
  };
  for (const auto& c : cases) {
    ListingRun x;
    EXPECT_EQ(x.go<reports::Fuxelo>(c.keys).kind, Outcome::Kind::KeysExhausted) << c.keys;
    EXPECT_EQ(x.row(23, 1, 80).substr(1, std::string(c.help).size()), c.help) << c.keys;
    EXPECT_EQ(x.row(6, 16, 1), c.cell_6) << c.keys;
    EXPECT_EQ(x.printed(), "") << c.keys;
  }
}

TEST(Fuxelo, F8LooksASupplyUpByNameAndTheQuestionComesBack) {
  ListingRun x;
  ASSERT_EQ(x.go<reports::Fuxelo>("0{F8}MUEBLE 2{Enter}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.row(7, 12, 17), "2010002 MUEBLE 2 ");
  ListingRun y;
  ASSERT_EQ(y.go<reports::Fuxelo>("0{F8}MUEBLE 2{Enter}C").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(y.row(23, 2, 15), " Primer insumo.");
  EXPECT_EQ(y.row(9, 20, 6), "░░░░░░");  // the screen as it was
  EXPECT_FALSE(y.run.rig.files.is_open(rec::channel::index));
}

TEST(Fuxelo, APrinterThatIsOffIsWaitedForAndTheLineSentAgain) {
  ListingRun x;
  bool asked = false;
  x.run.rig.keys.on_present = [&](const pc::Screen& s) {
    if (pc::row_text(s, 23, 2, 24) == "Verifique el impresor...") asked = true;
  };
  x.run.rig.printer.fail_next(1);
  // The run goes to the printer in blocks: this one's single block, at the
  // job's end after the pause polls of the 96 slots, is refused once; a
  // key, and it is sent again.
  ASSERT_EQ(x.go<reports::Fuxelo>(std::string(by_number) + idle_polls(96) + "x").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.run.rig.printer.refused(), 1);
  x.run.rig.keys.on_present = nullptr;
  EXPECT_TRUE(asked);
  EXPECT_GOLDEN("catalogue_by_number.prn", x.printed());
}

TEST(Fuxelo, ASecondRunByNameUsesTheIndexOfTheFirst) {
  ListingRun x;
  const std::string keys = "{Enter}1" + idle_polls(60) + "{Enter}1";
  int built = 0;
  bool shown = false;
  x.run.rig.keys.on_present = [&](const pc::Screen& s) {
    const bool now = pc::row_text(s, 23, 2, 14) == "Creando indice";
    if (now && !shown) ++built;
    shown = now;
  };
  ASSERT_EQ(x.go<reports::Fuxelo>(keys).kind, Outcome::Kind::KeysExhausted);
  x.run.rig.keys.on_present = nullptr;
  EXPECT_EQ(built, 1);
  const std::string both = x.printed();
  ASSERT_EQ(both.size() % 2, 0u);
  EXPECT_EQ(both.substr(0, both.size() / 2), both.substr(both.size() / 2));
}

TEST(Fuxelo, EscAtTheOrderQuestionClosesItsFilesAndGoesBackToTheMenu) {
  ListingRun x;
  const Outcome o = x.go<reports::Fuxelo>("{Enter}1" + idle_polls(60) + "{Esc}");
  EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(o.target, "\\DUVANE\\BETUXA");
  EXPECT_EQ(x.row(23, 2, 19), "FAVOR DE ESPERAR...");
  for (int ch : {rec::channel::catalogue, rec::channel::orders, rec::channel::tender_lines, rec::channel::suppliers,
                 rec::channel::ioc, rec::channel::tender_control, rec::channel::group_index})
    EXPECT_FALSE(x.run.rig.files.is_open(ch)) << ch;
}

}  // namespace

namespace {

// A subgroup of 2,499 supplies whose names run in another order than their
// numbers: by name the walk jumps all over the subgroup's slots, past any
// few blocks it keeps. Each supply is printed once, with its own record,
// in name order; and by number in number order.
TEST(Fuxelo, ALargeSubgroupByNameAndByNumberPrintsEachSupplyWithItsOwnRecord) {
  auto name_of = [](int n) { return "ART " + std::to_string(10000 + (n * 7919) % 10007) + " N" + std::to_string(n); };
  for (const bool by_name : {true, false}) {
    SCOPED_TRACE(by_name ? "by name" : "by number");
    catalogue_fixture::CatalogueRun run{{1, 2500, 1, 1, 1, 1}};
    run.slots.title(1, 1, "GRANDE");
    for (int n = 2; n <= 2500; ++n)
      run.slots.supply("101" + catalogue_listing::item(n), name_of(n), "PZA", n, "PZA", 1, "260101");
    run.write_catalogue();
    run.data.orders({}).tender_lines({}).suppliers({}).tender_control(rec::TenderControlRecord::at_creation()).ioc();
    reports::Fuxelo program(run.rig.platform);
    run.prepare(program);
    const Outcome out = run.rig.run(program, by_name ? "{Enter}1" : "0{Enter}{Enter}{Enter}1");
    ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted) << out.message;
    const std::string& printed = run.rig.printer.bytes();
    std::vector<std::string> order;
    for (std::size_t at = 0; (at = printed.find("\x1b!\x00 101"s, at)) != std::string::npos; ++at) {
      const std::string code = printed.substr(at + 4, 7);
      const int n = std::stoi(code.substr(3));
      EXPECT_EQ(printed.substr(at + 12, name_of(n).size()), name_of(n)) << code;
      order.push_back(by_name ? name_of(n) : code);
    }
    EXPECT_EQ(order.size(), 2499u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), order.size());
  }
}

}  // namespace
