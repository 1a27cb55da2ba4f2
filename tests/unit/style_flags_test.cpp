#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.hpp"

namespace {

using testing_support::Outcome;

constexpr int flag_channel = 11;

struct StyleFlags : ::testing::Test {
  testing_support::TestRig rig;
  common::CommonRoutines c{rig.platform};
  std::string record;

  void SetUp() override {
    // Style code "01", then flags; position 5 holds "1", 6 a blank, 7 "7", 8 "A".
    record =
        "0100"
        "1 7A";
    record.resize(103, '0');
    record += '1';
    rig.write_file("TOVCRT.GRL", record);
  }
  std::string file() const {
    const auto b = rig.read_file("TOVCRT.GRL");
    return std::string(b.begin(), b.end());
  }
};

TEST_F(StyleFlags, ReadFlagGivesTheDigitsValue) {
  // Blanks and letters read as 0, and position 2 reaches into the style code.
  const struct {
    int pos;
    int value;
  } cases[] = {{5, 1}, {6, 0}, {7, 7}, {8, 0}, {2, 1}, {104, 1}, {1, 0}};
  for (const auto& k : cases) {
    c.flag_pos = k.pos;
    const Outcome o = rig.run([&] { c.read_flag_and_close(); });
    EXPECT_EQ(o.kind, Outcome::Kind::Returned) << k.pos;
    EXPECT_EQ(c.flag_pos, k.value) << k.pos;
    EXPECT_FALSE(rig.files.is_open(flag_channel));
  }
  EXPECT_EQ(file(), record);  // reading changes nothing
}

TEST_F(StyleFlags, SetFlagWritesOneCharacterAndKeepsTheRest) {
  c.flag_pos = 6;
  ASSERT_EQ(rig.run([&] { c.set_flag_on(); }).kind, Outcome::Kind::Returned);
  EXPECT_TRUE(rig.files.is_open(flag_channel));  // stays open
  c.close_flag_file();
  std::string expected = record;
  // Positions count from 1, so position 6 is index 5.
  expected[5] = '1';
  EXPECT_EQ(file(), expected);

  c.flag_pos = 104;
  ASSERT_EQ(rig.run([&] { c.set_flag_off_and_close(); }).kind, Outcome::Kind::Returned);
  expected[103] = '0';
  EXPECT_EQ(file(), expected);
  EXPECT_FALSE(rig.files.is_open(flag_channel));

  c.flag_pos = 6;
  ASSERT_EQ(rig.run([&] { c.read_flag(); }).kind, Outcome::Kind::Returned);
  EXPECT_EQ(c.flag_pos, 1);
  EXPECT_TRUE(rig.files.is_open(flag_channel));
  c.close_flag_file_3();
  EXPECT_FALSE(rig.files.is_open(flag_channel));
}

TEST_F(StyleFlags, PositionOutsideTheRecordIsARunTimeError) {
  for (const int pos : {0, 105}) {
    c.flag_pos = pos;
    const Outcome o = rig.run([&] { c.set_flag_on_and_close(); });
    EXPECT_EQ(o.kind, Outcome::Kind::Fatal) << pos;
    // Searching backwards from 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(o.message.rfind("Error en los datos  5  Linea ", 0), 0u) << o.message;
    EXPECT_FALSE(rig.files.is_open(flag_channel));
  }
  EXPECT_EQ(file(), record);
}

}  // namespace
