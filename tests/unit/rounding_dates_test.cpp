#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/harness.hpp"

namespace {

struct RoundingDates : ::testing::Test {
  // Must stay declared before the routines below, because members are built in declaration order
  // and those are constructed from rig.platform.
  testing_support::TestRig rig;
  common::CommonRoutines c{rig.platform};
};

struct RoundCase {
  double value;
  double scaled;  // whole hundredths (or ten-thousandths)
};

TEST_F(RoundingDates, RoundToHundredthsTakesExactHalvesTowardZero) {
  const RoundCase cases[] = {
      {0.125, 12}, {-0.125, -12},      {0.1251, 13}, {-0.1251, -13}, {1.005, 100}, {1234.565, 123456},
      {0.995, 99}, {1234.567, 123457}, {2.5, 250},   {-2.5, -250},   {0.0049, 0},  {-0.0051, -1},
      {0, 0},
  };
  for (const auto& k : cases) {
    c.round_value = k.value;
    c.round_to_hundredths();
    EXPECT_EQ(c.round_value, k.scaled) << k.value;
    EXPECT_EQ(c.round_value, std::trunc(c.round_value)) << k.value;
  }
}

TEST_F(RoundingDates, ToCentsDividesTheHundredthsBack) {
  const struct {
    double value;
    double cents;
  } cases[] = {{1234.567, 1234.57}, {1234.565, 1234.56}, {1.005, 1.0}, {-0.125, -0.12}, {19.999, 20.0}};
  for (const auto& k : cases) EXPECT_EQ(c.to_cents(k.value), k.cents) << k.value;
}

TEST_F(RoundingDates, RoundToTenThousandths) {
  const RoundCase cases[] = {{0.12345, 1234}, {-0.12345, -1234}, {0.123451, 1235}, {1.23456, 12346}, {0, 0}};
  for (const auto& k : cases) {
    c.round_value = k.value;
    c.round_to_ten_thousandths();
    EXPECT_EQ(c.round_value, k.scaled) << k.value;
  }
}

TEST_F(RoundingDates, ValidateDateComparesPartsAsTexts) {
  const struct {
    const char* date;
    int error;
  } cases[] = {
      {"991231", 0},  // 31 December 1999
      {"000101", 0},  // 1 January 2000
      {"990231", 0},  // 31 February: the month's length is not looked at
      {"99123", 0},   // a one-character day part sorts between 01 and 31
      {"991-01", 0},  // "1-" lies between "01" and "12"
      {"990A01", 0},  // so does "0A"
      {"991331", 1},
      {"990031", 1},
      {"991200", 1},
      {"991232", 1},
      {"9912", 1},  // no day part
      {"", 1},
      {"9", 1},
      {"991\xA4"
       "01",
       1},  // codes above 127 sort after the digits
  };
  for (const auto& k : cases) {
    c.date_text = k.date;
    c.entry_error = -1;
    c.validate_date();
    EXPECT_EQ(c.entry_error, k.error) << '"' << k.date << '"';
  }
}

TEST_F(RoundingDates, ValidateDateLeavesItsParts) {
  c.date_text = "99123";
  c.validate_date();
  EXPECT_EQ(c.date_year_part, "99");
  EXPECT_EQ(c.month_name, "12");
  EXPECT_EQ(c.date_day_part, "3");
}

TEST_F(RoundingDates, MonthNameOfDate) {
  const struct {
    const char* date;
    const char* name;
    int error;  // -1: left as it was
  } cases[] = {
      {"990315", "Mar", -1},
      {"990101", "Ene", -1},
      {"991231", "Dic", -1},
      {"990815", "Ago", -1},
      {"991-01", "Ene", -1},
      // Outside 1 to 12: an invalid date, shown as blanks.
      {"990A01", "   ", 1},
      {"991301", "   ", 1},
      {"990001", "   ", 1},
      {"99", "   ", 1},
  };
  for (const auto& k : cases) {
    c.date_text = k.date;
    c.entry_error = -1;
    c.month_name_of_date();
    EXPECT_EQ(c.month_name, k.name) << k.date;
    EXPECT_EQ(c.entry_error, k.error) << k.date;
  }
}

// Day, month name and year from the date's own digits; a date either
// routine refuses gives nothing.
TEST_F(RoundingDates, DateInWords) {
  const struct {
    const char* date;
    const char* words;
  } cases[] = {
      {"960105", "05-Ene-96"},
      {"261231", "31-Dic-26"},
      {"000229", "29-Feb-00"},
      {"960A05", ""},  // passes
                       // validate_date,
                       // refused by
                       // month_name_of_date
      {"961305", ""},
      {"960132", ""},
      {"960100", ""},
      {"      ", ""},
      {"9601", ""},
  };
  for (const auto& k : cases) {
    c.date_text = k.date;
    EXPECT_EQ(c.date_in_words(), k.words) << k.date;
  }
}

// The count goes down, not toward zero: 161227 is one day short of ten years and gives 9, and
// 261227, one day ahead of the work date, gives -1.
TEST_F(RoundingDates, YearsBetweenDatesCountsWholeYearsDown) {
  c.shared.work_date = "261226";
  const struct {
    const char* date;
    float years;
  } cases[] = {{"161226", 10}, {"161227", 9}, {"261226", 0}, {"261227", -1}, {"000101", 26}};
  for (const auto& k : cases) {
    c.date_text = k.date;
    c.years_between_dates();
    EXPECT_EQ(c.years_between, k.years) << k.date;
  }
}

// Expected values are calendar day counts (1 = 1 January 1972, or 2000).
TEST_F(RoundingDates, DayNumbers) {
  const struct {
    const char* date;
    bool from_2000;
    double day;
  } cases[] = {
      {"720101", false, 1},      {"720831", false, 244},  {"720901", false, 245}, {"720930", false, 274},
      {"721231", false, 366},    {"730101", false, 367},  {"730301", false, 426}, {"991231", false, 10227},
      {"010101", false, -25931}, {"000101", true, 1},     {"000301", true, 61},   {"000930", true, 274},
      {"720101", true, 26299},   {"991231", true, 36525},
  };
  for (const auto& k : cases) {
    c.daynum_date = k.date;
    if (k.from_2000) c.day_number_2000();
    else c.day_number_1900();
    EXPECT_EQ(c.daynum_result, k.day) << k.date << (k.from_2000 ? " from 2000" : " from 1900");
  }
}

}  // namespace
