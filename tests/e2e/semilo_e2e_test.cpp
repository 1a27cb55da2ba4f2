// The supplier enlargement in a real terminal, reached from the menu as a
// user would (4, 1, 1), and the way back to the menu: the kept-open supplier
// list and company file are written through the hand-overs.
#include <gtest/gtest.h>

#include "common/records/sibling.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/system_session.hpp"

namespace {

using testing_support::slurp_bytes;
using testing_support::SystemSession;

TEST(SemiloEndToEnd, FromTheMenuToTheEnlargementAndBack) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  SystemSession s({"semilo"});
  const auto company_before = slurp_bytes(s.data() / "CIA001.ZOT");
  ASSERT_EQ(company_before.size(), 535u);
  ASSERT_TRUE(s.start_at_menu());
  ASSERT_TRUE(
      s.walk({{"4", "1) Aumentar archivos"}, {"1", "1) Proveedores"}, {"1", "Nuevo número máximo de proveedores."}}));
  EXPECT_EQ(s->text_at(3, 3, 20), "Aumentar proveedores");
  EXPECT_EQ(s->text_at(11, 19, 43), "CUIDADO!!!... ESTE PROCESO ES MUY DELICADO.");
  EXPECT_EQ(s->text_at(13, 10, 61), "│ crecimiento del archivo !!!.                              │");
  EXPECT_EQ(s->text_at(18, 2, 7), "NUMERO ");
  EXPECT_EQ(s->text_at(18, 10, 5), "   50");

  s->send_text("40");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Invalido..."));
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("Nuevo número máximo de proveedores."));
  s->send_text("60");
  s->send_key("Enter");
  ASSERT_TRUE(s.shows("<1> para transmitir"));
  s->send_text("1");

  ASSERT_TRUE(s.at_menu());

  EXPECT_EQ(slurp_bytes(s.data() / "PRV001.ZOT").size(), 60u * 135u);
  EXPECT_EQ(slurp_bytes(s.data() / "POC001.ZOT").size(), 60u * 384u);
  const auto company = slurp_bytes(s.data() / "CIA001.ZOT");
  ASSERT_EQ(company.size(), 535u);
  rec::CompanyRecord want;
  std::copy(company_before.begin(), company_before.end(), want.bytes.begin());
  want.set(want.max_supplier_number, 60);
  EXPECT_TRUE(std::equal(company.begin(), company.end(), want.bytes.begin()));
}

}  // namespace
