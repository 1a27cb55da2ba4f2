// The supply group index: one entry per supply of the catalogue with its
// slot, sorted by group and subgroup and then by description as raw bytes
// (equal ones in slot order), built once per run with its notices, and the
// catalogue too large for its 2-byte slot refused before anything is built.
#include "kits/catalogue/supply_group_index.hpp"

#include <gtest/gtest.h>

#include "common/records/channels.hpp"
#include "common/records/name_index.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "platform/cp437.hpp"
#include "tests/programs/catalogue_fixture.hpp"

namespace {

using namespace pc::literals;
using catalogue_fixture::CatalogueRun;
using testing_support::Outcome;

constexpr const char* group_index_file = "085007.ZOT";

// 2 subgroups of 6 items, 1 of 4, 1 of 3: 19 slots.
constexpr std::array<int, 6> small_dims{2, 6, 1, 4, 1, 3};

struct GroupIndexRun {
  explicit GroupIndexRun(CatalogueRun& runner) : run(runner) { run.prepare(r); }
  Outcome build(std::string_view keys = {}) {
    if (!run.rig.files.is_open(rec::channel::catalogue)) catalogue.open_supplies_file();
    return run.rig.run([&] { built = group_index.build_supply_group_index(); }, keys);
  }
  CatalogueRun& run;
  common::CommonRoutines r{run.rig.platform};
  kits::SuppliesCatalogue catalogue{r};
  kits::SupplyGroupIndex group_index{r};
  bool built = false;
};

struct Entry {
  std::string group_key, description;
  long slot;
};

std::vector<std::uint8_t> index_bytes(const std::vector<Entry>& entries) {
  std::vector<std::uint8_t> out;
  for (const auto& e : entries) {
    rec::SupplyGroupIndexRecord r;
    r.set(r.group_key, e.group_key);
    r.set(r.description, e.description);
    r.set(r.slot, static_cast<std::int16_t>(e.slot));
    r.set(r.entry_mark, 1);
    out.insert(out.end(), r.bytes.begin(), r.bytes.end());
  }
  return out;
}

TEST(SupplyGroupIndex, OneEntryPerSupplyByGroupThenDescriptionAsRawBytesEqualOnesInSlotOrder) {
  CatalogueRun run(small_dims);
  auto& s = run.slots;
  s.title(1, 1, "FERRETERIA");
  s.supply("1010002", "tornillo");
  s.supply("1010003", "TUERCA");
  s.at("1010004").set(rec::SupplyRecord::description, "ABANDONADO");  // free, whatever it says
  s.supply("1010005", "Tornillo");
  s.supply("1010006", "TUERCA");
  s.title(1, 2, "PAPELERIA");
  s.supply("1020002", "ÑANDU"_cp);
  s.supply("1020003", "ZAPATO");
  s.supply("1020004", "ABRAZADERA");
  s.supply("2010004", "ZZZ ULTIMO DEL GRUPO 2");
  s.supply("2010002", "AAA");
  s.title(3, 1, "SERVICIOS");
  s.supply("3010002", "CAJA").set(rec::SupplyRecord::status, 7);
  run.write_catalogue();
  GroupIndexRun g(run);
  std::vector<std::string> progress;
  run.rig.keys.on_present = [&](const pc::Screen& screen) {
    const std::string p = pc::row_text(screen, 23, 70, 6);
    if (p.find('%') != std::string::npos && screen.attr_at(23, 70) == pc::attribute_of(14, 4)) progress.push_back(p);
  };

  ASSERT_EQ(g.build().kind, Outcome::Kind::Returned);
  EXPECT_TRUE(g.built);
  EXPECT_EQ(g.group_index.group_index_built, 1);
  EXPECT_EQ(g.group_index.group_index_count, 10);
  EXPECT_EQ(
      g.group_index.index.sort_spec(),
      "2\\1\\0\\0\\C:085007.ZOT\\C:085007.ZOT\\0\\52\\N\\N\\0\\1\\03\\A\\H\\4\\45\\A\\H\\0\\Y\\D\\51\\2\\I\\E\\0\\0");
  const auto at = [&](const char* code) { return run.slots.slot_of(code); };
  // Raw bytes: capitals before small letters, Ñ (165) after Z; the two
  // TUERCA in slot order.
  EXPECT_EQ(run.rig.read_file(group_index_file), index_bytes({{"101", "TUERCA", at("1010003")},
                                                              {"101", "TUERCA", at("1010006")},
                                                              {"101", "Tornillo", at("1010005")},
                                                              {"101", "tornillo", at("1010002")},
                                                              {"102", "ABRAZADERA", at("1020004")},
                                                              {"102", "ZAPATO", at("1020003")},
                                                              {"102", "ÑANDU"_cp, at("1020002")},
                                                              {"201", "AAA", at("2010002")},
                                                              {"201", "ZZZ ULTIMO DEL GRUPO 2", at("2010004")},
                                                              {"301", "CAJA", at("3010002")}}));
  // The walk over the entries gives the slots in that order.
  std::vector<long> slots;
  ASSERT_EQ(run.rig
                .run([&] {
                  for (long i = 1; i <= g.group_index.group_index_count; ++i)
                    slots.push_back(g.group_index.slot_of_entry(i));
                })
                .kind,
            Outcome::Kind::Returned);
  EXPECT_EQ(slots, (std::vector<long>{at("1010003"), at("1010006"), at("1010005"), at("1010002"), at("1020004"),
                                      at("1020003"), at("1020002"), at("2010002"), at("2010004"), at("3010002")}));
  // Open on channel 32 with 52-byte entries; the sort notice stays on row 23.
  EXPECT_EQ(run.rig.files.record_length(rec::channel::group_index), 52);
  EXPECT_EQ(run.rig.row(23, 2, 78), "Ordenando indice  , Favor de esperar..." + std::string(39, ' '));
  EXPECT_EQ(run.rig.attr(23, 2), pc::attribute_of(14, 4));
  EXPECT_EQ(run.rig.attr(23, 41), pc::attribute_of(15, 0));
  // The progress of the walk stood in yellow on red, over every slot of the
  // three groups.
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), "100.0%");
}

// Later jobs of the run reuse the index as it is, even when the catalogue
// changed in between; a new run builds it afresh.
TEST(SupplyGroupIndex, IsBuiltOncePerRun) {
  CatalogueRun run(small_dims);
  run.slots.supply("1010002", "PRIMERO");
  run.write_catalogue();
  GroupIndexRun g(run);
  ASSERT_EQ(g.build().kind, Outcome::Kind::Returned);
  const auto first = run.rig.read_file(group_index_file);

  run.slots.supply("1010003", "SEGUNDO");
  run.write_catalogue();
  g.r.set_color_7_0();
  g.r.print_at(23, 2, std::string(78, ' '));
  ASSERT_EQ(g.build().kind, Outcome::Kind::Returned);
  EXPECT_TRUE(g.built);
  EXPECT_EQ(run.rig.row(23, 2, 78), std::string(78, ' '));  // no notice
  EXPECT_EQ(run.rig.read_file(group_index_file), first);
  EXPECT_EQ(g.group_index.group_index_count, 1);

  GroupIndexRun next_run(run);
  run.rig.files.close_all();
  ASSERT_EQ(next_run.build().kind, Outcome::Kind::Returned);
  EXPECT_EQ(next_run.group_index.group_index_count, 2);
  EXPECT_EQ(run.rig.read_file(group_index_file), index_bytes({{"101", "PRIMERO", 2}, {"101", "SEGUNDO", 3}}));
}

TEST(SupplyGroupIndex, ARebuildStartsFromAnEmptyFileAndAnEmptyCatalogueGivesNoEntry) {
  CatalogueRun run(small_dims);
  run.slots.title(1, 1, "FERRETERIA");
  run.write_catalogue();
  run.rig.write_file(group_index_file, std::string(52 * 30, 'X'));
  GroupIndexRun g(run);
  ASSERT_EQ(g.build().kind, Outcome::Kind::Returned);
  EXPECT_TRUE(g.built);
  EXPECT_EQ(g.group_index.group_index_count, 0);
  EXPECT_TRUE(run.rig.read_file(group_index_file).empty());
}

// The slot of an entry is a 2-byte integer: 32767 slots are indexed, one
// more is refused on row 23 before anything is built or opened.
TEST(SupplyGroupIndex, ACatalogueBeyond32767SlotsIsRefusedBeforeTheBuild) {
  struct Case {
    std::array<int, 6> dims;
    bool built;
  };
  // 7 x 4681 = 32767.
  for (const Case& c : {Case{{7, 4681, 0, 0, 0, 0}, true}, Case{{7, 4681, 1, 1, 0, 0}, false}}) {
    SCOPED_TRACE(c.built);
    CatalogueRun run(c.dims);
    auto& last = run.slots.records().at(32766);
    last.set(last.status, 0);
    last.set(last.description, "EL ULTIMO LUGAR");
    run.write_catalogue();
    GroupIndexRun g(run);
    const int bells = run.rig.keys.bells();
    ASSERT_EQ(g.build("{Enter}").kind, Outcome::Kind::Returned);
    EXPECT_EQ(g.built, c.built);
    EXPECT_EQ(g.group_index.group_index_built, c.built ? 1 : 0);
    if (c.built) {
      EXPECT_EQ(run.rig.read_file(group_index_file), index_bytes({{"107", "EL ULTIMO LUGAR", 32767}}));
      EXPECT_EQ(run.rig.keys.keys_left(), 1u);
    } else {
      EXPECT_FALSE(run.rig.exists(group_index_file));
      EXPECT_FALSE(run.rig.files.is_open(rec::channel::group_index));
      EXPECT_EQ(run.rig.keys.keys_left(), 0u);  // the message waited for its key
      EXPECT_EQ(run.rig.keys.bells(), bells + 1);
      EXPECT_EQ(run.rig.row(23, 2, 78), std::string(78, ' '));
    }
  }
}

TEST(SupplyGroupIndex, ARefusedCatalogueShowsItsMessageUntilTheKey) {
  CatalogueRun run({7, 4681, 1, 1, 0, 0});
  run.write_catalogue();
  GroupIndexRun g(run);
  ASSERT_EQ(g.build().kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(run.rig.row(23, 2, 68), "Catálogo de más de 32767 lugares: no se puede ordenar por nombre... ");
  EXPECT_EQ(run.rig.attr(23, 2), pc::attribute_of(30, 4));
}

// A sort that fails ends the program with this builder's own message.
TEST(SupplyGroupIndex, AFailedSortShowsTheMessageWithItsStatusClosesEveryFileAndEnds) {
  CatalogueRun run(small_dims);
  run.write_catalogue();
  run.data.company(rec::CompanyRecord{});
  GroupIndexRun g(run);
  ASSERT_EQ(run.rig.files.open(rec::channel::company, "CIA007.ZOT", 535), 0);
  run.rig.write_file(group_index_file, std::string(53, 'X'));  // not a whole number of entries
  const Outcome o = run.rig.run([&] { g.group_index.sort_supply_group_index(); });
  const std::string text = "*** ERROR AL ORDENAR ARCHIVO INDICE ...VERIFIQUE QUE HAYA ESPACIO SUFICIENTE 6 ";
  EXPECT_EQ(o.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(o.message, text);
  EXPECT_EQ(g.group_index.index.sort_status, 6);
  EXPECT_TRUE(run.rig.files.open_channels().empty());
}

}  // namespace
