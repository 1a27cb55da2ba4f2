// Every program that installs the run-time error handler installs it before
// it opens its first file: a first opening refused with error 70 shows
// "pd..." and is tried again, and the program goes on to its usual end.
// One row per program.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "reports/lokipa.hpp"
#include "reports/nebazu.hpp"
#include "reports/peliva.hpp"
#include "reports/tibogu.hpp"
#include "reports/zuneka.hpp"
#include "tests/programs/report_fixture.hpp"
#include "tests/support/handler_first.hpp"

namespace {

using testing_support::Outcome;

template <typename Program>
testing_support::ProgramMaker on_report_fixture(const report_fixture::ReportFixture& f) {
  return [&f](pc::Platform& p) {
    auto program = std::make_unique<Program>(p);
    f.set_state(*program);
    return program;
  };
}

TEST(HandlerFirst, EveryProgramThatInstallsTheHandlerInstallsItFirst) {
  struct Row {
    const char* program;
    std::function<testing_support::ProgramMaker(report_fixture::ReportFixture&)> maker;
    const char* keys;  // from its first question back to the menu
  };
  const std::vector<Row> rows = {
      {"PELIVA", [](auto& f) { return on_report_fixture<reports::Peliva>(f); }, "{Esc}"},
      {"TIBOGU", [](auto& f) { return on_report_fixture<reports::Tibogu>(f); }, "{Esc}"},
      {"ZUNEKA", [](auto& f) { return on_report_fixture<reports::Zuneka>(f); }, "{Esc}"},
      {"NEBAZU", [](auto& f) { return on_report_fixture<reports::Nebazu>(f); }, "{Esc}"},
      {"LOKIPA", [](auto& f) { return on_report_fixture<reports::Lokipa>(f); }, "{Esc}"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.program);
    report_fixture::ReportFixture f;
    f.write();
    const auto seen = testing_support::run_with_first_open_refused(f.rig, row.maker(f), row.keys);
    EXPECT_TRUE(seen.showed_pd);
    EXPECT_EQ(seen.outcome.kind, Outcome::Kind::HandOver) << seen.outcome.message;
    EXPECT_EQ(seen.outcome.target, "\\DUVANE\\BETUXA");
  }
}

}  // namespace
