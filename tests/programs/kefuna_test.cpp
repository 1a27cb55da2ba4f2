#include "entry/kefuna.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/cp437.hpp"
#include "platform/errors.hpp"
#include "tests/programs/supplier_fixture.hpp"
#include "tests/support/other_copy.hpp"

namespace {

using supplier_fixture::Outcome;
using supplier_fixture::SupplierRig;

std::vector<std::uint8_t> text(std::string t, std::size_t width) {
  t.resize(width, ' ');
  return {t.begin(), t.end()};
}
std::vector<std::uint8_t> bytes(std::initializer_list<int> b) { return {b.begin(), b.end()}; }
std::vector<std::uint8_t> zeros(std::size_t n) { return std::vector<std::uint8_t>(n, 0); }

std::string enters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "{Enter}";
  return s;
}

enum class File { Suppliers, List, Company };

struct Change {
  File file;
  long record;
  std::size_t offset;
  std::vector<std::uint8_t> expected;
};

// The files as they stood with the changes applied must be the files as
// they stand: what the table names changed, every other byte is as it was.
void expect_only(const SupplierRig& s, const std::vector<std::uint8_t> (&before)[3], const std::vector<Change>& changes,
                 const std::string& what) {
  std::vector<std::uint8_t> want[3] = {before[0], before[1], before[2]};
  const std::size_t length[3] = {rec::SupplierRecord::size, rec::SupplierStatusRecord::size, rec::CompanyRecord::size};
  for (const Change& c : changes) {
    auto& w = want[static_cast<int>(c.file)];
    const std::size_t at = static_cast<std::size_t>(c.record - 1) * length[static_cast<int>(c.file)] + c.offset;
    ASSERT_LE(at + c.expected.size(), w.size()) << what;
    std::copy(c.expected.begin(), c.expected.end(), w.begin() + static_cast<long>(at));
  }
  const std::vector<std::uint8_t> got[3] = {s.supplier_bytes(), s.list_bytes(), s.company_bytes()};
  const char* names[3] = {"supplier file", "supplier list", "company"};
  for (int f = 0; f < 3; ++f) {
    ASSERT_EQ(got[f].size(), want[f].size()) << what << ": " << names[f];
    for (std::size_t i = 0; i < got[f].size(); ++i)
      if (got[f][i] != want[f][i]) {
        ADD_FAILURE() << what << ": " << names[f] << " record " << i / length[f] + 1 << " offset " << i % length[f]
                      << ": " << int(got[f][i]) << ", expected " << int(want[f][i]);
        break;
      }
  }
}

struct Before {
  std::vector<std::uint8_t> files[3];
  explicit Before(const SupplierRig& s) : files{s.supplier_bytes(), s.list_bytes(), s.company_bytes()} {}
};

// Add, change and delete: every byte each writes in the three files.
TEST(Kefuna, WritesOfAddChangeAndDelete) {
  const std::string address1 = "AV. HIDALGO 100";
  struct Case {
    const char* what;
    std::string script;
    std::vector<Change> changes;
  };
  const std::vector<Case> cases = {
      {"add at a free number",
       "3{Enter}NUEVO PROVEEDOR DE LA COSTA DEL GOLFO SAING. LUIS PEREZ{Enter}" + address1 +
           "{Enter}COL. CENTRO{Enter}VERACRUZ{Enter}555-1234{Enter}555-4321{Enter}NPS-010101-AA1{Enter}30{Enter}1",
       {
           {File::Suppliers, 3, 0, bytes({0})},
           {File::Suppliers, 3, 1, text("NUEVO PROVEEDOR DE LA COSTA DEL GOLFO SA", 40)},
           {File::Suppliers, 3, 41, text("ING. LUIS PEREZ", 40)},
           {File::Suppliers, 3, 81, text(address1 + std::string(40 - address1.size(), ' ') + "COL. CENTRO", 80)},
           {File::Suppliers, 3, 161, text("VERACRUZ", 20)},
           {File::Suppliers, 3, 181, text("555-1234", 20)},
           {File::Suppliers, 3, 201, text("555-4321", 20)},
           {File::Suppliers, 3, 221, text("NPS-010101-AA1", 15)},
           {File::Suppliers, 3, 254, bytes({30, 0})},
           {File::Suppliers, 3, 257, text("", 127)},
           {File::List, 3, 0, bytes({0})},
           {File::List, 3, 1, text("NUEVO PROVEEDOR DE LA COSTA DE", 30)},
           {File::List, 3, 31, text("", 6)},
           {File::List, 3, 39, zeros(96)},
           {File::Company, 1, 529, bytes({5, 0})},
       }},
      {"change of the name only",
       "2{Enter}{Enter}FERRETERIA LA PALMA SA DE CV{Enter}" + enters(8) + "1",
       {
           {File::Suppliers, 2, 1, text("FERRETERIA LA PALMA SA DE CV", 40)},
           {File::Suppliers, 2, 257, text("", 127)},
           {File::List, 2, 1, text("FERRETERIA LA PALMA SA DE CV", 30)},
       }},
      {"Enter through every prompt rewrites the same data",
       "2{Enter}{Enter}" + enters(9) + "1",
       {{File::Suppliers, 2, 257, text("", 127)}}},
      {"a shorter first address line leaves no trace of the old one",
       "2{Enter}{Enter}{Enter}{Enter}AV. 5{Enter}" + enters(6) + "1",
       {
           {File::Suppliers, 2, 81, text("AV. 5", 40)},
           {File::Suppliers, 2, 257, text("", 127)},
       }},
      {"delete",
       "4{Enter}1",
       {
           {File::Suppliers, 4, 0, bytes({255})},
           {File::Suppliers, 4, 1, text("", 235)},
           {File::Suppliers, 4, 254, bytes({0, 0})},
           {File::Suppliers, 4, 257, text("", 127)},
           {File::List, 4, 0, bytes({255})},
           {File::List, 4, 1, text("", 36)},
           {File::List, 4, 39, zeros(96)},
           {File::Company, 1, 529, bytes({3, 0})},
       }},
      {"delete of supplier 1",
       "1{Enter}1",
       {
           {File::Suppliers, 1, 0, bytes({255})},
           {File::Suppliers, 1, 1, text("", 235)},
           {File::Suppliers, 1, 254, bytes({0, 0})},
           {File::Suppliers, 1, 257, text("", 127)},
           {File::List, 1, 0, bytes({255})},
           {File::List, 1, 1, text("", 36)},
           {File::List, 1, 39, zeros(96)},
           {File::Company, 1, 529, bytes({3, 0})},
       }},
  };
  for (const Case& c : cases) {
    SupplierRig s;
    const Before before(s);
    const Outcome out = s.run<entry::Kefuna>(c.script + "{Esc}");
    EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << c.what;
    EXPECT_EQ(out.target, "\\DUVANE\\BETUXA") << c.what;
    EXPECT_EQ(s.rig.console.bell_count(), 1) << c.what;
    expect_only(s, before.files, c.changes, c.what);
  }
}

// A supplier deleted and added again under its number starts with the
// quotation header its record kept.
TEST(Kefuna, DeletedNumberAddedAgainKeepsTheQuotationHeader) {
  SupplierRig s;
  const auto before = s.supplier_record(4);
  s.run<entry::Kefuna>("4{Enter}14{Enter}OTRO{Enter}" + enters(8) + "1{Esc}");
  const auto after = s.supplier_record(4);
  EXPECT_EQ(after.get(after.name), "OTRO" + std::string(36, ' '));
  EXPECT_EQ(s.list_record(4).get(rec::SupplierStatusRecord::status), 0);
  for (std::size_t i = 236; i < 254; ++i) EXPECT_EQ(after.bytes[i], before.bytes[i]) << i;
  EXPECT_EQ(after.bytes[256], before.bytes[256]);
  EXPECT_EQ(s.supplier_count(), 4);
}

// "0000" reads the list from number 1 up and takes the first free number.
TEST(Kefuna, AutomaticNumberIsTheFirstFreeOne) {
  using supplier_fixture::supplier;
  struct Case {
    std::vector<int> in_use;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {{1, 2, 4, 5}, "   3"},
      {{1, 2, 3, 4, 5, 6, 8}, "   7"},
      {{2, 3}, "   1"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, "   0"},
  };
  for (const Case& c : cases) {
    std::vector<fixture::Supplier> set;
    for (int n : c.in_use) set.push_back(supplier(n, "PROVEEDOR " + std::to_string(n)));
    SupplierRig s(set);
    const Before before(s);
    EXPECT_EQ(s.run<entry::Kefuna>("0000").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(s.rig.row(7, 17, 4), c.shown) << c.shown;
    if (std::string(c.shown) == "   0") {
      EXPECT_EQ(s.rig.row(23, 2, 12), "Invalido... ");
    } else {
      EXPECT_EQ(s.rig.row(23, 2, 22), " Nombre del proveedor.") << c.shown;
      EXPECT_EQ(s.rig.attr(9, 17), pc::attribute_of(1, 7));
    }
    expect_only(s, before.files, {}, c.shown);
  }

  SupplierRig s;
  s.run<entry::Kefuna>("0000NUEVO{Enter}" + enters(8) + "1{Esc}");
  EXPECT_EQ(s.list_record(3).get(rec::SupplierStatusRecord::short_name), "NUEVO" + std::string(25, ' '));
  EXPECT_EQ(s.supplier_count(), 5);
}

// Answers that are refused or dropped write nothing; each question's Esc
// goes where it belongs (what the screen asks once the keys run out).
TEST(Kefuna, RefusedAnswersAndEscWriteNothing) {
  struct Case {
    const char* what;
    std::string script;
    const char* row_23;  // its start, when the keys run out
  };
  const std::vector<Case> cases = {
      {"number 0", "0{Enter}", "Invalido... "},
      {"empty number", "{Enter}", "Invalido... "},
      {"negative number", "-1{Enter}", "Invalido... "},
      {"above the limit", "10{Enter}", "Invalido... "},
      {"after Invalido the form starts again", "10{Enter}x", " Indique 0000"},
      {"Esc at the name prompt: back to the number", "3{Enter}NADA{Enter}{Esc}{Esc}", " Indique 0000"},
      {"Esc at the attention prompt: back to the name", "3{Enter}NADA{Enter}{Esc}", " Nombre del proveedor."},
      {"Esc at <1> baja: back to the number", "2{Enter}{Esc}", " Indique 0000"},
      {"Esc at the transmit question: back to the payment terms", "3{Enter}" + enters(9) + "{Esc}",
       " Condiciones de pago"},
      {"C at the transmit question drops the supplier", "2{Enter}{Enter}CAMBIO{Enter}" + enters(8) + "C",
       " Indique 0000"},
      {"a small c only rings the bell", "2{Enter}{Enter}CAMBIO{Enter}" + enters(8) + "c", " <1> para transmitir "},
      {"Enter at the transmit question only rings the bell", "3{Enter}" + enters(9) + "{Enter}",
       " <1> para transmitir "},
  };
  for (const Case& c : cases) {
    SupplierRig s;
    const Before before(s);
    EXPECT_EQ(s.run<entry::Kefuna>(c.script).kind, Outcome::Kind::KeysExhausted) << c.what;
    const std::string start = c.row_23;
    EXPECT_EQ(s.rig.row(23, 2, static_cast<int>(pc::utf8_to_cp437(start).size())), start) << c.what;
    expect_only(s, before.files, {}, c.what);
  }
}

TEST(Kefuna, EscAtTheAttentionPromptShowsTheNameHighlightedAgain) {
  SupplierRig s;
  s.run<entry::Kefuna>("2{Enter}{Enter}NUEVO NOMBRE{Enter}{Esc}");
  EXPECT_EQ(s.rig.row(9, 17, 40), "NUEVO NOMBRE                            ");
  EXPECT_EQ(s.rig.attr(9, 17), pc::attribute_of(1, 7));
  EXPECT_EQ(s.rig.row(10, 17, 10), "CONTACTO 2");
  EXPECT_EQ(s.rig.attr(10, 17), 0x0F);
}

TEST(Kefuna, LettersInTheNumberFieldRingTheBell) {
  SupplierRig s;
  EXPECT_EQ(s.run<entry::Kefuna>("a.").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(s.rig.console.bell_count(), 2);
  EXPECT_EQ(s.rig.row(7, 17, 4), "    ");
}

// A payment term outside 0 to 999 is refused and the term there before is
// kept; the field takes three characters, so -99 is the lowest typed.
TEST(Kefuna, PaymentDaysOutsideTheRange) {
  SupplierRig s;
  s.run<entry::Kefuna>("2{Enter}{Enter}" + enters(8) + "-5{Enter}x{Enter}1{Esc}");
  EXPECT_EQ(s.supplier_record(2).get(rec::SupplierRecord::payment_days), 20);

  SupplierRig t;
  EXPECT_EQ(t.run<entry::Kefuna>("2{Enter}{Enter}" + enters(8) + "-99").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(t.rig.row(23, 2, 12), "Invalido... ");

  SupplierRig u;
  u.run<entry::Kefuna>("2{Enter}{Enter}" + enters(8) + "999" + "1{Esc}");
  EXPECT_EQ(u.supplier_record(2).get(rec::SupplierRecord::payment_days), 999);
  EXPECT_EQ(u.rig.row(17, 17, 3), "   ");  // blanked for the next supplier
}

TEST(Kefuna, ExistingSupplierShowsItsDataAndTheDeleteQuestion) {
  SupplierRig s;
  EXPECT_EQ(s.run<entry::Kefuna>("5{Enter}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(s.rig.row(3, 3, 19), "Alta de proveedores");
  EXPECT_EQ(s.rig.row(7, 17, 4), "   5");
  EXPECT_EQ(s.rig.row(7, 23, 10), " ░<1> baja");
  EXPECT_EQ(s.rig.attr(7, 25), pc::attribute_of(1, 7));
  EXPECT_EQ(s.rig.row(9, 17, 18), "QUIMICOS DEL BAJIO");
  EXPECT_EQ(s.rig.row(17, 17, 3), " 50");
  EXPECT_EQ(s.rig.row(23, 2, 40), " Si indica 1, el proveedor será borrado.");

  // Enter goes to the field prompts; the question is shaded over.
  SupplierRig t;
  t.run<entry::Kefuna>("5{Enter}{Enter}");
  EXPECT_EQ(t.rig.row(7, 23, 10), "░░░░░░░░░░");
  EXPECT_EQ(t.rig.row(23, 2, 22), " Nombre del proveedor.");
  EXPECT_EQ(t.rig.attr(9, 17), pc::attribute_of(1, 7));
}

// A write that fails part-way ends the program with the error line; the
// record written before it is whole and the ones after it are as they were.
TEST(Kefuna, FailedWritePartWayEndsWithTheErrorLine) {
  SupplierRig s;
  const Before before(s);
  s.rig.files.inject_failure(pc::FileOp::Write, rec::channel::supplier_list, pc::err::disk_full);
  const Outcome out = s.run<entry::Kefuna>("3{Enter}NUEVO{Enter}" + enters(8) + "1");
  EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(s.rig.row(23, 1, 22), "Error en los datos  61");
  auto want = before.files[0];
  auto added = supplier_fixture::record_at<rec::SupplierRecord>(want, 3);
  added.set(added.status, 0);
  added.set(added.name, "NUEVO");
  added.set(added.payment_days, 0);
  added.set(added.supplier_spare_text, "");
  expect_only(s, before.files,
              {{File::Suppliers, 3, 0, std::vector<std::uint8_t>(added.bytes.begin(), added.bytes.end())}},
              "failed list write");
}

// Two clerks on one data folder: the second does its whole work while the
// first stands at its last question, then the first answers. The number
// and the count are decided when the first one writes.
TEST(Kefuna, TwoClerksAtOnce) {
  struct Case {
    const char* what;
    std::string first, second;  // the first clerk's keys up to its last answer, the second's whole run
    std::string first_answer;
    int count_after;
    std::vector<std::pair<long, std::string>> names;  // supplier list short names after both
  };
  const std::string fields = "{Enter}" + enters(8);  // the name ended, then the other eight prompts
  const std::vector<Case> cases = {
      {"both ask 0000",
       "0000PRIMERO" + fields,
       "0000SEGUNDO" + fields + "1{Esc}",
       "1",
       6,
       {{3, "SEGUNDO"}, {6, "PRIMERO"}}},
      {"the first typed the number the second took",
       "3{Enter}PRIMERO" + fields,
       "3{Enter}SEGUNDO" + fields + "1{Esc}",
       "1x",
       5,
       {{3, "SEGUNDO"}, {6, ""}}},
      {"both delete one supplier", "4{Enter}", "4{Enter}1{Esc}", "1", 3, {{4, ""}}},
      {"a change of a supplier deleted meanwhile adds it again",
       "4{Enter}{Enter}CAMBIADO" + fields,
       "4{Enter}1{Esc}",
       "1",
       4,
       {{4, "CAMBIADO"}}},
  };
  for (const Case& c : cases) {
    SupplierRig s;
    fixture::HeadlessPlatform other{s.rig.dir.path()};
    ASSERT_EQ(fixture::open_kept_files(other.files, s.names), 0);
    bool second_done = false;
    s.rig.keys.on_present = [&](const pc::Screen&) {
      if (second_done || s.rig.keys.keys_left() != 0) return;
      second_done = true;
      entry::Kefuna second{other.platform};
      SupplierRig::set_shared(second.shared);
      other.keys.type(c.second);
      try {
        second.run();
      } catch (const pc::ProgramExit& e) {
        EXPECT_EQ(e.kind, pc::ProgramExit::Kind::HandOver) << c.what;
      }
      s.rig.keys.type(c.first_answer + "{Esc}");
    };
    const Outcome out = s.run<entry::Kefuna>(c.first);
    EXPECT_TRUE(second_done) << c.what;
    EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << c.what;
    EXPECT_EQ(s.supplier_count(), c.count_after) << c.what;
    for (const auto& [n, name] : c.names)
      EXPECT_EQ(s.list_record(n).get(rec::SupplierStatusRecord::short_name), name + std::string(30 - name.size(), ' '))
          << c.what << " " << n;
  }
}

// Another copy holds a record the save needs (its own read-modify-write of
// the count, of the number's list record or of the supplier record): KEFUNA
// shows "pd..." and tries again. When the other lets go meanwhile the save
// goes through; held past the retry's bound, the fatal line 70 ends the
// program before it has written anything.
TEST(Kefuna, ARecordAnotherCopyHoldsIsWaitedForBeforeAnyWrite) {
  struct Case {
    const char* what;
    int channel;
    const char* file;
    int length;
    long record;
    std::string script;
    int count_after;  // once the other copy let go
  };
  const std::string add = "3{Enter}NUEVO{Enter}" + enters(8) + "1";
  const std::vector<Case> cases = {
      {"the company record", rec::channel::company, "C:EMP007.ZOT", 535, 1, add, 5},
      {"the number's list record", rec::channel::supplier_list, "C:PRV007.ZOT", 135, 3, add, 5},
      {"the supplier record", rec::channel::suppliers, "C:POC007.ZOT", 384, 3, add, 5},
      {"the company record, at a delete", rec::channel::company, "C:EMP007.ZOT", 535, 1, "4{Enter}1", 3},
  };
  for (const bool lets_go : {false, true}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.what) + (lets_go ? ", let go" : ", held");
      SupplierRig s;
      const Before before(s);
      pc::RecordFiles other{s.rig.settings};
      ASSERT_EQ(other.open(c.channel, c.file, c.length), 0) << what;
      ASSERT_EQ(other.lock_record(c.channel, c.record), 0) << what;
      int pd_shown = 0;
      s.rig.keys.on_present = [&](const pc::Screen& screen) {
        if (pc::row_text(screen, 23, 1, 5) != "pd..." || pd_shown++ > 0) return;
        if (lets_go) {
          EXPECT_EQ(other.unlock_record(c.channel, c.record), 0);
        }
      };
      const Outcome out = s.run<entry::Kefuna>(c.script + "{Esc}");
      s.rig.keys.on_present = nullptr;
      other.close_all();
      EXPECT_GE(pd_shown, 1) << what;
      if (lets_go) {
        EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << what;
        EXPECT_EQ(s.supplier_count(), c.count_after) << what;
      } else {
        EXPECT_EQ(out.kind, Outcome::Kind::Fatal) << what;
        EXPECT_EQ(out.message.rfind("Error en los datos  70  Linea ", 0), 0u) << what << ": " << out.message;
        expect_only(s, before.files, {}, what);
      }
    }
  }
}

// A clerk's PC of its own over the folder, in another process: the retry's
// pauses really wait, as on a terminal.
struct Clerk {
  struct Keys : pc::HeadlessBackend {
    void sleep_ms(int ms) override {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      HeadlessBackend::sleep_ms(ms);
    }
  };
  explicit Clerk(const std::filesystem::path& folder) : settings(fixture::folder_settings(folder)) {}
  pc::Settings settings;
  Keys keys;
  pc::Console console{keys};
  pc::RecordFiles files{settings};
  pc::CapturePrinter printer;
  pc::Clock clock;
  fixture::RecordingProgramControl programs;
  pc::Platform platform{settings, console, files, printer, clock, programs};
};

// Two clerks in two processes add suppliers under "0000" at the same time,
// many over: every supplier gets a number of its own, in the list and in
// the supplier file alike, and the count counts them all.
TEST(Kefuna, TwoProcessesAddingAtOnceNeverShareANumberOrLoseACount) {
  constexpr int adds = 25;
  SupplierRig s(supplier_fixture::some_suppliers(), 70);
  const auto clerk = [&](const char* who) {
    return [&s, who](testing_support::OtherCopy& self) {
      Clerk c(s.rig.dir.path());
      if (fixture::open_kept_files(c.files, s.names) != 0) return 1;
      entry::Kefuna kefuna(c.platform);
      SupplierRig::set_shared(kefuna.shared);
      std::string keys;
      for (int i = 1; i <= adds; ++i)
        keys += "0000" + std::string(who) + " " + std::to_string(i) + "{Enter}" + enters(8) + "1";
      c.keys.type(keys + "{Esc}");
      self.hear();  // both start together
      try {
        kefuna.run();
      } catch (const pc::ProgramExit& e) {
        return e.kind == pc::ProgramExit::Kind::HandOver ? 0 : 2;
      } catch (const pc::KeyScriptExhausted&) {
        return 3;  // a message waited for a key
      }
      return 4;
    };
  };
  testing_support::OtherCopy a(clerk("A")), b(clerk("B"));
  a.say("go");
  b.say("go");
  EXPECT_EQ(a.wait(), 0);
  EXPECT_EQ(b.wait(), 0);

  EXPECT_EQ(s.supplier_count(), 4 + 2 * adds);
  std::set<std::string> names;
  for (long n = 1; n <= 70; ++n) {
    const auto l = s.list_record(n);
    if (l.get(l.status) != 0) continue;
    const std::string name = l.get(l.short_name);
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(s.supplier_record(n).get(rec::SupplierRecord::name).substr(0, 30), name) << n;
  }
  for (const char* who : {"A ", "B "})
    for (int i = 1; i <= adds; ++i) {
      std::string name = who + std::to_string(i);
      name.resize(30, ' ');
      EXPECT_EQ(names.count(name), 1u) << name;
    }
}

}  // namespace
