// Every program that installs the run-time error handler installs it
// before it opens a file: its first opening, refused once with error 70,
// shows "pd..." and is tried again, and the program goes on to its first
// question, where the keys given leave it. One row per program.
#include <gtest/gtest.h>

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

// Each fixture's data written, and the rig it is on; the runner below gives
// the program the fixture's shared state.
struct OnQueries {
  query_fixture::QueryFixture f;
  testing_support::TestRig& rig() { return f.rig; }
};
// The member f is built from a list of three numbered suppliers, so the directory programs start
// with a small, non-empty directory.
struct OnDirectories {
  directory_fixture::DirectoryRun f{directory_fixture::numbered_suppliers(3)};
  testing_support::TestRig& rig() { return f.rig; }
};
struct OnCatalogue {
  catalogue_listing::ListingRun f;
  // The rig sits one level deeper here, inside the listing's run; rig() hides that difference from
  // the template below.
  testing_support::TestRig& rig() { return f.run.rig; }
};
struct OnReports {
  // The body runs after f has been constructed, although f is declared below it, so write() works
  // on a complete fixture.
  OnReports() { f.write(); }
  report_fixture::ReportFixture f;
  testing_support::TestRig& rig() { return f.rig; }
};
struct OnOrders {
  order_fixture::OrderFixture f;
  testing_support::TestRig& rig() { return f.rig; }
};

// On must offer rig() and a member f whose set_state accepts the Program. Both types are template
// arguments only, so every instantiation has the same signature and fits the pointer in Row.
template <typename On, typename Program>
FirstOpenRefused first_open_refused(std::string_view keys) {
  // A new fixture for each call keeps one program's files and screen out of the next row. It is a
  // local that outlives the run, which the lambda needs because it captures it by reference.
  On on;
  return testing_support::run_with_first_open_refused(
      on.rig(),
      [&on](pc::Platform& p) {
        auto program = std::make_unique<Program>(p);
        // The state goes in before the program is handed to the runner, so it is in place when the
        // run starts.
        on.f.set_state(*program);
        return program;
      },
      keys);
}

struct Row {
  const char* program;
  // A plain function pointer, so rows with different fixture and program types can share one
  // array.
  FirstOpenRefused (*run)(std::string_view keys);
  const char* keys;  // to leave it at its first question
};

// To add a program, pair it with the fixture that holds its data and give keys that end in a
// hand-over. Esc does this for all but POVITA, which needs three other keys and then "C".
const Row rows[] = {
    {"JEKOTA", first_open_refused<OnQueries, queries::Jekota>, "{Esc}"},
    {"MIPOSE", first_open_refused<OnQueries, queries::Mipose>, "{Esc}"},
    {"NUKEMI", first_open_refused<OnQueries, queries::Nukemi>, "{Esc}"},
    {"SOBEKI", first_open_refused<OnQueries, queries::Sobeki>, "{Esc}"},
    {"VOPEKU", first_open_refused<OnDirectories, reports::Vopeku>, "{Esc}"},
    {"HULIKE", first_open_refused<OnDirectories, reports::Hulike>, "{Esc}"},
    {"QULAVE", first_open_refused<OnDirectories, queries::Qulave>, "{Esc}"},
    {"FUXELO", first_open_refused<OnCatalogue, reports::Fuxelo>, "{Esc}"},
    {"HAVETU", first_open_refused<OnCatalogue, queries::Havetu>, "{Esc}"},
    {"PELIVA", first_open_refused<OnReports, reports::Peliva>, "{Esc}"},
    {"TIBOGU", first_open_refused<OnReports, reports::Tibogu>, "{Esc}"},
    {"ZUNEKA", first_open_refused<OnReports, reports::Zuneka>, "{Esc}"},
    {"NEBAZU", first_open_refused<OnReports, reports::Nebazu>, "{Esc}"},
    {"LOKIPA", first_open_refused<OnReports, reports::Lokipa>, "{Esc}"},
    {"POVITA", first_open_refused<OnReports, queries::Povita>, "{#13}{#13}{#13}C"},
    {"KIVOLE", first_open_refused<OnOrders, reports::Kivole>, "{Esc}"},
    {"MUTAXE", first_open_refused<OnOrders, reports::Mutaxe>, "{Esc}"},
    {"WIMALU", first_open_refused<OnOrders, reports::Wimalu>, "{Esc}"},
    {"GAPIMU", first_open_refused<OnOrders, queries::Gapimu>, "{Esc}"},
};

TEST(HandlerFirst, EveryProgramWithTheHandlerInstallsItBeforeItsFirstOpening) {
  // The checks are EXPECT, not ASSERT, so a failing program does not keep the later rows from
  // running; the streamed name tells which one failed.
  for (const Row& row : rows) {
    const FirstOpenRefused seen = row.run(row.keys);
    EXPECT_TRUE(seen.showed_pd) << row.program;
    // Keys that run out before the program leaves give KeysExhausted instead, and fail here.
    EXPECT_EQ(seen.outcome.kind, Outcome::Kind::HandOver) << row.program << ": " << seen.outcome.message;
  }
}

}  // namespace
