#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/cp437.hpp"
#include "startup/betuxa.hpp"
#include "tests/support/harness.hpp"
#include "tools/fixture_builder.hpp"

using testing_support::Outcome;
using testing_support::TestRig;

namespace {

// A menu with the shared state the start-up program leaves behind.
struct MenuRun {
  // Must stay declared before the menu: members are built in declaration order, and the menu's
  // initializer takes the rig's platform.
  TestRig rig;
  startup::Betuxa menu{rig.platform};

  MenuRun() {
    fixture::start_state(menu.shared,
                         {.company_name = "COMERCIALIZADORA DEMO SA", .day = "26", .month = "Dic", .year = "26"});
  }
  Outcome run(std::string_view keys) { return rig.run(menu, keys); }
  const pc::ScreenBuffer& cells() const { return rig.console.screen().cells; }
};

// The screen the menu shows once the keys are used up.
pc::ScreenBuffer screen_after(std::string_view keys, const std::set<std::string>& missing = {}) {
  MenuRun m;
  m.rig.programs.missing = missing;
  // The keys must leave the menu waiting. A string that ends the run by a hand-over is reported
  // here as a failure, with the keys shown, and the comparison that follows would mean nothing.
  EXPECT_EQ(m.run(keys).kind, Outcome::Kind::KeysExhausted) << keys;
  return m.cells();
}

// An item as the pull-down shows it: a leading blank, padded to the box.
std::string padded(std::string_view utf8, std::size_t width) {
  // Padding is counted in CP437, where a character is one byte and one cell. "2) Directorio
  // telefónico" has 24 characters but 25 bytes in UTF-8; with the leading blank it fills 25 of the
  // 26 cells of its box and gets one blank. Counted in UTF-8 it would look full and come out one
  // cell short. Text wider than the box is not cut.
  std::string text = " " + pc::utf8_to_cp437(utf8);
  if (text.size() < width) text.append(width - text.size(), ' ');
  return pc::cp437_to_utf8(text);
}

TEST(Betuxa, MenuScreen) {
  MenuRun m;
  // With no keys the run stops at the first wait, so the cells hold the menu exactly as first
  // drawn.
  ASSERT_EQ(m.run("").kind, Outcome::Kind::KeysExhausted);
  auto& rig = m.rig;
  // Frame over columns 1-79, header with the widened year.
  EXPECT_EQ(rig.row(1, 1, 1), "┌");
  EXPECT_EQ(rig.row(1, 79, 1), "┐");
  EXPECT_EQ(rig.row(21, 1, 1), "└");
  EXPECT_EQ(rig.row(21, 79, 1), "┘");
  EXPECT_EQ(rig.row(4, 1, 1), "├");
  EXPECT_EQ(rig.row(2, 3, 11), "26-Dic-2026");
  // The widened year is also written back to the shared state, not just drawn in the header.
  EXPECT_EQ(m.menu.shared.header_year, "2026");
  EXPECT_EQ(rig.row(2, 28, 25), "SISTEMA ORDENES DE COMPRA");
  EXPECT_EQ(rig.row(3, 3, 14), "Menú Principal");
  EXPECT_EQ(rig.row(3, 28, 24), "COMERCIALIZADORA DEMO SA");
  EXPECT_EQ(rig.attr(2, 3), pc::attribute_of(14, 1));
  // Shade over rows 5-20, columns 3-77, around the main pull-down.
  std::string shade;
  // Built by appending, since the shade character takes several bytes in UTF-8 and cannot be
  // repeated as a single char. Columns 3 to 77 make 75 cells.
  for (int i = 0; i < 75; ++i) shade += "░";
  EXPECT_EQ(rig.row(5, 3, 75), shade);
  EXPECT_EQ(rig.row(20, 77, 1), "░");
  // The neighbours just outside the rectangle must not be shaded, which pins its right, left and
  // bottom edges.
  EXPECT_NE(rig.row(20, 78, 1), "░");
  EXPECT_NE(rig.row(5, 2, 1), "░");
  EXPECT_NE(rig.row(21, 3, 1), "░");
  // The bar.
  EXPECT_EQ(rig.row(22, 1, 10), "───F1────┬");
  EXPECT_EQ(rig.row(23, 71, 9), "Salir del");
  EXPECT_EQ(rig.row(24, 72, 7), "Sistema");
  EXPECT_EQ(rig.row(23, 52, 6), "OrdenC");
  EXPECT_EQ(rig.row(24, 53, 5), "Stock");
  EXPECT_EQ(rig.attr(23, 71), 0x4E);
  // The main pull-down, first item highlighted.
  EXPECT_EQ(rig.row(8, 10, 26), "┌────────────────────────┐");
  EXPECT_EQ(rig.row(9, 11, 24), padded("1) Alta, Bajas y Modif", 24));
  EXPECT_EQ(rig.row(12, 11, 24), padded("4) Mantenimiento", 24));
  EXPECT_EQ(rig.row(13, 10, 26), "└────────────────────────┘");
  // The highlight spans the full inner width, columns 11 to 34 between the borders at 10 and 35,
  // blanks included and not just the item's text.
  for (int c = 11; c <= 34; ++c) EXPECT_EQ(rig.attr(9, c), 0x70) << c;
  EXPECT_EQ(rig.attr(10, 11), 0x07);
  EXPECT_EQ(rig.keys.empty_polls(), 0);  // the key wait blocks
}

// Every pull-down: how to open it, its box and its items.
struct PulldownCase {
  const char* keys;
  // Screen positions of the frame itself, counted from 1. The items lie strictly inside: for "1",
  // rows 11 to 15 leave three item rows and columns 24 to 42 leave 17 cells.
  int top, left, bottom, right;
  std::vector<const char*> items;
};

TEST(Betuxa, EveryPulldownAtItsPlaceWithItsItems) {
  const PulldownCase cases[] = {
      {"1", 11, 24, 15, 42, {"1) Proveedores", "2) Insumos", "3) Concurso"}},
      {"13", 14, 37, 18, 58, {"1) Proveedores", "2) Orden de compra", "3) Cotizaciones"}},
      {"2", 11, 24, 16, 47, {"1) Proveedores", "2) Insumos", "3) Cotizaciones", "4) Ordenes de compra"}},
      {"21", 14, 37, 17, 58, {"1) Datos Generales", "2) Directorio"}},
      {"23", 14, 37, 19, 56, {"1) Solicitada", "2) Por proveedor", "3) Comparativo", "4) Concurso"}},
      {"24", 14, 37, 17, 60, {"1) Concurso actual", "2) Ordenes de compra"}},
      {"3", 11, 24, 16, 47, {"1) Proveedores", "2) Insumos", "3) Cotizaciones", "4) Ordenes de compra"}},
      {"31", 14, 37, 17, 64, {"1) Datos Generales", "2) Directorio telefónico"}},
      {"32", 14, 37, 17, 63, {"1) Catálogo de insumos", "2) Solicitud de precios"}},
      {"33", 14, 37, 19, 56, {"1) Solicitada", "2) Por proveedor", "3) Comparativo", "4) Concurso"}},
      {"34", 14, 37, 17, 60, {"1) Concurso actual", "2) Ordenes de compra"}},
      {"341", 13, 50, 16, 72, {"1) Papel stock", "2) Forma preimpresa"}},
      {"4",
       11,
       24,
       16,
       55,
       {"1) Aumentar archivos", "2) Baja de folios", "3) Modificar número de folio", "4) Modificar tipo de cambio"}},
      {"41", 14, 47, 17, 70, {"1) Proveedores", "2) Ordenes de compra"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    MenuRun m;
    ASSERT_EQ(m.run(c.keys).kind, Outcome::Kind::KeysExhausted);
    auto& rig = m.rig;
    const int inner = c.right - c.left - 1;
    EXPECT_EQ(rig.row(c.top, c.left, 1), "┌");
    EXPECT_EQ(rig.row(c.top, c.right, 1), "┐");
    EXPECT_EQ(rig.row(c.bottom, c.left, 1), "└");
    EXPECT_EQ(rig.row(c.bottom, c.right, 1), "┘");
    ASSERT_EQ(static_cast<int>(c.items.size()), c.bottom - c.top - 1);
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      const int row = c.top + 1 + static_cast<int>(i);
      EXPECT_EQ(rig.row(row, c.left + 1, inner), padded(c.items[i], static_cast<std::size_t>(inner)));
      EXPECT_EQ(rig.attr(row, c.left + 1), i == 0 ? 0x70 : 0x07);
    }
  }
}

TEST(Betuxa, EveryItemHandsOverToItsProgram) {
  const std::pair<const char*, const char*> cases[] = {
      {"11", "KEFUNA"},
      {"131", "DABUKE"},
      {"132", "TAMEZU"},
      {"133", "YAMUPE"},
      {"211", "LEXUPA"},
      {"212", "QULAVE"},
      {"22", "HAVETU"},
      {"231", "POVITA"},
      {"232", "SOBEKI"},
      {"233", "JEKOTA"},
      {"234", "MIPOSE"},
      {"241", "NUKEMI"},
      {"242", "GAPIMU"},
      {"311", "VOPEKU"},
      {"312", "HULIKE"},
      {"321", "FUXELO"},
      {"322", "LOKIPA"},
      {"331", "NEBAZU"},
      {"332", "ZUNEKA"},
      {"333", "TIBOGU"},
      {"334", "PELIVA"},
      {"3411", "KIVOLE"},
      {"3412", "MUTAXE"},
      {"342", "WIMALU"},
      {"411", "SEMILO"},
      {"412", "VIRUKE"},
      {"42", "RUGAXE"},
      {"43", "TOXAPU"},
      {"44", "WUBENA"},
      // Arrows and Enter reach the same places; Up from the first item wraps.
      {"{Down}{Down}{Enter}{End}{Enter}{Up}{Enter}", "WIMALU"},
      {"{End}{Enter}{Home}{Enter}{Down}{Enter}", "VIRUKE"},
  };
  for (const auto& [keys, program] : cases) {
    SCOPED_TRACE(keys);
    MenuRun m;
    const Outcome o = m.run(keys);
    EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
    EXPECT_EQ(o.target, std::string("\\DUVANE\\") + program);
    EXPECT_TRUE(m.rig.programs.children.empty());
  }
}

TEST(Betuxa, FunctionKeysHandOverFromEveryLevel) {
  const std::pair<const char*, const char*> cases[] = {
      {"{F1}", "LEXUPA"},   {"{F2}", "DABUKE"},    {"{F3}", "TAMEZU"},   {"{F4}", "YAMUPE"},
      {"{F5}", "NEBAZU"},   {"{F6}", "KIVOLE"},    {"{F7}", "MUTAXE"},   {"1{F7}", "MUTAXE"},
      {"13{F1}", "LEXUPA"}, {"341{F3}", "TAMEZU"}, {"41{F6}", "KIVOLE"}, {"2{F9}{F10}{F2}", "DABUKE"},
  };
  for (const auto& [keys, program] : cases) {
    SCOPED_TRACE(keys);
    MenuRun m;
    const Outcome o = m.run(keys);
    EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
    EXPECT_EQ(o.target, std::string("\\DUVANE\\") + program);
  }
}

TEST(Betuxa, EscGoesBackOneLevelRestoringTheScreenExactly) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "1{Esc}"},
      {"{Down}{Down}", "3{Esc}"},  // the main highlight stays on the item chosen
      {"3{Down}{Down}{Down}", "3{Down}{Down}{Down}{Enter}{Down}{Esc}"},
      {"34", "341{Down}{Esc}"},
      {"34", "341{Esc}"},
      {"{Down}{Down}", "341{Esc}{Esc}{Esc}"},
      {"13{Down}", "13{Down}{Esc}{Esc}1{Enter}"},  // a reopened pull-down keeps its item
      {"", "5"},                                   // no fifth item
      {"3", "3{#48}9"},
  };
  for (const auto& [want, keys] : cases) {
    SCOPED_TRACE(keys);
    EXPECT_TRUE(screen_after(keys) == screen_after(want));
  }
}

TEST(Betuxa, SuppliesMaintenanceRunsAsAChildAndTheMainPulldownComesBack) {
  MenuRun m;
  m.rig.programs.on_child = [&](const std::string&) {
    m.rig.console.set_color(15, 4);
    m.rig.console.clear();
  };
  ASSERT_EQ(m.run("1{Down}{Enter}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(m.rig.programs.children, std::vector<std::string>{"\\KALUNE4\\GOMEXI"});
  EXPECT_TRUE(m.cells() == screen_after(""));

  // After the child the menu keeps reading keys at the main level: "12" runs the child, then "42"
  // opens 4 and hands over from its second item.
  MenuRun again;
  const Outcome o = again.run("1242");
  EXPECT_EQ(again.rig.programs.children, std::vector<std::string>{"\\KALUNE4\\GOMEXI"});
  EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(o.target, "\\DUVANE\\RUGAXE");
}

TEST(Betuxa, SuppliesMaintenanceOfThisSystemSetInItsPlaceIsHandedTheRun) {
  MenuRun m;
  // With this setting the child's name leads to a program of this system, and the choice becomes a
  // hand-over that ends the menu instead of a child that returns to it.
  m.rig.settings.stand_ins["\\KALUNE4\\GOMEXI"] = "\\DUVANE\\XEBUMA";
  const Outcome o = m.run("12");
  EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(o.target, "\\DUVANE\\XEBUMA");
  EXPECT_TRUE(m.rig.programs.children.empty());

  // Not installed: reported, and the main pull-down back as after the child.
  MenuRun missing;
  missing.rig.settings.stand_ins["\\KALUNE4\\GOMEXI"] = "\\DUVANE\\XEBUMA";
  missing.rig.programs.missing = {"\\DUVANE\\XEBUMA"};
  ASSERT_EQ(missing.run("12").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(missing.rig.row(23, 2, 12), "No existe...");
  // A second run is needed to see past the message: "12" stops while it is showing, and the extra
  // "x" is the key that dismisses it.
  MenuRun after;
  after.rig.settings.stand_ins["\\KALUNE4\\GOMEXI"] = "\\DUVANE\\XEBUMA";
  after.rig.programs.missing = {"\\DUVANE\\XEBUMA"};
  ASSERT_EQ(after.run("12x").kind, Outcome::Kind::KeysExhausted);
  EXPECT_TRUE(after.cells() == screen_after(""));
  EXPECT_TRUE(missing.rig.programs.children.empty());
}

TEST(Betuxa, AProgramThatCannotStartIsReportedAndTheMenuStartsAfresh) {
  const std::pair<const char*, const char*> cases[] = {
      {"13{Down}{Enter}", "\\DUVANE\\TAMEZU"},
      {"341{F3}", "\\DUVANE\\TAMEZU"},
      {"4{End}{Enter}", "\\DUVANE\\WUBENA"},
  };
  for (const auto& [keys, target] : cases) {
    SCOPED_TRACE(keys);
    MenuRun m;
    m.rig.programs.missing = {target};
    ASSERT_EQ(m.run(keys).kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(m.rig.row(23, 2, 12), "No existe...");
    EXPECT_EQ(m.rig.attr(23, 2), pc::attribute_of(30, 4));

    // After the key: the menu afresh, every pull-down back on its first item.
    const std::set<std::string> missing{target};
    const std::string after = std::string(keys) + "x";
    EXPECT_TRUE(screen_after(after, missing) == screen_after(""));
    // Reopening shows whether the old highlights were dropped. After "4{End}{Enter}" and the
    // dismissing key, "4" must show item 1 highlighted, not the fourth; "13" does the same for the
    // case that had moved down to TAMEZU.
    EXPECT_TRUE(screen_after(after + "4", missing) == screen_after("4"));
    EXPECT_TRUE(screen_after(after + "13", missing) == screen_after("13"));
  }
}

TEST(Betuxa, AChildThatCannotStartIsReportedAndTheScreenRestored) {
  MenuRun m;
  m.rig.programs.missing = {"\\KALUNE4\\GOMEXI"};
  ASSERT_EQ(m.run("12").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(m.rig.row(23, 2, 12), "No existe...");
  EXPECT_TRUE(m.rig.programs.children.empty());
  EXPECT_TRUE(screen_after("12x", {"\\KALUNE4\\GOMEXI"}) == screen_after(""));
}

// Leaving: a data file kept open since start-up on channel 4, and the flag.
struct Leaving : ::testing::Test {
  MenuRun m;
  void SetUp() override {
    // Starts as "0" so that a "1" read later can only have been written during the run.
    m.rig.write_file("SISTEMA.KLN", "0");
    ASSERT_EQ(m.rig.files.open(4, "EMPRESA.ZOT", 535), 0);
    // Names PIRUTE as an outside program, which makes Esc run it as a child; with no such setting
    // Esc skips it, as a test below shows.
    m.rig.settings.outside_programs["\\DUVANE\\PIRUTE"] = "respaldo";
  }
  // Returns the file's entire content, so comparing with "1" also rules out a line end or any
  // leftover byte.
  std::string start_flag() const {
    const auto bytes = m.rig.read_file("SISTEMA.KLN");
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(Leaving, EscClosesEverythingWritesTheFlagRunsPiruteThenVelmo2) {
  // Both start at the value the test rejects, so a child that never ran cannot pass. The callback
  // samples them at the moment PIRUTE starts, which fixes the order: files closed and flag written
  // first, then the child, then the replacement by VELMO2.
  std::string flag_when_child_ran;
  bool open_when_child_ran = true;
  m.rig.programs.on_child = [&](const std::string&) {
    flag_when_child_ran = start_flag();
    open_when_child_ran = m.rig.files.is_open(4);
  };
  const Outcome o = m.run("{Esc}");
  EXPECT_EQ(o.kind, Outcome::Kind::Replace);
  EXPECT_EQ(o.target, "VELMO2");
  EXPECT_EQ(m.rig.programs.children, std::vector<std::string>{"\\DUVANE\\PIRUTE"});
  EXPECT_EQ(flag_when_child_ran, "1");
  EXPECT_FALSE(open_when_child_ran);
  EXPECT_EQ(start_flag(), "1");
  EXPECT_FALSE(m.rig.files.is_open(11));
}

TEST_F(Leaving, EscWithPiruteMissingReportsItAndGoesOnToVelmo2) {
  m.rig.programs.missing = {"\\DUVANE\\PIRUTE"};
  EXPECT_EQ(m.run("{Esc}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(m.rig.row(23, 2, 12), "No existe...");
  // The flag is already written while the message still waits for its key.
  EXPECT_EQ(start_flag(), "1");

  MenuRun after_key;
  after_key.rig.settings.outside_programs["\\DUVANE\\PIRUTE"] = "respaldo";
  after_key.rig.programs.missing = {"\\DUVANE\\PIRUTE"};
  const Outcome o = after_key.run("{Esc}x");
  EXPECT_EQ(o.kind, Outcome::Kind::Replace);
  EXPECT_EQ(o.target, "VELMO2");
}

// PIRUTE is not installed here: no setting names it. Leaving passes it over
// without a word and goes on to VELMO2.
TEST_F(Leaving, EscWithPiruteNotNamedPassesItOver) {
  m.rig.settings.outside_programs.clear();
  bool not_found_shown = false;
  // Watches the screens as they are presented, because a message shown briefly could be gone by
  // the end of the run. Once seen, the result stays true.
  m.rig.keys.on_present = [&](const pc::Screen& s) {
    not_found_shown = not_found_shown || pc::row_text(s, 23, 2, 12) == "No existe...";
  };
  const Outcome o = m.run("{Esc}");
  EXPECT_EQ(o.kind, Outcome::Kind::Replace);
  EXPECT_EQ(o.target, "VELMO2");
  EXPECT_FALSE(not_found_shown);
  EXPECT_TRUE(m.rig.programs.children.empty());
  EXPECT_EQ(start_flag(), "1");
}

TEST_F(Leaving, EscWithVelmo2MissingEndsToTheSystemWithTheFilesClosed) {
  m.rig.programs.missing = {"VELMO2"};
  // No key follows Esc, yet the run ends instead of exhausting its keys: a missing VELMO2 is not
  // held on a message as a missing PIRUTE is.
  EXPECT_EQ(m.run("{Esc}").kind, Outcome::Kind::EndToOs);
  EXPECT_EQ(start_flag(), "1");
  EXPECT_TRUE(m.rig.files.open_channels().empty());
}

TEST_F(Leaving, F8GoesToVelmoAtOnceWithTheDataFilesOpen) {
  for (const char* keys : {"{F8}", "341{F8}", "2{Down}{F8}"}) {
    SCOPED_TRACE(keys);
    // Each key string needs a menu that has not ended yet, so the loop prepares its own flag file
    // and channel 4 rather than using the fixture's run.
    MenuRun run;
    run.rig.write_file("SISTEMA.KLN", "0");
    ASSERT_EQ(run.rig.files.open(4, "EMPRESA.ZOT", 535), 0);
    const Outcome o = run.run(keys);
    EXPECT_EQ(o.kind, Outcome::Kind::Replace);
    EXPECT_EQ(o.target, "VELMO");
    // Unlike Esc, F8 leaves channel 4 open for VELMO and starts no child, but it still sets the
    // flag.
    EXPECT_TRUE(run.rig.files.is_open(4));
    EXPECT_FALSE(run.rig.files.is_open(11));
    EXPECT_TRUE(run.rig.programs.children.empty());
    const auto bytes = run.rig.read_file("SISTEMA.KLN");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "1");
  }
}

TEST_F(Leaving, F8WithVelmoMissingEndsToTheSystem) {
  m.rig.programs.missing = {"VELMO"};
  EXPECT_EQ(m.run("{F8}").kind, Outcome::Kind::EndToOs);
  EXPECT_EQ(start_flag(), "1");
  // Channel 4 stays open when VELMO takes over; when it cannot start, the run ends to the system
  // and the channel must be closed.
  EXPECT_FALSE(m.rig.files.is_open(4));
}

TEST_F(Leaving, AMissingFlagFileIsCreatedHoldingOne) {
  // Takes away the file SetUp wrote, so the flag can only be read back if leaving creates it.
  std::filesystem::remove(m.rig.path("SISTEMA.KLN"));
  EXPECT_EQ(m.run("{F8}").kind, Outcome::Kind::Replace);
  EXPECT_EQ(start_flag(), "1");
}

}  // namespace
