#include "kits/files/purchasing_files.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "tests/support/harness.hpp"

namespace {

using testing_support::Outcome;
using testing_support::TestRig;

// Drive D: in a folder of its own, so a name that loses its drive shows.
struct DriveD {
  TestRig rig;
  std::filesystem::path d = rig.dir.path() / "d";
  common::CommonRoutines program{rig.platform};
  kits::PurchasingFiles files{program};
  DriveD() {
    std::filesystem::create_directory(d);
    rig.settings.drive_folders['D'] = d.string();
    program.shared.base_file_name = "D:EMP042.ZOT";
  }
};

constexpr const char* must_exist[] = {"AOC042.ZOT", "COC042.ZOT", "POC042.ZOT", "TOC042.ZOT"};

std::set<std::string> listing(const std::filesystem::path& folder) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

// The four files the creation makes must be there; IOC, which no program
// reads or writes, is made when missing.
TEST(PurchasingFiles, OpensTheFiveFilesOnTheBaseNamesDriveAndEndsAtTheMenu) {
  DriveD f;
  for (const char* name : must_exist) std::ofstream(f.d / name).flush();
  ASSERT_EQ(f.rig.run([&] { f.files.open_purchasing_files(); }).kind, Outcome::Kind::Returned);
  for (const char* name : {"AOC042.ZOT", "COC042.ZOT", "POC042.ZOT", "IOC042.ZOT", "TOC042.ZOT"}) {
    EXPECT_TRUE(std::filesystem::exists(f.d / name)) << name;
    EXPECT_FALSE(f.rig.exists(name)) << name;
  }
  const std::pair<int, int> channels[] = {{23, 128}, {24, 256}, {25, 384}, {26, 20}, {27, 256}};
  for (auto [ch, length] : channels) {
    ASSERT_TRUE(f.rig.files.is_open(ch)) << ch;
    EXPECT_EQ(f.rig.files.info(ch)->record_length, length) << ch;
  }

  ASSERT_EQ(f.rig.files.open(rec::channel::company, "D:EMP042.ZOT", rec::CompanyRecord::size), 0);
  ASSERT_EQ(f.rig.files.open(rec::channel::catalogue, f.files.supplies_file_name(), rec::SupplyRecord::size), 0);
  ASSERT_EQ(f.rig.files.open(rec::channel::index, f.files.index_file_name("102"), 54), 0);
  const Outcome out = f.rig.run([&] { f.files.end_program(); });
  EXPECT_EQ(out.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(out.target, "\\DUVANE\\BETUXA");
  EXPECT_EQ(f.rig.row(23, 2, 19), "FAVOR DE ESPERAR...");
  // Only the file kept open since start-up is left.
  ASSERT_EQ(f.rig.files.open_channels().size(), 1u);
  EXPECT_TRUE(f.rig.files.is_open(rec::channel::company));
}

TEST(PurchasingFiles, MissingFileIsReportedByItsNameAndNothingIsCreated) {
  for (const char* missing : must_exist) {
    SCOPED_TRACE(missing);
    DriveD f;
    for (const char* name : must_exist)
      if (std::string(name) != missing) std::ofstream(f.d / name).flush();
    const auto before = listing(f.d);
    const Outcome out = f.rig.run([&] { f.files.open_purchasing_files(); });
    const std::string says = std::string("No existe el archivo D:") + missing + ". Llame a TORVAL.";
    EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
    EXPECT_EQ(out.message, says);
    EXPECT_EQ(f.rig.row(23, 2, static_cast<int>(says.size())), says);
    EXPECT_EQ(listing(f.d), before);
    EXPECT_TRUE(f.rig.files.open_channels().empty());
  }
}

// An index is deleted on the drive it is opened on, never a file of the
// same name on the current drive.
TEST(PurchasingFiles, IndexFileIsDeletedByItsFullName) {
  DriveD f;
  f.rig.write_file("090042.ZOT", std::string("current drive"));
  { std::ofstream(f.d / "090042.ZOT") << "old index"; }
  EXPECT_EQ(f.files.index_file_name("090"), "D:090042.ZOT");
  ASSERT_EQ(f.rig.run([&] { f.files.delete_index_file("090"); }).kind, Outcome::Kind::Returned);
  EXPECT_FALSE(std::filesystem::exists(f.d / "090042.ZOT"));
  EXPECT_TRUE(f.rig.exists("090042.ZOT"));
  // An index that is not there yet is no error.
  EXPECT_EQ(f.rig.run([&] { f.files.delete_index_file("084"); }).kind, Outcome::Kind::Returned);
}

}  // namespace
