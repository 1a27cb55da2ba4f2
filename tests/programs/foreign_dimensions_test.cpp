// The group sizes come from the catalogue system's control file, unchecked
// at start-up: a size below 0 counts as 0, and no walk over the tender
// lines or the catalogue goes past the records its file holds, whatever
// the sizes multiply to.
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "entry/tamezu.hpp"
#include "entry/yoketi.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/tender/tender_control.hpp"
#include "tests/programs/tender_fixture.hpp"

namespace {

using namespace tender_fixture;
using Dimensions = std::array<float, 6>;

constexpr float big = 32767, least = -32768;

TEST(ForeignDimensions, SizesBelowZeroCountAsZeroAndWalksEndAtTheRecordsHeld) {
  struct Case {
    const char* what;
    Dimensions dims;
    long tender_lines;       // c1 x c2
    long tender_lines_held;  // of the fixture's 12 tender-line records
    long slots_held;         // of the fixture's 19 catalogue records
  };
  const Case cases[] = {
      {"the fixture's own", {c1, c2, c3, c4, c5, c6}, 12, 12, 19},
      {"two negative sizes", {least, least, least, least, least, least}, 0, 0, 0},
      {"one negative size", {least, 3, 1, 4, 1, 3}, 0, 0, 7},
      {"the largest sizes", {big, big, big, big, big, big}, 1073676289, 12, 19},
      {"not a number", {std::numeric_limits<float>::quiet_NaN(), 6, 1, 4, 1, 3}, 0, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TenderFixture f;
    common::CommonRoutines r{f.rig.platform};
    f.set_state(r);
    r.shared.group_dimensions = c.dims;
    kits::PurchasingFiles(r).open_purchasing_files();
    kits::SuppliesCatalogue catalogue{r};
    catalogue.open_supplies_file();
    EXPECT_EQ(kits::tender_line_count(r.shared), c.tender_lines);
    EXPECT_EQ(kits::tender_lines_held(r), c.tender_lines_held);
    EXPECT_EQ(catalogue.slots_held(), c.slots_held);
  }
}

// "Iniciar orden de compra": the clearing stays within the tender-line
// file. Under a size limit far below what the sizes multiply to, so a
// clearing that wrote every slot would end on a full disk.
TEST(ForeignDimensions, TheClearingOfTheRequestNeverGrowsTheTenderLineFile) {
  struct Case {
    const char* what;
    Dimensions dims;
    bool cleared;
  };
  const Case cases[] = {
      {"the largest sizes", {big, big, c3, c4, c5, c6}, true},
      {"two negative sizes", {least, least, c3, c4, c5, c6}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TenderFixture f;
    std::string progress;
    f.rig.keys.on_present = [&](const pc::Screen& s) {
      const std::string row = pc::row_text(s, 23, 2, 55);
      if (row.rfind("BORRANDO", 0) == 0) progress = row;
    };
    const Outcome out = [&] {
      const purchasing_fixture::FileSizeLimit disk(1 << 20);
      entry::Tamezu program(f.rig.platform);
      f.set_state(program);
      program.shared.group_dimensions = c.dims;
      return f.rig.run(program, "11{Esc}{Esc}");
    }();
    ASSERT_EQ(out.kind, Outcome::Kind::HandOver) << out.message;
    EXPECT_EQ(f.rig.read_file("COC007.ZOT").size(), group_one_slots * rec::TenderLineRecord::size);
    for (long slot = 1; slot <= group_one_slots; ++slot) {
      auto want = stored_line(slot);
      if (c.cleared) {
        want.set(want.tender_number, "");
        want.set(want.tender_date, "");
        want.set(want.requested_quantity, 0);
      }
      EXPECT_EQ(f.line(slot).bytes, want.bytes) << slot;
    }
    EXPECT_EQ(progress, c.cleared ? "BORRANDO CANTIDADES DE ORDEN DE COMPRA ANTERIOR 100.00%" : "");
  }
}

// A code the sizes allow but the tender-line file has no line for is
// refused as a code outside the tender: its quantity is never written past
// the file's end.
TEST(ForeignDimensions, ARequestBeyondTheTenderLinesIsRefused) {
  TenderFixture f;
  entry::Tamezu program(f.rig.platform);
  f.set_state(program);
  program.shared.group_dimensions = {c1, big, c3, c4, c5, c6};
  // Item 13 of subgroup 1 is slot 13 under these sizes; the file holds 12.
  const Outcome out = f.rig.run(program, "{Enter}{Enter}{Enter}1010013");
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(23, 2, 11), "Invalido...");
  EXPECT_EQ(f.rig.read_file("COC007.ZOT").size(), group_one_slots * rec::TenderLineRecord::size);
  for (long slot = 1; slot <= group_one_slots; ++slot) EXPECT_EQ(f.line(slot).bytes, stored_line(slot).bytes) << slot;
}

// The file creation takes the sizes from the control file itself: two
// sizes below 0 make no tender line, not 2^30 of them.
TEST(ForeignDimensions, TheFileCreationCountsASizeBelowZeroAsZero) {
  testing_support::TestRig rig;
  purchasing_fixture::write_start_files(rig, "C:INS007.KLN", -32768, -32768, 3);
  const Outcome out = [&] {
    const purchasing_fixture::FileSizeLimit disk(2 << 20);
    entry::Yoketi program(rig.platform);
    return rig.run(program);
  }();
  ASSERT_EQ(out.kind, Outcome::Kind::EndToOs) << out.message;
  EXPECT_TRUE(rig.read_file("COC007.ZOT").empty());
  EXPECT_EQ(rig.read_file("AOC007.ZOT").size(), 10000 * rec::PurchaseOrderRecord::size);
}

}  // namespace
