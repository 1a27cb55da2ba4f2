// The supplies catalogue piece: the supply code check against the group
// dimensions, the slot of a code and whether it is free, and the opening.
#include <gtest/gtest.h>

#include "common/records/channels.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "tests/programs/catalogue_fixture.hpp"

namespace {

using catalogue_fixture::CatalogueRun;

// c1 = 5 subgroups of c2 = 300 items, 3 of 20, 2 of 15: 1500 + 60 + 30 slots.
constexpr std::array<int, 6> dims{5, 300, 3, 20, 2, 15};

TEST(SuppliesCatalogue, CodesCheckedAgainstTheGroupDimensions) {
  struct Case {
    const char* code;
    bool valid;
    long slot;  // of a valid code
  };
  const Case cases[] = {
      {"1010001", true, 1},  // a subgroup's title record is a valid code
      {"1010300", true, 300},
      {"1020001", true, 301},
      {"1050300", true, 1500},  // last subgroup, last item of group 1
      {"2010001", true, 1501},  // group 2 follows group 1
      {"2030020", true, 1560},
      {"3010001", true, 1561},
      {"3020015", true, 1590},
      {"1060001", false, 0},  // one subgroup too many
      {"1050301", false, 0},  // one item too many
      {"2040001", false, 0},
      {"2010021", false, 0},
      {"3030001", false, 0},
      {"3010016", false, 0},
      {"1000001", false, 0},  // subgroup 00
      {"1010000", false, 0},  // item 0000
      {"0010001", false, 0},
      {"4010001", false, 0},
      {"9990001", false, 0},
      {"101001", false, 0},
      {"10100011", false, 0},
      {"", false, 0},
      // Their leading numbers would pass, yet they are no codes to store.
      {"1011-01", false, 0},
      {"1 10001", false, 0},
      {"10101e1", false, 0},
      {"1010.01", false, 0},
      {"+010001", false, 0},
      {"101000 ", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CatalogueRun run(dims);
    run.write_catalogue();
    common::CommonRoutines r{run.rig.platform};
    run.prepare(r);
    kits::SuppliesCatalogue catalogue{r};
    catalogue.open_supplies_file();
    r.entry_error = 7;
    catalogue.code_to_check = c.code;
    catalogue.check_supply_code();
    EXPECT_EQ(r.entry_error, c.valid ? 0 : 1);
    EXPECT_EQ(run.rig.keys.bells(), c.valid ? 0 : 1);
    // The check and the location in one call: nothing located for a code
    // refused.
    kits::SuppliesCatalogue both{r};
    both.code_to_locate = "before";
    EXPECT_EQ(both.check_and_locate(c.code), c.valid);
    EXPECT_EQ(both.code_to_locate, c.valid ? c.code : "before");
    EXPECT_EQ(both.supply_slot, c.slot);
    if (!c.valid) continue;
    catalogue.code_to_locate = c.code;
    catalogue.find_supply_slot();
    EXPECT_EQ(catalogue.supply_slot, c.slot);
    // Every record carries its own code, so the one read is the code's.
    EXPECT_EQ(catalogue.supply.get(catalogue.supply.supply_code), c.code);
  }
}

TEST(SuppliesCatalogue, ARecordIsFreeWhenItsStatusIs255OrWhenItLiesBeyondTheFile) {
  struct Case {
    const char* what;
    const char* code;
    int status;         // stored status (when within the file)
    long file_records;  // records the catalogue holds
    int entry_error;
  };
  const Case cases[] = {
      {"free", "1010002", 255, 1590, 1},
      {"in use", "1010002", 0, 1590, 0},
      {"any other status is in use", "1010002", 7, 1590, 0},
      {"254 too", "1010002", 254, 1590, 0},
      {"the last record of the file", "1050300", 0, 1500, 0},
      {"the first beyond it", "2010001", 0, 1500, 1},
      {"an empty file", "1010001", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CatalogueRun run(dims);
    run.slots.supply(c.code, "PAPEL BOND").set(rec::SupplyRecord::status, static_cast<std::uint8_t>(c.status));
    run.write_catalogue(c.file_records);
    common::CommonRoutines r{run.rig.platform};
    run.prepare(r);
    kits::SuppliesCatalogue catalogue{r};
    catalogue.open_supplies_file();
    catalogue.code_to_locate = c.code;
    catalogue.find_supply_slot();
    EXPECT_EQ(r.entry_error, c.entry_error);
    EXPECT_EQ(run.rig.keys.bells(), 0);
  }
}

// The catalogue belongs to the catalogue system: it is opened on channel 7,
// and one that is not there is reported by its name, never created empty.
TEST(SuppliesCatalogue, OpensTheCompanysCatalogueOnChannel7AndReportsAnAbsentOne) {
  {
    CatalogueRun run(dims);
    run.write_catalogue(0);
    common::CommonRoutines r{run.rig.platform};
    run.prepare(r);
    kits::SuppliesCatalogue catalogue{r};
    catalogue.open_supplies_file();
    const auto info = run.rig.files.info(rec::channel::catalogue);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->record_length, 123);
    EXPECT_EQ(std::filesystem::path(info->host_path).filename(), catalogue_fixture::catalogue_file);
    EXPECT_EQ(catalogue.total_slots(), 1590);
  }
  CatalogueRun run(dims);
  common::CommonRoutines r{run.rig.platform};
  run.prepare(r);
  kits::SuppliesCatalogue catalogue{r};
  const auto out = run.rig.run([&] { catalogue.open_supplies_file(); });
  EXPECT_EQ(out.kind, testing_support::Outcome::Kind::Fatal);
  EXPECT_EQ(out.message, "No existe el archivo C:INS007.KLN. Llame a TORVAL.");
  EXPECT_FALSE(run.rig.exists(catalogue_fixture::catalogue_file));
}

}  // namespace
