// HAVETU, the supplies catalogue on the screen: the dialog (the report's
// questions, "Consulta insumos"), the list screen and its lines with the
// values as stored, the subgroup titles (a title without supplies heads no
// other subgroup), the page pauses counting the titles' two lines, "C" at a
// pause and at the end, the order by name, and the way back to the menu.
#include "queries/havetu.hpp"

#include <gtest/gtest.h>

#include "common/records/channels.hpp"
#include "platform/cp437.hpp"
#include "tests/programs/catalogue_listing_fixture.hpp"

namespace {

using catalogue_listing::ListingRun;
using testing_support::Outcome;

constexpr const char* whole_by_number = "0{Enter}{Enter}{Enter}";

// A supply line as the list shows it; the description is CP437, its first
// 22 characters shown.
std::string line(const std::string& code, const std::string& description, const char* analysis_price,
                 const char* analysis_unit, const char* factor, const char* price, const char* unit, const char* date) {
  std::string d = description.substr(0, 22);
  d.resize(22, ' ');
  return "│" + code + "│" + pc::cp437_to_utf8(d) + "│" + analysis_price + "│" + analysis_unit + "│" + factor + "│" +
         price + "│" + unit + "│" + date + "│";
}

std::string title_line(const std::string& title) {
  return "│" + std::string(11, ' ') + title + std::string(79 - 12 - title.size(), ' ') + "│";
}

const std::string bottom_border = "└───────┴──────────────────────┴──────────┴────┴─────────┴─────────┴────┴──────┘";
const std::string list_prompt = " <CR> para continuar   <C> para cancelar";
const std::string end_text = "Fin de archivo...  <C> para continuar ";

TEST(Havetu, TheListScreenAndItsFirstPage) {
  ListingRun x;
  ASSERT_EQ(x.go<queries::Havetu>(whole_by_number).kind, Outcome::Kind::KeysExhausted);  // at the first pause
  const auto& rig = x.run.rig;
  EXPECT_EQ(x.row(3, 3, 19), "Catálogo de insumos");
  EXPECT_EQ(rig.attr(3, 3), pc::attribute_of(14, 1));
  EXPECT_EQ(rig.attr(2, 2), pc::attribute_of(1, 1));
  EXPECT_EQ(x.row(4), "├───────┬──────────────────────┬──────────┬────┬─────────┬─────────┬────┬──────┤");
  EXPECT_EQ(x.row(5), "│ INSUMO│     DESCRIPCION      │P.ANALISIS│UNID│  FACTOR │ P.COMPRA│UNID│FECHA │");
  EXPECT_EQ(rig.attr(5, 1), pc::attribute_of(14, 0));
  EXPECT_EQ(rig.attr(5, 2), pc::attribute_of(14, 1));
  EXPECT_EQ(x.row(22, 1, 3), "───");
  // An empty row, the title in 14,1, then the supplies in 14,0.
  EXPECT_EQ(x.row(6), std::string(80, ' '));
  EXPECT_EQ(x.row(7), title_line("FERRETERIA"));
  EXPECT_EQ(rig.attr(7, 1), pc::attribute_of(14, 1));
  EXPECT_EQ(rig.attr(7, 40), pc::attribute_of(14, 1));
  EXPECT_EQ(x.row(8), line("1010002", catalogue_listing::hardware(2), "   20.2500", "PZA ", "    1.000", "    20.25",
                           "PZA ", "260702"));
  EXPECT_EQ(rig.attr(8, 1), pc::attribute_of(14, 0));
  // The 14th line stands at row 19; the 15th waits for a key.
  EXPECT_EQ(x.row(19).substr(0, 10), "│1010015");
  EXPECT_EQ(x.row(20), std::string(80, ' '));
  EXPECT_EQ(x.row(23, 2, 40), list_prompt);
  EXPECT_EQ(rig.attr(23, 2), pc::attribute_of(14, 4));
}

TEST(Havetu, ValuesAsStoredInTheirMasks) {
  ListingRun x;
  ASSERT_EQ(x.go<queries::Havetu>(whole_by_number).kind, Outcome::Kind::KeysExhausted);
  using catalogue_listing::hardware;
  const std::string want[] = {
      line("1010005", hardware(5), "   50.2500", "PZA ", "    1.000", "999999.00", "PZA ", "260705"),
      line("1010006", hardware(6), "   60.2500", "PZA ", "    1.000", "1234567.9", "PZA ", "260706"),
      line("1010007", hardware(7), "   70.2500", "PZA ", "    1.000", " 12345678", "PZA ", "260707"),
      line("1010008", hardware(8), "   80.2500", "PZA ", "    1.000", "   -12.50", "PZA ", "260708"),
      line("1010010", hardware(10), "  100.2500", "PZA ", "    1.000", "   100.25", "PZA ", "810101"),
      line("1010011", hardware(11), "  110.2500", "PZA ", "    1.000", "   110.25", "PZA ", "260A15"),
      line("1010012", hardware(12), "  120.2500", "PZA ", "    1.000", "   120.25", "PZA ", "      "),
      line("1010013", hardware(13), "  130.2500", "PZA ", "    1.000", "   130.25", "PZA ", "      "),
      line("1010014", hardware(14), "  140.2500", "PZA ", "    1.000", "   140.25", "PZA ", "960105"),
      line("1010015", hardware(15), "  150.2500", "PZA ", "100000.00", "   150.25", "PZA ", "260715"),
  };
  for (std::size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(x.row(10 + static_cast<int>(i)), want[i]) << i;
  // The next page, from the top of the window: the factor just below
  // 100000, and an analysis price too wide for its mask, cut to its cell.
  ListingRun y;
  ASSERT_EQ(y.go<queries::Havetu>(std::string(whole_by_number) + "x").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(y.row(6), line("1010016", hardware(16), "  160.2500", "PZA ", "99999.000", "   160.25", "PZA ", "260716"));
  EXPECT_EQ(y.row(7), line("1010018", hardware(18), "%123456.50", "PZA ", "    1.000", "   180.25", "PZA ", "260718"));
}

TEST(Havetu, TheWholeListTitlesPausesAndTheEnd) {
  ListingRun x;
  // 54 lines, the border and the total: pauses before lines 15, 30 and 45.
  ASSERT_EQ(x.go<queries::Havetu>(std::string(whole_by_number) + "xcx").kind, Outcome::Kind::KeysExhausted);
  // The window holds the last 15 lines and the total.
  EXPECT_EQ(x.row(13), std::string(80, ' '));  // the empty row before the title
  EXPECT_EQ(x.row(14), title_line("SERVICIOS"));
  EXPECT_EQ(x.row(19).substr(0, 10), "│3010006");
  EXPECT_EQ(x.row(20), bottom_border);
  EXPECT_EQ(x.row(21, 1, 21), "TOTAL:    50 INSUMOS ");
  EXPECT_EQ(x.run.rig.attr(21, 1), pc::attribute_of(14, 1));
  // The end text stands at once; the title of 102, which has no supply, never shows.
  EXPECT_EQ(x.row(23, 2, 38), end_text);
  EXPECT_EQ(x.run.rig.screen_text().find("TITULO SIN INSUMOS"), std::string::npos);
  for (int row = 6; row <= 21; ++row) EXPECT_NE(x.row(row).substr(0, 10), "│2010001") << row;
}

TEST(Havetu, AtTheEndOnlyCapitalCGoesBackToTheDialog) {
  ListingRun x;
  const int bells = [&] {
    ListingRun y;
    (void)y.go<queries::Havetu>(std::string(whole_by_number) + "xcx");
    return y.run.rig.keys.bells();
  }();
  ASSERT_EQ(x.go<queries::Havetu>(std::string(whole_by_number) + "xcxac").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.run.rig.keys.bells(), bells + 2);  // a bell for each other key
  EXPECT_EQ(x.row(23, 2, 38), end_text);
  ListingRun z;
  ASSERT_EQ(z.go<queries::Havetu>(std::string(whole_by_number) + "xcxC").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(z.row(3, 3, 16), "Consulta insumos");
  EXPECT_EQ(z.row(6, 2, 13), "ORDENADO POR ");
}

TEST(Havetu, CapitalCAtAPauseGoesBackToTheDialog) {
  ListingRun x;
  ASSERT_EQ(x.go<queries::Havetu>(std::string(whole_by_number) + "C").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.row(3, 3, 16), "Consulta insumos");
  EXPECT_EQ(x.row(23, 2, 35), " Directorio ordenado por nombre ?. ");
}

TEST(Havetu, ARangeThatStartsInsideASubgroupShowsNoStaleTitle) {
  ListingRun x;
  ASSERT_EQ(x.go<queries::Havetu>("010100362010005{Enter}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.row(6).substr(0, 10), "│1010036");  // no title for 101
  EXPECT_EQ(x.row(10).substr(0, 10), "│1010040");
  EXPECT_EQ(x.row(11).substr(0, 10), "│2010002");  // no title of 102 over 201
  EXPECT_EQ(x.row(14).substr(0, 10), "│2010005");
  EXPECT_EQ(x.row(15), bottom_border);
  EXPECT_EQ(x.row(16, 1, 21), "TOTAL:     9 INSUMOS ");
}

TEST(Havetu, ARangeWithNothingInUseGoesStraightToTheEnd) {
  ListingRun x;
  ASSERT_EQ(x.go<queries::Havetu>("010200011020040{Enter}").kind, Outcome::Kind::KeysExhausted);
  for (int row = 6; row <= 21; ++row) EXPECT_EQ(x.row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(x.row(23, 2, 38), end_text);
}

TEST(Havetu, ByNameWithTheTitlesOfTheSubgroups) {
  ListingRun x;
  ASSERT_EQ(x.go<queries::Havetu>("{Enter}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.row(7), title_line("FERRETERIA"));
  using catalogue_listing::hardware;
  EXPECT_EQ(x.row(8), line("1010016", hardware(16), "  160.2500", "PZA ", "99999.000", "   160.25", "PZA ", "260716"));
  EXPECT_EQ(x.row(9).substr(0, 10), "│1010027");
  // The rest of the subgroup and group 2 without a title; 301 with its own.
  ListingRun y;
  ASSERT_EQ(y.go<queries::Havetu>("{Enter}xcx").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(y.row(21, 1, 21), "TOTAL:    50 INSUMOS ");
  EXPECT_EQ(y.row(14), title_line("SERVICIOS"));
  EXPECT_EQ(y.row(12).substr(0, 10), "│2010009");  // "MUEBLE 9", the last of 201 by name
  EXPECT_TRUE(y.run.rig.exists("085007.ZOT"));
}

TEST(Havetu, TheDialogIsTheReportsWithItsOwnTitle) {
  ListingRun x;
  ASSERT_EQ(x.go<queries::Havetu>("0").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.row(3, 3, 16), "Consulta insumos");
  EXPECT_EQ(x.row(9, 2, 7), "DESDE  ");
  EXPECT_EQ(x.row(6, 18, 6), "NUMERO");
  EXPECT_EQ(x.row(23, 2, 71), " Primer insumo.  Enter es consultar desde el primero. F8 para consulta.");
  ListingRun y;
  ASSERT_EQ(y.go<queries::Havetu>("01010009").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(y.row(23, 2, 12), "No existe...");
}

TEST(Havetu, EscAtTheOrderQuestionClosesItsFilesAndGoesBackToTheMenu) {
  ListingRun x;
  const Outcome o = x.go<queries::Havetu>("{Enter}C{Esc}");
  EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(o.target, "\\DUVANE\\BETUXA");
  EXPECT_EQ(x.row(23, 2, 19), "FAVOR DE ESPERAR...");
  for (int ch : {rec::channel::catalogue, rec::channel::orders, rec::channel::tender_lines, rec::channel::suppliers,
                 rec::channel::ioc, rec::channel::tender_control, rec::channel::group_index})
    EXPECT_FALSE(x.run.rig.files.is_open(ch)) << ch;
}

}  // namespace
