#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "common/records/purchasing.hpp"
#include "kits/files/purchasing_files.hpp"

namespace {

// An expected record image written out field by field from the stored
// layout: runs of one byte value, and the 8 bytes of 1.0.
struct Run {
  // Offsets count from 0. With byte -1 the width is not read: eight bytes are copied whatever it
  // says.
  std::size_t offset, width;
  int byte;  // -1: the real8 1.0
};

template <std::size_t N>
std::array<std::uint8_t, N> image(std::initializer_list<Run> runs) {
  std::array<std::uint8_t, N> out{};
  out.fill(0xAA);  // any byte the runs miss shows up as a mismatch
  // Runs are applied in order, so where two overlap the later one wins; each must end inside N.
  for (const Run& r : runs) {
    if (r.byte < 0) {
      // 1.0 as a little-endian double, 0x3FF0000000000000: the sign and exponent bytes come last.
      const std::uint8_t one[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
      std::memcpy(out.data() + r.offset, one, 8);
    } else {
      std::memset(out.data() + r.offset, r.byte, r.width);
    }
  }
  return out;
}

template <std::size_t N>
void expect_bytes(const std::array<std::uint8_t, N>& got, const std::array<std::uint8_t, N>& want) {
  for (std::size_t i = 0; i < N; ++i) EXPECT_EQ(got[i], want[i]) << "byte " << i;
}

TEST(PurchasingRecords, EmptyFormsAreByteExact) {
  expect_bytes(rec::PurchaseOrderRecord::empty().bytes, image<128>({{0, 1, 255},
                                                                    {1, 12, ' '},
                                                                    {13, 4, 0},
                                                                    {17, 18, ' '},
                                                                    {35, 2, 0},
                                                                    {37, 8, -1},
                                                                    {45, 16, 0},
                                                                    {61, 1, ' '},
                                                                    {62, 2, 0},
                                                                    {64, 62, ' '},
                                                                    {126, 2, 0}}));
  expect_bytes(rec::TenderLineRecord::empty().bytes,
               image<256>({{0, 1, 255}, {1, 12, ' '}, {13, 48, 0}, {61, 90, ' '}, {151, 10, 0}, {161, 95, ' '}}));
  expect_bytes(rec::SupplierRecord::empty().bytes,
               image<384>({{0, 1, 255}, {1, 253, ' '}, {254, 2, 0}, {256, 128, ' '}}));
}

TEST(PurchasingRecords, ControlRecordAtCreation) {
  // Five positions, 10000 folios (real4 0x461C4000), none used, no tender.
  auto want = image<256>({{0, 12, 0}, {12, 12, 0}, {24, 232, ' '}});
  // Numbers are stored low byte first, so 0x461C4000 lies from byte 12 as 00 40 1C 46; byte 12
  // keeps the zero of its run.
  want[10] = 5;
  want[13] = 0x40;
  want[14] = 0x1C;
  want[15] = 0x46;
  const auto control = rec::TenderControlRecord::at_creation();
  expect_bytes(control.bytes, want);
  EXPECT_EQ(control.get(control.max_folios), 10000.0f);
  EXPECT_EQ(control.get(control.last_folio), 0.0f);
}

// Element p of a per-position field lies at (p - 1) x its width, and
// setting one element touches no other byte.
TEST(PurchasingRecords, PerPositionElementsLieAtTheirOffsets) {
  struct Case {
    const char* field;
    std::size_t offset, width;
    std::function<void(rec::TenderLineRecord&)> set;
  };
  const std::vector<Case> cases = {
      {"quoted_price 4", 21 + 3 * 8, 8, [](auto& r) { r.set(r.quoted_price, 4, 12.5); }},
      {"quotation_number 2", 61 + 6, 6, [](auto& r) { r.set(r.line_quotation_number, 2, "Q12345"); }},
      {"quotation_date 5", 91 + 24, 6, [](auto& r) { r.set(r.line_quotation_date, 5, "261226"); }},
      {"delivery_date 1", 121, 6, [](auto& r) { r.set(r.line_delivery_date, 1, "270115"); }},
      {"payment_days 3", 151 + 4, 2, [](auto& r) { r.set(r.line_payment_days, 3, 30); }},
      {"confirmation 5", 161 + 4, 1, [](auto& r) { r.set(r.line_confirmation, 5, "2"); }},
  };
  for (const auto& c : cases) {
    auto r = rec::TenderLineRecord::empty();
    const auto before = r.bytes;
    c.set(r);
    bool changed = false;
    for (std::size_t i = 0; i < r.size; ++i) {
      const bool inside = i >= c.offset && i < c.offset + c.width;
      if (!inside) {
        EXPECT_EQ(r.bytes[i], before[i]) << c.field << " byte " << i;
      }
      // One differing byte is enough: 12.5 is 0x4029000000000000, so six of its eight bytes stay
      // zero as in the empty record.
      changed |= inside && r.bytes[i] != before[i];
    }
    EXPECT_TRUE(changed) << c.field;
  }
  rec::TenderLineRecord r = rec::TenderLineRecord::empty();
  r.set(r.quoted_price, 4, 12.5);
  r.set(r.line_payment_days, 3, 30);
  EXPECT_EQ(r.get(r.quoted_price, 4), 12.5);
  EXPECT_EQ(r.get(r.quoted_price, 3), 0.0);
  EXPECT_EQ(r.get(r.line_payment_days, 3), 30);

  rec::TenderControlRecord control = rec::TenderControlRecord::at_creation();
  // Elements are two bytes wide from byte 0, so element 5 starts at (5 - 1) x 2 = 8, with 17 in
  // its low byte.
  control.set(control.tender_supplier, 5, 17);
  EXPECT_EQ(control.bytes[8], 17);
  EXPECT_EQ(control.get(control.tender_supplier, 4), 0);
}

TEST(PurchasingFileNames, NamesFromTheBaseName) {
  using kits::PurchasingFiles;
  const std::string base = "C:EMP007.ZOT";
  struct Case {
    std::string got, want;
  };
  const std::vector<Case> cases = {
      {kits::PurchasingFiles::zot_file_name(base, "AOC"), "C:AOC007.ZOT"},
      {kits::PurchasingFiles::zot_file_name(base, "TOC"), "C:TOC007.ZOT"},
      {kits::PurchasingFiles::zot_file_name(base, "GTE"), "C:GTE007.ZOT"},
      {kits::PurchasingFiles::supplies_file_name(base), "C:INS007.KLN"},
      {kits::PurchasingFiles::index_file_name(base, "102"), "C:102007.ZOT"},
      {kits::PurchasingFiles::index_file_name(base, "090"), "C:090007.ZOT"},
      {kits::PurchasingFiles::index_file_name("D:INS123.K  ", "084"), "D:084123.K"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(PurchasingFileNames, OnlyADriveAndAPlainNameAreAccepted) {
  struct Case {
    std::string base;
    bool plain;
  };
  const std::vector<Case> cases = {
      {"C:EMP007.ZOT", true},
      {"d:emp007.zot", true},
      {"C:EMP007    ", true},  // no extension, blank-padded
      {"C:AB$007.K  ", true},
      {"C:EMP007.ZO", true},    // shorter than the field
      {"EMP007.ZOT  ", false},  // no drive
      {"CXEMP007.ZOT", false},  // no colon
      {"1:EMP007.ZOT", false},  // drive not a letter
      {"C:..\\007.ZOT", false},
      {"C:EM/007.ZOT", false},
      {"C:EMP\\07.ZOT", false},
      {"C:EMP0..ZOT ", false},  // company code holds a dot
      {std::string("C:EMP0\x01"
                   "7.ZOT"),
       false},
      {"C:EMP007.Z\tT", false},
      {"C:EMP 07.ZOT", false},   // blank inside the name
      {"C:EMP007.ZOTX", false},  // longer than the field
      {"C:EMP007.Z.T", false},
      {"C:EMP", false},  // no company code
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(kits::PurchasingFiles::plain_base_name(c.base), c.plain) << c.base;
}

}  // namespace
