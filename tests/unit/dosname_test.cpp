#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/dosname.hpp"
#include "platform/errors.hpp"
#include "tests/support/harness.hpp"

namespace fs = std::filesystem;

namespace {

// Data folder with a lower-case folder and files, and drive D elsewhere:
//   data/duvane/betuxa   data/prov.dat   data/ABC + data/abc   data/PLAIN (a file)
//   data/drive_d/SUB/
struct DosNameFixture : ::testing::Test {
  testing_support::TempDir dir;
  pc::Settings settings;
  std::string data;
  std::string drive_d;

  DosNameFixture() {
    data = dir.path().string();
    drive_d = data + "/drive_d";
    settings.data_folder = data;
    settings.drive_folders['D'] = drive_d;
    fs::create_directories(data + "/duvane");
    fs::create_directories(drive_d + "/SUB");
    // ABC and abc must be two files, so the fixture needs a host file system that tells case
    // apart.
    for (const char* f : {"duvane/betuxa", "prov.dat", "ABC", "abc", "PLAIN"}) std::ofstream(data + "/" + f) << "x";
  }

  // A set, so the order in which the folders are walked does not matter. It holds paths, so
  // changed contents would go unnoticed.
  std::set<std::string> tree() const {
    std::set<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(dir.path())) out.insert(e.path().string());
    return out;
  }
};

TEST_F(DosNameFixture, MapsDrivesFoldersAndCase) {
  struct Case {
    const char* dos;
    std::string host;
  };
  const Case cases[] = {
      {"TORVAL.ZOT", data + "/TORVAL.ZOT"},
      {"torval.zot", data + "/TORVAL.ZOT"},     // new names in upper case
      {"TORVAL.ZOT   ", data + "/TORVAL.ZOT"},  // blank padding of a 12-character field
      {"C:AOC001.ZOT", data + "/AOC001.ZOT"},   // drive without a folder of its own
      {"d:aoc001.zot", drive_d + "/AOC001.ZOT"},
      {"D:\\sub\\x.dat", drive_d + "/SUB/X.DAT"},  // folder matched across case
      {"\\X.DAT", data + "/X.DAT"},
      {"C:\\X.DAT", data + "/X.DAT"},
      {"PROV.DAT", data + "/prov.dat"},               // existing lower-case file
      {"\\DUVANE\\BETUXA", data + "/duvane/betuxa"},  // existing lower-case folder and file
      {"DUVANE\\BETUXA", data + "/duvane/betuxa"},
      {"C:\\DUVANE\\NEW", data + "/duvane/NEW"},
      {"abc", data + "/ABC"},        // both spellings exist: upper case wins
      {"A.\xA4", data + "/A.\xA4"},  // bytes above 127 are not folded
  };
  const auto before = tree();
  for (const Case& c : cases) {
    const pc::HostPath hp = pc::map_dos_name(settings, c.dos);
    EXPECT_EQ(hp.error, 0) << c.dos;
    EXPECT_EQ(hp.path, c.host) << c.dos;
  }
  EXPECT_EQ(tree(), before);
}

TEST_F(DosNameFixture, RefusesNamesThatLeaveTheirFolderAndTouchesNothing) {
  const char* refused[] = {
      "",        "     ", "..",     ".",        "C:",       "C:   ",    "C:..",        "C:\\..\\X", "\\..\\X",
      "..\\X",   "A:B:C", "1:X",    "X:Y\\Z:W", "DIR/NAME", "../X",     "/etc/passwd", "\\A\\B\\C", "\\\\X",
      "\\DIR\\", "\\",    "X\x01Y", "X\x7F",    "X\tY",     "\\   \\X", "C:\\.\\X",
  };
  const auto before = tree();
  for (const char* name : refused) {
    const pc::HostPath hp = pc::map_dos_name(settings, name);
    EXPECT_EQ(hp.error, pc::err::bad_file_name) << '"' << name << '"';
    EXPECT_TRUE(hp.path.empty()) << name;
  }
  EXPECT_EQ(tree(), before);
}

TEST_F(DosNameFixture, MissingFolderIsPathNotFound) {
  // These names are well formed. PLAIN exists but is a file, so it cannot serve as a folder.
  for (const char* name : {"\\NOPE\\X.DAT", "D:\\nope\\X", "\\PLAIN\\X"}) {
    const pc::HostPath hp = pc::map_dos_name(settings, name);
    EXPECT_EQ(hp.error, pc::err::path_not_found) << name;
  }
  EXPECT_FALSE(fs::exists(data + "/NOPE"));
}

}  // namespace
