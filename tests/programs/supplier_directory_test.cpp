// The supplier directory reports VOPEKU (general data, two lines a supplier)
// and HULIKE (telephones, one line): the printed bytes of whole runs against
// golden files, index 084 as its bytes, the question and its refusals, the
// printer box, a printer that is off, a cancelled run, and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "common/records/channels.hpp"
#include "platform/cp437.hpp"
#include "reports/hulike.hpp"
#include "reports/vopeku.hpp"
#include "tests/programs/directory_fixture.hpp"
#include "tests/support/golden.hpp"

namespace {

using namespace pc::literals;
using directory_fixture::DirectoryRun;
using directory_fixture::idle;
using directory_fixture::numbered_suppliers;
using directory_fixture::Supplier;
using testing_support::Outcome;

// Names that raw byte order sorts otherwise than folded letters would:
// capitals, then small letters, then accented capitals; a free supplier; two
// equal names.
std::vector<Supplier> named_suppliers() {
  auto s = [](std::string name, std::string contact, std::string telephone, std::string fax) {
    Supplier out;
    out.name = std::move(name);
    out.contact = std::move(contact);
    out.telephone = std::move(telephone);
    out.fax = std::move(fax);
    out.address = "AV. JUAREZ 10";
    out.city = "MONTERREY";
    out.rfc = "XAXX010101000";
    out.payment_days = 30;
    return out;
  };
  std::vector<Supplier> v = {
      s("COMERCIALIZADORA DEMO SA", "GERENCIA DE COMPRAS", "81-8000-0001", "81-8000-0002"),
      s("ferreteria la palma", "JUAN PEREZ", "81-1111-1111", ""),
      s("ÉLECTRICA PEÑA"_cp, "MARIA PEÑA"_cp, "81-2222-2222", "81-2222-2223"),
      s("ABARROTES DEL NORTE", "LUIS GARZA", "81-3333-3333", ""),
      s("ZAPATERIA BORRADA", "NADIE", "00-0000-0000", ""),
      s("PAPELERIA DEL CENTRO", "ANA LOPEZ", "81-4444-4444", "81-4444-4445"),
      s("ABARROTES DEL NORTE", "PEDRO GARZA", "81-5555-5555", ""),
      s("Abarrotes Acme", "ROSA LEAL", "81-6666-6666", ""),
  };
  v[4].in_use = false;
  return v;
}

// The printed lines, split at CR LF.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (auto at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", from)) {
    out.push_back(bytes.substr(from, at - from));
    from = at + 2;
  }
  EXPECT_EQ(from, bytes.size()) << "bytes after the last line end";
  return out;
}

TEST(SupplierDirectoryReports, GeneralDataByNumberOverTwoPages) {
  // 28 suppliers in use: 26 on page 1, the heading again over the last two.
  DirectoryRun run{numbered_suppliers(30, {5, 12})};
  ASSERT_EQ(run.run<reports::Vopeku>("NO1").kind, Outcome::Kind::KeysExhausted);
  EXPECT_GOLDEN("supplier_directory_general_by_number.prn", run.printed());
  EXPECT_EQ(run.rig.printer.jobs_ended(), 1);
  // No index is built for a run by number.
  EXPECT_FALSE(run.rig.exists(directory_fixture::index_file));
}

TEST(SupplierDirectoryReports, TelephonesByNameInRawByteOrder) {
  DirectoryRun run{named_suppliers()};
  ASSERT_EQ(run.run<reports::Hulike>("{Enter}1").kind, Outcome::Kind::KeysExhausted);
  EXPECT_GOLDEN("supplier_directory_telephone_by_name.prn", run.printed());
}

TEST(SupplierDirectoryIndex, EntriesOfTheSuppliersInUseSortedByTheirRawBytes) {
  {
    DirectoryRun at_the_box{named_suppliers()};
    ASSERT_EQ(at_the_box.run<reports::Vopeku>("SI").kind, Outcome::Kind::KeysExhausted);
    EXPECT_FALSE(at_the_box.rig.exists(directory_fixture::index_file));  // built after the box only
  }
  DirectoryRun run{named_suppliers()};
  ASSERT_EQ(run.run<reports::Vopeku>("SI1").kind, Outcome::Kind::KeysExhausted);
  const auto bytes = run.rig.read_file(directory_fixture::index_file);
  const std::pair<int, std::string> want[] = {
      {4, "ABARROTES DEL NORTE"},  {7, "ABARROTES DEL NORTE"}, {8, "Abarrotes Acme"},   {1, "COMERCIALIZADORA DEMO SA"},
      {6, "PAPELERIA DEL CENTRO"}, {2, "ferreteria la palma"}, {3, "ÉLECTRICA PEÑA"_cp}};
  ASSERT_EQ(bytes.size(), std::size(want) * 44u);
  for (std::size_t i = 0; i < std::size(want); ++i) {
    const auto* e = bytes.data() + i * 44;
    std::string name = want[i].second;
    name.resize(40, ' ');
    EXPECT_EQ(std::string(e, e + 40), name) << i;
    EXPECT_EQ(e[40] | e[41] << 8, want[i].first) << i;
    EXPECT_EQ(e[42] | e[43] << 8, 1) << i;
  }
}

TEST(SupplierDirectoryIndex, EqualNamesKeepTheOrderOfTheirNumbers) {
  // Three names over 90 suppliers, given in falling order: a sort that is
  // not stable mixes the numbers of each name.
  std::vector<Supplier> suppliers;
  const char* names[] = {"TERCERO", "SEGUNDO", "PRIMERO"};
  for (int n = 1; n <= 90; ++n) {
    Supplier s;
    s.name = names[(n - 1) * 3 / 90];
    suppliers.push_back(s);
  }
  suppliers[40].in_use = false;  // supplier 41
  DirectoryRun run{suppliers};
  ASSERT_EQ(run.run<reports::Hulike>("SI1").kind, Outcome::Kind::KeysExhausted);
  const auto entries = run.index_entries();
  ASSERT_EQ(entries.size(), 89u);
  std::vector<int> numbers;
  for (const auto& e : entries) numbers.push_back(e.get(e.supplier_number));
  std::vector<int> want;
  for (int n = 61; n <= 90; ++n) want.push_back(n);  // PRIMERO
  for (int n = 31; n <= 60; ++n)
    if (n != 41) want.push_back(n);                 // SEGUNDO
  for (int n = 1; n <= 30; ++n) want.push_back(n);  // TERCERO
  EXPECT_EQ(numbers, want);
}

TEST(SupplierDirectoryReports, TheTelephoneDirectoryPrintsItsFiftySecondSupplierOnPageTwo) {
  DirectoryRun run{numbered_suppliers(53)};
  ASSERT_EQ(run.run<reports::Hulike>("NO1").kind, Outcome::Kind::KeysExhausted);
  const auto lines = lines_of(run.printed());
  const auto feed = std::find(lines.begin(), lines.end(), "\f");
  ASSERT_NE(feed, lines.end());
  ASSERT_EQ(std::count(lines.begin(), lines.end(), "\f"), 1);
  // Ten heading lines, then the 51 suppliers of page 1.
  const auto page_one = static_cast<std::size_t>(feed - lines.begin());
  EXPECT_EQ(page_one, 10u + 51u);
  EXPECT_EQ(lines[page_one - 1].substr(0, 18), "\x1b!\x04   51 PROVEEDOR");
  EXPECT_EQ(lines[page_one + 1 + 10].substr(0, 18), "\x1b!\x04   52 PROVEEDOR");
  EXPECT_NE(lines[page_one + 3].find("HOJA:   2"), std::string::npos);
}

TEST(SupplierDirectoryReports, ACancelledRunEndsWithTheTotalOfWhatItPrinted) {
  DirectoryRun run{numbered_suppliers(10)};
  // The pause key before the fourth supplier, then "C".
  ASSERT_EQ(run.run<reports::Vopeku>("NO1" + idle(3) + "PC").kind, Outcome::Kind::KeysExhausted);
  EXPECT_GOLDEN("supplier_directory_cancelled.prn", run.printed());
}

TEST(SupplierDirectoryReports, AFreeNumberIsSkippedAndARunOfNoSupplierPrintsNothing) {
  DirectoryRun run{numbered_suppliers(3, {1, 2, 3})};
  ASSERT_EQ(run.run<reports::Vopeku>("NO1").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(run.printed(), "");
  // Back at the question, freshly painted.
  EXPECT_EQ(run.rig.row(7, 2, 19), "ORDENADO POR NOMBRE");
  EXPECT_EQ(run.rig.row(7, 22, 2), "  ");
}

// The index's numbers are checked against the company's highest number and
// the list as they stand when the report walks them.
TEST(SupplierDirectoryReports, ByNameANumberAboveTheHighestOrFreedSinceIsSkipped) {
  auto suppliers = named_suppliers();
  DirectoryRun run{suppliers, 7};  // supplier 8 lies above the highest number
  ASSERT_EQ(run.run<reports::Hulike>("SI1").kind, Outcome::Kind::KeysExhausted);
  const std::string printed = run.printed();
  EXPECT_EQ(printed.find("Abarrotes Acme"), std::string::npos);
  EXPECT_NE(printed.find("TOTAL:    6 PROVEEDORES"), std::string::npos);
}

constexpr const char* help_line = " Directorio ordenado por nombre ?.  SI o NO.  Enter=SI.  ESC=terminar.";

struct QuestionCase {
  const char* keys;
  const char* row_23;  // row 23 when the keys run out, without its trailing blanks
  const char* cell;    // the answer cell, 7,22, when no box covers it
  bool printer_box;    // the printer box stands
};

TEST(SupplierDirectoryReports, TheOrderQuestion) {
  const QuestionCase cases[] = {
      {"si", "Invalido...", "si", false},  // small letters are refused
      {"S{Enter}", "Invalido...", "S ", false},
      {"si{Enter}", "", "  ", false},    // after the message's key: the answer read again
      {"{Enter}", help_line, "", true},  // Enter alone is "SI": the printer box
      {"NO", help_line, "", true},
      {"NO{Enter}", help_line, "  ", false},  // a cancelled printer box: the screen and the question again
  };
  for (const auto& c : cases) {
    DirectoryRun run{numbered_suppliers(3)};
    EXPECT_EQ(run.run<reports::Vopeku>(c.keys).kind, Outcome::Kind::KeysExhausted) << c.keys;
    std::string row = run.rig.row(23, 2, 78);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, c.row_23) << c.keys;
    if (!c.printer_box) {
      EXPECT_EQ(run.rig.row(7, 22, 2), c.cell) << c.keys;  // the box covers it
    }
    EXPECT_EQ(run.rig.row(9, 10, 61).find("Efectúe") != std::string::npos, c.printer_box) << c.keys;
    EXPECT_EQ(run.printed(), "") << c.keys;
  }
}

TEST(SupplierDirectoryReports, TheQuestionScreen) {
  DirectoryRun run{numbered_suppliers(3)};
  ASSERT_EQ(run.run<reports::Hulike>("").kind, Outcome::Kind::KeysExhausted);
  const auto& rig = run.rig;
  EXPECT_EQ(rig.row(3, 3, 22), "Directorio proveedores");
  EXPECT_EQ(rig.row(2, 28, 25), "SISTEMA ORDENES DE COMPRA");
  EXPECT_EQ(rig.row(7, 2, 19), "ORDENADO POR NOMBRE");
  EXPECT_EQ(rig.attr(7, 2), pc::attribute_of(1, 7));
  EXPECT_EQ(rig.attr(7, 22), pc::attribute_of(15, 0));
  EXPECT_EQ(rig.row(23, 2, 71), " Directorio ordenado por nombre ?.  SI o NO.  Enter=SI.  ESC=terminar. ");
  EXPECT_EQ(rig.attr(23, 2), pc::attribute_of(14, 4));
}

TEST(SupplierDirectoryReports, EscAtTheQuestionClosesTheFilesAndGoesBackToTheMenu) {
  for (bool telephone : {false, true}) {
    DirectoryRun run{named_suppliers()};
    // A run by name first, so the index is open too.
    const std::string keys = "SI1" + idle(8) + "{Esc}";
    const Outcome o = telephone ? run.run<reports::Hulike>(keys) : run.run<reports::Vopeku>(keys);
    EXPECT_EQ(o.kind, Outcome::Kind::HandOver);
    EXPECT_EQ(o.target, "\\DUVANE\\BETUXA");
    EXPECT_EQ(run.rig.row(23, 2, 19), "FAVOR DE ESPERAR...");
    for (int ch : {rec::channel::orders, rec::channel::tender_lines, rec::channel::suppliers, rec::channel::ioc,
                   rec::channel::tender_control, rec::channel::index})
      EXPECT_FALSE(run.rig.files.is_open(ch)) << ch;
    EXPECT_TRUE(run.rig.files.is_open(rec::channel::supplier_list));
  }
}

TEST(SupplierDirectoryReports, APrinterThatIsOffIsWaitedForAndTheLineSentAgain) {
  DirectoryRun run{numbered_suppliers(30, {5, 12})};
  bool asked = false;
  run.rig.keys.on_present = [&](const pc::Screen& s) {
    if (pc::row_text(s, 23, 2, 24) == "Verifique el impresor...") asked = true;
  };
  run.rig.printer.fail_next(1);
  // The run goes to the printer in blocks: this one's single block, at the
  // job's end after the pause polls of the 30 numbers, is refused once; a
  // key, and it is sent again.
  ASSERT_EQ(run.run<reports::Vopeku>("NO1" + idle(30) + "x").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(run.rig.printer.refused(), 1);
  run.rig.keys.on_present = nullptr;
  EXPECT_TRUE(asked);
  EXPECT_GOLDEN("supplier_directory_general_by_number.prn", run.printed());
}

TEST(SupplierDirectoryReports, ASecondRunByNameUsesTheIndexOfTheFirst) {
  DirectoryRun run{named_suppliers()};
  int built = 0;
  bool shown = false;
  run.rig.keys.on_present = [&](const pc::Screen& s) {
    const bool now = pc::row_text(s, 23, 2, 14) == "Creando indice";
    if (now && !shown) ++built;
    shown = now;
  };
  ASSERT_EQ(run.run<reports::Hulike>("SI1" + idle(8) + "SI1").kind, Outcome::Kind::KeysExhausted);
  run.rig.keys.on_present = nullptr;
  EXPECT_EQ(built, 1);
  const std::string both = run.printed();
  ASSERT_EQ(both.size() % 2, 0u);
  EXPECT_EQ(both.substr(0, both.size() / 2), both.substr(both.size() / 2));
}

}  // namespace

namespace {

// Far more suppliers than the walk keeps blocks of, their names in another
// order than their numbers: by name the walk jumps all over both files.
// Each supplier is printed once, every field from its own records; by
// number the same, in number order.
TEST(SupplierDirectoryReports, ManySuppliersByNameAndByNumberEachFromItsOwnRecords) {
  std::vector<directory_fixture::Supplier> suppliers;
  for (int n = 1; n <= 1500; ++n) {
    auto s = directory_fixture::numbered_supplier(n);
    s.name = "PROVEEDOR " + std::to_string(10000 + (n * 7919) % 10007) + " N" + std::to_string(n) + " ";
    suppliers.push_back(s);
  }
  for (const char* keys : {"{Enter}1", "NO1"}) {
    SCOPED_TRACE(keys);
    directory_fixture::DirectoryRun run{suppliers};
    ASSERT_EQ(run.run<reports::Hulike>(keys).kind, Outcome::Kind::KeysExhausted);
    std::vector<std::string> names;
    std::set<int> seen;
    for (const std::string& line : lines_of(run.printed())) {
      const auto at = line.find("PROVEEDOR ");
      if (at == std::string::npos) continue;
      const auto mark = line.find(" N", at + 10);
      if (mark == std::string::npos || !std::isdigit(static_cast<unsigned char>(line[mark + 2])))
        continue;  // a heading
      const int n = std::stoi(line.substr(mark + 2));
      const std::string t = std::to_string(n);
      EXPECT_NE(line.find("CONTACTO " + t + " "), std::string::npos) << line;
      EXPECT_NE(line.find("55-" + t + " "), std::string::npos) << line;
      seen.insert(n);
      names.push_back(line.substr(at, mark - at));
    }
    EXPECT_EQ(seen.size(), 1500u);
    EXPECT_EQ(names.size(), 1500u);
    if (std::string(keys) == "{Enter}1") {
      EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    }
  }
}

}  // namespace
