// The last folio, the exchange rate and the deletion of a registered order
// in a real terminal, reached from the menu as a user would (4, 3; 4, 4;
// 4, 2) on a fresh demo set, each ending back at the menu; the records
// written through the hand-overs are checked in the files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/tmux.hpp"
#include "tools/demo_data.hpp"

namespace {

using testing_support::TempDir;
using testing_support::TmuxSession;

std::vector<std::uint8_t> slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

template <typename Record>
Record record_of(const std::filesystem::path& p, long n) {
  const auto bytes = slurp(p);
  Record r;
  EXPECT_GE(bytes.size(), static_cast<std::size_t>(n) * Record::size) << p;
  if (bytes.size() >= static_cast<std::size_t>(n) * Record::size)
    std::copy_n(bytes.begin() + (n - 1) * static_cast<long>(Record::size), Record::size, r.bytes.begin());
  return r;
}

class MaintenanceEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    demo::build_demo_data(data.path());
    for (const char* p : {"duvane", "betuxa", "rugaxe", "toxapu", "wubena"})
      std::filesystem::create_symlink(std::filesystem::path(BIN_DIR) / p, bin.path() / p);
    t = std::make_unique<TmuxSession>(std::string(bin.path() / "duvane"),
                                      TmuxSession::Env{{"COMPRAS_DATA", data.path().string()},
                                                       {"COMPRAS_BIN", bin.path().string()},
                                                       {"COMPRAS_POLL_MS", "0"}},
                                      data.path());
    ASSERT_TRUE(t->wait_for("CLAVE DEL SISTEMA")) << t->screen_text();
    t->send_text("1234");
    ASSERT_TRUE(t->wait_for("Si indica Enter")) << t->screen_text();
    t->send_key("Enter");
    ASSERT_TRUE(at_menu()) << t->screen_text();
  }

  bool at_menu() const { return t->wait_for("Menú Principal") && t->wait_for("1) Alta, Bajas y Modif"); }
  // Mantenimiento, then the entry.
  void maintenance(const char* entry) {
    t->send_text("4");
    ASSERT_TRUE(t->wait_for("2) Baja de folios")) << t->screen_text();
    t->send_text(entry);
  }

  TempDir data, bin;
  std::unique_ptr<TmuxSession> t;
};

TEST_F(MaintenanceEndToEnd, LastFolioFromTheMenu) {
  maintenance("3");
  ASSERT_TRUE(t->wait_for("Nuevo número de folio.")) << t->screen_text();
  EXPECT_EQ(t->text_at(3, 3, 15), "Modificar folio");
  EXPECT_EQ(t->text_at(7, 55, 23), "ULTIMO FOLIO    ░000003");
  EXPECT_EQ(t->text_at(8, 55, 23), "MAXIMO DE FOLIOS░010000");
  t->send_key("Escape");  // nothing written, back to the menu
  ASSERT_TRUE(at_menu()) << t->screen_text();

  maintenance("3");
  ASSERT_TRUE(t->wait_for("Nuevo número de folio.")) << t->screen_text();
  t->send_text("10001");
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("Invalido...")) << t->screen_text();
  t->send_text("x");
  ASSERT_TRUE(t->wait_for("Nuevo número de folio.")) << t->screen_text();
  t->send_text("5");
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("<1> para transmitir")) << t->screen_text();
  EXPECT_EQ(t->text_at(7, 8, 6), "000005");
  t->send_text("1");
  ASSERT_TRUE(at_menu()) << t->screen_text();
  const auto control = record_of<rec::TenderControlRecord>(data.path() / "TOC001.ZOT", 1);
  EXPECT_EQ(control.get(control.last_folio), 5.0f);
  EXPECT_EQ(control.get(control.max_folios), 10000.0f);
  EXPECT_EQ(control.get(control.tender_supplier_count), 5);
}

TEST_F(MaintenanceEndToEnd, ExchangeRateFromTheMenu) {
  const auto before = record_of<rec::CompanyRecord>(data.path() / "CIA001.ZOT", 1);
  maintenance("4");
  ASSERT_TRUE(t->wait_for("Tipo de cambio peso/dolar.")) << t->screen_text();
  EXPECT_EQ(t->text_at(7, 2, 29), "TIPO DE CAMBIO ░       3.1000");
  t->send_key("Escape");
  ASSERT_TRUE(at_menu()) << t->screen_text();

  maintenance("4");
  ASSERT_TRUE(t->wait_for("Tipo de cambio peso/dolar.")) << t->screen_text();
  t->send_text("3.25");
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("<1> para transmitir")) << t->screen_text();
  EXPECT_EQ(t->text_at(7, 18, 13), "       3.2500");
  t->send_text("1");
  ASSERT_TRUE(at_menu()) << t->screen_text();
  auto want = before;
  want.set(want.exchange_rate, 3.25);
  EXPECT_EQ(record_of<rec::CompanyRecord>(data.path() / "CIA001.ZOT", 1).bytes, want.bytes);
}

TEST_F(MaintenanceEndToEnd, DeletingARegisteredOrderFromTheMenu) {
  const auto first = record_of<rec::PurchaseOrderRecord>(data.path() / "AOC001.ZOT", 1);
  maintenance("2");
  ASSERT_TRUE(t->wait_for("Número de folio.")) << t->screen_text();
  EXPECT_EQ(t->text_at(3, 3, 14), "Baja de folios");
  t->send_text("4");  // above the last folio, 3
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("Invalido...")) << t->screen_text();
  t->send_text("x");
  ASSERT_TRUE(t->wait_for("Número de folio.")) << t->screen_text();
  t->send_text("2");
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("<1> baja")) << t->screen_text();
  EXPECT_EQ(t->text_at(7, 13, 6), "000002");
  EXPECT_EQ(t->text_at(7, 32, 28), "   3░PAPELERIA DEL CENTRO SA");
  EXPECT_EQ(t->text_at(12, 13, 6), "C-0041");
  EXPECT_EQ(t->text_at(12, 63, 13), "    13,618.44");
  t->send_text("1");
  ASSERT_TRUE(t->wait_for("Número de folio.")) << t->screen_text();
  t->send_text("2");
  t->send_key("Enter");
  ASSERT_TRUE(t->wait_for("No existe...")) << t->screen_text();
  t->send_text("x");
  ASSERT_TRUE(t->wait_for("Número de folio.")) << t->screen_text();
  t->send_key("Escape");
  ASSERT_TRUE(at_menu()) << t->screen_text();

  EXPECT_EQ(record_of<rec::PurchaseOrderRecord>(data.path() / "AOC001.ZOT", 2).bytes,
            rec::PurchaseOrderRecord::empty().bytes);
  EXPECT_EQ(record_of<rec::PurchaseOrderRecord>(data.path() / "AOC001.ZOT", 1).bytes, first.bytes);
  EXPECT_EQ(record_of<rec::TenderControlRecord>(data.path() / "TOC001.ZOT", 1).get(rec::TenderControlRecord::last_folio),
            3.0f);
}

}  // namespace
