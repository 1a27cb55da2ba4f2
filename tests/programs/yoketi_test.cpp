#include "entry/yoketi.hpp"

#include <gtest/gtest.h>

#include "platform/errors.hpp"
#include "tests/programs/purchasing_fixture.hpp"
#include "tests/support/other_copy.hpp"

namespace {

using namespace purchasing_fixture;
using testing_support::Outcome;
using testing_support::TestRig;

template <typename Record>
void expect_all_records(const std::vector<std::uint8_t>& file, long first, long last, const Record& want,
                        const char* what) {
  for (long n = first; n <= last; ++n) {
    const auto got = record_at<Record>(file, n);
    ASSERT_EQ(got.bytes, want.bytes) << what << " record " << n;
  }
}

TEST(Yoketi, CreatesTheFilesInTheirEmptyForm) {
  TestRig rig;
  write_start_files(rig, "C:INS007.KLN", 3, 4, 3);
  entry::Yoketi program(rig.platform);
  const Outcome out = rig.run(program);

  EXPECT_EQ(out.kind, Outcome::Kind::EndToOs) << out.message;
  // Still read after the terminal is given back.
  EXPECT_EQ(out.message, "FIN DE PROCESO...");
  EXPECT_EQ(rig.row(2, 3, 11), "26-Dic-2026");  // the computer's date
  EXPECT_EQ(rig.row(3, 3, 20), "Creación de archivos");
  EXPECT_EQ(rig.row(23, 2, 17), "FIN DE PROCESO...");
  EXPECT_EQ(rig.console.bell_count(), 1);
  EXPECT_TRUE(rig.files.open_channels().empty());

  const auto orders = rig.read_file("AOC007.ZOT");
  ASSERT_EQ(orders.size(), 1'280'000u);
  expect_all_records(orders, 1, 10000, rec::PurchaseOrderRecord::empty(), "order");

  const auto lines = rig.read_file("COC007.ZOT");
  ASSERT_EQ(lines.size(), 3u * 4u * 256u);
  expect_all_records(lines, 1, 12, rec::TenderLineRecord::empty(), "tender line");

  const auto suppliers = rig.read_file("POC007.ZOT");
  ASSERT_EQ(suppliers.size(), 3u * 384u);
  for (long n = 1; n <= 3; ++n) {
    auto want = rec::SupplierRecord::empty();
    want.set(want.name, "SUPPLIER " + std::to_string(n));
    EXPECT_EQ(record_at<rec::SupplierRecord>(suppliers, n).bytes, want.bytes) << "supplier " << n;
  }

  EXPECT_TRUE(rig.exists("IOC007.ZOT"));
  EXPECT_TRUE(rig.read_file("IOC007.ZOT").empty());
  EXPECT_EQ(rig.read_file("TOC007.ZOT"), records(rec::TenderControlRecord::at_creation(), 1));
  // The sibling files are opened, never written.
  EXPECT_EQ(rig.read_file("EMP007.ZOT"), records(patterned_company(3), 1));
}

// Run over files in use: what it writes goes back to the empty form, what
// lies beyond is kept, and the folio bound is set back to 10000.
TEST(Yoketi, OverwritesWhatItWritesAndKeepsWhatLiesBeyond) {
  TestRig rig;
  write_start_files(rig, "C:INS007.KLN", 0, 4, 0);
  auto used = rec::PurchaseOrderRecord::empty();
  used.set(used.status, 0);
  used.set(used.subtotal, 99.5);
  auto control = rec::TenderControlRecord::at_creation();
  control.set(control.max_folios, 12000);
  control.set(control.last_folio, 11999);
  control.set(control.tender_supplier, 1, 8);
  fixture::DataFolder data{rig.dir.path(), names_007()};
  data.orders(std::vector<rec::PurchaseOrderRecord>(12000, used))
      .tender_control(control)
      .tender_lines(std::vector<rec::TenderLineRecord>(2))
      .record(data.names().purchasing_file("IOC"), rec::IocRecord{}, 2);

  entry::Yoketi program(rig.platform);
  EXPECT_EQ(rig.run(program).kind, Outcome::Kind::EndToOs);

  const auto orders = rig.read_file("AOC007.ZOT");
  ASSERT_EQ(orders.size(), 12000u * 128u);
  expect_all_records(orders, 1, 10000, rec::PurchaseOrderRecord::empty(), "order");
  expect_all_records(orders, 10001, 12000, used, "order beyond");
  EXPECT_EQ(rig.read_file("TOC007.ZOT"), records(rec::TenderControlRecord::at_creation(), 1));
  EXPECT_EQ(rig.read_file("IOC007.ZOT").size(), 40u);
  // c1 x c2 = 0 and a record count of 0 write no tender line and no supplier.
  EXPECT_EQ(rig.read_file("COC007.ZOT"), records(rec::TenderLineRecord{}, 2));
  EXPECT_TRUE(rig.read_file("POC007.ZOT").empty());
}

// A disk that fills part-way: the failure is the fatal line, every order
// record written so far is whole, and the control record, written last,
// holds no bound yet.
TEST(Yoketi, DiskFullPartWayLeavesWholeRecordsAndNoBound) {
  TestRig rig;
  write_start_files(rig);
  entry::Yoketi program(rig.platform);
  Outcome out;
  {
    FileSizeLimit limit(500'000);  // not a multiple of 128
    out = rig.run(program);
  }
  EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
  EXPECT_NE(out.message.find("Error en los datos"), std::string::npos) << out.message;
  const auto orders = rig.read_file("AOC007.ZOT");
  EXPECT_EQ(orders.size() % 128, 0u);
  EXPECT_GT(orders.size(), 0u);
  expect_all_records(orders, 1, static_cast<long>(orders.size() / 128), rec::PurchaseOrderRecord::empty(), "order");
  EXPECT_TRUE(rig.read_file("TOC007.ZOT").empty());
}

// The files the two lists name belong to the sibling systems: one that is
// missing is reported by its name and the program ends before it creates
// anything.
TEST(Yoketi, MissingListedFileIsReportedByItsNameAndNothingIsCreated) {
  for (const char* missing : {"INS007.KLN", "CAT007.KLN", "BAS007.ZOT", "EMP007.ZOT", "PRV007.ZOT"}) {
    SCOPED_TRACE(missing);
    TestRig rig;
    write_start_files(rig);
    std::filesystem::remove(rig.path(missing));
    const auto before = folder_listing(rig);
    entry::Yoketi program(rig.platform);
    const Outcome out = rig.run(program);
    const std::string says = std::string("No existe el archivo C:") + missing + ". Llame a TORVAL.";
    EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
    EXPECT_EQ(out.message, says);
    EXPECT_EQ(rig.row(23, 2, static_cast<int>(says.size())), says);
    EXPECT_EQ(folder_listing(rig), before);
    EXPECT_TRUE(rig.files.open_channels().empty());
  }
}

// While another copy of the system has one of the files open (a clerk in a
// program of the run), the creation is refused with error 70 before it
// writes a record: no handler, so the fatal line at once.
TEST(Yoketi, RefusedWhileAnotherCopyHasTheFilesOpen) {
  TestRig rig;
  write_start_files(rig);
  auto used = rec::PurchaseOrderRecord::empty();
  used.set(used.status, 0);
  auto control = rec::TenderControlRecord::at_creation();
  control.set(control.last_folio, 41);
  fixture::DataFolder data{rig.dir.path(), names_007()};
  data.orders(std::vector<rec::PurchaseOrderRecord>(50, used)).tender_control(control);
  const auto orders = rig.read_file("AOC007.ZOT");
  const auto controls = rig.read_file("TOC007.ZOT");

  testing_support::OtherCopy clerk(rig.settings, [](pc::RecordFiles& files, testing_support::OtherCopy& self) {
    // The last of the five files the creation writes.
    if (files.open(rec::channel::tender_control, "C:TOC007.ZOT", 256) != 0) return 1;
    self.say("open");
    self.hear();
    return 0;
  });
  ASSERT_EQ(clerk.hear(), "open");
  entry::Yoketi program(rig.platform);
  const Outcome out = rig.run(program);
  clerk.say("done");
  EXPECT_EQ(clerk.wait(), 0);

  EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(out.message.rfind("Error en los datos  70  Linea ", 0), 0u) << out.message;
  EXPECT_EQ(rig.read_file("AOC007.ZOT"), orders);
  EXPECT_EQ(rig.read_file("TOC007.ZOT"), controls);
  EXPECT_TRUE(rig.files.open_channels().empty());
}

// A base name that could leave the data folder, or is not a name at all,
// ends the program before any file is named from it.
TEST(Yoketi, RefusesAnUnsafeBaseNameBeforeTouchingAnyFile) {
  const std::vector<std::string> bad = {
      "C:..\\INS007",  // ".." and a separator
      "C:IN/007.KLN",  // separator
      std::string("C:INS\x1b"
                  "07.KLN"),  // control byte
      "CXINS007.KLN",         // no colon
  };
  for (const auto& base : bad) {
    TestRig rig;
    write_start_files(rig, base);
    const auto before = folder_listing(rig);
    entry::Yoketi program(rig.platform);
    const Outcome out = rig.run(program);
    EXPECT_EQ(out.kind, Outcome::Kind::Fatal) << base;
    EXPECT_NE(out.message.find("TORVAL.KLN"), std::string::npos) << out.message;
    EXPECT_NE(rig.row(23).find("TORVAL.KLN"), std::string::npos) << rig.row(23);
    EXPECT_EQ(folder_listing(rig), before) << base;
    EXPECT_TRUE(rig.files.open_channels().empty()) << base;
  }
}

}  // namespace
