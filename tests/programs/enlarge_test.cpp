#include <gtest/gtest.h>

#include <limits>

#include "entry/semilo.hpp"
#include "entry/viruke.hpp"
#include "platform/errors.hpp"
#include "platform/headless.hpp"
#include "tests/programs/purchasing_fixture.hpp"
#include "tests/support/other_copy.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

using namespace purchasing_fixture;
using testing_support::OtherCopy;
using testing_support::Outcome;
using testing_support::TestRig;

constexpr long start_maximum = 100;

// The files of a run in progress for company 007 with 100 suppliers and 100
// folios, the company file and the supplier list open as start-up leaves them.
struct EnlargeFixture {
  TestRig rig;
  rec::TenderControlRecord control;
  rec::PurchaseOrderRecord used_order;
  rec::SupplierRecord supplier;

  EnlargeFixture() {
    supplier = rec::SupplierRecord::empty();
    supplier.set(supplier.status, 0);
    supplier.set(supplier.name, "FERRETERIA");
    used_order = rec::PurchaseOrderRecord::empty();
    used_order.set(used_order.status, 0);
    used_order.set(used_order.subtotal, 1500.25);
    control = rec::TenderControlRecord::at_creation();
    control.set(control.max_folios, start_maximum);
    control.set(control.last_folio, 42);
    control.set(control.tender_number, "T00031");
    for (std::size_t i = 36; i < 256; ++i) control.bytes[i] = static_cast<std::uint8_t>('A' + i % 26);
    fixture::DataFolder data{rig.dir.path(), names_007()};
    data.company(patterned_company(start_maximum))
        .supplier_list(supplier_list(start_maximum, 77))
        .suppliers(std::vector<rec::SupplierRecord>(start_maximum, supplier))
        .orders(std::vector<rec::PurchaseOrderRecord>(start_maximum, used_order))
        .tender_control(control)
        .tender_lines({})
        .ioc();
    EXPECT_EQ(fixture::open_kept_files(rig.files, data.names()), 0);
  }

  // The shared state a run of the system hands to the program.
  static void hand_state(common::CommonRoutines& program, const std::string& base = "C:EMP007.ZOT") {
    fixture::start_state(program.shared, {.base_file_name = base, .day = "26", .month = "Dic", .year = "26"});
  }

  template <typename Program>
  Outcome run(std::string_view script, const std::string& base = "C:EMP007.ZOT") {
    Program program(rig.platform);
    hand_state(program, base);
    const Outcome out = rig.run(program, script);
    header_year = program.shared.header_year;
    return out;
  }
  std::string header_year;

  std::int16_t stored_supplier_maximum() const {
    return record_at<rec::CompanyRecord>(rig.read_file("EMP007.ZOT"), 1).get(rec::CompanyRecord::max_supplier_number);
  }
  float stored_folio_maximum() const {
    return record_at<rec::TenderControlRecord>(rig.read_file("TOC007.ZOT"), 1)
        .get(rec::TenderControlRecord::max_folios);
  }
};

enum class Which { Semilo, Viruke };

Outcome run_program(EnlargeFixture& f, Which which, std::string_view script) {
  return which == Which::Semilo ? f.run<entry::Semilo>(script) : f.run<entry::Viruke>(script);
}

// Another clerk's enlargement on the fixture's folder, in a process of its
// own, typing `keys`. When row 23 shows `stop_text` at `stop_col` it says
// "there" and waits to be told to go on. Its exit status: 0 when it handed
// back to the menu, 1 on any other end, 2 when it waited for a key more.
OtherCopy other_clerk(EnlargeFixture& f, Which which, std::string keys, int stop_col = 0, std::string stop_text = {}) {
  const std::filesystem::path folder = f.rig.dir.path();
  return OtherCopy([=](OtherCopy& self) {
    fixture::HeadlessPlatform m{folder};
    m.clock.fix(pc::Date{2026, 12, 26});
    if (fixture::open_kept_files(m.files, names_007()) != 0) return 10;
    entry::Semilo semilo(m.platform);
    entry::Viruke viruke(m.platform);
    common::CommonRoutines& program = which == Which::Semilo ? static_cast<common::CommonRoutines&>(semilo) : viruke;
    EnlargeFixture::hand_state(program);
    bool stopped = false;
    m.keys.on_present = [&](const pc::Screen& s) {
      if (stopped || stop_text.empty() ||
          pc::row_text(s, 23, stop_col, static_cast<int>(stop_text.size())) != stop_text)
        return;
      stopped = true;
      self.say("there");
      self.hear();
    };
    m.keys.type(keys);
    try {
      program.run();
    } catch (const pc::ProgramExit& e) {
      return e.kind == pc::ProgramExit::Kind::HandOver ? 0 : 1;
    } catch (const pc::KeyScriptExhausted&) {
      return 2;
    }
    return 3;
  });
}

// A registered order, as the folio registration writes it.
rec::PurchaseOrderRecord order_of(int folio) {
  auto o = rec::PurchaseOrderRecord::empty();
  o.set(o.status, 0);
  o.set(o.registered_mark, "1");
  o.set(o.supplier_number, static_cast<std::int16_t>(folio % 50));
  o.set(o.subtotal, 100.0 + folio);
  return o;
}

TEST(Semilo, AppendsEmptySupplierRecordsAndStoresOnlyTheMaximum) {
  EnlargeFixture f;
  const auto list_before = f.rig.read_file("PRV007.ZOT");
  const Outcome out = f.run<entry::Semilo>("200{Enter}1");

  EXPECT_EQ(out.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(out.target, "\\DUVANE\\BETUXA");
  EXPECT_EQ(f.rig.row(3, 3, 20), "Aumentar proveedores");
  EXPECT_EQ(f.header_year, "2026");
  EXPECT_EQ(f.rig.row(10, 10, 61), "┌───────────────────────────────────────────────────────────┐");
  EXPECT_EQ(f.rig.row(15, 10, 61), "│ Indique el nuevo tamaño del archivo.                      │");
  EXPECT_EQ(f.rig.row(11, 19, 43), "CUIDADO!!!... ESTE PROCESO ES MUY DELICADO.");
  EXPECT_EQ(f.rig.row(18, 2, 7), "NUMERO ");
  EXPECT_EQ(f.rig.row(18, 10, 5), "  200");
  EXPECT_EQ(f.rig.row(23, 70, 6), "100.0%");
  EXPECT_EQ(f.rig.row(23, 2, 19), "FAVOR DE ESPERAR...");
  EXPECT_EQ(f.rig.console.bell_count(), 1);

  const auto list = f.rig.read_file("PRV007.ZOT");
  ASSERT_EQ(list.size(), 200u * 135u);
  EXPECT_TRUE(std::equal(list_before.begin(), list_before.end(), list.begin()));
  const auto suppliers = f.rig.read_file("POC007.ZOT");
  ASSERT_EQ(suppliers.size(), 200u * 384u);
  for (long n = 101; n <= 200; ++n) {
    EXPECT_EQ(record_at<rec::SupplierStatusRecord>(list, n).bytes, rec::SupplierStatusRecord::empty().bytes) << n;
    EXPECT_EQ(record_at<rec::SupplierRecord>(suppliers, n).bytes, rec::SupplierRecord::empty().bytes) << n;
  }
  EXPECT_EQ(record_at<rec::SupplierRecord>(suppliers, 100).bytes, f.supplier.bytes);
  EXPECT_EQ(f.rig.read_file("EMP007.ZOT"), records(patterned_company(200), 1));
  // record_count of record 1 belongs to the sibling system.
  EXPECT_EQ(record_at<rec::SupplierStatusRecord>(list, 1).get(rec::SupplierStatusRecord::record_count), 77);
  EXPECT_EQ(f.rig.read_file("AOC007.ZOT").size(), 100u * 128u);

  for (int ch = rec::channel::orders; ch <= rec::channel::tender_control; ++ch) EXPECT_FALSE(f.rig.files.is_open(ch));
  EXPECT_TRUE(f.rig.files.is_open(rec::channel::company));
  EXPECT_TRUE(f.rig.files.is_open(rec::channel::supplier_list));
}

TEST(Viruke, AppendsEmptyOrdersAndStoresOnlyTheMaximum) {
  EnlargeFixture f;
  const Outcome out = f.run<entry::Viruke>("250{Enter}1");

  EXPECT_EQ(out.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(out.target, "\\DUVANE\\BETUXA");
  EXPECT_EQ(f.rig.row(3, 3, 23), "Aumentar ordenes compra");
  EXPECT_EQ(f.header_year, "26");  // the short-year header leaves it
  EXPECT_EQ(f.rig.row(18, 10, 6), "   250");

  const auto orders = f.rig.read_file("AOC007.ZOT");
  ASSERT_EQ(orders.size(), 250u * 128u);
  EXPECT_EQ(record_at<rec::PurchaseOrderRecord>(orders, 100).bytes, f.used_order.bytes);
  for (long n = 101; n <= 250; ++n)
    EXPECT_EQ(record_at<rec::PurchaseOrderRecord>(orders, n).bytes, rec::PurchaseOrderRecord::empty().bytes) << n;
  auto want = f.control;
  want.set(want.max_folios, 250);
  EXPECT_EQ(f.rig.read_file("TOC007.ZOT"), records(want, 1));
  EXPECT_EQ(f.rig.read_file("EMP007.ZOT"), records(patterned_company(start_maximum), 1));
  EXPECT_EQ(f.rig.read_file("PRV007.ZOT").size(), 100u * 135u);
}

// Every answer that must not append leaves the files as they were; the ones
// that are asked again go on to the next answer of the script.
TEST(Enlargement, RefusedAndRepeatedAnswers) {
  struct Case {
    Which which;
    const char* script;
    long maximum_after;
  };
  const std::vector<Case> cases = {
      {Which::Semilo, "{Esc}", 100},
      {Which::Semilo, "{Enter}", 100},
      {Which::Semilo, "150{Enter}n", 100},  // not "1" at the confirmation
      {Which::Semilo, "150{Enter}{Enter}", 100},
      {Which::Semilo, "50{Enter}x150{Enter}1", 150},  // below the maximum: asked again
      {Which::Semilo, "32768x150{Enter}1", 150},      // beyond the 2-byte field: asked again
      {Which::Semilo, "99999x{Esc}", 100},
      {Which::Semilo, "-{Enter}x{Esc}", 100},  // a minus alone is 0
      {Which::Semilo, "150{Enter}{Esc}160{Enter}1", 160},
      {Which::Viruke, "{Esc}", 100},
      {Which::Viruke, "{Enter}", 100},
      {Which::Viruke, "150{Enter}n", 100},
      {Which::Viruke, "99{Enter}x{Esc}", 100},
      {Which::Viruke, "999999n", 100},  // the widest answer reaches the confirmation
      {Which::Viruke, "150{Enter}{Esc}170{Enter}1", 170},
  };
  for (const auto& c : cases) {
    EnlargeFixture f;
    const auto company = f.rig.read_file("EMP007.ZOT");
    const auto control = f.rig.read_file("TOC007.ZOT");
    const Outcome out = run_program(f, c.which, c.script);
    EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << c.script << " " << out.message;
    EXPECT_EQ(f.rig.keys.keys_left(), 0u) << c.script;
    if (c.which == Which::Semilo) {
      EXPECT_EQ(f.stored_supplier_maximum(), c.maximum_after) << c.script;
      EXPECT_EQ(f.rig.read_file("PRV007.ZOT").size(), static_cast<std::size_t>(c.maximum_after) * 135) << c.script;
      EXPECT_EQ(f.rig.read_file("POC007.ZOT").size(), static_cast<std::size_t>(c.maximum_after) * 384) << c.script;
      if (c.maximum_after == start_maximum) {
        EXPECT_EQ(f.rig.read_file("EMP007.ZOT"), company) << c.script;
      }
    } else {
      EXPECT_EQ(f.stored_folio_maximum(), static_cast<float>(c.maximum_after)) << c.script;
      EXPECT_EQ(f.rig.read_file("AOC007.ZOT").size(), static_cast<std::size_t>(c.maximum_after) * 128) << c.script;
      if (c.maximum_after == start_maximum) {
        EXPECT_EQ(f.rig.read_file("TOC007.ZOT"), control) << c.script;
      }
    }
  }
}

TEST(Enlargement, RefusalShowsInvalidAndTheCurrentMaximumAgain) {
  {
    EnlargeFixture f;
    EXPECT_EQ(f.run<entry::Semilo>("32768").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(f.rig.row(23, 2, 11), "Invalido...");
  }
  {
    EnlargeFixture f;
    EXPECT_EQ(f.run<entry::Semilo>("32768x").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(f.rig.row(18, 10, 5), "  100");
  }
  {
    EnlargeFixture f;
    EXPECT_EQ(f.run<entry::Viruke>("7{Enter}x").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(f.rig.row(18, 10, 6), "   100");
  }
}

// The same maximum appends nothing but is written back, with the bell.
TEST(Enlargement, SameMaximumWritesItBackUnchanged) {
  EnlargeFixture f;
  const auto company = f.rig.read_file("EMP007.ZOT");
  EXPECT_EQ(f.run<entry::Semilo>("100{Enter}1").kind, Outcome::Kind::HandOver);
  EXPECT_EQ(f.rig.read_file("EMP007.ZOT"), company);
  EXPECT_EQ(f.rig.read_file("PRV007.ZOT").size(), 100u * 135u);
  EXPECT_EQ(f.rig.console.bell_count(), 1);
}

// A write that fails part-way ends with the fatal line; what was appended is
// whole and the maximum still names only records that existed before.
TEST(Enlargement, FailurePartWayKeepsTheMaximum) {
  {
    EnlargeFixture f;
    const auto company = f.rig.read_file("EMP007.ZOT");
    f.rig.files.inject_failure(pc::FileOp::Write, rec::channel::suppliers, pc::err::disk_full);
    const Outcome out = f.run<entry::Semilo>("200{Enter}1");
    EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
    EXPECT_NE(out.message.find("Error en los datos  61"), std::string::npos) << out.message;
    EXPECT_EQ(f.rig.read_file("EMP007.ZOT"), company);
    const auto list = f.rig.read_file("PRV007.ZOT");
    ASSERT_EQ(list.size(), 101u * 135u);
    EXPECT_EQ(record_at<rec::SupplierStatusRecord>(list, 101).bytes, rec::SupplierStatusRecord::empty().bytes);
    EXPECT_EQ(f.rig.read_file("POC007.ZOT").size(), 100u * 384u);
  }
  {
    EnlargeFixture f;
    const auto control = f.rig.read_file("TOC007.ZOT");
    Outcome out;
    {
      FileSizeLimit limit(1'000'000);  // not a multiple of 128
      out = f.run<entry::Viruke>("20000{Enter}1");
    }
    EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
    EXPECT_EQ(f.rig.read_file("TOC007.ZOT"), control);
    const auto orders = f.rig.read_file("AOC007.ZOT");
    EXPECT_EQ(orders.size() % 128, 0u);
    EXPECT_GT(orders.size(), 100u * 128u);
    for (long n = 101; n <= static_cast<long>(orders.size() / 128); ++n)
      ASSERT_EQ(record_at<rec::PurchaseOrderRecord>(orders, n).bytes, rec::PurchaseOrderRecord::empty().bytes) << n;
  }
}

// A file that already holds records past the stored maximum (an order file
// that the file creation left longer, a supplier list the sibling system
// grew) keeps them: the records are appended after the file's end.
TEST(Enlargement, FileLongerThanItsMaximumKeepsWhatItHolds) {
  struct Case {
    Which which;
    const char* script;
    long maximum_after;
    std::size_t records_after;  // of the file that was longer
  };
  const Case cases[] = {
      {Which::Viruke, "150{Enter}1", 150, 150},
      {Which::Viruke, "120{Enter}1", 120, 130},  // within what the file holds: nothing appended
      {Which::Semilo, "150{Enter}1", 150, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EnlargeFixture f;
    fixture::DataFolder data{f.rig.dir.path(), names_007()};
    std::vector<std::uint8_t> before;
    if (c.which == Which::Viruke) {
      std::vector<rec::PurchaseOrderRecord> orders(start_maximum, f.used_order);
      for (int folio = 101; folio <= 130; ++folio) orders.push_back(order_of(folio));
      data.orders(orders);
      before = f.rig.read_file("AOC007.ZOT");
    } else {
      f.rig.files.close(rec::channel::supplier_list);
      auto list = supplier_list(130, 77);
      data.supplier_list(list);
      ASSERT_EQ(f.rig.files.open(rec::channel::supplier_list, "C:PRV007.ZOT", 135), 0);
      before = f.rig.read_file("PRV007.ZOT");
    }
    EXPECT_EQ(run_program(f, c.which, c.script).kind, Outcome::Kind::HandOver);

    const auto after = f.rig.read_file(c.which == Which::Viruke ? "AOC007.ZOT" : "PRV007.ZOT");
    const std::size_t length = c.which == Which::Viruke ? 128 : 135;
    ASSERT_EQ(after.size(), c.records_after * length);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    for (long n = 131; n <= static_cast<long>(c.records_after); ++n) {
      if (c.which == Which::Viruke) {
        EXPECT_EQ(record_at<rec::PurchaseOrderRecord>(after, n).bytes, rec::PurchaseOrderRecord::empty().bytes) << n;
      } else {
        EXPECT_EQ(record_at<rec::SupplierStatusRecord>(after, n).bytes, rec::SupplierStatusRecord::empty().bytes) << n;
      }
    }
    if (c.which == Which::Viruke) {
      EXPECT_EQ(f.stored_folio_maximum(), static_cast<float>(c.maximum_after));
    } else {
      EXPECT_EQ(f.stored_supplier_maximum(), c.maximum_after);
      // The supplier file, as long as its maximum, is appended from 101.
      const auto suppliers = f.rig.read_file("POC007.ZOT");
      ASSERT_EQ(suppliers.size(), 150u * 384u);
      EXPECT_EQ(record_at<rec::SupplierRecord>(suppliers, 101).bytes, rec::SupplierRecord::empty().bytes);
    }
  }
}

// Another clerk enlarges the order file to 250 and registers folio 200
// while this one waits at its confirmation: the maximum is read again under
// the hold, so nothing of the other's is written over, and an answer the
// other has passed is refused and asked again.
TEST(Enlargement, AnotherClerkEnlargingMeanwhileIsTakenIntoAccount) {
  struct Case {
    const char* script;
    float maximum_after;
    std::size_t records_after;
    bool refused;
  };
  const Case cases[] = {
      {"300{Enter}1", 300, 300, false},
      {"200{Enter}1x{Esc}", 250, 250, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EnlargeFixture f;
    bool other_ran = false;
    f.rig.keys.on_present = [&](const pc::Screen& s) {
      if (other_ran || pc::row_text(s, 23, 2, 21) != " <1> para transmitir ") return;
      other_ran = true;
      OtherCopy other = other_clerk(f, Which::Viruke, "250{Enter}1");
      EXPECT_EQ(other.wait(), 0);
      pc::RecordFiles registration{f.rig.settings};
      ASSERT_EQ(registration.open(rec::channel::orders, "C:AOC007.ZOT", 128), 0);
      ASSERT_EQ(registration.write(rec::channel::orders, 200, order_of(200).data()), 0);
    };
    bool invalid_shown = false;
    const Outcome out = f.rig.run(
        [&] {
          entry::Viruke program(f.rig.platform);
          EnlargeFixture::hand_state(program);
          auto seen = f.rig.keys.on_present;
          f.rig.keys.on_present = [&, seen](const pc::Screen& s) {
            seen(s);
            invalid_shown = invalid_shown || pc::row_text(s, 23, 2, 11) == "Invalido...";
          };
          program.run();
        },
        c.script);
    EXPECT_EQ(out.kind, Outcome::Kind::HandOver);
    EXPECT_TRUE(other_ran);
    EXPECT_EQ(invalid_shown, c.refused);
    EXPECT_EQ(f.rig.keys.keys_left(), 0u);
    if (c.refused) {
      EXPECT_EQ(f.rig.row(18, 10, 6), "   250");  // the maximum in force, shown again
    }
    EXPECT_EQ(f.stored_folio_maximum(), c.maximum_after);
    const auto orders = f.rig.read_file("AOC007.ZOT");
    ASSERT_EQ(orders.size(), c.records_after * 128);
    EXPECT_EQ(record_at<rec::PurchaseOrderRecord>(orders, 100).bytes, f.used_order.bytes);
    EXPECT_EQ(record_at<rec::PurchaseOrderRecord>(orders, 200).bytes, order_of(200).bytes);
    for (long n = 251; n <= static_cast<long>(c.records_after); ++n)
      ASSERT_EQ(record_at<rec::PurchaseOrderRecord>(orders, n).bytes, rec::PurchaseOrderRecord::empty().bytes) << n;
  }
}

// Two clerks enlarge at once: while the first appends, holding the record of
// the maximum, the second is refused at its hold (neither program has the
// error handler: the fatal line with 70 at once) and writes nothing; the
// first ends its work as if alone.
TEST(Enlargement, SecondClerkIsRefusedWhileTheFirstAppends) {
  struct Case {
    Which which;
    int progress_col;
    const char* progress_at_150;
    const char* file;
    std::size_t length;
  };
  const Case cases[] = {
      {Which::Viruke, 2, "ORDENES DE COMPRA:  60.0%", "AOC007.ZOT", 128},
      {Which::Semilo, 70, " 60.0%", "POC007.ZOT", 384},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EnlargeFixture f;
    OtherCopy first = other_clerk(f, c.which, "250{Enter}1", c.progress_col, c.progress_at_150);
    ASSERT_EQ(first.hear(), "there");
    const auto partial = f.rig.read_file(c.file);
    EXPECT_GE(partial.size(), 149 * c.length);
    EXPECT_LT(partial.size(), 250 * c.length);

    const Outcome second = run_program(f, c.which, "300{Enter}1");
    EXPECT_EQ(second.kind, Outcome::Kind::Fatal);
    EXPECT_EQ(second.message.rfind("Error en los datos  70  Linea ", 0), 0u) << second.message;
    EXPECT_EQ(f.rig.read_file(c.file), partial);
    EXPECT_TRUE(f.rig.files.open_channels().empty());

    first.say("go on");
    EXPECT_EQ(first.wait(), 0);
    const auto file = f.rig.read_file(c.file);
    ASSERT_EQ(file.size(), 250 * c.length);
    if (c.which == Which::Viruke) {
      EXPECT_EQ(f.stored_folio_maximum(), 250);
      EXPECT_EQ(record_at<rec::PurchaseOrderRecord>(file, 250).bytes, rec::PurchaseOrderRecord::empty().bytes);
    } else {
      EXPECT_EQ(f.stored_supplier_maximum(), 250);
      EXPECT_EQ(f.rig.read_file("PRV007.ZOT").size(), 250u * 135u);
    }
  }
}

// Without its record the maximum would read as 0 and the appending start
// over the registered orders at folio 1: the missing record is reported by
// its file's name and nothing is written.
TEST(Enlargement, MissingRecordOfTheMaximumIsReportedAndNothingIsWritten) {
  struct Case {
    Which which;
    const char* file;
    std::size_t bytes_left;  // of the record's file
    const char* says;
  };
  const Case cases[] = {
      {Which::Viruke, "TOC007.ZOT", 0, "No existe el registro 1 del archivo C:TOC007.ZOT. Llame a TORVAL."},
      {Which::Viruke, "TOC007.ZOT", 100, "No existe el registro 1 del archivo C:TOC007.ZOT. Llame a TORVAL."},
      {Which::Semilo, "EMP007.ZOT", 0, "No existe el registro 1 del archivo C:EMP007.ZOT. Llame a TORVAL."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.bytes_left) + " bytes");
    EnlargeFixture f;
    std::filesystem::resize_file(f.rig.path(c.file), c.bytes_left);
    const auto orders = f.rig.read_file("AOC007.ZOT");
    const auto list = f.rig.read_file("PRV007.ZOT");
    const Outcome out = run_program(f, c.which, "200{Enter}1");
    EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
    EXPECT_EQ(out.message, c.says);
    EXPECT_EQ(f.rig.row(23, 2, static_cast<int>(std::string(c.says).size())), c.says);
    EXPECT_EQ(f.rig.read_file(c.file).size(), c.bytes_left);
    EXPECT_EQ(f.rig.read_file("AOC007.ZOT"), orders);
    EXPECT_EQ(f.rig.read_file("PRV007.ZOT"), list);
  }
}

// The folio limit is a 4-byte real of the control record: one that is no
// number, or too large for any record number, cannot be enlarged from. It
// is reported like a missing record, and nothing is written.
TEST(Viruke, AFolioLimitThatIsNoCountOfRecordsIsReportedAndNothingIsWritten) {
  const float limits[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 9.3e18f, 3e9f};
  const std::string says = "Dato invalido en el registro 1 del archivo C:TOC007.ZOT. Llame a TORVAL.";
  for (float limit : limits) {
    SCOPED_TRACE(limit);
    EnlargeFixture f;
    auto control = f.control;
    control.set(control.max_folios, limit);
    fixture::DataFolder{f.rig.dir.path(), names_007()}.tender_control(control);
    const auto orders = f.rig.read_file("AOC007.ZOT");
    const Outcome out = f.run<entry::Viruke>("200{Enter}1");
    EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
    EXPECT_EQ(out.message, says);
    EXPECT_EQ(f.rig.row(23, 2, static_cast<int>(says.size())), says);
    EXPECT_EQ(f.rig.read_file("AOC007.ZOT"), orders);
    EXPECT_EQ(f.rig.read_file("TOC007.ZOT"), std::vector<std::uint8_t>(control.bytes.begin(), control.bytes.end()));
  }
}

TEST(Enlargement, UnsafeBaseNameEndsBeforeAnyFileIsOpened) {
  const std::vector<std::string> bad = {"C:EM/007.ZOT", "C:..\\07.ZOT",
                                        std::string("C:EMP\x07"
                                                    "07.ZOT"),
                                        "EMP007.ZOT  "};
  for (const auto& base : bad) {
    EnlargeFixture f;
    const auto before = folder_listing(f.rig);
    const Outcome out = f.run<entry::Semilo>("200{Enter}1", base);
    EXPECT_EQ(out.kind, Outcome::Kind::Fatal) << base;
    EXPECT_NE(f.rig.row(23).find("TORVAL.ZOT"), std::string::npos) << f.rig.row(23);
    EXPECT_EQ(folder_listing(f.rig), before) << base;
    EXPECT_TRUE(f.rig.files.open_channels().empty()) << base;  // the sibling files too
    EXPECT_EQ(f.stored_supplier_maximum(), start_maximum);
  }
}

// When the menu cannot be started the user is told and the program ends.
TEST(Enlargement, MissingMenuIsReportedNotTakenAsDone) {
  EnlargeFixture f;
  f.rig.programs.missing.insert("\\DUVANE\\BETUXA");
  const Outcome out = f.run<entry::Viruke>("{Esc}x");
  EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(out.message, "No existe... \\DUVANE\\BETUXA");
  EXPECT_EQ(f.rig.keys.keys_left(), 0u);  // the "No existe..." key was waited for
  EXPECT_TRUE(f.rig.files.open_channels().empty());
}

}  // namespace
