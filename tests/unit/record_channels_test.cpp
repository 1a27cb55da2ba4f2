// Records on channels and the bounds of record fields: a record is read and
// written only as the type its channel was opened for, and no field or
// position reaches a byte outside its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/numbers.hpp"
#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/startup_files.hpp"
#include "platform/errors.hpp"
#include "tests/support/harness.hpp"

namespace {

using testing_support::Outcome;

struct EightBytes : rec::RecordBytes<8> {
  static constexpr rec::Text text{0, 8};
};

std::string fatal_text(int error) { return "Error en los datos " + common::number_text(error); }

TEST(RecordChannels, OpeningTakesTheLengthOfTheType) {
  testing_support::TestRig rig;
  common::CommonRoutines c{rig.platform};
  rig.write_file("AOC001.ZOT", std::string_view());
  ASSERT_EQ(rig.run([&] {
                 c.open_file<rec::PurchaseOrderRecord>(rec::channel::orders, "AOC001.ZOT");
                 c.open_or_create_file<rec::StartFlagRecord>(rec::channel::small_file, "SISTEMA.KLN");
               })
                .kind,
            Outcome::Kind::Returned);
  EXPECT_EQ(rig.files.record_length(rec::channel::orders), 128);
  EXPECT_EQ(rig.files.record_length(rec::channel::small_file), 1);
}

// A record of another length than the channel's is refused with error 59
// before any byte moves, handler or not; a channel that is not open is 52.
TEST(RecordChannels, AnotherRecordLengthIsRefused) {
  struct Case {
    const char* name;
    int opened_length;  // 0: the channel is not open
    bool write;
    bool handler;
    int error;
  };
  const std::vector<Case> cases = {
      {"read, longer channel", 10, false, false, pc::err::bad_record_length},
      {"read, shorter channel", 4, false, false, pc::err::bad_record_length},
      {"write, longer channel", 10, true, false, pc::err::bad_record_length},
      {"write with the handler", 16, true, true, pc::err::bad_record_length},
      {"read with the handler", 7, false, true, pc::err::bad_record_length},
      {"read, channel not open", 0, false, false, pc::err::bad_channel},
      {"write, channel not open", 0, true, false, pc::err::bad_channel},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    testing_support::TestRig rig;
    common::CommonRoutines c{rig.platform};
    if (k.handler) c.install_error_handler();
    const std::string stored = "ABCDEFGHIJKLMNOP";
    rig.write_file("DATOS.DAT", stored);
    if (k.opened_length > 0) {
      ASSERT_EQ(rig.files.open(5, "DATOS.DAT", k.opened_length), 0);
    }
    EightBytes record;
    record.set(record.text, "12345678");
    const Outcome out = rig.run([&] {
      if (k.write) c.put_record(5, 1, record);
      else c.get_record(5, 1, record);
    });
    EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
    EXPECT_EQ(out.message.rfind(fatal_text(k.error), 0), 0u) << out.message;
    EXPECT_EQ(record.get(record.text), "12345678");  // nothing read into it
    const auto file = rig.read_file("DATOS.DAT");
    EXPECT_EQ(std::string(file.begin(), file.end()), stored);  // nothing written
  }
}

TEST(RecordChannels, TheRightLengthReadsAndWrites) {
  testing_support::TestRig rig;
  common::CommonRoutines c{rig.platform};
  rig.write_file("DATOS.DAT", std::string("ABCDEFGHIJKLMNOP"));
  ASSERT_EQ(rig.files.open(5, "DATOS.DAT", 8), 0);
  EightBytes record;
  ASSERT_EQ(rig.run([&] { c.get_record(5, 2, record); }).kind, Outcome::Kind::Returned);
  EXPECT_EQ(record.get(record.text), "IJKLMNOP");
  record.set(record.text, "XY");
  ASSERT_EQ(rig.run([&] { c.put_record(5, 1, record); }).kind, Outcome::Kind::Returned);
  const auto file = rig.read_file("DATOS.DAT");
  EXPECT_EQ(std::string(file.begin(), file.end()), "XY      IJKLMNOP");
}

// A file that must be there and is not, or a record a program goes by that
// its file does not hold, is reported by its name on row 23 and ends the
// program, handler or not, creating nothing; only the opening that creates
// makes the file.
TEST(RecordChannels, MissingFileOrRecordIsReportedByItsNameAndNothingIsCreated) {
  struct Case {
    const char* name;
    const char* stored;  // TOC001.ZOT as it stands; nullptr: missing
    std::function<void(common::CommonRoutines&)> statement;
    const char* says;  // nullptr: the statement goes through
  };
  using Control = rec::TenderControlRecord;
  const auto open = [](common::CommonRoutines& c) { c.open_file<Control>(27, "C:TOC001.ZOT"); };
  const auto required = [](long n) {
    return [n](common::CommonRoutines& c) {
      c.open_file<Control>(27, "C:TOC001.ZOT");
      Control r;
      c.get_required_record(27, n, r);
    };
  };
  const std::string record(256, 'R');
  const Case cases[] = {
      {"missing file", nullptr, open, "No existe el archivo C:TOC001.ZOT. Llame a TORVAL."},
      {"missing folder", nullptr, [](auto& c) { c.template open_file<Control>(27, "\\NOHAY\\TOC001.ZOT"); },
       "No existe el archivo \\NOHAY\\TOC001.ZOT. Llame a TORVAL."},
      {"existing file", "", open, nullptr},
      {"created when missing", nullptr, [](auto& c) { c.template open_or_create_file<Control>(27, "TOC001.ZOT"); },
       nullptr},
      {"empty file", "", required(1), "No existe el registro 1 del archivo C:TOC001.ZOT. Llame a TORVAL."},
      {"shorter than the record", "0123456789", required(1),
       "No existe el registro 1 del archivo C:TOC001.ZOT. Llame a TORVAL."},
      {"one record, the second asked", record.c_str(), required(2),
       "No existe el registro 2 del archivo C:TOC001.ZOT. Llame a TORVAL."},
      {"the record there", record.c_str(), required(1), nullptr},
  };
  for (const Case& k : cases) {
    for (const bool handler : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (handler ? ", with the handler" : ""));
      testing_support::TestRig rig;
      if (k.stored) rig.write_file("TOC001.ZOT", std::string_view(k.stored));
      common::CommonRoutines c{rig.platform};
      if (handler) c.install_error_handler();
      const Outcome out = rig.run([&] { k.statement(c); });
      if (!k.says) {
        EXPECT_EQ(out.kind, Outcome::Kind::Returned) << out.message;
        EXPECT_TRUE(rig.exists("TOC001.ZOT"));
        continue;
      }
      EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
      EXPECT_EQ(out.message, k.says);
      EXPECT_EQ(rig.row(23, 2, static_cast<int>(std::string(k.says).size())), k.says);
      EXPECT_EQ(rig.attr(23, 2), pc::attribute_of(30, 4));
      EXPECT_TRUE(rig.files.open_channels().empty());
      EXPECT_EQ(rig.exists("TOC001.ZOT"), k.stored != nullptr);
      if (k.stored) {
        const auto file = rig.read_file("TOC001.ZOT");
        EXPECT_EQ(std::string(file.begin(), file.end()), k.stored);
      }
    }
  }
}

// A block of records goes by the same rule as one record.
TEST(RecordChannels, ConsecutiveRecordsAsTheirTypeOnly) {
  const std::pair<int, int> cases[] = {{8, 0}, {10, pc::err::bad_record_length}, {0, pc::err::bad_channel}};
  for (const auto& [opened_length, error] : cases) {
    for (const bool write : {false, true}) {
      SCOPED_TRACE(std::to_string(opened_length) + (write ? " write" : " read"));
      testing_support::TestRig rig;
      common::CommonRoutines c{rig.platform};
      const std::string stored = "ABCDEFGHIJKLMNOPQRSTUVWX";
      rig.write_file("DATOS.DAT", stored);
      if (opened_length > 0) {
        ASSERT_EQ(rig.files.open(5, "DATOS.DAT", opened_length), 0);
      }
      std::vector<EightBytes> block(2);
      block[0].set(EightBytes::text, "11111111");
      block[1].set(EightBytes::text, "22222222");
      const Outcome out = rig.run([&] {
        if (write) c.put_records(5, 2, block);
        else c.get_records(5, 2, block);
      });
      const auto file = rig.read_file("DATOS.DAT");
      const std::string now(file.begin(), file.end());
      if (error != 0) {
        EXPECT_EQ(out.kind, Outcome::Kind::Fatal);
        EXPECT_EQ(out.message.rfind(fatal_text(error), 0), 0u) << out.message;
        EXPECT_EQ(block[1].get(EightBytes::text), "22222222");
        EXPECT_EQ(now, stored);
      } else if (write) {
        EXPECT_EQ(out.kind, Outcome::Kind::Returned);
        EXPECT_EQ(now, "ABCDEFGH1111111122222222");
      } else {
        EXPECT_EQ(out.kind, Outcome::Kind::Returned);
        EXPECT_EQ(block[0].get(EightBytes::text), "IJKLMNOP");
        EXPECT_EQ(block[1].get(EightBytes::text), "QRSTUVWX");
      }
    }
  }
}

// Positions run from 1 to the array's count; any other is refused and
// leaves every byte of the record as it was.
TEST(RecordFieldBounds, PositionOutsideItsArrayIsRefused) {
  struct Case {
    const char* name;
    std::function<void(rec::TenderLineRecord&)> touch;
  };
  const std::vector<Case> cases = {
      {"price 0", [](auto& r) { r.set(r.quoted_price, 0, 1.0); }},
      {"price 6", [](auto& r) { r.set(r.quoted_price, 6, 1.0); }},
      {"price -1 read", [](auto& r) { (void)r.get(r.quoted_price, -1); }},
      {"quotation number 6", [](auto& r) { r.set(r.line_quotation_number, 6, "Q00001"); }},
      {"payment days 0 read", [](auto& r) { (void)r.get(r.line_payment_days, 0); }},
      {"confirmation 6", [](auto& r) { r.set(r.line_confirmation, 6, "1"); }},
      {"delivery date 99 read", [](auto& r) { (void)r.get(r.line_delivery_date, 99); }},
  };
  for (const auto& c : cases) {
    auto r = rec::TenderLineRecord::empty();
    const auto before = r.bytes;
    EXPECT_THROW(c.touch(r), std::out_of_range) << c.name;
    EXPECT_EQ(r.bytes, before) << c.name;
  }
}

TEST(RecordFieldBounds, FirstAndLastPositionsStayInsideTheArray) {
  auto r = rec::TenderLineRecord::empty();
  r.set(r.line_confirmation, 1, "7");
  r.set(r.line_confirmation, 5, "9");
  EXPECT_EQ(r.bytes[160], 0);    // the last payment-days byte before the array
  EXPECT_EQ(r.bytes[161], '7');  // position 1
  EXPECT_EQ(r.bytes[165], '9');  // position 5
  EXPECT_EQ(r.bytes[166], ' ');  // the spare text after it
  rec::CompanyRecord company;
  company.set(company.iva_rates, 3, 16.0f);
  EXPECT_EQ(company.get(company.iva_rates, 3), 16.0f);
  EXPECT_EQ(company.get(company.exchange_rate), 0.0);  // the field after the array
}

// A field of a longer record named on a shorter one never reaches past it.
TEST(RecordFieldBounds, FieldOutsideTheRecordIsRefused) {
  rec::GteRecord gte;
  gte.set(gte.gte_text, "0001");
  const auto before = gte.bytes;
  EXPECT_THROW((void)gte.get(rec::SupplierRecord::name), std::out_of_range);
  EXPECT_THROW(gte.set(rec::PurchaseOrderRecord::subtotal, 1.0), std::out_of_range);
  EXPECT_THROW(gte.set(rec::CompanyRecord::iva_rates, 1, 1.0f), std::out_of_range);
  EXPECT_EQ(gte.bytes, before);
  // Within the record a field of another type is taken at its offset.
  EXPECT_EQ(gte.get(rec::StartFlagRecord::start_flag), "0");
}

}  // namespace
