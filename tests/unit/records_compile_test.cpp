/*
 * Checks that setting a field leaves the other bytes of its record alone, and that empty values
 * and array elements lie at fixed offsets. Each test builds its records in memory, so no file is
 * opened.
 */
#include <gtest/gtest.h>

#include "common/records/sibling.hpp"
#include "common/records/startup_files.hpp"

namespace {

// Writers change only their fields: every other byte is kept as read.
TEST(SiblingRecords, SettersTouchOnlyTheirOwnBytes) {
  rec::CompanyRecord c;
  // Neighbouring bytes get different values, and bytes 529 and 530 start as 22 and 53, so the 12
  // and 0 expected there must come from the setter.
  for (std::size_t i = 0; i < c.size; ++i) c.bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
  const auto before = c.bytes;
  c.set(c.exchange_rate, 3.10);
  c.set(c.supplier_count, 12);
  for (std::size_t i = 0; i < c.size; ++i) {
    const bool rate = i >= 419 && i < 427;
    const bool count = i >= 529 && i < 531;
    if (!rate && !count) {
      EXPECT_EQ(c.bytes[i], before[i]) << "byte " << i;
    }
  }
  EXPECT_DOUBLE_EQ(c.get(c.exchange_rate), 3.10);
  EXPECT_EQ(c.bytes[529], 12);
  EXPECT_EQ(c.bytes[530], 0);
}

TEST(SiblingRecords, EmptySupplierListRecordIsFreeBlankAndZero) {
  const auto r = rec::SupplierStatusRecord::empty();
  EXPECT_EQ(r.bytes[0], 255);
  for (std::size_t i = 1; i < 37; ++i) EXPECT_EQ(r.bytes[i], ' ') << i;
  for (std::size_t i = 37; i < 135; ++i) EXPECT_EQ(r.bytes[i], 0) << i;
}

TEST(StartupRecords, FileListEntriesAreTwelveCharactersApart) {
  rec::InventoryFileListRecord l;
  l.set(l.file_names, 4, "C:EMP001.ZOT");
  l.set(l.file_names, 9, "C:PRV001.ZOT");
  // Entry 4 starts at (4 - 1) x 12 = 36.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(l.data()) + 36, 12), "C:EMP001.ZOT");
  EXPECT_EQ(l.get(l.file_names, 9), "C:PRV001.ZOT");
  rec::CatalogueControlRecord cc;
  cc.set(cc.dimensions, 1, 5);
  cc.set(cc.dimensions, 6, 20);
  // Elements are two bytes wide from byte 35, so element 6 starts at 35 + 5 x 2 = 45.
  EXPECT_EQ(cc.bytes[35], 5);
  EXPECT_EQ(cc.bytes[45], 20);
}

}  // namespace
