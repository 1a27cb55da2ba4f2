// The supply name index (built from the catalogue, sorted by description
// with letters folded, equal descriptions in slot order) and the F8 search
// pop-up over it: its pages, its waits and the screen it gives back.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/records/channels.hpp"
#include "common/records/name_index.hpp"
#include "kits/catalogue/name_index.hpp"
#include "kits/catalogue/search_popup.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "platform/cp437.hpp"
#include "tests/programs/catalogue_fixture.hpp"

namespace {

using namespace pc::literals;
using catalogue_fixture::CatalogueRun;
using testing_support::Outcome;

// 2 subgroups of 6 items, 1 of 4, 1 of 3: 19 slots.
constexpr std::array<int, 6> small_dims{2, 6, 1, 4, 1, 3};

// The pieces a program carries for the search; the catalogue is opened
// once it is written.
struct Search {
  explicit Search(CatalogueRun& runner) : run(runner) { run.prepare(r); }
  void open_catalogue() {
    if (!run.rig.files.is_open(rec::channel::catalogue)) catalogue.open_supplies_file();
  }
  CatalogueRun& run;
  common::CommonRoutines r{run.rig.platform};
  kits::SuppliesCatalogue catalogue{r};
  kits::NameIndex index{r, kits::NameIndexKind::supply_name};
  kits::SearchPopup popup{r, index, kits::SearchKind::supply};

  // Drives the two index steps directly, without the pop-up. The catalogue is opened before the
  // captured run, so the outcome tells how building and sorting went and nothing else.
  Outcome build_and_sort() {
    open_catalogue();
    return run.rig.run([&] {
      index.build_index();
      index.sort_index();
    });
  }
  // The pop-up over a painted screen, with the caller's closing of the index.
  Outcome pop_up(std::string_view keys) {
    open_catalogue();
    r.paint_standard_screen("Alta de insumos");
    // Taken after the painting and before the search, so that screen_restored compares the screen
    // with exactly what the pop-up covered.
    before = run.rig.console.screen().cells;
    popup.search_row = 9;
    popup.search_col = 25;
    return run.rig.run(
        [&] {
          popup.search_by_name();
          // Reached only when the search returns. With Esc at the text no index was built, and the
          // close must get through that case too.
          r.close_file(index.channel());
        },
        keys);
  }
  bool screen_restored() const { return run.rig.console.screen().cells == before; }
  pc::ScreenBuffer before{};
};

// Builds the expected bytes of the whole index file from pairs of description and code, in the
// order given. Comparing whole files catches a wrong order, a missing or surplus entry and a wrong
// mark alike.
std::vector<std::uint8_t> index_bytes(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<std::uint8_t> out;
  for (const auto& [description, code] : entries) {
    rec::SupplyNameIndexRecord e;
    e.set(e.description, description);
    e.set(e.supply_code, code);
    e.set(e.entry_mark, 1);
    out.insert(out.end(), e.bytes.begin(), e.bytes.end());
  }
  return out;
}

// Of the 19 slots, 8 become entries. The title records, the free 1010004 and the slots never
// filled are left out, and so is 3010003, which is slot 12 + 4 + 3 = 19 in a file of 18 records.
// The three spellings of tornillo fold to the same key, so they keep the order of their slots 2, 5
// and 14.
TEST(SupplyNameIndex, OneEntryPerSupplyInDescriptionOrderLettersFoldedEqualOnesInSlotOrder) {
  CatalogueRun run(small_dims);
  auto& s = run.slots;
  s.title(1, 1, "FERRETERIA");
  s.supply("1010002", "tornillo");
  s.supply("1010003", "TUERCA");
  s.at("1010004").set(rec::SupplyRecord::description, "ABANDONADO");  // free, whatever it says
  s.supply("1010005", "Tornillo");
  s.title(1, 2, "PAPELERIA");
  s.supply("1020002", "ÑANDU"_cp);
  s.supply("1020003", "álamo"_cp);
  s.supply("1020004", "ZAPATO");
  s.supply("2010002", "TORNILLO");
  s.title(3, 1, "SERVICIOS");
  // Status 7 still counts as in use, so CAJA is expected in the index.
  s.supply("3010002", "CAJA").set(rec::SupplyRecord::status, 7);
  s.supply("3010003", "ANTES DEL FIN");
  run.write_catalogue(18);  // the last slot lies beyond the file
  Search search(run);

  ASSERT_EQ(search.build_and_sort().kind, Outcome::Kind::Returned);
  EXPECT_EQ(search.index.entries_written, 8);
  EXPECT_EQ(search.index.index_count, 8);
  EXPECT_EQ(search.index.sort_status, 0);
  EXPECT_EQ(search.index.sort_spec(),
            "2\\1\\0\\0\\C:102007.ZOT\\C:102007.ZOT\\0\\54\\N\\N\\0\\01\\45\\A\\A\\0\\Y\\D\\53\\2\\I\\E\\0\\0");
  // a-z fold to A-Z; every other byte by its code (á 160, Ñ 165 after Z).
  EXPECT_EQ(run.rig.read_file(catalogue_fixture::index_file), index_bytes({{"CAJA", "3010002"},
                                                                           {"tornillo", "1010002"},
                                                                           {"Tornillo", "1010005"},
                                                                           {"TORNILLO", "2010002"},
                                                                           {"TUERCA", "1010003"},
                                                                           {"ZAPATO", "1020004"},
                                                                           {"álamo"_cp, "1020003"},
                                                                           {"ÑANDU"_cp, "1020002"}}));
  // The progress stood for every slot of the three groups.
  EXPECT_EQ(run.rig.row(23, 70, 6), "100.0%");
  // Open again on the sorted index.
  EXPECT_EQ(run.rig.files.record_length(rec::channel::index), 54);
}

TEST(SupplyNameIndex, ARebuildStartsFromAnEmptyFile) {
  CatalogueRun run(small_dims);
  run.slots.supply("1010002", "UNICO");
  run.write_catalogue();
  // Leaves 40 old entries of 54 bytes in the file. The one new entry would overwrite just the
  // first of them, so any bytes beyond 54 afterwards would show that the file was not emptied.
  run.rig.write_file(catalogue_fixture::index_file, std::string(54 * 40, 'X'));
  Search search(run);
  ASSERT_EQ(search.build_and_sort().kind, Outcome::Kind::Returned);
  EXPECT_EQ(run.rig.read_file(catalogue_fixture::index_file), index_bytes({{"UNICO", "1010002"}}));
}

TEST(SupplyNameIndex, AnEmptyCatalogueGivesAnEmptyIndex) {
  CatalogueRun run(small_dims);
  // A title record alone gives no entry, so the sort runs over an empty file and must still return
  // normally.
  run.slots.title(1, 1, "FERRETERIA");
  run.write_catalogue();
  Search search(run);
  ASSERT_EQ(search.build_and_sort().kind, Outcome::Kind::Returned);
  EXPECT_EQ(search.index.index_count, 0);
  EXPECT_TRUE(run.rig.read_file(catalogue_fixture::index_file).empty());
}

// Over 32767 entries the kit's 2-byte count reads negative.
TEST(SupplyNameIndex, ACountAbove32767IsTakenPlus65536) {
  CatalogueRun run({4, 8300, 0, 0, 0, 0});
  long slot = 0;
  for (rec::SupplyRecord& r : run.slots.records()) {
    r.set(r.status, 0);
    r.set(r.description, "ARTICULO " + std::to_string(33200 - ++slot));
  }
  run.write_catalogue();
  Search search(run);
  ASSERT_EQ(search.build_and_sort().kind, Outcome::Kind::Returned);
  EXPECT_EQ(search.index.sort_count, static_cast<std::int16_t>(33196 - 65536));
  EXPECT_EQ(search.index.index_count, 33196);  // 33200 slots less 4 titles

  // Read back over many blocks of entries, forwards and then back again.
  std::vector<std::string> codes;
  std::string previous;
  ASSERT_EQ(run.rig
                .run([&] {
                  for (long n = 1; n <= search.index.index_count; ++n) {
                    search.index.read_entry(n);
                    const auto& e = search.index.supply_name_entry;
                    EXPECT_LE(previous, e.get(e.description)) << n;
                    previous = e.get(e.description);
                    codes.push_back(e.get(e.supply_code));
                  }
                  for (long n : {33196L, 600L, 513L, 512L, 1L}) {
                    search.index.read_entry(n);
                    EXPECT_EQ(search.index.supply_name_entry.get(rec::SupplyNameIndexRecord::supply_code),
                              codes[static_cast<std::size_t>(n - 1)]);
                  }
                })
                .kind,
            Outcome::Kind::Returned);
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::unique(codes.begin(), codes.end()), codes.end());
  EXPECT_EQ(codes.front(), "1010002");
  EXPECT_EQ(codes.back(), "1048300");
}

// More entries than the kit can count: the sort fails and the program ends.
TEST(SupplyNameIndex, AFailedSortShowsTheMessageWithItsStatusClosesEveryFileAndEnds) {
  CatalogueRun run({7, 9999, 0, 0, 0, 0});
  for (rec::SupplyRecord& r : run.slots.records()) {
    r.set(r.status, 0);
    r.set(r.description, "ARTICULO");
  }
  run.write_catalogue();
  run.data.company(rec::CompanyRecord{});
  Search search(run);
  ASSERT_EQ(run.rig.files.open(rec::channel::company, "CIA007.ZOT", 535), 0);
  const Outcome o = search.build_and_sort();
  const std::string text = "*** ERROR AL ORDENAR ARCHIVO INDICE ...VERFIFIQUE QUE HAYA ESPACIO SUFICIENTE 4 ";
  EXPECT_EQ(o.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(o.message, text);
  EXPECT_EQ(search.index.sort_status, 4);
  EXPECT_EQ(run.rig.row(24, 1, 80), text);
  EXPECT_TRUE(run.rig.files.open_channels().empty());
}

// A catalogue of `count` supplies "ARTICULO nn" (items 0002 on of subgroup
// 101, in order) and three others.
constexpr std::array<int, 6> listed_dims{3, 40, 1, 4, 1, 4};
// At most 39 articles fit, since the subgroup has 40 items and the first is its title. The
// two-digit numbers keep text order equal to number order. In the folded order the entries with
// ABC and abr come before the articles and ZAPATO comes after them.
void list_catalogue(CatalogueRun& run, int count) {
  char description[32];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(description, sizeof description, "ARTICULO %02d", i);
    run.slots.supply(run.slots.code_of(1, 1, 1 + i), description);
  }
  run.slots.supply("2010002", "ZAPATO DE SEGURIDAD");
  run.slots.supply("3010002", "abrazadera");
  run.slots.supply("3010003", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345FIN DEL TEXTO");
  run.write_catalogue();
}

// Screen cells of a UTF-8 text.
int cells(const std::string& text) {
  int n = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "encontró" gives
  // 8 cells although it takes 9 bytes.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// A line is 7 characters of code, a blank and 32 of description, 40 in all, the inner width of the
// box. The resize pads short descriptions and cuts long ones; it works on bytes, so the
// description has to be plain ASCII.
std::string list_line(const std::string& code, const std::string& description) {
  std::string d = description;
  d.resize(32, ' ');
  return code + " " + d;
}
std::string article(int n) {
  char code[16], text[16];
  // Article n is item n + 1, as in list_catalogue: article 1 has code 1010002.
  std::snprintf(code, sizeof code, "101%04d", n + 1);
  std::snprintf(text, sizeof text, "ARTICULO %02d", n);
  return list_line(code, text);
}
const std::string long_entry = list_line("3010003", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
const std::string blank_line(40, ' ');
// The line character takes several bytes in UTF-8, so it is appended 40 times as a string; with
// the two corners the edge is 42 cells wide.
std::string box_edge(const char* left, const char* right) {
  std::string s = left;
  for (int i = 0; i < 40; ++i) s += "─";
  return s + right;
}

// The pop-up of a catalogue of `count` articles, run with `keys`.
struct PopUp {
  // The search member already exists when this body runs, but it opens the catalogue no earlier
  // than pop_up, so the articles can still be written here first.
  PopUp(int count, std::string_view keys) : run(listed_dims) {
    list_catalogue(run, count);
    outcome = search.pop_up(keys);
  }
  // Reads the 14 lines inside the box, rows 7 to 20 from column 12, without its borders.
  std::vector<std::string> list() const {
    std::vector<std::string> rows;
    for (int r = 7; r <= 20; ++r) rows.push_back(run.rig.row(r, 12, 40));
    return rows;
  }
  CatalogueRun run;
  Search search{run};
  Outcome outcome;
};

// Fills a short list up to 14 lines with blank ones, so a comparison also fails if lines of an
// earlier page are left standing. An empty list means a wholly blank window.
std::vector<std::string> page(std::vector<std::string> lines) {
  lines.resize(14, blank_line);
  return lines;
}

TEST(SupplySearch, EnterListsEveryEntryInDescriptionOrder14APage) {
  PopUp p(16, "{Enter}");  // 19 entries; waiting at the first page's end
  ASSERT_EQ(p.outcome.kind, Outcome::Kind::KeysExhausted);
  const auto& rig = p.run.rig;
  // Two entries sort ahead of the articles, which leaves room for articles 1 to 12 on the first
  // page.
  std::vector<std::string> first{long_entry, list_line("3010002", "abrazadera")};
  for (int n = 1; n <= 12; ++n) first.push_back(article(n));
  EXPECT_EQ(p.list(), first);
  EXPECT_EQ(rig.row(6, 11, 42), box_edge("┌", "┐"));
  EXPECT_EQ(rig.row(21, 11, 42), box_edge("└", "┘"));
  for (int r = 7; r <= 20; ++r) {
    EXPECT_EQ(rig.row(r, 11, 1), "│");
    EXPECT_EQ(rig.row(r, 52, 1), "│");
  }
  EXPECT_EQ(rig.attr(6, 11), pc::attribute_of(14, 0));
  EXPECT_EQ(rig.attr(7, 12), pc::attribute_of(14, 4));
  EXPECT_EQ(rig.row(23, 1, 80), " " + std::string(" <CR> para continuar   <C> para cancelar") + std::string(39, ' '));
  EXPECT_EQ(rig.attr(23, 2), pc::attribute_of(14, 4));
  EXPECT_EQ(rig.keys.bells(), 0);
}

TEST(SupplySearch, PageWaitsAndTheEndOfTheList) {
  struct Case {
    const char* what;
    int count;
    const char* keys;
    std::vector<std::string> list;  // rows 7 to 20 when the keys run out
    const char* row_23;             // from column 2; empty: the screen is back
    int bells;
  };
  // With 16 articles there are 19 entries; 14 stand on the first page and these 5 on the second.
  std::vector<std::string> second_page;
  for (int n = 13; n <= 16; ++n) second_page.push_back(article(n));
  second_page.push_back(list_line("2010002", "ZAPATO DE SEGURIDAD"));
  std::vector<std::string> fourteen;
  for (int n = 1; n <= 14; ++n) fourteen.push_back(article(n));
  const char* end = " Fin de archivo...  <C> para continuar";
  // The bell rings on reaching the end of the list and again for each key refused there, but not
  // at a page wait. In "{Enter}cx{Enter}c" the first c turns the page, the end rings once, and x,
  // Enter and the small c ring once each: 4 bells.
  const std::vector<Case> cases = {
      {"a small c goes on to a cleared window", 16, "{Enter}c", page(second_page), end, 1},
      {"any key but C goes on", 16, "{Enter}{Esc}", page(second_page), end, 1},
      {"after the end only C leaves; others ring again", 16, "{Enter}cx{Enter}c", page(second_page), end, 4},
      {"C at the end", 16, "{Enter}cC", {}, "", 1},
      {"C at a page wait ends at once", 16, "{Enter}C", {}, "", 0},
      {"14 matches end without a page wait", 14, "ARTICULO{Enter}", fourteen, end, 1},
      {"the 15th waits, then stands at row 7 alone", 15, "ARTICULO{Enter}x", page({article(15)}), end, 1},
      {"the 15th waits", 15, "ARTICULO{Enter}", fourteen, " <CR> para continuar   <C> para cancelar", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PopUp p(c.count, c.keys);
    const std::string row_23 = c.row_23;
    // An empty row_23 marks the cases where C leaves the pop-up: the call must return with the
    // screen back and the index closed. In the other cases the keys run out while the pop-up
    // waits, so its list and prompt can be read.
    if (row_23.empty()) {
      EXPECT_EQ(p.outcome.kind, Outcome::Kind::Returned);
      EXPECT_TRUE(p.search.screen_restored());
      EXPECT_FALSE(p.run.rig.files.is_open(rec::channel::index));
    } else {
      ASSERT_EQ(p.outcome.kind, Outcome::Kind::KeysExhausted);
      EXPECT_EQ(p.list(), c.list);
      EXPECT_EQ(p.run.rig.row(23, 2, cells(row_23)), row_23);
    }
    EXPECT_EQ(p.run.rig.keys.bells(), c.bells);
  }
}

TEST(SupplySearch, TheTextMatchesExactlyWithinTheFirst32Characters) {
  struct Case {
    const char* text;
    std::vector<std::string> list;  // empty: nothing found
  };
  // "ULO 0" matches articles 01 to 09 but not 10 to 12, whose number starts with 1.
  std::vector<std::string> first_nine;
  for (int n = 1; n <= 9; ++n) first_nine.push_back(article(n));
  const std::vector<Case> cases = {
      {"2345", {long_entry}},  // characters 29-32
      {"345F", {}},            // 30-33: past the 32nd
      {"FIN", {}},
      {"ABC", {long_entry}},
      {"abr", {list_line("3010002", "abrazadera")}},
      {"ABR", {}},  // capitals count, though the order folds them
      {"ULO 0", first_nine},
      {"ZAPATO DE SEGURIDAD", {list_line("2010002", "ZAPATO DE SEGURIDAD")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No text here matches more than 9 entries, so the list never reaches a page wait and the run
    // stops at the closing message, found or not, after one bell.
    PopUp p(12, std::string(c.text) + "{Enter}");
    ASSERT_EQ(p.outcome.kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(p.list(), page(c.list));
    const std::string row_23 = c.list.empty() ? " No encontró el insumo..." : " Fin de archivo...  <C> para continuar";
    EXPECT_EQ(p.run.rig.row(23, 2, cells(row_23)), row_23);
    EXPECT_EQ(p.run.rig.keys.bells(), 1);
  }
  // Nothing found: any key gives the screen back.
  PopUp p(12, "FIN{Enter}x");
  EXPECT_EQ(p.outcome.kind, Outcome::Kind::Returned);
  EXPECT_TRUE(p.search.screen_restored());
}

TEST(SupplySearch, EscAtTheTextGivesTheScreenBackWithoutBuildingTheIndex) {
  // The text typed before Esc is dropped. The flag still at 0 and the absent file show that the
  // index is not built until the text is entered.
  PopUp p(5, "PAPEL{Esc}");
  EXPECT_EQ(p.outcome.kind, Outcome::Kind::Returned);
  EXPECT_TRUE(p.search.screen_restored());
  EXPECT_EQ(p.search.index.index_ready, 0);
  EXPECT_FALSE(p.run.rig.exists(catalogue_fixture::index_file));
}

TEST(SupplySearch, TheIndexIsBuiltOncePerRunUntilTheFlagIsCleared) {
  CatalogueRun run(listed_dims);
  list_catalogue(run, 3);
  Search search(run);
  std::vector<std::string> notices;
  // Watches the screens as they are presented, because the notices are gone by the time the pop-up
  // returns. A notice shown several times in a row is recorded once.
  run.rig.keys.on_present = [&](const pc::Screen& s) {
    const std::string shown = pc::row_text(s, 23, 2, 37);
    if (shown.find("Indice") != std::string::npos && (notices.empty() || notices.back() != shown))
      notices.push_back(shown);
  };
  ASSERT_EQ(search.pop_up("{Enter}C").kind, Outcome::Kind::Returned);
  EXPECT_EQ(notices, (std::vector<std::string>{"Creando Indice, Favor de Esperar...  ",
                                               "Ordenando Indice, Favor de Esperar..."}));
  EXPECT_EQ(search.index.index_ready, 1);

  // A supply added meanwhile is not listed while the flag holds.
  rec::SupplyRecord added = run.slots.at("1010010");
  added.set(added.status, 0);
  added.set(added.description, "AAA NUEVO");
  search.r.put_record(rec::channel::catalogue, run.slots.slot_of("1010010"), added);
  // Emptied so that the next check sees just the notices of the following search; none means that
  // the index was not built again.
  notices.clear();
  ASSERT_EQ(search.pop_up("AAA{Enter}x").kind, Outcome::Kind::Returned);
  EXPECT_TRUE(notices.empty());
  // The same search without a last key stops at the message, so row 23 can be read before the
  // screen is given back.
  ASSERT_EQ(search.pop_up("AAA{Enter}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(run.rig.row(23, 2, 25), " No encontró el insumo...");

  // With the flag cleared the next search builds and sorts again, which gives the two notices
  // counted below and lists the added supply.
  search.index.index_ready = 0;
  ASSERT_EQ(search.pop_up("AAA{Enter}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(run.rig.row(7, 12, 40), list_line("1010010", "AAA NUEVO"));
  EXPECT_EQ(notices.size(), 2u);
}

}  // namespace
