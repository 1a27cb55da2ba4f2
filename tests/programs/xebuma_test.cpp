// XEBUMA, the supplies catalogue maintenance: its screen, adding, changing
// and deleting a supply checked as the catalogue's bytes, "0000" and the
// subgroup titles, the date rule, bad input that writes nothing, the name
// search after a change, and the way back to the menu.
#include <gtest/gtest.h>

#include "common/records/channels.hpp"
#include "entry/xebuma.hpp"
#include "platform/cp437.hpp"
#include "tests/programs/catalogue_fixture.hpp"

namespace {

using namespace pc::literals;
using catalogue_fixture::CatalogueRun;
using testing_support::Outcome;

// 2 subgroups of 8 items, 1 of 5, 1 of 4: 25 slots.
constexpr std::array<int, 6> dims{2, 8, 1, 5, 1, 4};

// Holds one seeded catalogue and what a single run of the program leaves behind. A test that needs
// a second script makes a second XebumaRun, so that run starts from the seeded file and not from
// the first one's changes.
struct XebumaRun {
  XebumaRun() {
    // In subgroup 01 of group 1 this leaves items 3, 5, 7 and 8 free, and in subgroup 02 item 2 is
    // the first free one. The tests that add a supply or ask for item 0000 count on these gaps.
    auto& s = run.slots;
    s.title(1, 1, "FERRETERIA");
    s.supply("1010002", "TORNILLO CABEZA HEXAGONAL 1/4\"", "CAJA", 185.5, "PZA", 100, "260715");
    // Gives reserved values 1 to 4 the numbers 1001 to 1004, so a change that dropped or swapped
    // them would show in the bytes.
    for (int p = 1; p <= 4; ++p) s.at("1010002").set(rec::SupplyRecord::reserved_values, p, 1000.0 + p);
    s.supply("1010004", "TUERCA HEXAGONAL", "CAJA", 96, "PZA", 100, "810101");
    // The letters make this stored date invalid on purpose. The date tests use it to see that no
    // words are shown and that Enter cannot pass it.
    s.supply("1010006", "CLAVO DE ACERO", "KG", 38.9, "KG", 1, "AB0101");
    s.title(1, 2, "PAPELERIA");
    s.supply("1020003", "FOLDER CARTA", "CAJA", 215, "PZA", 100, "261130");
    s.title(2, 1, "MOBILIARIO");
    s.supply("2010002", "SILLA GIRATORIA", "PZA", 1475, "PZA", 1, "261001");
    run.write_catalogue();
    // Read back from the file after the write, so later comparisons are between bytes on disk. A
    // test that writes the catalogue again must take this snapshot again as well.
    before = run.rig.read_file(catalogue_fixture::catalogue_file);
  }
  // Runs the program once over a script of keys. KeysExhausted means the script ran out while the
  // program still waited for a key, so the screen can be examined at that prompt; HandOver means
  // the program ended by passing control to another one.
  Outcome go(std::string_view keys) {
    entry::Xebuma program(run.rig.platform);
    run.prepare(program);
    const Outcome o = run.rig.run(program, keys);
    // The program object is local and is gone when go() returns, so the values the tests look at
    // are copied out here.
    work_date = program.shared.work_date;
    index_ready = program.supply_index.index_ready;
    return o;
  }
  std::vector<std::uint8_t> catalogue_bytes() const { return run.rig.read_file(catalogue_fixture::catalogue_file); }
  rec::SupplyRecord stored(std::string_view code) const { return run.stored(code); }
  std::string row(int r, int c, int w) const { return run.rig.row(r, c, w); }

  CatalogueRun run{dims};
  std::vector<std::uint8_t> before;
  std::string work_date;
  int index_ready = -1;
};

rec::SupplyRecord supply(std::string_view code, std::string_view description, std::string_view unit, double price,
                         std::string_view analysis_unit, double analysis_price, std::string_view date, double factor) {
  rec::SupplyRecord r = rec::SupplyRecord::free_slot(code);
  r.set(r.status, 0);
  r.set(r.description, description);
  r.set(r.purchase_unit, unit);
  r.set(r.purchase_price, price);
  r.set(r.analysis_unit, analysis_unit);
  r.set(r.analysis_price, analysis_price);
  r.set(r.last_purchase_date, date);
  r.set(r.conversion_factor, factor);
  return r;
}

// The catalogue file as before, with these records in place of theirs.
std::vector<std::uint8_t> with(const XebumaRun& x, std::initializer_list<rec::SupplyRecord> changed) {
  // Starting from the whole earlier file means that a comparison with the result also proves that
  // no other record changed and that the file kept its length.
  std::vector<std::uint8_t> bytes = x.before;
  for (const auto& r : changed) {
    // Slots count from 1, so slot 3 starts at byte 2 * r.size. The slot must lie inside the
    // earlier file, because the copy below does not extend the vector.
    const auto at = static_cast<std::size_t>(x.run.slots.slot_of(r.get(r.supply_code)) - 1) * r.size;
    std::copy(r.bytes.begin(), r.bytes.end(), bytes.begin() + static_cast<long>(at));
  }
  return bytes;
}

TEST(Xebuma, TheScreenAndItsCells) {
  XebumaRun x;
  // With no keys the program draws its screen and stops at the code prompt, so the cells below are
  // those of an untouched form.
  ASSERT_EQ(x.go("").kind, Outcome::Kind::KeysExhausted);
  const auto& rig = x.run.rig;
  EXPECT_EQ(x.row(3, 3, 15), "Alta de insumos");
  const std::pair<int, const char*> labels[] = {{9, "DESCRIPCION           "},  {11, "UNIDAD DE COMPRA      "},
                                                {13, "PRECIO DE COMPRA      "}, {15, "UNIDAD DE ANALISIS    "},
                                                {17, "PRECIO DE ANALISIS    "}, {19, "FECHA DE VIGENCIA     "}};
  // The code's label has its own colours, so it is checked apart from the six labels in the table,
  // which share one attribute.
  EXPECT_EQ(x.row(7, 2, 22), "CLAVE DEL INSUMO      ");
  EXPECT_EQ(rig.attr(7, 2), pc::attribute_of(14, 1));
  for (const auto& [r, label] : labels) {
    EXPECT_EQ(x.row(r, 2, 22), label);
    EXPECT_EQ(rig.attr(r, 2), pc::attribute_of(1, 7));
  }
  EXPECT_EQ(x.row(15, 44, 12), "CONVERSION  ");
  EXPECT_EQ(x.row(17, 44, 8), "pa=pc/fc");
  EXPECT_EQ(x.row(7, 25, 7), "       ");
  EXPECT_EQ(rig.attr(7, 25), pc::attribute_of(14, 4));
  EXPECT_EQ(x.row(9, 25, 45), std::string(45, ' '));
  EXPECT_EQ(rig.attr(9, 25), pc::attribute_of(15, 0));
  // Widths count screen cells: the six-letter hint fills columns 25 to 30 and the shading starts
  // at 31, the cell whose attribute is checked next.
  EXPECT_EQ(x.row(19, 25, 22), "aammdd░░░░░░░░░░░░░░░░");
  EXPECT_EQ(rig.attr(19, 31), pc::attribute_of(7, 0));
  EXPECT_EQ(x.row(23, 2, 77), " Indique 1010000 para número autoasignado de categoría 101.  F8 para consulta");
  EXPECT_EQ(rig.attr(23, 2), pc::attribute_of(14, 4));
}

TEST(Xebuma, AddsASupplyAtAFreeCode) {
  XebumaRun x;
  // The seven digits of the code and the six of the date fill their fields, so no Enter follows
  // them. The last 1 answers the transmit question, and Esc then leaves from the code prompt.
  const Outcome o = x.go("1010003CLAVO 2\"{Enter}KG{Enter}38.9{Enter}KG{Enter}2{Enter}2612011{Esc}");
  EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(o.target, "\\DUVANE\\BETUXA");
  // The analysis price is the purchase price divided by the factor: 38.9 / 2 = 19.45.
  EXPECT_EQ(x.catalogue_bytes(), with(x, {supply("1010003", "CLAVO 2\"", "KG", 38.9, "KG", 19.45, "261201", 2)}));
  EXPECT_EQ(x.row(23, 2, 19), "FAVOR DE ESPERAR...");
  EXPECT_FALSE(x.run.rig.files.is_open(rec::channel::catalogue));
  EXPECT_EQ(x.work_date, "261226");  // a typed date leaves the working date alone
}

// Two clerks add under one free code: the one who saves second is told the
// code is taken, and the first one's supply stays as saved.
TEST(Xebuma, AnAddWhoseCodeAnotherClerkTookMeanwhileWritesNothing) {
  XebumaRun x;
  const rec::SupplyRecord other = supply("1010003", "CLAVO 3\"", "KG", 40, "KG", 40, "261201", 1);
  bool written = false;
  x.run.rig.keys.on_present = [&](const pc::Screen& screen) {
    // Waiting for the transmit question puts the other write after this program has accepted the
    // code as free and before it saves. The flag keeps the write to a single time and later proves
    // that it took place.
    if (written || pc::row_text(screen, 23, 2, 21) != " <1> para transmitir ") return;
    written = true;  // the other clerk saves while this one looks at the question
    // A second RecordFiles over the same settings opens the file on its own, apart from the
    // program's open channel.
    pc::RecordFiles theirs{x.run.rig.settings};
    // A failed ASSERT here leaves just the lambda, not the test, so the check of the flag after
    // the run is still needed.
    ASSERT_EQ(theirs.open(rec::channel::catalogue, catalogue_fixture::catalogue_file, rec::SupplyRecord::size), 0);
    ASSERT_EQ(theirs.write(rec::channel::catalogue, x.run.slots.slot_of("1010003"), other.data()), 0);
  };
  const Outcome o = x.go("1010003CLAVO 2\"{Enter}KG{Enter}38.9{Enter}KG{Enter}2{Enter}2612011");
  EXPECT_EQ(o.kind, Outcome::Kind::KeysExhausted);
  EXPECT_TRUE(written);
  EXPECT_EQ(x.row(23, 2, 12), "Ya existe...");
  EXPECT_EQ(x.catalogue_bytes(), with(x, {other}));
}

TEST(Xebuma, EnterAtEveryFieldOfAFreeRecordSavesTheStartingValues) {
  XebumaRun x;
  ASSERT_EQ(x.go("1010003{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}").kind, Outcome::Kind::KeysExhausted);
  // Only what was typed or worked out is shown.
  EXPECT_EQ(x.row(9, 25, 45), std::string(45, ' '));
  EXPECT_EQ(x.row(13, 25, 13), std::string(13, ' '));
  EXPECT_EQ(x.row(15, 57, 11), std::string(11, ' '));
  // A price of 0 divided by a factor of 1 is a worked-out value, so it appears even though the
  // purchase price above it stays blank.
  EXPECT_EQ(x.row(17, 25, 13), "       0.0000");
  EXPECT_EQ(x.row(19, 25, 6), "261226");
  EXPECT_EQ(x.row(19, 33, 9), "26-Dic-26");
  // The first run stops at the transmit question so that the form can be read; this one answers 1
  // to see what is stored.
  XebumaRun y;
  ASSERT_EQ(y.go("1010003{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
  EXPECT_EQ(y.catalogue_bytes(), with(y, {supply("1010003", "", "", 0, "", 0, "261226", 1)}));
}

TEST(Xebuma, ChangesOnlyWhatIsTypedAndKeepsTheReservedValues) {
  XebumaRun x;
  // Enter keeps; the factor 0 divides as 1 and is stored as 0.
  ASSERT_EQ(x.go("1010002{Enter}{Enter}{Enter}99.5{Enter}{Enter}0{Enter}{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
  rec::SupplyRecord want = x.run.slots.at("1010002");
  want.set(want.purchase_price, 99.5);
  want.set(want.conversion_factor, 0);
  want.set(want.analysis_price, 99.5);
  EXPECT_EQ(x.catalogue_bytes(), with(x, {want}));
  EXPECT_EQ(x.stored("1010002").get(rec::SupplyRecord::reserved_values, 3), 1003.0);
}

TEST(Xebuma, ShowsTheRecordPaddedAndAShorterValueLeavesNothingBehind) {
  XebumaRun x;
  ASSERT_EQ(x.go("1010002").kind, Outcome::Kind::KeysExhausted);  // at the delete question
  EXPECT_EQ(x.row(7, 25, 7), "1010002");
  EXPECT_EQ(x.row(7, 33, 10), " ░<1> baja");  // the shading stays between
  EXPECT_EQ(x.run.rig.attr(7, 35), pc::attribute_of(1, 7));
  EXPECT_EQ(x.row(9, 25, 45), "TORNILLO CABEZA HEXAGONAL 1/4\"" + std::string(15, ' '));
  EXPECT_EQ(x.row(11, 25, 4), "CAJA");
  EXPECT_EQ(x.row(13, 25, 13), "       185.50");
  EXPECT_EQ(x.row(15, 25, 4), "PZA ");
  EXPECT_EQ(x.row(15, 57, 11), "    100.000");
  // 185.5 / 100 = 1.855, shown with four decimals, while the purchase price has two and the factor
  // three.
  EXPECT_EQ(x.row(17, 25, 13), "       1.8550");
  EXPECT_EQ(x.row(19, 25, 6), "260715");
  EXPECT_EQ(x.row(19, 31, 18), "░░15-Jul-26░░░░░░░");
  EXPECT_EQ(x.row(23, 2, 77), " Si indica 1, el insumo será borrado. Enter para modificar. ESC para regresar");

  XebumaRun y;
  // F9 ends the description as Enter does: the typed text replaces it.
  ASSERT_EQ(y.go("1010002{Enter}CLAVO{F9}").kind, Outcome::Kind::KeysExhausted);
  // Once the delete question is passed, its text is gone and the shading is back in those cells.
  EXPECT_EQ(y.row(7, 33, 10), "░░░░░░░░░░");
  EXPECT_EQ(y.row(9, 25, 45), "CLAVO" + std::string(40, ' '));
  EXPECT_EQ(y.row(23, 2, 70), " Unidad en que se compra el insumo.  Unidad de control de inventarios.");
}

TEST(Xebuma, TheDateInWords) {
  struct Case {
    const char* code;
    const char* typed;  // at the date prompt
    const char* words;  // at 19,33, 9 characters
  };
  const Case cases[] = {
      {"1010002", "261201", "01-Dic-26"},
      {"1010002", "000131", "31-Ene-00"},
      {"1010002", "991231", "31-Dic-99"},
      {"1010006", "", "         "},  // a stored date that is not valid shows no words
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    XebumaRun x;
    const std::string fields = std::string(c.code) + "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
    if (*c.typed == 0) {
      ASSERT_EQ(x.go(c.code).kind, Outcome::Kind::KeysExhausted);
    } else {
      ASSERT_EQ(x.go(fields + c.typed).kind, Outcome::Kind::KeysExhausted);  // at the transmit question
      EXPECT_EQ(x.row(23, 2, 21), " <1> para transmitir ");
    }
    EXPECT_EQ(x.row(19, 33, 9), c.words);
  }
}

TEST(Xebuma, DeletesASupplyKeepingItsCode) {
  XebumaRun x;
  ASSERT_EQ(x.go("10100041{Esc}").kind, Outcome::Kind::HandOver);
  // Deleting puts a free record in the same slot, so the file keeps its length and later supplies
  // keep their slots.
  EXPECT_EQ(x.catalogue_bytes(), with(x, {rec::SupplyRecord::free_slot("1010004")}));
  EXPECT_EQ(x.run.rig.keys.bells(), 1);
}

TEST(Xebuma, ItemZeroTakesTheFirstFreeCodeOfTheSubgroup) {
  XebumaRun x;
  // Subgroup 02: the free records of subgroup 01 before it are passed over.
  ASSERT_EQ(x.go("1020000ENGRAPADORA{Enter}PZA{Enter}120{Enter}PZA{Enter}{Enter}2612201{Esc}").kind,
            Outcome::Kind::HandOver);
  EXPECT_EQ(x.catalogue_bytes(), with(x, {supply("1020002", "ENGRAPADORA", "PZA", 120, "PZA", 120, "261220", 1)}));

  XebumaRun y;
  ASSERT_EQ(y.go("1010000").kind, Outcome::Kind::KeysExhausted);
  // A free record has no delete question, so the program goes straight on to the description, as
  // the help line below shows.
  EXPECT_EQ(y.row(7, 25, 7), "1010003");  // 0003 and 0005 are free: the first
  EXPECT_EQ(y.row(9, 25, 45), std::string(45, ' '));
  EXPECT_EQ(y.row(23, 2, 58), " Descripción del insumo.  Son 45 caracteres alfanuméricos.");
}

TEST(Xebuma, RefusedKeysWriteNothing) {
  struct Case {
    const char* what;
    const char* keys;  // up to a message that waits for a key
    const char* message;
  };
  const Case cases[] = {
      {"group 4 with item 0000", "4010000", "Invalido..."},
      {"a subgroup no record carries", "1090000", "No hay espacio"},
      {"too short", "10100{Enter}", "Invalido..."},
      {"not only digits", "1011-01", "Invalido..."},
      {"a subgroup beyond the group", "1030002", "Invalido..."},
      {"an item beyond the subgroup", "1010009", "Invalido..."},
      {"nothing typed", "{Enter}", "Invalido..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XebumaRun x;
    ASSERT_EQ(x.go(c.keys).kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(x.row(23, 2, static_cast<int>(std::string(c.message).size())), c.message);
    XebumaRun y;
    ASSERT_EQ(y.go(std::string(c.keys) + "x{Esc}").kind, Outcome::Kind::HandOver);
    EXPECT_EQ(y.catalogue_bytes(), y.before);
  }
  // A full subgroup has no space either.
  XebumaRun full;
  for (int item = 2; item <= 5; ++item) full.run.slots.supply(full.run.slots.code_of(2, 1, item), "MUEBLE");
  full.run.write_catalogue();
  ASSERT_EQ(full.go("2010000").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(full.row(23, 2, 14), "No hay espacio");
}

TEST(Xebuma, EscCAndBadRepliesWriteNothing) {
  const char* cases[] = {
      "1010003{Esc}{Esc}",                                               // Esc at the description
      "1010003ABC{Enter}{Esc}{Esc}{Esc}",                                // back from the unit
      "1010002{Esc}{Esc}",                                               // Esc at the delete question
      "1010002{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}C{Esc}",  // C at transmit
      "1010002{Enter}NUEVO{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}x{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}",
      "1010002{Enter}{Enter}{Enter}12a.5{Enter}{Enter}{Enter}{Enter}C{Esc}",                      // a letter in a price
      "1010003ABC{Enter}{Enter}{Enter}{Enter}{Enter}261301x{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}",  // bad date
  };
  for (const char* keys : cases) {
    SCOPED_TRACE(keys);
    XebumaRun x;
    ASSERT_EQ(x.go(keys).kind, Outcome::Kind::HandOver);
    EXPECT_EQ(x.catalogue_bytes(), x.before);
  }
}

TEST(Xebuma, TransmitQuestionAndItsWayBack) {
  // Enter at the transmit question is no answer; Esc goes back to the date.
  XebumaRun x;
  ASSERT_EQ(x.go("1010002{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.row(23, 2, 11), "Invalido...");
  XebumaRun y;
  ASSERT_EQ(y.go("1010002{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(y.row(23, 2, 72), " Es la fecha de la última compra.  Se actualiza a través de las compras.");
  // A letter typed in a price is refused as it is typed.
  XebumaRun z;
  ASSERT_EQ(z.go("1010002{Enter}{Enter}{Enter}12a.5{Enter}{Enter}{Enter}{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
  EXPECT_EQ(z.stored("1010002").get(rec::SupplyRecord::purchase_price), 12.5);
  EXPECT_EQ(z.stored("1010002").get(rec::SupplyRecord::analysis_price), 0.125);
}

TEST(Xebuma, EnterAtANeverBoughtDateTakesTodayAsTheWorkingDate) {
  XebumaRun x;
  // The stored 810101 counts as no purchase yet, so Enter at the date puts the working date in its
  // place. A real stored date such as 260715 is kept by the same key.
  ASSERT_EQ(x.go("1010004{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
  EXPECT_EQ(x.stored("1010004").get(rec::SupplyRecord::last_purchase_date), "261226");
  EXPECT_EQ(x.work_date, "261226");
  // An invalid date cannot be passed with Enter: it is asked again.
  XebumaRun y;
  // The seventh Enter is refused with a message, x passes the message, and the date cell shows its
  // hint again in place of the stored text.
  ASSERT_EQ(y.go("1010006{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}x").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(y.row(19, 25, 6), "aammdd");
  EXPECT_EQ(y.row(23, 2, 72), " Es la fecha de la última compra.  Se actualiza a través de las compras.");
}

TEST(Xebuma, ATitleRecordIsEditedByItsDescriptionOnly) {
  // A title whose other fields hold values: they are neither shown nor kept.
  auto title_with_values = [](XebumaRun& x) {
    // A reference, so the edits go into the fixture's slot and reach the file with the write
    // below.
    rec::SupplyRecord& title = x.run.slots.at("1010001");
    title.set(title.purchase_unit, "XX");
    title.set(title.purchase_price, 5);
    title.set(title.conversion_factor, 3);
    title.set(title.last_purchase_date, "260101");
    x.run.write_catalogue();
    x.before = x.catalogue_bytes();
  };
  XebumaRun x;
  title_with_values(x);
  ASSERT_EQ(x.go("1010001").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.row(9, 25, 10), "FERRETERIA");
  EXPECT_EQ(x.row(11, 25, 4), "    ");
  EXPECT_EQ(x.row(13, 25, 13), std::string(13, ' '));
  EXPECT_EQ(x.row(19, 25, 6), "aammdd");

  // Esc at the transmit question goes back to the description.
  XebumaRun y;
  title_with_values(y);
  // A title goes from its description straight to the transmit question. After Esc the second
  // Enter keeps the text just typed, and 1 saves it.
  ASSERT_EQ(y.go("1010001{Enter}FERRETERIA Y TLAPALERIA{Enter}{Esc}{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
  // The XX, 5, 3 and 260101 set above give way to blank units, price 0, factor 1 and date 810101.
  EXPECT_EQ(y.catalogue_bytes(), with(y, {supply("1010001", "FERRETERIA Y TLAPALERIA", "", 0, "", 0, "810101", 1)}));

  // A free title record takes its description the same way.
  XebumaRun z;
  // Status 255 makes the title's slot free, so the script below has no Enter for a delete question
  // after the code.
  z.run.slots.at("2010001").set(rec::SupplyRecord::status, 255);
  z.run.write_catalogue();
  z.before = z.catalogue_bytes();
  ASSERT_EQ(z.go("2010001OFICINA{Enter}1{Esc}").kind, Outcome::Kind::HandOver);
  EXPECT_EQ(z.catalogue_bytes(), with(z, {supply("2010001", "OFICINA", "", 0, "", 0, "810101", 1)}));
}

TEST(Xebuma, AfterASaveOrADeleteTheNextSearchListsTheChange) {
  XebumaRun x;
  // First search, then a new supply, then the search again.
  ASSERT_EQ(x.go("{F8}AAA{Enter}x1010005AAA NUEVO{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}1{F8}AAA{Enter}").kind,
            Outcome::Kind::KeysExhausted);
  // The text takes 17 cells and the padding 23, which fills the 40 compared.
  EXPECT_EQ(x.row(7, 12, 40), "1010005 AAA NUEVO" + std::string(23, ' '));
  XebumaRun y;
  // Searching before the delete matters: a name index built by that first search and then reused
  // unchanged would still list the supply. C leaves the list and the 1 after the code confirms the
  // delete.
  ASSERT_EQ(y.go("{F8}TUERCA{Enter}C10100041{F8}TUERCA{Enter}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(y.row(23, 2, 25), " No encontró el insumo...");
}

// The catalogue system makes a record for every slot: a code the
// dimensions allow past the end of a short catalogue is refused, and the
// file is not written out to it.
TEST(Xebuma, ACodeBeyondAShortCatalogueIsRefusedWithNothingWritten) {
  XebumaRun x;
  x.run.write_catalogue(20);
  x.before = x.catalogue_bytes();
  ASSERT_EQ(x.go("3010003").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(x.row(23, 2, 11), "Invalido...");
  XebumaRun y;
  y.run.write_catalogue(20);
  y.before = y.catalogue_bytes();
  ASSERT_EQ(y.go("3010003x{Esc}").kind, Outcome::Kind::HandOver);
  EXPECT_EQ(y.catalogue_bytes(), y.before);
}

}  // namespace
