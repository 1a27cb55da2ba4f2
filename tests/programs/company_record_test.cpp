// The company record is read one way by every program: a company file
// too short to hold it is reported by its name at the first reading and
// ends the program, never taken as a company of zeros (no suppliers, no
// tax, no exchange rate). One row per program, each reading it before its
// first question.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "entry/dabuke.hpp"
#include "entry/kefuna.hpp"
#include "entry/rugaxe.hpp"
#include "entry/wubena.hpp"
#include "entry/yamupe.hpp"
#include "queries/gapimu.hpp"
#include "queries/lexupa.hpp"
#include "tests/programs/tender_fixture.hpp"

namespace {

using namespace tender_fixture;

TEST(CompanyRecord, AMissingRecordIsReportedByItsFileAndNothingIsWritten) {
  struct Row {
    const char* program;
    Outcome (*run)(TenderFixture& f);
  };
  // Esc at the first question would leave each program for the menu.
  const Row rows[] = {
      {"DABUKE", [](TenderFixture& f) { return f.run<entry::Dabuke>("{Esc}"); }},
      {"YAMUPE", [](TenderFixture& f) { return f.run<entry::Yamupe>("{Esc}"); }},
      {"RUGAXE", [](TenderFixture& f) { return f.run<entry::Rugaxe>("{Esc}"); }},
      {"WUBENA", [](TenderFixture& f) { return f.run<entry::Wubena>("{Esc}"); }},
      {"KEFUNA", [](TenderFixture& f) { return f.run<entry::Kefuna>("{Esc}"); }},
      {"LEXUPA", [](TenderFixture& f) { return f.run<queries::Lexupa>("{Esc}"); }},
      {"GAPIMU", [](TenderFixture& f) { return f.run<queries::Gapimu>("{Esc}"); }},
  };
  const std::string says = "No existe el registro 1 del archivo C:EMP007.ZOT. Llame a TORVAL.";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.program);
    TenderFixture f;
    // Emptied by the sibling system: a read there gives a record of zeros.
    std::filesystem::resize_file(f.rig.path("EMP007.ZOT"), 0);
    const auto control = f.rig.read_file("TOC007.ZOT");
    const auto list = f.rig.read_file("PRV007.ZOT");
    const Outcome out = row.run(f);
    EXPECT_EQ(out.kind, Outcome::Kind::Fatal) << to_string(out.kind);
    EXPECT_EQ(out.message, says);
    EXPECT_EQ(f.rig.row(23, 2, static_cast<int>(says.size())), says);
    EXPECT_TRUE(f.rig.read_file("EMP007.ZOT").empty());
    EXPECT_EQ(f.rig.read_file("TOC007.ZOT"), control);
    EXPECT_EQ(f.rig.read_file("PRV007.ZOT"), list);
  }
}

}  // namespace
