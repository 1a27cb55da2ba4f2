// The progress display: every step of a long loop shows, yet the display
// is brought up to date only when the text that stands there changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.hpp"

namespace {

using testing_support::TestRig;

TEST(Progress, WritesOnlyWhenTheShownTextChanges) {
  struct Case {
    const char* mask;
    int col;
    long total;
    int updates;  // distinct texts over done = 1..total
    const char* last;
  };
  const std::vector<Case> cases = {
      {"###.#%", 70, 100, 100, "100.0%"},
      {"###.#%", 70, 10000, 1001, "100.0%"},  // 0.0% for the first four, then each tenth
      {"###%", 70, 1000, 101, "100%"},        // 0% for the first four, then each percent
      {"ORDENES DE COMPRA: ###.#%", 2, 3, 3, "ORDENES DE COMPRA: 100.0%"},
      {"###.#%", 70, 1, 1, "100.0%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask + std::string(" of ") + std::to_string(c.total));
    TestRig rig;
    common::CommonRoutines r{rig.platform};
    r.set_color_14_4();
    const int before = rig.keys.presents();
    for (long done = 1; done <= c.total; ++done) r.show_progress(23, c.col, c.mask, done, c.total);
    EXPECT_EQ(rig.keys.presents() - before, c.updates);
    const std::string last = c.last;
    EXPECT_EQ(rig.row(23, c.col, static_cast<int>(last.size())), last);
    EXPECT_EQ(rig.attr(23, c.col), pc::attribute_of(14, 4));
  }
}

TEST(Progress, FirstStepOfTwoHundredShowsItsShareOfTheNewTotal) {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  r.show_progress(23, 70, "###.#%", 101, 200);
  EXPECT_EQ(rig.row(23, 70, 6), " 50.5%");
}

// What stands there decides, not what was shown last: a text painted over,
// or the same text in another colour, is written again.
TEST(Progress, SameTextIsWrittenAgainWhenTheScreenNoLongerShowsIt) {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  r.set_color_14_4();
  r.show_progress(23, 2, "###.#%", 1, 2);
  int presents = rig.keys.presents();
  r.show_progress(23, 2, "###.#%", 1, 2);
  EXPECT_EQ(rig.keys.presents(), presents);  // unchanged: nothing done

  r.print_at(23, 2, "xxxxxx");
  r.show_progress(23, 2, "###.#%", 1, 2);
  EXPECT_EQ(rig.row(23, 2, 6), " 50.0%");
  EXPECT_EQ(rig.keys.presents(), presents + 1);

  presents = rig.keys.presents();
  r.set_color_7_0();
  r.show_progress(23, 2, "###.#%", 1, 2);
  EXPECT_EQ(rig.attr(23, 2), pc::attribute_of(7, 0));
  EXPECT_EQ(rig.keys.presents(), presents + 1);
}

}  // namespace
