// Every program that installs the run-time error handler installs it
// before it opens a file: its first opening, refused once with error 70,
// shows "pd..." and is tried again, and the program goes on to its first
// question, where the keys given leave it. One row per program.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "queries/gapimu.hpp"
#include "queries/havetu.hpp"
#include "queries/jekota.hpp"
#include "queries/mipose.hpp"
#include "queries/nukemi.hpp"
#include "queries/povita.hpp"
#include "queries/qulave.hpp"
#include "queries/sobeki.hpp"
#include "reports/fuxelo.hpp"
#include "reports/hulike.hpp"
#include "reports/kivole.hpp"
#include "reports/lokipa.hpp"
#include "reports/mutaxe.hpp"
#include "reports/nebazu.hpp"
#include "reports/peliva.hpp"
#include "reports/tibogu.hpp"
#include "reports/vopeku.hpp"
#include "reports/wimalu.hpp"
#include "reports/zuneka.hpp"
#include "tests/programs/catalogue_listing_fixture.hpp"
#include "tests/programs/directory_fixture.hpp"
#include "tests/programs/order_fixture.hpp"
#include "tests/programs/query_fixture.hpp"
#include "tests/programs/report_fixture.hpp"
#include "tests/support/handler_first.hpp"

namespace {

using testing_support::FirstOpenRefused;
using testing_support::Outcome;

// A program of the tender queries on the query fixture.
template <typename Program>
FirstOpenRefused on_query_fixture(std::string_view keys) {
  query_fixture::QueryFixture f;
  return testing_support::run_with_first_open_refused(
      f.rig,
      [&f](pc::Platform& p) {
        auto program = std::make_unique<Program>(p);
        f.set_state(*program);
        return program;
      },
      keys);
}

// A program of the supplier directories on their suppliers.
template <typename Program>
FirstOpenRefused on_directory_fixture(std::string_view keys) {
  directory_fixture::DirectoryRun f{directory_fixture::numbered_suppliers(3)};
  return testing_support::run_with_first_open_refused(
      f.rig,
      [](pc::Platform& p) {
        auto program = std::make_unique<Program>(p);
        directory_fixture::DirectoryRun::set_state(*program);
        return program;
      },
      keys);
}

// A program of the supplies catalogue listings on their catalogue.
template <typename Program>
FirstOpenRefused on_catalogue_fixture(std::string_view keys) {
  catalogue_listing::ListingRun f;
  return testing_support::run_with_first_open_refused(
      f.run.rig,
      [](pc::Platform& p) {
        auto program = std::make_unique<Program>(p);
        catalogue_listing::ListingRun::set_state(*program);
        return program;
      },
      keys);
}

// A report program on the report fixture.
template <typename Program>
FirstOpenRefused on_report_fixture(std::string_view keys) {
  report_fixture::ReportFixture f;
  f.write();
  return testing_support::run_with_first_open_refused(
      f.rig,
      [&f](pc::Platform& p) {
        auto program = std::make_unique<Program>(p);
        f.set_state(*program);
        return program;
      },
      keys);
}

// A program of the purchase orders on the order fixture.
template <typename Program>
FirstOpenRefused on_order_fixture(std::string_view keys) {
  order_fixture::OrderFixture f;
  return testing_support::run_with_first_open_refused(
      f.rig,
      [](pc::Platform& p) {
        auto program = std::make_unique<Program>(p);
        order_fixture::OrderFixture::set_state(*program);
        return program;
      },
      keys);
}

struct Row {
  const char* program;
  std::function<FirstOpenRefused()> run;
  Outcome::Kind ends;
};

const Row rows[] = {
    {"JEKOTA", [] { return on_query_fixture<queries::Jekota>("{Esc}"); }, Outcome::Kind::HandOver},
    {"MIPOSE", [] { return on_query_fixture<queries::Mipose>("{Esc}"); }, Outcome::Kind::HandOver},
    {"NUKEMI", [] { return on_query_fixture<queries::Nukemi>("{Esc}"); }, Outcome::Kind::HandOver},
    {"SOBEKI", [] { return on_query_fixture<queries::Sobeki>("{Esc}"); }, Outcome::Kind::HandOver},
    {"VOPEKU", [] { return on_directory_fixture<reports::Vopeku>("{Esc}"); }, Outcome::Kind::HandOver},
    {"HULIKE", [] { return on_directory_fixture<reports::Hulike>("{Esc}"); }, Outcome::Kind::HandOver},
    {"QULAVE", [] { return on_directory_fixture<queries::Qulave>("{Esc}"); }, Outcome::Kind::HandOver},
    {"FUXELO", [] { return on_catalogue_fixture<reports::Fuxelo>("{Esc}"); }, Outcome::Kind::HandOver},
    {"HAVETU", [] { return on_catalogue_fixture<queries::Havetu>("{Esc}"); }, Outcome::Kind::HandOver},
    {"PELIVA", [] { return on_report_fixture<reports::Peliva>("{Esc}"); }, Outcome::Kind::HandOver},
    {"TIBOGU", [] { return on_report_fixture<reports::Tibogu>("{Esc}"); }, Outcome::Kind::HandOver},
    {"ZUNEKA", [] { return on_report_fixture<reports::Zuneka>("{Esc}"); }, Outcome::Kind::HandOver},
    {"NEBAZU", [] { return on_report_fixture<reports::Nebazu>("{Esc}"); }, Outcome::Kind::HandOver},
    {"LOKIPA", [] { return on_report_fixture<reports::Lokipa>("{Esc}"); }, Outcome::Kind::HandOver},
    {"POVITA", [] { return on_report_fixture<queries::Povita>("{#13}{#13}{#13}C"); }, Outcome::Kind::HandOver},
    {"KIVOLE", [] { return on_order_fixture<reports::Kivole>("{Esc}"); }, Outcome::Kind::HandOver},
    {"MUTAXE", [] { return on_order_fixture<reports::Mutaxe>("{Esc}"); }, Outcome::Kind::HandOver},
    {"WIMALU", [] { return on_order_fixture<reports::Wimalu>("{Esc}"); }, Outcome::Kind::HandOver},
    {"GAPIMU", [] { return on_order_fixture<queries::Gapimu>("{Esc}"); }, Outcome::Kind::HandOver},
};

TEST(HandlerFirst, EveryProgramWithTheHandlerInstallsItBeforeItsFirstOpening) {
  for (const Row& row : rows) {
    const FirstOpenRefused seen = row.run();
    EXPECT_TRUE(seen.showed_pd) << row.program;
    EXPECT_EQ(seen.outcome.kind, row.ends) << row.program << ": " << seen.outcome.message;
  }
}

}  // namespace
