// The tender part of the fixture builder writes what the tender request and
// the quotation capture would: checked as bytes at their offsets, since the
// report and query fixtures will stand on it.
#include "tools/fixture_builder.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/support/harness.hpp"

namespace {

// A file that was not written comes back empty, so the size assertions catch it before any offset
// is used.
std::vector<std::uint8_t> slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Copies the host's own representation of the double, so the comparison is exact to the bit, with
// no tolerance.
std::vector<std::uint8_t> real8(double v) {
  std::vector<std::uint8_t> b(8);
  std::memcpy(b.data(), &v, 8);
  return b;
}

// Does no range check: the file's size must be asserted before slicing it.
std::vector<std::uint8_t> at(const std::vector<std::uint8_t>& file, std::size_t offset, std::size_t width) {
  return std::vector<std::uint8_t>(file.begin() + static_cast<long>(offset),
                                   file.begin() + static_cast<long>(offset + width));
}

std::vector<std::uint8_t> text(std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

TEST(FixtureBuilder, TenderWithAQuotation) {
  testing_support::TempDir dir;
  fixture::DataFolder data{dir.path(), fixture::company_file_names("C:", "001")};
  data.suppliers(std::vector<rec::SupplierRecord>(9, rec::SupplierRecord::empty()));
  fixture::Tender t;
  t.number = "T00042";
  t.date = "261201";
  t.suppliers = {7, 9};
  t.lines = 3;
  t.quantities = {{1, 12.5}, {3, 4}};
  fixture::Quotation q;
  q.position = 2;
  q.number = "Q00077";
  q.date = "261205";
  q.delivery_date = "261220";
  q.payment_days = 30;
  q.confirmation = "2";
  q.prices = {{3, 99.75}};
  t.quotations = {q};
  data.tender(t);

  const auto control = slurp(dir.path() / "TOC001.ZOT");
  ASSERT_EQ(control.size(), 256u);
  EXPECT_EQ(at(control, 0, 6), (std::vector<std::uint8_t>{7, 0, 9, 0, 0, 0}));         // suppliers at positions 1, 2
  EXPECT_EQ(at(control, 10, 2), (std::vector<std::uint8_t>{2, 0}));                    // their count
  EXPECT_EQ(at(control, 12, 4), (std::vector<std::uint8_t>{0x00, 0x40, 0x1C, 0x46}));  // 10000 folios
  EXPECT_EQ(at(control, 24, 12), text("T00042261201"));

  const auto lines = slurp(dir.path() / "COC001.ZOT");
  ASSERT_EQ(lines.size(), 3u * 256u);
  EXPECT_EQ(at(lines, 0, 1), std::vector<std::uint8_t>{255});
  EXPECT_EQ(at(lines, 1, 12), text("T00042261201"));
  EXPECT_EQ(at(lines, 13, 8), real8(12.5));
  EXPECT_EQ(at(lines, 256 + 1, 6), text("      "));  // line 2 not requested
  EXPECT_EQ(at(lines, 256 + 13, 8), real8(0));
  const std::size_t line3 = 2 * 256;
  EXPECT_EQ(at(lines, line3 + 13, 8), real8(4));
  EXPECT_EQ(at(lines, line3 + 21, 8), real8(0));          // position 1 quoted nothing
  EXPECT_EQ(at(lines, line3 + 21 + 8, 8), real8(99.75));  // position 2
  EXPECT_EQ(at(lines, line3 + 61 + 6, 6), text("Q00077"));
  EXPECT_EQ(at(lines, line3 + 91 + 6, 6), text("261205"));
  EXPECT_EQ(at(lines, line3 + 121 + 6, 6), text("261220"));
  EXPECT_EQ(at(lines, line3 + 151 + 2, 2), (std::vector<std::uint8_t>{30, 0}));
  EXPECT_EQ(at(lines, line3 + 161 + 1, 1), text("2"));
  EXPECT_EQ(at(lines, 21 + 8, 8), real8(0));  // line 1 has no price at position 2

  const auto suppliers = slurp(dir.path() / "POC001.ZOT");
  ASSERT_EQ(suppliers.size(), 9u * 384u);
  const std::size_t s9 = 8 * 384;
  EXPECT_EQ(at(suppliers, s9 + 236, 18), text("Q00077261205261220"));
  EXPECT_EQ(at(suppliers, s9 + 254, 2), (std::vector<std::uint8_t>{30, 0}));
  EXPECT_EQ(at(suppliers, s9 + 256, 1), text("2"));
  EXPECT_EQ(at(suppliers, 6 * 384 + 236, 6), text("      "));  // supplier 7 quoted nothing
}

}  // namespace
