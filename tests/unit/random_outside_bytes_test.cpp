// Seeded random input where outside bytes enter the system below the
// programs: the DOS names of the file lists, the records of any file, and
// the state block one program hands to the next. Each round is told by its
// seed; COMPRAS_RANDOM_ROUNDS runs more of them by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "common/records/name_index.hpp"
#include "common/records/purchasing.hpp"
#include "common/records/shared_state.hpp"
#include "common/records/sibling.hpp"
#include "common/records/startup_files.hpp"
#include "common/records/supply.hpp"
#include "common/routines.hpp"
#include "platform/dosname.hpp"
#include "platform/errors.hpp"
#include "platform/program.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/random_bytes.hpp"

namespace fs = std::filesystem;

namespace {

using testing_support::Outcome;
using testing_support::random_rounds;
using testing_support::RandomBytes;

// ---- DOS names ----

// A name as a file list may hold one: a drive or none, a root or none, one
// or more components with their separators, blank padding.
std::string random_dos_name(RandomBytes& r) {
  std::string name;
  switch (r.below(5)) {
    case 0:
      name += "C:";
      break;
    case 1:
      name += "d:";
      break;
    case 2:
      name += static_cast<char>(r.byte()), name += ':';
      break;
    default:
      break;
  }
  if (r.chance(3)) name += '\\';
  const std::size_t parts = 1 + r.below(3);
  for (std::size_t i = 0; i < parts; ++i) {
    if (i > 0) name += r.chance(6) ? '/' : '\\';
    name += r.text(r.below(12));
  }
  if (r.chance(4)) name += std::string(r.below(4), ' ');
  return name;
}

// The host path of a name stays within the folder it was mapped to: no
// component leaves it, nothing but the name and at most one folder follow.
bool inside(const std::string& path, const std::string& folder) {
  if (path.rfind(folder + "/", 0) != 0) return false;
  const fs::path rest = fs::path(path.substr(folder.size() + 1));
  int depth = 0;
  for (const auto& part : rest) {
    const std::string p = part.string();
    if (p.empty() || p == "." || p == "..") return false;
    for (unsigned char c : p)
      if (c < 32 || c == 127) return false;
    ++depth;
  }
  return depth >= 1 && depth <= 2;
}

TEST(RandomOutsideBytes, EveryDosNameMapsInsideItsFolderOrIsRefusedAndTouchesNothing) {
  testing_support::TempDir dir;
  pc::Settings settings;
  settings.data_folder = dir.path().string();
  const std::string drive_d = settings.data_folder + "/drive_d";
  settings.drive_folders['D'] = drive_d;
  fs::create_directories(settings.data_folder + "/duvane");
  fs::create_directories(drive_d + "/SUB");
  std::ofstream(settings.data_folder + "/duvane/betuxa") << "x";
  const auto tree = [&] {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) out.insert(e.path().string());
    return out;
  };
  const auto before = tree();

  const int rounds = random_rounds(4000);
  int mapped = 0, refused = 0;
  for (int seed = 1; seed <= rounds; ++seed) {
    RandomBytes r(static_cast<std::uint32_t>(seed));
    const std::string name = random_dos_name(r);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const pc::HostPath hp = pc::map_dos_name(settings, name);
    ASSERT_TRUE(hp.error == 0 || hp.error == pc::err::bad_file_name || hp.error == pc::err::path_not_found) << hp.error;
    if (hp.error == pc::err::bad_file_name) {
      ++refused;
      EXPECT_TRUE(hp.path.empty());
    } else {
      ++mapped;
      EXPECT_TRUE(inside(hp.path, settings.data_folder) || inside(hp.path, drive_d)) << hp.path;
    }
    // The same name maps the same way every time.
    const pc::HostPath again = pc::map_dos_name(settings, name);
    EXPECT_EQ(again.error, hp.error);
    EXPECT_EQ(again.path, hp.path);

    const std::string program = r.text(r.below(10));
    if (pc::is_program_name(program)) {
      EXPECT_TRUE(!program.empty() && program.size() <= 8) << program;
      for (unsigned char c : program) EXPECT_TRUE(std::isalnum(c)) << program;
    }
  }
  EXPECT_EQ(tree(), before);
  // The names reach both ends of the mapping.
  EXPECT_GT(mapped, rounds / 20);
  EXPECT_GT(refused, rounds / 20);
}

// ---- Records ----

using AllRecords =
    std::tuple<rec::CompanyRecord, rec::InventoryRecord, rec::SupplierStatusRecord, rec::SiblingFile7Record,
               rec::SiblingFile8Record, rec::SiblingFile1Record, rec::SiblingFile2Record, rec::SiblingFile3Record,
               rec::SiblingFile5Record, rec::StartFlagRecord, rec::SavedDateRecord, rec::InventoryFileListRecord,
               rec::SupplyFileListRecord, rec::CatalogueControlRecord, rec::GteRecord, rec::ScreenStyleRecord,
               rec::SupplyRecord, rec::PurchaseOrderRecord, rec::TenderLineRecord, rec::SupplierRecord, rec::IocRecord,
               rec::TenderControlRecord, rec::SupplyNameIndexRecord, rec::SupplierNameIndexRecord,
               rec::SupplyGroupIndexRecord, rec::SupplierDirectoryIndexRecord>;

// Every field a record can hold decodes and encodes back to its very
// bytes, whatever they are: texts as stored, integers and reals bit for
// bit (a real that is no number keeps its payload).
template <rec::Record R>
void expect_codecs_give_back(const R& record) {
  for (std::size_t at = 0; at < R::size; ++at) {
    R copy = record;
    if (at + 2 <= R::size) copy.set(rec::I16{at}, record.get(rec::I16{at}));
    if (at + 4 <= R::size) copy.set(rec::Real4{at}, record.get(rec::Real4{at}));
    if (at + 8 <= R::size) copy.set(rec::Real8{at}, record.get(rec::Real8{at}));
    copy.set(rec::Text{at, R::size - at}, record.get(rec::Text{at, R::size - at}));
    ASSERT_EQ(copy.bytes, record.bytes) << "offset " << at;
  }
}

// A file of random bytes, of any length (a last record cut short among
// them), read through the program's record statements at every record
// number a walk could ask: each record is the file's bytes, zero bytes
// past its end; a record number below 1 is the error line.
template <rec::Record R>
void read_random_file(RandomBytes& r) {
  testing_support::TestRig rig;
  const std::size_t length = r.below(4 * R::size + R::size);
  const auto bytes = r.bytes(length);
  rig.write_file("REGISTRO.DAT", bytes);
  common::CommonRoutines c{rig.platform};
  ASSERT_EQ(rig.run([&] { c.open_file<R>(5, "REGISTRO.DAT"); }).kind, Outcome::Kind::Returned);
  const long held = static_cast<long>(length / R::size);
  for (long n = -1; n <= held + 2; ++n) {
    R record;
    const Outcome o = rig.run([&] { c.get_record(5, n, record); });
    if (n < 1) {
      EXPECT_EQ(o.kind, Outcome::Kind::Fatal) << n;
      EXPECT_EQ(o.message.rfind("Error en los datos  63 ", 0), 0u) << o.message;
      ASSERT_EQ(rig.run([&] { c.open_file<R>(5, "REGISTRO.DAT"); }).kind, Outcome::Kind::Returned);
      continue;
    }
    ASSERT_EQ(o.kind, Outcome::Kind::Returned) << n;
    for (std::size_t i = 0; i < R::size; ++i) {
      const std::size_t at = static_cast<std::size_t>(n - 1) * R::size + i;
      ASSERT_EQ(record.bytes[i], at < length ? bytes[at] : 0) << "record " << n << " byte " << i;
    }
    if (n == 1) expect_codecs_give_back(record);
  }
  // The same records in one block read.
  std::vector<R> block(static_cast<std::size_t>(held + 1));
  ASSERT_EQ(rig.run([&] { c.get_records(5, 1, block); }).kind, Outcome::Kind::Returned);
  for (std::size_t k = 0; k < block.size(); ++k)
    for (std::size_t i = 0; i < R::size; ++i) {
      const std::size_t at = k * R::size + i;
      ASSERT_EQ(block[k].bytes[i], at < length ? bytes[at] : 0) << "block record " << k + 1;
    }
}

TEST(RandomOutsideBytes, RandomBytesInEveryRecordTypeReadBackAsStored) {
  const int rounds = random_rounds(6);
  for (int seed = 1; seed <= rounds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomBytes r(static_cast<std::uint32_t>(seed));
    std::apply([&](auto... records) { (read_random_file<decltype(records)>(r), ...); }, AllRecords{});
  }
}

// ---- The state block ----

// Whatever bytes stand where a state block is expected, decoding refuses
// them or gives a state whose group sizes are counts; a good block damaged
// anywhere is refused or read, never more.
TEST(RandomOutsideBytes, StateBlocksOfRandomBytesAreRefusedOrReadWhole) {
  rec::SharedState good;
  good.company_name = "COMERCIALIZADORA DEMO SA";
  good.work_date = "261226";
  good.base_file_name = "C:INV001.ZOT";
  good.group_dimensions = {5, 50, 3, 20, 2, 20};
  pc::StateBlock block;
  block.shared_state = good.encode();
  const auto good_bytes = block.encode();

  const int rounds = random_rounds(3000);
  int read_whole = 0;
  for (int seed = 1; seed <= rounds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomBytes r(static_cast<std::uint32_t>(seed));
    std::vector<std::uint8_t> bytes = good_bytes;
    if (r.chance(4)) {
      bytes = r.bytes(r.below(2 * good_bytes.size()));
    } else {
      for (std::size_t k = 0, n = 1 + r.below(8); k < n && !bytes.empty(); ++k) bytes[r.below(bytes.size())] = r.byte();
      if (r.chance(5)) bytes.resize(r.below(bytes.size() + 1));
    }
    pc::StateBlock decoded;
    if (decoded.decode(bytes) != 0) continue;
    rec::SharedState state;
    if (!state.decode(decoded.shared_state)) continue;
    ++read_whole;
    for (int n = 1; n <= 6; ++n) {
      EXPECT_GE(state.group_dimension(n), 0);
      EXPECT_LE(state.group_dimension(n), 32767);
    }
  }
  EXPECT_GT(read_whole, 0);
  // And the shared state alone, damaged where its reals lie.
  for (int seed = 1; seed <= rounds; ++seed) {
    RandomBytes r(static_cast<std::uint32_t>(seed));
    rec::SharedState s = good;
    for (float& c : s.group_dimensions) c = r.chance(2) ? r.real4() : static_cast<float>(r.i16());
    rec::SharedState read;
    ASSERT_TRUE(read.decode(s.encode()));
    for (int n = 1; n <= 6; ++n) {
      EXPECT_GE(read.group_dimension(n), 0) << "seed " << seed;
      EXPECT_LE(read.group_dimension(n), 32767) << "seed " << seed;
    }
  }
}

}  // namespace
