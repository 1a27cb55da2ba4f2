// The last folio, the tender's suppliers and the exchange rate while
// another clerk's copy holds their record for a change of its own: the
// program meets "pd...", waits for the other to let go, and writes its value
// into the record as the other left it, so the other's change stays.
#include <gtest/gtest.h>

#include "entry/dabuke.hpp"
#include "entry/toxapu.hpp"
#include "entry/wubena.hpp"
#include "tests/programs/tender_fixture.hpp"
#include "tests/support/other_copy.hpp"

namespace {

using namespace tender_fixture;
using testing_support::OtherCopy;

// A copy that holds record 1 of the file on `channel` and, when told to let
// go, makes its own change there first: after the program read the record
// for its screen, before the program's write.
template <typename Record>
OtherCopy holder(TenderFixture& f, int channel, const char* dos_name, void (*change)(Record&)) {
  return OtherCopy(f.rig.settings, [=](pc::RecordFiles& files, OtherCopy& self) {
    if (files.open(channel, dos_name, static_cast<int>(Record::size)) != 0) return 1;
    if (files.lock_record(channel, 1) != 0) return 2;
    self.say("held");
    if (self.hear() != "let go") return 5;
    Record r;
    if (files.read(channel, 1, r.data()) != 0) return 3;
    change(r);
    if (files.write(channel, 1, r.data()) != 0) return 4;
    files.unlock_record(channel, 1);
    self.say("free");
    self.hear();
    return 0;
  });
}

// Lets the other copy go the first time "pd..." shows.
void let_go_at_pd(TenderFixture& f, OtherCopy& other, int& pd_shown) {
  f.rig.keys.on_present = [&](const pc::Screen& s) {
    if (pc::row_text(s, 23, 1, 5) != "pd..." || pd_shown++ > 0) return;
    other.say("let go");
    EXPECT_EQ(other.hear(), "free");
  };
}

TEST(CounterHold, LastFolioWaitsForTheOtherCopyAndKeepsItsChange) {
  TenderFixture f;
  OtherCopy other = holder<rec::TenderControlRecord>(f, rec::channel::tender_control, "C:TOC007.ZOT",
                                                     [](rec::TenderControlRecord& c) { c.set(c.max_folios, 30); });
  ASSERT_EQ(other.hear(), "held");
  int pd_shown = 0;
  let_go_at_pd(f, other, pd_shown);
  const Outcome out = f.run<entry::Toxapu>("15{Enter}1");
  other.say("end");
  EXPECT_EQ(other.wait(), 0);
  EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << out.message;
  EXPECT_EQ(pd_shown, 1);
  auto want = stored_control();
  want.set(want.max_folios, 30);
  want.set(want.last_folio, 15);
  EXPECT_EQ(f.control().bytes, want.bytes);
}

// A folio registered by another clerk while a supplier is chosen.
TEST(CounterHold, TenderSupplierWaitsForTheOtherCopyAndKeepsItsLastFolio) {
  TenderFixture f;
  OtherCopy other = holder<rec::TenderControlRecord>(f, rec::channel::tender_control, "C:TOC007.ZOT",
                                                     [](rec::TenderControlRecord& c) { c.set(c.last_folio, 13); });
  ASSERT_EQ(other.hear(), "held");
  int pd_shown = 0;
  let_go_at_pd(f, other, pd_shown);
  const Outcome out = f.run<entry::Dabuke>("{Enter}28{Enter}{Esc}{Esc}");
  other.say("end");
  EXPECT_EQ(other.wait(), 0);
  EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << out.message;
  EXPECT_EQ(pd_shown, 1);
  auto want = stored_control();
  want.set(want.last_folio, 13);
  want.set(want.tender_supplier, 2, 8);
  EXPECT_EQ(f.control().bytes, want.bytes);
}

TEST(CounterHold, ExchangeRateWaitsForTheOtherCopyAndKeepsItsSupplierCount) {
  TenderFixture f;
  OtherCopy other = holder<rec::CompanyRecord>(f, rec::channel::company, "C:EMP007.ZOT",
                                               [](rec::CompanyRecord& c) { c.set(c.supplier_count, 77); });
  ASSERT_EQ(other.hear(), "held");
  int pd_shown = 0;
  let_go_at_pd(f, other, pd_shown);
  const Outcome out = f.run<entry::Wubena>("3.5{Enter}1");
  other.say("end");
  EXPECT_EQ(other.wait(), 0);
  EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << out.message;
  EXPECT_EQ(pd_shown, 1);
  auto want = f.company;
  want.set(want.supplier_count, 77);
  want.set(want.exchange_rate, 3.5);
  EXPECT_EQ(f.stored_company().bytes, want.bytes);
}

}  // namespace
