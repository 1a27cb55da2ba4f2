// Seeded random input in the files other systems write and this one goes
// by: the file lists, the catalogue's control file, the company record, the
// small files of the start-up, the supplier list, the inventory and the
// catalogue, and the system's own control record, tender lines and orders.
// Each round damages a fresh demo data set, then runs the start-up and,
// when it hands over, a round of queries, reports and entry programs on
// what it set up, as a clerk would. Every program ends with a clear
// message or behaves as usual: it never grows a file or a print job
// without bound, never ends on a full disk, and (under the sanitizers)
// does nothing undefined. Each round is told by its seed;
// COMPRAS_RANDOM_ROUNDS runs more of them by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/records/channels.hpp"
#include "entry/dabuke.hpp"
#include "entry/kefuna.hpp"
#include "entry/rugaxe.hpp"
#include "entry/semilo.hpp"
#include "entry/tamezu.hpp"
#include "entry/toxapu.hpp"
#include "entry/viruke.hpp"
#include "entry/yamupe.hpp"
#include "queries/gapimu.hpp"
#include "queries/havetu.hpp"
#include "queries/jekota.hpp"
#include "queries/lexupa.hpp"
#include "queries/mipose.hpp"
#include "queries/nukemi.hpp"
#include "queries/povita.hpp"
#include "queries/qulave.hpp"
#include "queries/sobeki.hpp"
#include "reports/fuxelo.hpp"
#include "reports/hulike.hpp"
#include "reports/kivole.hpp"
#include "reports/lokipa.hpp"
#include "reports/nebazu.hpp"
#include "reports/peliva.hpp"
#include "reports/tibogu.hpp"
#include "reports/wimalu.hpp"
#include "reports/zuneka.hpp"
#include "startup/duvane.hpp"
#include "tests/programs/purchasing_fixture.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/random_bytes.hpp"
#include "tools/demo_data.hpp"

namespace fs = std::filesystem;

namespace {

using testing_support::Outcome;
using testing_support::RandomBytes;
using testing_support::TempDir;
using testing_support::TestRig;

// A field of a record that the programs read, by its place and form.
struct Field {
  enum Kind { integer, real4, real8, byte, text } kind;
  std::size_t offset;
  std::size_t width = 0;  // of a text
};

// A file of the demo set, its record length, and the fields of its records
// that the programs go by.
struct Target {
  const char* file;
  std::size_t record;
  std::vector<Field> fields;
};

const std::vector<Target>& targets() {
  using F = Field;
  static const std::vector<Target> all = {
      {"TORVAL.ZOT", 108, {{F::text, 0, 12}, {F::text, 36, 12}, {F::text, 60, 12}, {F::text, 96, 12}}},
      {"TORVAL.KLN", 72, {{F::text, 0, 12}, {F::text, 48, 12}}},
      {"CTL001.KLN",
       512,
       {{F::integer, 35}, {F::integer, 37}, {F::integer, 39}, {F::integer, 41}, {F::integer, 43}, {F::integer, 45}}},
      {"CIA001.ZOT",
       535,
       {{F::real4, 407},
        {F::real4, 411},
        {F::real4, 415},
        {F::real8, 419},
        {F::integer, 529},
        {F::integer, 531},
        {F::text, 12, 30}}},
      {"TOC001.ZOT",
       256,
       {{F::integer, 0},
        {F::integer, 4},
        {F::integer, 8},
        {F::integer, 10},
        {F::real4, 12},
        {F::real4, 20},
        {F::text, 24, 6},
        {F::text, 30, 6}}},
      {"SISTEMA.KLN", 1, {{F::byte, 0}}},
      {"FECHARG.KLN", 13, {{F::text, 0, 6}, {F::text, 6, 2}, {F::text, 8, 3}, {F::text, 11, 2}}},
      {"TOVCRT.GRL", 104, {{F::text, 0, 2}}},
      {"GTE001.ZOT", 4, {{F::text, 0, 4}}},
      {"PRV001.ZOT", 135, {{F::byte, 0}, {F::integer, 37}, {F::text, 1, 30}}},
      {"EXI001.ZOT", 2941, {{F::real8, 2824}, {F::text, 2840, 6}, {F::text, 2868, 1}}},
      {"INS001.KLN", 123, {{F::text, 0, 7}, {F::byte, 7}, {F::real8, 57}, {F::real8, 115}, {F::text, 77, 6}}},
      {"COC001.ZOT", 256, {{F::real8, 13}, {F::real8, 21}, {F::real8, 37}, {F::real8, 53}, {F::integer, 151}}},
      {"AOC001.ZOT",
       128,
       {{F::byte, 0}, {F::integer, 35}, {F::real8, 45}, {F::real8, 53}, {F::integer, 62}, {F::text, 23, 6}}},
      {"POC001.ZOT", 384, {{F::integer, 254}, {F::text, 1, 40}, {F::text, 242, 6}}},
  };
  return all;
}

void put_field(std::vector<std::uint8_t>& bytes, std::size_t at, const Field& f, RandomBytes& r) {
  auto room = [&](std::size_t n) { return at + n <= bytes.size(); };
  switch (f.kind) {
    case Field::integer:
      if (room(2)) pc::put_i16(bytes.data() + at, r.i16());
      break;
    case Field::real4:
      if (room(4)) pc::put_real4(bytes.data() + at, r.real4());
      break;
    case Field::real8:
      if (room(8)) pc::put_real8(bytes.data() + at, r.real8());
      break;
    case Field::byte:
      if (room(1)) bytes[at] = r.chance(2) ? static_cast<std::uint8_t>("01 \xFF"[r.below(4)]) : r.byte();
      break;
    case Field::text:
      if (room(f.width)) pc::put_text(bytes.data() + at, f.width, r.text(f.width));
      break;
  }
}

void write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One file of the set damaged in one of the ways files come damaged.
void damage(const fs::path& path, const Target& t, RandomBytes& r) {
  std::vector<std::uint8_t> bytes = testing_support::slurp_bytes(path);
  const std::size_t records = bytes.size() / t.record;
  // Mostly the first records: the control records and the first slots and
  // folios a walk meets.
  auto some_record = [&] { return records == 0 ? 0 : r.below(std::min<std::size_t>(records, 40)); };
  switch (r.below(10)) {
    case 0:  // another system's file altogether
      bytes = r.bytes(r.below(3 * t.record));
      break;
    case 1:  // cut short
      bytes.resize(r.below(bytes.size() + 1));
      break;
    case 2:  // bytes flipped
      for (std::size_t k = 0, n = 1 + r.below(16); k < n && !bytes.empty(); ++k)
        bytes[r.below(std::min(bytes.size(), 40 * t.record))] = r.byte();
      break;
    default:  // the fields the programs go by
      for (std::size_t k = 0, n = 1 + r.below(6); k < n; ++k) {
        const Field& f = t.fields[r.below(t.fields.size())];
        put_field(bytes, some_record() * t.record + f.offset, f, r);
      }
      break;
  }
  write_bytes(path, bytes);
}

std::map<std::string, std::uintmax_t> file_sizes(const fs::path& folder) {
  std::map<std::string, std::uintmax_t> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) out[e.path().filename().string()] = e.file_size();
  return out;
}

class RandomOutsideFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demo_ = new TempDir;
    demo::build_demo_data(demo_->path());
    // The state a first start leaves: the flag file holds "0".
    write_bytes(demo_->path() / "SISTEMA.KLN", {'0'});
  }
  static void TearDownTestSuite() { delete demo_; }
  static TempDir* demo_;
};
TempDir* RandomOutsideFiles::demo_ = nullptr;

// A program's end as the round judges it: the end of the run (a fatal end,
// or the end to the operating system), or the next program may follow.
struct Judged {
  bool run_goes_on = false;
};

// Whatever a program met, it ended in a way of its own: a hand-over, the
// keys of the round used up at a question, an end to the operating system,
// or a fatal end that says why; and not on a full disk, which only a
// runaway writer reaches in this data set.
Judged judge(const Outcome& o, const std::string& program) {
  SCOPED_TRACE(program);
  Judged j;
  switch (o.kind) {
    case Outcome::Kind::HandOver:
    case Outcome::Kind::KeysExhausted:
      j.run_goes_on = true;
      break;
    case Outcome::Kind::Fatal:
      EXPECT_FALSE(o.message.empty());
      EXPECT_EQ(o.message.find("Error en los datos  61 "), std::string::npos) << o.message;
      break;
    case Outcome::Kind::EndToOs:
      break;
    default:
      ADD_FAILURE() << "ended as " << testing_support::to_string(o.kind) << ": " << o.message;
  }
  return j;
}

// The channels a program left open when its keys ran out, but the sibling
// files the start-up keeps open for the whole run.
void close_own_files(TestRig& rig) {
  for (const auto& c : rig.files.open_channels()) {
    bool kept = false;
    for (int k : rec::channel::kept_open) kept = kept || c.channel == k;
    if (!kept) (void)rig.files.close(c.channel);
  }
}

// The programs a round runs after the start-up, with the keys a clerk
// types in each: the walks first, then the ones that write.
struct Step {
  const char* program;
  std::function<std::unique_ptr<common::CommonRoutines>(pc::Platform&)> make;
  std::string keys;
};

template <typename P>
std::function<std::unique_ptr<common::CommonRoutines>(pc::Platform&)> maker() {
  return [](pc::Platform& p) { return std::make_unique<P>(p); };
}

const std::vector<Step>& steps() {
  static const std::vector<Step> all = {
      {"POVITA", maker<queries::Povita>(), "x{Enter}xxxxC"},
      {"JEKOTA", maker<queries::Jekota>(), "{Enter}xxxxxxxxC"},
      {"MIPOSE", maker<queries::Mipose>(), "{Enter}xxxxxxxxC"},
      {"HAVETU", maker<queries::Havetu>(), "0{Enter}{Enter}{Enter}xxxxxxxxC"},
      {"GAPIMU", maker<queries::Gapimu>(), "{Enter}{Enter}xxxxxxxxC"},
      {"LEXUPA", maker<queries::Lexupa>(), "{Enter}{Enter}{Enter}{Esc}"},
      {"WIMALU", maker<reports::Wimalu>(), "{Enter}1{Esc}"},
      {"PELIVA", maker<reports::Peliva>(), "01"},
      {"FUXELO", maker<reports::Fuxelo>(), "0{Enter}{Enter}{Enter}1"},
      {"TIBOGU", maker<reports::Tibogu>(), "01"},
      {"ZUNEKA", maker<reports::Zuneka>(), "{Enter}01{Idle}{Idle}PC"},
      {"NEBAZU", maker<reports::Nebazu>(), "0{Enter}1"},
      {"LOKIPA", maker<reports::Lokipa>(), "001{Idle}{Idle}{Idle}PC"},
      {"HULIKE", maker<reports::Hulike>(), "SI1"},
      {"NUKEMI", maker<queries::Nukemi>(), "1{Enter}xxxxxxxxC"},
      {"SOBEKI", maker<queries::Sobeki>(), "1{Enter}xxxxxxxxC"},
      {"QULAVE", maker<queries::Qulave>(), "1xxxxxxxxC"},
      {"VIRUKE", maker<entry::Viruke>(), "{Esc}"},
      {"SEMILO", maker<entry::Semilo>(), "{Esc}"},
      {"YAMUPE", maker<entry::Yamupe>(), "3{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"},
      {"DABUKE", maker<entry::Dabuke>(), "{Enter}{Esc}{Esc}"},
      {"KEFUNA", maker<entry::Kefuna>(), "0000{Esc}{Esc}"},
      {"TOXAPU", maker<entry::Toxapu>(), "{Esc}"},
      {"RUGAXE", maker<entry::Rugaxe>(), "3{Enter}{Esc}{Esc}"},
      {"KIVOLE", maker<reports::Kivole>(),
       "{Enter}01ENTREGAR{Enter}HORARIO{Enter}1" + testing_support::idle_polls(6) + "{Esc}"},
      {"TAMEZU", maker<entry::Tamezu>(), "11{Esc}{Esc}"},
  };
  return all;
}

TEST_F(RandomOutsideFiles, DamagedFilesGetAClearMessageOrNormalBehaviour) {
  constexpr std::uintmax_t growth = 1 << 20;  // more than any program here writes
  constexpr std::size_t print_job_bound = 4 << 20;
  const int rounds = testing_support::random_rounds(36);
  int handed_over = 0;
  for (int seed = 1; seed <= rounds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomBytes r(static_cast<std::uint32_t>(seed));
    TestRig rig;
    fs::copy(demo_->path(), rig.dir.path(), fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    // One file of each kind in turn, now and then a second one as well.
    const auto& all = targets();
    const Target& first = all[static_cast<std::size_t>(seed) % all.size()];
    damage(rig.path(first.file), first, r);
    if (r.chance(3)) {
      const Target& t = all[r.below(all.size())];
      damage(rig.path(t.file), t, r);
    }
    const auto before = file_sizes(rig.dir.path());
    // A runaway writer meets a full disk long before it fills this one.
    const purchasing_fixture::FileSizeLimit disk(32 << 20);

    startup::Duvane duvane(rig.platform);
    const auto flag = rig.read_file("SISTEMA.KLN");
    const bool quick = !flag.empty() && flag[0] == '1';
    const Outcome started = rig.run(duvane, quick ? "1234" : "{Enter}{Enter}1234261226");
    bool goes_on = judge(started, "DUVANE").run_goes_on && started.kind == Outcome::Kind::HandOver;
    rec::SharedState shared = duvane.shared;
    if (goes_on) ++handed_over;
    for (const Step& step : steps()) {
      if (!goes_on) break;
      close_own_files(rig);
      rig.printer.clear();
      auto program = step.make(rig.platform);
      program->shared = shared;
      const Outcome o = rig.run(*program, step.keys);
      goes_on = judge(o, step.program).run_goes_on;
      shared = program->shared;
      EXPECT_LT(rig.printer.bytes().size(), print_job_bound) << step.program;
    }
    for (const auto& [name, size] : file_sizes(rig.dir.path())) {
      const auto was = before.count(name) ? before.at(name) : 0;
      EXPECT_LE(size, was + growth) << name;
    }
  }
  // The damage leaves most data sets good enough for the start-up to hand
  // over, so the programs after it get their share of it.
  EXPECT_GT(handed_over, rounds / 3);
}

}  // namespace
