#include "tools/demo_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/startup_files.hpp"
#include "common/records/supply.hpp"
#include "tests/support/harness.hpp"

namespace {

using testing_support::TempDir;

// A file that cannot be opened gives an empty vector and no error; the size checks in the tests
// are what catch it.
std::vector<std::uint8_t> slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Cuts the file into whole records by copying raw bytes. A size that is no multiple of
// Record::size fails the test without stopping it, and the incomplete tail is dropped: with
// 128-byte records, 300 bytes give 2 records.
template <typename Record>
std::vector<Record> records_of(const std::filesystem::path& p) {
  const auto bytes = slurp(p);
  EXPECT_EQ(bytes.size() % Record::size, 0u) << p;
  std::vector<Record> out(bytes.size() / Record::size);
  for (std::size_t n = 0; n < out.size(); ++n)
    std::copy_n(bytes.begin() + static_cast<long>(n * Record::size), Record::size, out[n].bytes.begin());
  return out;
}

class DemoData : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite, because one build serves all the tests that use
  // this fixture.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    demo::build_demo_data(dir_->path());
  }
  static void TearDownTestSuite() { delete dir_; }
  static std::filesystem::path path(const char* name) { return dir_->path() / name; }
  static TempDir* dir_;
};
TempDir* DemoData::dir_ = nullptr;

TEST(SupplyRecordLayout, FreeSlotKeepsItsCodeAndIsBlankElsewhere) {
  const auto r = rec::SupplyRecord::free_slot("1020007");
  EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.begin() + 7), "1020007");
  EXPECT_EQ(r.bytes[7], 255);
  for (std::size_t i = 8; i < 57; ++i) EXPECT_EQ(r.bytes[i], ' ') << i;  // description, purchase unit
  for (std::size_t i = 65; i < 69; ++i) EXPECT_EQ(r.bytes[i], ' ') << i;
  EXPECT_EQ(std::string(r.bytes.begin() + 77, r.bytes.begin() + 83), "810101");
  // One byte is sampled at each of these offsets; the bytes after it are not checked.
  for (std::size_t i : {57u, 69u, 83u, 91u, 99u, 107u, 115u}) EXPECT_EQ(r.bytes[i], 0) << i;
}

TEST_F(DemoData, FileListsNameCompany001OnDriveC) {
  auto zot = records_of<rec::InventoryFileListRecord>(path("TORVAL.ZOT"));
  ASSERT_EQ(zot.size(), 1u);
  const std::string base = zot[0].get(zot[0].file_names, 1);
  EXPECT_EQ(base.substr(0, 2), "C:");
  EXPECT_EQ(base.substr(5, 3), "001");
  auto kln = records_of<rec::SupplyFileListRecord>(path("TORVAL.KLN"));
  ASSERT_EQ(kln.size(), 1u);
  EXPECT_EQ(kln[0].get(kln[0].file_names, 1), "C:INS001.KLN");
  // Every file the start-up opens is there, under its name without the drive.
  for (int n : {4, 6, 7, 8, 9})
    EXPECT_TRUE(std::filesystem::exists(path(zot[0].get(zot[0].file_names, n).substr(2).c_str()))) << n;
  for (int n : {1, 5})
    EXPECT_TRUE(std::filesystem::exists(path(kln[0].get(kln[0].file_names, n).substr(2).c_str()))) << n;
  EXPECT_TRUE(std::filesystem::exists(path("GTE001.ZOT")));
  EXPECT_TRUE(std::filesystem::exists(path("FECHARG.KLN")));
  EXPECT_FALSE(std::filesystem::exists(path("SISTEMA.KLN")));  // a first start is a full start
}

TEST_F(DemoData, CompanyAndSupplierListAgree) {
  auto company = records_of<rec::CompanyRecord>(path("CIA001.ZOT"));
  ASSERT_EQ(company.size(), 1u);
  const auto& c = company[0];
  EXPECT_EQ(c.get(c.access_key), "1234");
  EXPECT_EQ(c.get(c.company_name), "COMERCIALIZADORA DEMO SA      ");
  EXPECT_EQ(c.get(c.iva_rates, 1), 15.0f);
  EXPECT_EQ(c.get(c.iva_rates, 2), 10.0f);
  EXPECT_EQ(c.get(c.iva_rates, 3), 0.0f);
  EXPECT_DOUBLE_EQ(c.get(c.exchange_rate), 3.10);

  auto list = records_of<rec::SupplierStatusRecord>(path("PRV001.ZOT"));
  ASSERT_EQ(static_cast<int>(list.size()), c.get(c.max_supplier_number));
  // Record 1 holds the length of the list and the company's own name. As that name is not blank,
  // the record cannot pass as free in the loop below, so it is one of the 12 in use.
  EXPECT_EQ(list[0].get(list[0].record_count), c.get(c.max_supplier_number));
  EXPECT_EQ(list[0].get(list[0].short_name), c.get(c.company_name));
  int in_use = 0;
  for (const auto& r : list) {
    if (r.get(r.status) == 0) {
      ++in_use;
      EXPECT_NE(r.get(r.short_name), std::string(30, ' '));
    } else {
      EXPECT_EQ(r.get(r.status), 255);
      EXPECT_EQ(r.get(r.short_name), std::string(30, ' '));
    }
  }
  EXPECT_EQ(in_use, c.get(c.supplier_count));
  EXPECT_EQ(in_use, 12);
}

TEST_F(DemoData, CatalogueHasOneRecordPerSlotCarryingItsOwnCode) {
  auto control = records_of<rec::CatalogueControlRecord>(path("CTL001.KLN"));
  ASSERT_EQ(control.size(), 1u);
  int d[7];
  for (int n = 1; n <= 6; ++n) d[n] = control[0].get(control[0].dimensions, n);
  const int slots = d[1] * d[2] + d[3] * d[4] + d[5] * d[6];
  ASSERT_EQ(slots, 350);

  auto catalogue = records_of<rec::SupplyRecord>(path("INS001.KLN"));
  auto inventory = records_of<rec::InventoryRecord>(path("EXI001.ZOT"));
  ASSERT_EQ(static_cast<int>(catalogue.size()), slots);
  ASSERT_EQ(static_cast<int>(inventory.size()), slots);

  // Walks the codes in slot order, as the slot computation numbers them.
  std::size_t slot = 0;
  int supplies = 0, titles = 0;
  bool accents = false, enye = false;
  // A free item after one in use and before another, in the same subgroup.
  int free_between = 0;
  bool in_use_before = false, free_since = false;
  std::map<std::string, int> descriptions;
  for (int g = 1; g <= 3; ++g)
    for (int s = 1; s <= d[2 * g - 1]; ++s)
      for (int i = 1; i <= d[2 * g]; ++i, ++slot) {
        char code[32];
        std::snprintf(code, sizeof code, "%d%02d%04d", g, s, i);
        const auto& r = catalogue[slot];
        ASSERT_EQ(r.get(r.supply_code), code) << "slot " << slot + 1;
        if (i == 1) {
          EXPECT_FALSE(r.is_free()) << code;  // every subgroup has a title
          ++titles;
          in_use_before = free_since = false;
        } else if (!r.is_free()) {
          ++supplies;
          if (in_use_before && free_since) ++free_between;
          in_use_before = true;
          free_since = false;
          ++descriptions[r.get(r.description)];
          EXPECT_NE(r.get(r.last_purchase_date), "810101");
          EXPECT_GT(r.get(r.purchase_price), 0);
          EXPECT_GT(inventory[slot].get(inventory[slot].last_cost), 0);
          EXPECT_EQ(inventory[slot].get(inventory[slot].last_cost_date), r.get(r.last_purchase_date));
          const std::string desc = r.get(r.description);
          accents |= desc.find('\x90') != std::string::npos;  // É
          enye |= desc.find('\xA5') != std::string::npos;     // Ñ
        } else {
          free_since = true;
          EXPECT_EQ(r.bytes, rec::SupplyRecord::free_slot(code).bytes) << code;
        }
        const std::string iva = inventory[slot].get(inventory[slot].iva_type);
        EXPECT_TRUE(iva >= "0" && iva <= "3") << code;
      }
  EXPECT_EQ(titles, d[1] + d[3] + d[5]);
  EXPECT_GE(supplies, 50);
  EXPECT_TRUE(accents);
  EXPECT_TRUE(enye);
  EXPECT_GE(free_between, 3);
  // Two supplies of one description, which the name index keeps in slot order.
  EXPECT_TRUE(
      std::any_of(descriptions.begin(), descriptions.end(), [](const auto& entry) { return entry.second >= 2; }));
}

// Sizes are records times record length. The order file has its full length from the start, 10000
// * 128 = 1280000 bytes, with empty records after the registered orders.
TEST_F(DemoData, PurchasingFilesAreCreated) {
  // Made by the file creation program from the same set.
  EXPECT_EQ(std::filesystem::file_size(path("AOC001.ZOT")), 10000u * 128);
  EXPECT_EQ(std::filesystem::file_size(path("COC001.ZOT")), 250u * 256);
  EXPECT_EQ(std::filesystem::file_size(path("POC001.ZOT")), 50u * 384);
  EXPECT_EQ(std::filesystem::file_size(path("TOC001.ZOT")), 256u);
}

// A tender ready to use: five suppliers at their positions, the requested
// supplies across the group-1 subgroups, and quotations that give every
// comparison something to decide.
TEST_F(DemoData, TenderIsReadyToCompare) {
  auto control = records_of<rec::TenderControlRecord>(path("TOC001.ZOT"));
  ASSERT_EQ(control.size(), 1u);
  const auto& c = control[0];
  EXPECT_EQ(c.get(c.tender_supplier_count), 5);
  auto list = records_of<rec::SupplierStatusRecord>(path("PRV001.ZOT"));
  auto suppliers = records_of<rec::SupplierRecord>(path("POC001.ZOT"));
  std::set<int> distinct;
  for (int p = 1; p <= 5; ++p) {
    const int s = c.get(c.tender_supplier, p);
    // The bounds are asserts because s - 1 serves as an index right below.
    ASSERT_GE(s, 2) << p;  // never the buying company itself
    ASSERT_LE(s, static_cast<int>(list.size())) << p;
    EXPECT_EQ(list[static_cast<std::size_t>(s - 1)].get(rec::SupplierStatusRecord::status), 0) << p;
    EXPECT_NE(suppliers[static_cast<std::size_t>(s - 1)].get(rec::SupplierRecord::quotation_number), "      ") << p;
    distinct.insert(s);
  }
  EXPECT_EQ(distinct.size(), 5u);
  EXPECT_NE(c.get(c.tender_number), "      ");
  EXPECT_EQ(c.get(c.last_folio), 3.0f);

  auto lines = records_of<rec::TenderLineRecord>(path("COC001.ZOT"));
  auto catalogue = records_of<rec::SupplyRecord>(path("INS001.KLN"));
  int requested = 0, unquoted = 0, ties = 0, zeros = 0;
  std::set<int> subgroups, quote_counts;
  // Line i belongs to catalogue slot i, so both vectors share the index.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    if (line.get(line.requested_quantity) == 0) continue;
    ++requested;
    EXPECT_FALSE(catalogue[i].is_free()) << i + 1;
    // Characters 2 and 3 of the code are the subgroup: "1020007" gives "02", kept as 2.
    subgroups.insert(std::stoi(catalogue[i].get(rec::SupplyRecord::supply_code).substr(1, 2)));
    EXPECT_EQ(line.get(line.tender_number), c.get(c.tender_number));
    int quotes = 0;
    double lowest = 0;
    int at_lowest = 0;
    for (int p = 1; p <= 5; ++p) {
      // A blank quotation number means that this supplier did not quote, and then the price must
      // be 0. A price of 0 with a number counts as a quotation but is kept out of the search for
      // the lowest.
      if (line.get(line.line_quotation_number, p) == "      ") {
        EXPECT_EQ(line.get(line.quoted_price, p), 0) << i + 1;
        continue;
      }
      ++quotes;
      const double price = line.get(line.quoted_price, p);
      if (price == 0) {
        ++zeros;
        continue;
      }
      // A count of 0 also tells that no price has been seen yet. Prices 12, 10, 10 set lowest to
      // 12, then to 10 with the count back at 1, then raise the count to 2: a tie.
      if (at_lowest == 0 || price < lowest) {
        lowest = price;
        at_lowest = 1;
      } else if (price == lowest) {
        ++at_lowest;
      }
    }
    if (quotes == 0) ++unquoted;
    else quote_counts.insert(quotes);
    if (at_lowest > 1) ++ties;
  }
  EXPECT_GE(requested, 20);
  EXPECT_EQ(subgroups.size(), 5u);
  EXPECT_EQ(unquoted, 1);
  EXPECT_GE(ties, 2);
  EXPECT_GE(zeros, 1);
  // Unquoted lines are not in the set, so each quoted line has three, four or five quotations, and
  // all three counts occur.
  EXPECT_EQ(quote_counts, (std::set<int>{3, 4, 5}));
}

TEST_F(DemoData, OrdersOfTheTenderBeforeAreRegistered) {
  auto orders = records_of<rec::PurchaseOrderRecord>(path("AOC001.ZOT"));
  // Guards the fixed indexes below, up to orders[9999]. The three registered orders agree with the
  // last folio, 3, in the tender control record, and the fourth is the first empty one.
  ASSERT_EQ(orders.size(), 10000u);
  for (std::size_t f = 0; f < 3; ++f) {
    EXPECT_EQ(orders[f].get(rec::PurchaseOrderRecord::status), 0) << f + 1;
    EXPECT_EQ(orders[f].get(rec::PurchaseOrderRecord::registered_mark), "1") << f + 1;
    EXPECT_GT(orders[f].get(rec::PurchaseOrderRecord::subtotal), 0) << f + 1;
  }
  EXPECT_EQ(orders[3].bytes, rec::PurchaseOrderRecord::empty().bytes);
  EXPECT_EQ(orders[9999].bytes, rec::PurchaseOrderRecord::empty().bytes);
}

// An order of a free number would pass to the clerk's first new supplier
// ("0000" hands out the first free number): every registered order names a
// supplier in use.
TEST_F(DemoData, EveryRegisteredOrderNamesASupplierInUse) {
  const auto orders = records_of<rec::PurchaseOrderRecord>(path("AOC001.ZOT"));
  const auto list = records_of<rec::SupplierStatusRecord>(path("PRV001.ZOT"));
  int registered = 0;
  for (std::size_t f = 0; f < orders.size(); ++f) {
    const auto& o = orders[f];
    if (o.get(o.status) == 255) continue;
    ++registered;
    const int n = o.get(o.supplier_number);
    ASSERT_GE(n, 2) << "folio " << f + 1;  // 1 is the buying company
    ASSERT_LE(static_cast<std::size_t>(n), list.size()) << "folio " << f + 1;
    const auto& listed = list[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(listed.get(listed.status), 0) << "folio " << f + 1 << ", supplier " << n;
    EXPECT_NE(listed.get(listed.short_name), std::string(30, ' ')) << "folio " << f + 1;
  }
  EXPECT_EQ(registered, 3);
}

// The supplier programs have something to show: every supplier in use has
// its general data, the list's short name is the start of its name, free
// numbers lie between used ones, and names carry accented letters.
TEST_F(DemoData, SuppliersInUseHaveTheirGeneralData) {
  auto list = records_of<rec::SupplierStatusRecord>(path("PRV001.ZOT"));
  auto file = records_of<rec::SupplierRecord>(path("POC001.ZOT"));
  ASSERT_EQ(list.size(), file.size());
  int last_used = 0, gaps = 0;
  bool accents = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& l = list[i];
    const auto& s = file[i];
    if (l.get(l.status) != 0) {
      EXPECT_EQ(s.get(s.status), 255) << i + 1;
      continue;
    }
    const int n = static_cast<int>(i + 1);
    // A run of free numbers counts once, when the next used number is met: used numbers 1, 2, 5
    // give one gap. Free numbers at the end do not count.
    if (last_used != 0 && n > last_used + 1) ++gaps;
    last_used = n;
    EXPECT_EQ(s.get(s.status), 0) << n;
    EXPECT_EQ(l.get(l.short_name), s.get(s.name).substr(0, 30)) << n;
    // These members describe fields, so f.length gives the width of the blank text to compare
    // with.
    for (const rec::Text& f : {s.contact, s.address, s.city, s.telephone, s.rfc})
      EXPECT_NE(s.get(f), std::string(f.length, ' ')) << n;
    // Read as unsigned because plain char may be signed, and the accented letters, from 0x80 up,
    // would then be negative and fail the comparison.
    for (unsigned char c : s.get(s.name)) accents = accents || c >= 0x80;
  }
  EXPECT_GE(gaps, 2);
  EXPECT_TRUE(accents);
}

}  // namespace
