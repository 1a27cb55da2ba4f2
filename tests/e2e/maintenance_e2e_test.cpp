// The last folio, the exchange rate and the deletion of a registered order
// in a real terminal, reached from the menu as a user would (4, 3; 4, 4;
// 4, 2) on a fresh demo set, each ending back at the menu; the records
// written through the hand-overs are checked in the files.
#include <gtest/gtest.h>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/system_session.hpp"

namespace {

using testing_support::SystemSession;

// Cuts the n-th record, counted from 1, out of a file of fixed-length records: n = 2 starts
// Record::size bytes in. ASSERT needs a void function, so EXPECT is used and the test goes on
// after a short file; the length is therefore tested again before the copy, and the record comes
// back as constructed.
template <typename Record>
Record record_of(const std::filesystem::path& p, long n) {
  const auto bytes = testing_support::slurp_bytes(p);
  Record r;
  EXPECT_GE(bytes.size(), static_cast<std::size_t>(n) * Record::size) << p;
  if (bytes.size() >= static_cast<std::size_t>(n) * Record::size)
    std::copy_n(bytes.begin() + (n - 1) * static_cast<long>(Record::size), Record::size, r.bytes.begin());
  return r;
}

// googletest builds a new fixture object for each test, so a session is not shared between tests.
// A skip or a failed ASSERT in SetUp keeps the test body from running.
class MaintenanceEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(s.start_at_menu());
  }

  SystemSession s{{"rugaxe", "toxapu", "wubena"}};
};

TEST_F(MaintenanceEndToEnd, LastFolioFromTheMenu) {
  ASSERT_TRUE(s.walk({{"4", "2) Baja de folios"}, {"3", "Nuevo número de folio."}}));
  EXPECT_EQ(s->text_at(3, 3, 15), "Modificar folio");
  EXPECT_EQ(s->text_at(7, 55, 23), "ULTIMO FOLIO    ░000003");
  EXPECT_EQ(s->text_at(8, 55, 23), "MAXIMO DE FOLIOS░010000");
  s->send_key("Escape");  // nothing written, back to the menu
  ASSERT_TRUE(s.at_menu());

  ASSERT_TRUE(s.walk({{"4", "2) Baja de folios"}, {"3", "Nuevo número de folio."}}));
  // One above the maximum of 10000 shown on the screen, so it must be refused.
  s->send_text("10001");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Invalido..."));
  s->send_text("x");
  ASSERT_TRUE(s.shows("Nuevo número de folio."));
  s->send_text("5");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("<1> para transmitir"));
  EXPECT_EQ(s->text_at(7, 8, 6), "000005");
  s->send_text("1");
  ASSERT_TRUE(s.at_menu());
  // The new folio must reach the file while its neighbours keep their values; the 5 expected last
  // is the supplier count, not the folio.
  const auto control = record_of<rec::TenderControlRecord>(s.data() / "TOC001.ZOT", 1);
  EXPECT_EQ(control.get(control.last_folio), 5.0f);
  EXPECT_EQ(control.get(control.max_folios), 10000.0f);
  EXPECT_EQ(control.get(control.tender_supplier_count), 5);
}

TEST_F(MaintenanceEndToEnd, ExchangeRateFromTheMenu) {
  const auto before = record_of<rec::CompanyRecord>(s.data() / "CIA001.ZOT", 1);
  ASSERT_TRUE(s.walk({{"4", "2) Baja de folios"}, {"4", "Tipo de cambio peso/dolar."}}));
  EXPECT_EQ(s->text_at(7, 2, 29), "TIPO DE CAMBIO ░       3.1000");
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  ASSERT_TRUE(s.walk({{"4", "2) Baja de folios"}, {"4", "Tipo de cambio peso/dolar."}}));
  s->send_text("3.25");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("<1> para transmitir"));
  // The label and its bar take 16 columns from column 2, so the 13-column amount starts at 18.
  EXPECT_EQ(s->text_at(7, 18, 13), "       3.2500");
  s->send_text("1");
  ASSERT_TRUE(s.at_menu());
  // The whole record is compared, so a change to any byte outside the exchange rate fails the
  // test.
  auto want = before;
  want.set(want.exchange_rate, 3.25);
  EXPECT_EQ(record_of<rec::CompanyRecord>(s.data() / "CIA001.ZOT", 1).bytes, want.bytes);
}

TEST_F(MaintenanceEndToEnd, DeletingARegisteredOrderFromTheMenu) {
  // Read before the deletion, to show at the end that folio 1 was left alone.
  const auto first = record_of<rec::PurchaseOrderRecord>(s.data() / "AOC001.ZOT", 1);
  ASSERT_TRUE(s.walk({{"4", "2) Baja de folios"}, {"2", "Número de folio."}}));
  EXPECT_EQ(s->text_at(3, 3, 14), "Baja de folios");
  s->send_text("4");  // above the last folio, 3
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Invalido..."));
  s->send_text("x");
  ASSERT_TRUE(s.shows("Número de folio."));
  s->send_text("2");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("<1> baja"));
  EXPECT_EQ(s->text_at(7, 13, 6), "000002");
  EXPECT_EQ(s->text_at(7, 32, 28), "   3░PAPELERIA DEL CENTRO SA");
  EXPECT_EQ(s->text_at(12, 13, 6), "C-0041");
  EXPECT_EQ(s->text_at(12, 63, 13), "    13,618.44");
  s->send_text("1");
  ASSERT_TRUE(s.shows("Número de folio."));
  // The same folio again: its record is now empty, so the answer must be that it does not exist.
  s->send_text("2");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("No existe..."));
  s->send_text("x");
  ASSERT_TRUE(s.shows("Número de folio."));
  s->send_key("Escape");
  ASSERT_TRUE(s.at_menu());

  // Folio 2 is record 2, and deletion blanks it in place: record 1 keeps its bytes, and the last
  // folio stays at 3, so the deleted number does not lower the count.
  EXPECT_EQ(record_of<rec::PurchaseOrderRecord>(s.data() / "AOC001.ZOT", 2).bytes,
            rec::PurchaseOrderRecord::empty().bytes);
  EXPECT_EQ(record_of<rec::PurchaseOrderRecord>(s.data() / "AOC001.ZOT", 1).bytes, first.bytes);
  EXPECT_EQ(record_of<rec::TenderControlRecord>(s.data() / "TOC001.ZOT", 1).get(rec::TenderControlRecord::last_folio),
            3.0f);
}

}  // namespace
