// Two clerks on one data folder, each in a process of its own, building the
// same name index at the same moment, or one of them opening the index its
// run built while the other rebuilds it, round after round: each sees every
// entry of the data, in order. A clerk killed at any moment of a build
// leaves no half-built index under the index's name and no work file that
// stays for good.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/records/channels.hpp"
#include "common/records/purchasing.hpp"
#include "common/routines.hpp"
#include "kits/catalogue/name_index.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/other_copy.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using kits::NameIndexKind;
using testing_support::OtherCopy;

constexpr std::array<int, 6> dims{3, 1000, 0, 0, 0, 0};  // 2,997 supplies
constexpr int supplier_numbers = 3000;                   // 2,700 in use

// Names in no order of their numbers, each one of its own, so an entry out
// of place or missing shows.
std::string scrambled_name(const char* word, long n) {
  return std::string(word) + " " + std::to_string((n * 7919) % 10007) + " N" + std::to_string(n);
}

// The catalogue and the suppliers of company 007, in one folder.
void write_data(const fs::path& folder) {
  fixture::DataFolder data{folder, fixture::company_file_names("C:", "007")};
  fixture::CatalogueSlots slots(dims);
  static const char* nouns[] = {"TORNILLO", "papel", "CABLE", "Aceite", "\x90MBOLO"};
  for (int s = 1; s <= dims[0]; ++s) {
    slots.title(1, s, "SUBGRUPO");
    for (int i = 2; i <= dims[1]; ++i) slots.supply(slots.code_of(1, s, i), scrambled_name(nouns[i % 5], i * 10 + s));
  }
  data.catalogue(slots.records());
  std::vector<fixture::Supplier> suppliers;
  for (int n = 1; n <= supplier_numbers; ++n) {
    if (n % 10 == 3) continue;
    fixture::Supplier s;
    s.number = n;
    s.name = scrambled_name(n % 2 ? "FERRETERIA" : "comercial", n);
    suppliers.push_back(s);
  }
  rec::CompanyRecord company;
  company.set(company.max_supplier_number, static_cast<std::int16_t>(supplier_numbers));
  data.company(company).supplier_set(suppliers, supplier_numbers);
}

// One clerk's program run, with the files its index is built from open.
struct Clerk {
  Clerk(const fs::path& folder, kits::NameIndexKind which) : machine(folder), kind(which), index(r, which) {
    const auto names = fixture::company_file_names("C:", "007");
    r.shared.base_file_name = names.base_file_name();
    for (std::size_t i = 0; i < 6; ++i) r.shared.group_dimensions[i] = static_cast<float>(dims[i]);
    if (kind == kits::NameIndexKind::supply_name || kind == kits::NameIndexKind::supply_group) {
      catalogue.open_supplies_file();
    } else {
      r.open_file<rec::SupplierStatusRecord>(rec::channel::supplier_list, names.supplier_list_file());
      r.open_file<rec::SupplierRecord>(rec::channel::suppliers, names.purchasing_file("POC"));
      index.supplier_limit = supplier_numbers;
    }
  }
  // The entries as the callers walk them: the pop-ups over the sort's
  // count, the reports over the entries the builder wrote.
  std::vector<std::string> entries() {
    const bool by_builder =
        kind == kits::NameIndexKind::supply_group || kind == kits::NameIndexKind::supplier_directory;
    const long count = by_builder ? index.entries_written : index.index_count;
    std::vector<std::string> out;
    for (long n = 1; n <= count; ++n) {
      index.read_entry(n);
      out.push_back(index.entry_name());
    }
    return out;
  }
  std::vector<std::string> build_and_read() {
    index.build_index();
    index.sort_index();
    return entries();
  }
  // A later search of the run: the index it built, opened again.
  std::vector<std::string> reopen_and_read() {
    r.close_file(index.channel());
    index.open_index();
    return entries();
  }

  fixture::HeadlessPlatform machine;
  kits::NameIndexKind kind;
  common::CommonRoutines r{machine.platform};
  kits::SuppliesCatalogue catalogue{r};
  kits::NameIndex index;
};

// What a round gave a clerk: "ok", or what went wrong.
std::string verdict(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  if (got == want) return "ok";
  std::size_t first_wrong = 0;
  while (first_wrong < got.size() && first_wrong < want.size() && got[first_wrong] == want[first_wrong]) ++first_wrong;
  return std::to_string(got.size()) + " entries of " + std::to_string(want.size()) + ", the first wrong at " +
         std::to_string(first_wrong + 1);
}

template <typename F>
std::string guarded(F&& f) {
  try {
    return f();
  } catch (const pc::ProgramExit& e) {
    return "the program ended: " + e.message;
  }
}

enum class Other { builds_too, reopens_its_index };

struct Case {
  const char* what;
  kits::NameIndexKind kind;
  Other other;
};

TEST(IndexTwoClerks, EachGetsTheWholeSortedIndexRoundAfterRound) {
  constexpr int rounds = 25;
  const Case cases[] = {
      {"102 built by both", kits::NameIndexKind::supply_name, Other::builds_too},
      {"090 built by both", kits::NameIndexKind::supplier_name, Other::builds_too},
      {"085 built by both", kits::NameIndexKind::supply_group, Other::builds_too},
      {"084 built by both", kits::NameIndexKind::supplier_directory, Other::builds_too},
      // The pop-ups open the index of their run again at every later search.
      {"102 searched again while rebuilt", kits::NameIndexKind::supply_name, Other::reopens_its_index},
      {"090 searched again while rebuilt", kits::NameIndexKind::supplier_name, Other::reopens_its_index},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    write_data(dir.path());
    // The index as one clerk alone builds it.
    std::vector<std::string> whole;
    {
      Clerk alone(dir.path(), c.kind);
      whole = alone.build_and_read();
    }
    ASSERT_EQ(whole.size(), c.kind == kits::NameIndexKind::supply_name || c.kind == kits::NameIndexKind::supply_group
                                ? 2997u
                                : 2700u);

    OtherCopy other([&](OtherCopy& self) {
      Clerk clerk(dir.path(), c.kind);
      if (c.other == Other::reopens_its_index &&
          guarded([&] { return verdict(clerk.build_and_read(), whole); }) != "ok")
        return 1;
      self.say("ready");
      for (int round = 0; round < rounds; ++round) {
        if (self.hear() != "go") return 2;
        self.say(guarded([&] {
          return verdict(
              c.other == Other::builds_too ? Clerk(dir.path(), c.kind).build_and_read() : clerk.reopen_and_read(),
              whole);
        }));
      }
      return 0;
    });
    ASSERT_EQ(other.hear(), "ready");
    for (int round = 0; round < rounds; ++round) {
      other.say("go");
      EXPECT_EQ(guarded([&] { return verdict(Clerk(dir.path(), c.kind).build_and_read(), whole); }), "ok") << round;
      EXPECT_EQ(other.hear(), "ok") << round;
    }
    EXPECT_EQ(other.wait(), 0);
  }
}

std::vector<std::string> sort_work_files(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind(".sort-", 0) == 0) out.push_back(e.path().filename().string());
  return out;
}

// A clerk killed at a moment of the build or the sort it cannot choose:
// the index's name holds the whole index or nothing, the next clerk builds
// it whole, and the next sort leaves no work file of the killed one.
TEST(IndexTwoClerks, AClerkKilledAtAnyMomentLeavesNoHalfIndexAndNoWorkFileForGood) {
  constexpr int kills = 30;
  const kits::NameIndexKind kinds[] = {kits::NameIndexKind::supply_name, kits::NameIndexKind::supplier_directory};
  const char* index_files[] = {"102007.ZOT", "084007.ZOT"};
  std::mt19937 rng(20261226);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(index_files[k]);
    testing_support::TempDir dir;
    write_data(dir.path());
    std::vector<std::uint8_t> whole_bytes;
    std::vector<std::string> whole;
    {
      Clerk alone(dir.path(), kinds[k]);
      whole = alone.build_and_read();
    }
    {
      std::ifstream in(dir.path() / index_files[k], std::ios::binary);
      whole_bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(whole_bytes.empty());
    fs::remove(dir.path() / index_files[k]);

    std::uniform_int_distribution<int> moment_us(0, 12000);
    int half_seen = 0;
    for (int kill = 0; kill < kills; ++kill) {
      {
        OtherCopy doomed([&](OtherCopy& self) -> int {
          Clerk clerk(dir.path(), kinds[k]);
          self.say("up");
          for (;;) clerk.build_and_read();
        });
        ASSERT_EQ(doomed.hear(), "up");
        std::this_thread::sleep_for(std::chrono::microseconds(moment_us(rng)));
      }  // killed
      std::ifstream in(dir.path() / index_files[k], std::ios::binary);
      const std::vector<std::uint8_t> left(std::istreambuf_iterator<char>(in), {});
      if (!left.empty() && left != whole_bytes) ++half_seen;
    }
    EXPECT_EQ(half_seen, 0);
    EXPECT_EQ(guarded([&] { return verdict(Clerk(dir.path(), kinds[k]).build_and_read(), whole); }), "ok");
    EXPECT_EQ(sort_work_files(dir.path()), std::vector<std::string>{});
  }
}

}  // namespace
