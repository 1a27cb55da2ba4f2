// Every program that installs the run-time error handler installs it before
// it opens a file: its first opening, refused once with error 70, shows
// "pd..." and is tried again, and the program goes on to its first question.
// One row per program.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "queries/havetu.hpp"
#include "queries/qulave.hpp"
#include "reports/fuxelo.hpp"
#include "reports/hulike.hpp"
#include "reports/vopeku.hpp"
#include "tests/programs/catalogue_listing_fixture.hpp"
#include "tests/programs/directory_fixture.hpp"
#include "tests/support/handler_first.hpp"

namespace {

using testing_support::FirstOpenRefused;
using testing_support::Outcome;

using SetState = void (*)(common::CommonRoutines&);

template <typename Program>
FirstOpenRefused refused_first(testing_support::TestRig& rig, SetState set_state) {
  return testing_support::run_with_first_open_refused(rig, [set_state](pc::Platform& p) {
    auto program = std::make_unique<Program>(p);
    set_state(*program);
    return program;
  });
}

template <typename Program>
FirstOpenRefused with_suppliers() {
  directory_fixture::DirectoryRun f{directory_fixture::numbered_suppliers(3)};
  return refused_first<Program>(f.rig, directory_fixture::DirectoryRun::set_state);
}

template <typename Program>
FirstOpenRefused with_catalogue() {
  catalogue_listing::ListingRun f;
  return refused_first<Program>(f.run.rig, catalogue_listing::ListingRun::set_state);
}

struct Row {
  const char* program;
  std::function<FirstOpenRefused()> run;
};

const Row rows[] = {
    {"VOPEKU", with_suppliers<reports::Vopeku>},
    {"HULIKE", with_suppliers<reports::Hulike>},
    {"QULAVE", with_suppliers<queries::Qulave>},
    {"FUXELO", with_catalogue<reports::Fuxelo>},
    {"HAVETU", with_catalogue<queries::Havetu>},
};

TEST(HandlerFirstTable, EveryProgramWithTheHandlerInstallsItBeforeItsFirstOpening) {
  for (const Row& row : rows) {
    const FirstOpenRefused seen = row.run();
    EXPECT_TRUE(seen.showed_pd) << row.program;
    // On to its first question, where the keys run out.
    EXPECT_EQ(seen.outcome.kind, Outcome::Kind::KeysExhausted) << row.program << " " << seen.outcome.message;
  }
}

}  // namespace
