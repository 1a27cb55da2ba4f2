// The progress display: every step of a long loop shows, yet the display
// is brought up to date only when the text that stands there changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/printing/print_job.hpp"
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

// A figure with hundredths moves on with its tenths: a loop of a hundred
// thousand steps shows at most 1,001 figures, each the exact share of the
// step it was taken at, and the exact last one.
TEST(Progress, AFigureMovesOnWithItsTenthsAndEndsExact) {
  struct Case {
    const char* mask;
    long total;
    int most_updates;
    const char* last;
  };
  const std::vector<Case> cases = {
      {"###.##%", 100000, 1001, "100.00%"},
      {"###.##%", 99999, 1001, "100.00%"},
      {"###.##%", 300, 300, "100.00%"},  // each step moves the tenths already
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.total));
    TestRig rig;
    common::CommonRoutines r{rig.platform};
    r.set_color_14_4();
    std::vector<std::string> shown;
    rig.keys.on_present = [&](const pc::Screen& s) { shown.push_back(pc::row_text(s, 23, 70, 7)); };
    for (long done = 1; done <= c.total; ++done) r.show_progress(23, 70, c.mask, done, c.total);
    rig.keys.on_present = nullptr;
    EXPECT_LE(static_cast<int>(shown.size()), c.most_updates);
    EXPECT_GE(static_cast<int>(shown.size()), std::min(c.most_updates, 1000));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), c.last);
    // Never two presents of one figure, and the figures only grow.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LT(std::stod(shown[i - 1]), std::stod(shown[i])) << i;
  }
}

// A figure is the share of the step it is taken at, never a stale one: at
// step 12,345 of 100,000 the figure shows 12.30% (taken at 12,300, the
// tenths unmoved since) and the step that moves the tenths shows its own.
TEST(Progress, EachFigureIsTheShareOfItsOwnStep) {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  for (long done = 1; done <= 12345; ++done) r.show_progress(23, 70, "###.##%", done, 100000);
  EXPECT_EQ(rig.row(23, 70, 7), " 12.30%");
  r.show_progress(23, 70, "###.##%", 12403, 100000);
  EXPECT_EQ(rig.row(23, 70, 7), " 12.40%");
  r.show_progress(23, 70, "###.##%", 12499, 100000);
  EXPECT_EQ(rig.row(23, 70, 7), " 12.40%");
  r.show_progress(23, 70, "###.##%", 99999, 100000);
  EXPECT_EQ(rig.row(23, 70, 7), "100.00%");  // 99.999 rounds up; the tenths moved
}

// The print jobs' figures: a figure that a pause prompt or a notice wiped
// comes back at the next step, whether or not its tenths moved; and the
// listing's position stands before its share in the cells it always had
// ("1 " at 68, the share from 70).
TEST(Progress, APrintJobFigureWipedComesBackAtTheNextStep) {
  TestRig rig;
  common::CommonRoutines r{rig.platform};
  kits::PrintJob job{r};
  job.show_print_progress(1, 100000);
  EXPECT_EQ(rig.row(23, 70, 7), "  0.00%");
  EXPECT_EQ(rig.attr(23, 70), pc::attribute_of(14, 4));
  r.set_color_7_0();
  r.print_at(23, 2, std::string(78, ' '));
  job.show_print_progress(2, 100000);
  EXPECT_EQ(rig.row(23, 70, 7), "  0.00%");
  EXPECT_EQ(rig.attr(23, 70), pc::attribute_of(14, 4));
  EXPECT_EQ(rig.console.foreground(), 15);
  EXPECT_EQ(rig.console.background(), 0);

  job.show_listing_progress(3, 50, 200);
  EXPECT_EQ(rig.row(23, 68, 9), "3  25.00%");
  r.print_at(23, 2, std::string(78, ' '));
  job.show_listing_progress(3, 50, 200);
  EXPECT_EQ(rig.row(23, 68, 9), "3  25.00%");
  job.show_listing_progress(4, 50, 200);  // another position, the same share
  EXPECT_EQ(rig.row(23, 68, 9), "4  25.00%");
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
