#include "startup/duvane.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "common/records/startup_files.hpp"
#include "platform/console.hpp"
#include "tests/support/harness.hpp"
#include "tools/demo_data.hpp"

namespace {

using testing_support::Outcome;
using testing_support::TestRig;

// Channels that must still be open when the program hands over, on the full start and on the quick
// one. A fatal end must leave none of them open.
constexpr int kept[] = {4, 9, 12, 13, 14};

// The name of a parameterised case, made from its texts: letters and digits
// as they are, every run of anything else (blanks, braces of key names,
// punctuation) one "_".
std::string readable(std::string_view text) {
  // gtest accepts only letters, digits and "_" in these names and needs them unique within a
  // suite. "stored AB   typed AB{Enter}{Enter}" becomes "stored_AB_typed_AB_Enter_Enter_". Two
  // cases that differ only in punctuation or in the number of blanks would get the same name.
  std::string out;
  for (char c : text) {
    // The cast matters for characters above 127: where char is signed they are negative, and
    // isalnum is undefined for such values.
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    else if (out.empty() || out.back() != '_') out += '_';
  }
  return out;
}
// Ends both logo waits, gives the demo key; the date comes after.
constexpr std::string_view full_start_to_date = "{Enter}{Enter}1234";

class DuvaneTest : public ::testing::Test {
 protected:
  TestRig rig;
  // Must stay declared after the rig: members are initialised in order, and this one is built from
  // the rig's platform. gtest makes a new fixture for each test, so neither files nor counters
  // carry over.
  startup::Duvane duvane{rig.platform};

  // The options come by value, so switching the purchasing files off here does not touch the
  // caller's copy, and it overrides whatever the caller chose. The built folder holds no
  // SISTEMA.KLN, so a run after this alone is a full start.
  void build(demo::Options o = {}) {
    o.create_purchasing_files = false;
    demo::build_demo_data(rig.dir.path(), o);
  }
  // Goes before the run, which reads the flag to choose its path. A run that reaches the hand-over
  // leaves "0" there, so a second quick start would need the flag set again.
  void quick_start_flag() { rig.write_file("SISTEMA.KLN", std::string_view("1")); }

  // Rewrites entry n of TORVAL.ZOT or TORVAL.KLN.
  void set_list_entry(const std::string& list, int n, std::string_view name) {
    // Entries are 12 bytes each without separators, counted from 1: entry 6 is bytes 60 to 71. A
    // shorter name is filled with blanks, an empty one becomes 12 blanks, and a longer one is cut
    // at 12. The bytes are replaced in place, so the list must already be built and hold entry n.
    auto bytes = rig.read_file(list);
    for (int i = 0; i < 12; ++i)
      bytes[static_cast<std::size_t>(12 * (n - 1) + i)] =
          static_cast<std::uint8_t>(i < static_cast<int>(name.size()) ? name[static_cast<std::size_t>(i)] : ' ');
    rig.write_file(list, bytes);
  }

  // For the fatal ends: files opened before the failure must be closed too, not just the one in
  // trouble.
  void expect_all_closed() { EXPECT_TRUE(rig.files.open_channels().empty()); }
};

TEST_F(DuvaneTest, FullStartFillsTheStateAndHandsOverWithTheSiblingFilesOpen) {
  build();
  ASSERT_FALSE(rig.exists("SISTEMA.KLN"));
  // Six digits end the date without Enter: the script holds no more keys.
  const Outcome out = rig.run(duvane, std::string(full_start_to_date) + "261226");

  // An assertion that stops the test, because the state and channel checks below mean nothing
  // unless the program reached its hand-over.
  ASSERT_EQ(out.kind, Outcome::Kind::HandOver) << testing_support::to_string(out.kind);
  EXPECT_EQ(out.target, "\\DUVANE\\BETUXA");
  for (int ch : kept) EXPECT_TRUE(rig.files.is_open(ch)) << "channel " << ch;
  for (int ch : {1, 2, 6, 11}) EXPECT_FALSE(rig.files.is_open(ch)) << "channel " << ch;

  const rec::SharedState& s = duvane.shared;
  EXPECT_EQ(s.company_name, "COMERCIALIZADORA DEMO SA");
  EXPECT_EQ(s.company_name_length, 24);
  EXPECT_EQ(s.reserved_value, 0);
  // The date is kept as year, month, day: 261226 gives year 26, month 12 shown as "Dic", and day
  // 26. Year and day are equal here, so the date cases are what tell the two apart.
  EXPECT_EQ(s.work_date, "261226");
  EXPECT_EQ(s.header_day, "26");
  EXPECT_EQ(s.header_month, "Dic");
  EXPECT_EQ(s.header_year, "26");
  EXPECT_EQ(s.company_record_number, 1);
  EXPECT_EQ(s.screen_style_char, 205);
  EXPECT_EQ(s.gte_value, "0001");
  EXPECT_EQ(s.base_file_name, "C:INV001.ZOT");
  EXPECT_EQ(s.sibling_file_names[0], "C:LIN001.ZOT");
  EXPECT_EQ(s.sibling_file_names[2], "C:CIA001.ZOT");
  EXPECT_EQ(s.sibling_file_names[7], "C:PRV001.ZOT");
  const std::array<float, 6> dims{5, 50, 3, 20, 2, 20};
  EXPECT_EQ(s.group_dimensions, dims);

  // The first start creates the flag file and leaves "0" in it.
  EXPECT_EQ(rig.read_file("SISTEMA.KLN"), std::vector<std::uint8_t>{'0'});
  EXPECT_EQ(rig.row(2, 30, 24), "COMERCIALIZADORA DEMO SA");
  EXPECT_EQ(rig.row(23, 2, 19), "FAVOR DE ESPERAR...");
  EXPECT_EQ(rig.attr(23, 2), pc::attribute_of(14, 4));
}

TEST_F(DuvaneTest, LogoFillsTheScreenWhileTheWaitsRun) {
  build();
  // Nothing typed: both waits run out; the program then stops at the key.
  const Outcome out = rig.run(duvane);
  // The logo waits end by themselves when no key comes, so an empty script gets past both. The
  // access key question cannot, and that is where the keys run out.
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.keys.bells(), 2);  // one per wait that ran its full length
  EXPECT_EQ(rig.row(2, 2, 21), "CLAVE DEL SISTEMA... ");
}

TEST_F(DuvaneTest, LogoDrawing) {
  build();
  // Called directly rather than through a whole run, in which the key screen would have replaced
  // the drawing before it could be checked.
  rig.run([&] { duvane.show_logo(); });
  for (int r = 5; r <= 15; ++r) {
    EXPECT_EQ(rig.attr(r, 3), pc::attribute_of(7, 1)) << "row " << r;
    EXPECT_NE(rig.row(r, 3, 69).find("█"), std::string::npos) << "row " << r;
  }
  // Outside the drawing the screen is solid blue down to row 23.
  std::string solid;
  // Built piece by piece because the block is several bytes long in UTF-8, so the string
  // constructor that repeats one char cannot make it.
  for (int i = 0; i < 80; ++i) solid += "█";
  EXPECT_EQ(rig.row(1), solid);
  EXPECT_EQ(rig.row(23), solid);
  EXPECT_EQ(rig.attr(23, 1), pc::attribute_of(1, 1));
}

// The answer is typed after the access key and may hold several tries in a row. For
// "260100260132260131", day 00 and day 32 are each refused and 31 is taken, so two refusals are
// expected. The day is not held against the length of the month: "260230" is accepted as it
// stands.
struct DateCase {
  const char* answer;
  const char* work_date;
  const char* month;
  int refusals;
};

// gtest shows a case by its texts, not its bytes.
void PrintTo(const DateCase& c, std::ostream* os) { *os << '"' << c.answer << '"'; }

class DuvaneDateTest : public DuvaneTest, public ::testing::WithParamInterface<DateCase> {};

// An answer of Enter, Esc or F9 takes the clock's date. So "261326{Enter}" is refused once for
// month 13 at its sixth digit, and the Enter then answers the repeated question with 261226.
TEST_P(DuvaneDateTest, WorkingDate) {
  build();
  const DateCase& c = GetParam();
  const Outcome out = rig.run(duvane, std::string(full_start_to_date) + c.answer);
  ASSERT_EQ(out.kind, Outcome::Kind::HandOver) << c.answer;
  EXPECT_EQ(duvane.shared.work_date, c.work_date);
  EXPECT_EQ(duvane.shared.header_month, c.month);
  EXPECT_EQ(duvane.shared.header_day, std::string(c.work_date).substr(4, 2));
  EXPECT_EQ(duvane.shared.header_year, std::string(c.work_date).substr(0, 2));
  // Each refused answer rings once; nothing else on this path does.
  EXPECT_EQ(rig.keys.bells(), c.refusals) << c.answer;
  // An empty script at the hand-over shows that each try took exactly the keys meant for it, with
  // six digits closing an answer and no Enter needed.
  EXPECT_EQ(rig.keys.keys_left(), 0u);
}

// The rig's clock says 26 December 2026.
INSTANTIATE_TEST_SUITE_P(
    Answers, DuvaneDateTest,
    ::testing::Values(DateCase{"{Enter}", "261226", "Dic", 0}, DateCase{"{Esc}", "261226", "Dic", 0},
                      DateCase{"{F9}", "261226", "Dic", 0}, DateCase{"260230", "260230", "Feb", 0},
                      DateCase{"991231", "991231", "Dic", 0}, DateCase{"000101", "000101", "Ene", 0},
                      DateCase{"261326{Enter}", "261226", "Dic", 1}, DateCase{"2603{Enter}260315", "260315", "Mar", 1},
                      DateCase{"260100260132260131", "260131", "Ene", 2}),
    [](const auto& test) { return readable(std::string("answer ") + test.param.answer); });

TEST_F(DuvaneTest, RefusedDateShowsTheHintAgain) {
  build();
  // Stops at the second question of the date.
  ASSERT_EQ(rig.run(duvane, std::string(full_start_to_date) + "261326").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(rig.row(4, 24, 6), "aammdd");
  for (int col = 24; col < 30; ++col) EXPECT_EQ(rig.attr(4, col), pc::attribute_of(1, 7)) << "column " << col;
}

struct KeyCase {
  const char* stored;
  const char* typed;
  bool accepted;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << '"' << c.stored << "\" typed \"" << c.typed << '"'; }

class DuvaneKeyTest : public DuvaneTest, public ::testing::WithParamInterface<KeyCase> {};

// Each key fills one place, whatever it is. "123{Bksp}" is therefore a complete wrong key and not
// a correction, and Enter neither ends the key early nor stands for a blank: a stored "AB  " needs
// two blanks typed. Capitals and small letters differ.
TEST_P(DuvaneKeyTest, AccessKeyIsFourKeystrokesComparedExactly) {
  const KeyCase& c = GetParam();
  demo::Options o;
  o.access_key = c.stored;
  build(o);
  // The script stops right after the four keys: either at the date prompt
  // or at the second try of the key.
  const Outcome out = rig.run(duvane, std::string("{Enter}{Enter}") + c.typed);
  ASSERT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  // Both outcomes end with the keys exhausted, so the counter and the two screen texts tell them
  // apart. Comparing each text test with the expected flag also fails if a prompt shows when it
  // should not.
  EXPECT_EQ(duvane.wrong_key_count, c.accepted ? 0 : 1) << c.typed;
  EXPECT_EQ(rig.row(4, 2, 12) == "FECHA DE HOY", c.accepted) << c.typed;
  EXPECT_EQ(rig.row(2, 60, 17) == "CLAVE INVALIDA...", !c.accepted) << c.typed;
  // Nothing typed is shown.
  EXPECT_EQ(rig.row(2, 25, 4), "    ");
}

INSTANTIATE_TEST_SUITE_P(Keys, DuvaneKeyTest,
                         ::testing::Values(KeyCase{"1234", "1234", true}, KeyCase{"1234", "1243", false},
                                           KeyCase{"AB  ", "AB  ", true}, KeyCase{"AB  ", "AB{Enter}{Enter}", false},
                                           KeyCase{"abcd", "ABCD", false}, KeyCase{"1234", "123{Bksp}", false},
                                           KeyCase{"1234", "{Esc}234", false}, KeyCase{"1234", "12{F1}4", false}),
                         [](const auto& test) {
                           return readable(std::string("stored ") + test.param.stored + " typed " + test.param.typed);
                         });

TEST_F(DuvaneTest, ExtendedKeyTakesOneOfTheFourPlaces) {
  build();
  // F1 and three digits make the first (wrong) try; the next four keys are
  // the second try, which is right.
  const Outcome out = rig.run(duvane,
                              "{Enter}{Enter}{Right}123"
                              "1234"
                              "{Enter}");
  ASSERT_EQ(out.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(duvane.wrong_key_count, 1);
  EXPECT_EQ(rig.keys.keys_left(), 0u);
}

TEST_F(DuvaneTest, WrongKeyThenTheRightOneGoesOn) {
  build();
  const Outcome out = rig.run(duvane,
                              "{Enter}{Enter}9999"
                              "1234"
                              "{Enter}");
  ASSERT_EQ(out.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(rig.row(2, 60, 17), "CLAVE INVALIDA...");
  EXPECT_EQ(rig.attr(2, 60), pc::attribute_of(1, 7));
  EXPECT_EQ(rig.read_file("SISTEMA.KLN"), std::vector<std::uint8_t>{'0'});
}

// Each script holds two wrong keys of four strokes. The quick case has no Enters in front, because
// without logo waits they would count as strokes of the first key.
struct SecondWrongKeyCase {
  const char* name;
  const char* flag_before;  // nullptr: no SISTEMA.KLN
  const char* script;
};

void PrintTo(const SecondWrongKeyCase& c, std::ostream* os) { *os << c.name; }

class DuvaneSecondWrongKeyTest : public DuvaneTest, public ::testing::WithParamInterface<SecondWrongKeyCase> {};

TEST_P(DuvaneSecondWrongKeyTest, EndsAsOnAFatalErrorWithTheFlagAsItWas) {
  const auto& c = GetParam();
  build();
  if (c.flag_before) rig.write_file("SISTEMA.KLN", std::string_view(c.flag_before));
  const Outcome out = rig.run(duvane, c.script);
  ASSERT_EQ(out.kind, Outcome::Kind::Fatal) << testing_support::to_string(out.kind);
  // Left on the shell once the terminal is given back.
  EXPECT_EQ(out.message, "CLAVE INVALIDA...");
  expect_all_closed();
  EXPECT_EQ(rig.keys.keys_left(), 0u);
  const auto flag = rig.read_file("SISTEMA.KLN");
  if (c.flag_before) {
    // A refused start does not use up the flag: with "1" before, the next start is a quick one
    // again.
    EXPECT_EQ(std::string(flag.begin(), flag.end()), c.flag_before);
  } else {
    EXPECT_TRUE(flag.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, DuvaneSecondWrongKeyTest,
                         ::testing::Values(SecondWrongKeyCase{"full", nullptr, "{Enter}{Enter}00000000"},
                                           SecondWrongKeyCase{"full_after_crash", "0", "{Enter}{Enter}abcdABCD"},
                                           SecondWrongKeyCase{"quick", "1", "99991235"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DuvaneTest, QuickStartTakesTheSavedDateUncheckedAndAsksNoDate) {
  demo::Options o;
  o.saved_date = "261399";  // not a valid date: taken as it is
  o.saved_day = "99";
  o.saved_month = "Xyz";
  o.saved_year = "26";
  build(o);
  quick_start_flag();
  // Four keys are the whole script, so reaching the hand-over shows that no date was asked for.
  const Outcome out = rig.run(duvane, "1234");

  ASSERT_EQ(out.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(out.target, "\\DUVANE\\BETUXA");
  EXPECT_EQ(duvane.shared.work_date, "261399");
  EXPECT_EQ(duvane.shared.header_day, "99");
  EXPECT_EQ(duvane.shared.header_month, "Xyz");
  EXPECT_EQ(duvane.shared.header_year, "26");
  EXPECT_EQ(duvane.shared.company_name, "COMERCIALIZADORA DEMO SA");
  EXPECT_EQ(duvane.shared.gte_value, "0001");
  const std::array<float, 6> dims{5, 50, 3, 20, 2, 20};
  EXPECT_EQ(duvane.shared.group_dimensions, dims);
  for (int ch : kept) EXPECT_TRUE(rig.files.is_open(ch)) << "channel " << ch;
  // No logo waits, no company name, no date prompt, no notice.
  EXPECT_EQ(rig.keys.empty_polls(), 0);
  EXPECT_EQ(rig.row(2, 30, 24), std::string(24, ' '));
  EXPECT_EQ(rig.row(4, 2, 12), std::string(12, ' '));
  EXPECT_EQ(rig.row(23, 2, 15), " Indique su cla");
  // The quick start is used up by succeeding: with "0" left behind, the next start is a full one
  // unless the flag is set again.
  EXPECT_EQ(rig.read_file("SISTEMA.KLN"), std::vector<std::uint8_t>{'0'});
}

struct NameCase {
  std::string stored;
  std::string name;
  float length;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.stored << '"'; }

class DuvaneCompanyNameTest : public DuvaneTest, public ::testing::WithParamInterface<NameCase> {};

// Only blanks at the end go: "  ACME  SA" keeps its leading and inner ones and has length 10. A
// name of nothing but blanks is the exception, kept whole at 30 blanks with length 1.
TEST_P(DuvaneCompanyNameTest, TrailingBlanksRemoved) {
  const auto& c = GetParam();
  demo::Options o;
  o.company_name = c.stored;
  build(o);
  // Stops at the access key, after the key screen is drawn.
  ASSERT_EQ(rig.run(duvane, "{Enter}{Enter}").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(duvane.shared.company_name, c.name);
  EXPECT_EQ(duvane.shared.company_name_length, c.length);
  // For the name of blanks this would pass even if nothing had been written. The colour check
  // below is what shows that those cells were really drawn.
  EXPECT_EQ(rig.row(2, 30, static_cast<int>(c.name.size())), c.name);
  // The name is written whole, blanks too, in colour 15.
  for (int col = 30; col < 30 + static_cast<int>(c.name.size()); ++col)
    EXPECT_EQ(rig.attr(2, col), pc::attribute_of(15, 0)) << "column " << col;
}

INSTANTIATE_TEST_SUITE_P(Names, DuvaneCompanyNameTest,
                         ::testing::Values(NameCase{std::string(30, ' '), std::string(30, ' '), 1},
                                           NameCase{"ACME", "ACME", 4}, NameCase{"  ACME  SA", "  ACME  SA", 10},
                                           NameCase{"X" + std::string(28, ' ') + "Z", "X" + std::string(28, ' ') + "Z",
                                                    30}),
                         [](const auto& test) { return readable("stored " + test.param.stored); });

// The code is read as a number, so "1 " and "01" give the same character. Zero or blanks give 205
// and one gives 223, while the other values tried, 2 and 65, are used directly as the character.
struct StyleCase {
  const char* code;
  float style_char;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << '"' << c.code << '"'; }

class DuvaneStyleTest : public DuvaneTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(DuvaneStyleTest, ScreenStyleCharacter) {
  demo::Options o;
  o.style_code = GetParam().code;
  build(o);
  quick_start_flag();
  ASSERT_EQ(rig.run(duvane, "1234").kind, Outcome::Kind::HandOver);
  EXPECT_EQ(duvane.shared.screen_style_char, GetParam().style_char) << "\"" << GetParam().code << "\"";
}

INSTANTIATE_TEST_SUITE_P(Codes, DuvaneStyleTest,
                         ::testing::Values(StyleCase{"00", 205}, StyleCase{"  ", 205}, StyleCase{"1 ", 223},
                                           StyleCase{"01", 223}, StyleCase{"65", 65}, StyleCase{"2", 2}),
                         [](const auto& test) { return readable(std::string("code ") + test.param.code); });

struct ListCase {
  const char* list;
  int entry;
  const char* name;
  const char* shown;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.list << " entry " << c.entry << " \"" << c.name << '"'; }

class DuvaneListTest : public DuvaneTest, public ::testing::WithParamInterface<ListCase> {};

// On the full start the listed files are opened after the logo waits and before the key screen, so
// two Enters bring the program to the message. A blank entry has no name to show, and the message
// puts "(nombre en blanco)" in its place.
TEST_P(DuvaneListTest, NameThatCannotBeOpenedIsReported) {
  const auto& c = GetParam();
  build();
  set_list_entry(c.list, c.entry, c.name);
  // Stops at the key after the message.
  ASSERT_EQ(rig.run(duvane, "{Enter}{Enter}").kind, Outcome::Kind::KeysExhausted);
  std::string expected = "No se pudo abrir el archivo ";
  expected += std::to_string(c.entry) + " de " + c.list + ": " + c.shown;
  EXPECT_EQ(rig.row(23, 2, static_cast<int>(expected.size())), expected);
  // The key screen was never reached.
  EXPECT_NE(rig.row(2, 2, 21), "CLAVE DEL SISTEMA... ");
}

INSTANTIATE_TEST_SUITE_P(Lists, DuvaneListTest,
                         ::testing::Values(ListCase{"TORVAL.ZOT", 6, "", "(nombre en blanco)"},
                                           ListCase{"TORVAL.ZOT", 9, "C:\\NO\\X.ZOT", "C:\\NO\\X.ZOT"},
                                           ListCase{"TORVAL.ZOT", 4, "C:..", "C:.."},
                                           ListCase{"TORVAL.KLN", 1, "", "(nombre en blanco)"},
                                           ListCase{"TORVAL.KLN", 5, "C:\\NO\\C.KLN", "C:\\NO\\C.KLN"}),
                         [](const auto& test) {
                           return readable(std::string(test.param.list) + " entry " + std::to_string(test.param.entry) +
                                           " " + test.param.name);
                         });

TEST_F(DuvaneTest, UnopenedListedFileEndsWithEverythingClosedAndTheFlagUntouched) {
  build();
  quick_start_flag();
  set_list_entry("TORVAL.ZOT", 8, "");
  // The one key answers the message, which lets the program go on to its fatal end. Entries 1 to 7
  // come before the blank one, so there are open files to close.
  const Outcome out = rig.run(duvane, "x");
  ASSERT_EQ(out.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(out.message, "No se pudo abrir el archivo 8 de TORVAL.ZOT: (nombre en blanco)");
  expect_all_closed();
  EXPECT_EQ(rig.read_file("SISTEMA.KLN"), std::vector<std::uint8_t>{'1'});
  // The files before it in the list had been opened and are closed again.
  EXPECT_EQ(rig.keys.keys_left(), 0u);
}

// Directory order is unspecified, so a set makes two listings comparable. It holds names only: a
// file whose contents changed would not show.
std::set<std::string> listing(const std::filesystem::path& folder) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

// Every file of the start-up is written outside the system, so one that is
// missing is reported by its name and ends the program as a fatal error
// does, creating nothing in its place (the quick start reads every one of
// them). An empty company file would make every key wrong: reported too.
TEST_F(DuvaneTest, MissingStartUpFileIsReportedByItsNameAndNothingIsCreated) {
  struct Case {
    const char* file;  // removed, or emptied when `empty`
    bool empty;
    const char* says;
  };
  const Case cases[] = {
      {"TORVAL.KLN", false, "No existe el archivo TORVAL.KLN. Llame a TORVAL."},
      {"INS001.KLN", false, "No se pudo abrir el archivo 1 de TORVAL.KLN: C:INS001.KLN"},
      {"CTL001.KLN", false, "No se pudo abrir el archivo 5 de TORVAL.KLN: C:CTL001.KLN"},
      {"TORVAL.ZOT", false, "No existe el archivo TORVAL.ZOT. Llame a TORVAL."},
      {"CIA001.ZOT", false, "No se pudo abrir el archivo 4 de TORVAL.ZOT: C:CIA001.ZOT"},
      {"CIA001.ZOT", true, "No existe el registro 1 del archivo C:CIA001.ZOT. Llame a TORVAL."},
      {"EXI001.ZOT", false, "No se pudo abrir el archivo 6 de TORVAL.ZOT: C:EXI001.ZOT"},
      {"KAR001.ZOT", false, "No se pudo abrir el archivo 7 de TORVAL.ZOT: C:KAR001.ZOT"},
      {"ENT001.ZOT", false, "No se pudo abrir el archivo 8 de TORVAL.ZOT: C:ENT001.ZOT"},
      {"PRV001.ZOT", false, "No se pudo abrir el archivo 9 de TORVAL.ZOT: C:PRV001.ZOT"},
      {"FECHARG.KLN", false, "No existe el archivo FECHARG.KLN. Llame a TORVAL."},
      {"GTE001.ZOT", false, "No existe el archivo C:GTE001.ZOT. Llame a TORVAL."},
      {"TOVCRT.GRL", false, "No existe el archivo TOVCRT.GRL. Llame a TORVAL."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.empty ? " empty" : ""));
    // Each case needs a rig and program of its own. The fixture's pair is made once for the whole
    // test, so a file removed for one case would still be missing in the next.
    TestRig r;
    startup::Duvane program{r.platform};
    demo::Options o;
    o.create_purchasing_files = false;
    demo::build_demo_data(r.dir.path(), o);
    r.write_file("SISTEMA.KLN", std::string_view("1"));
    if (c.empty) {
      r.write_file(c.file, std::string_view());
    } else {
      std::filesystem::remove(r.path(c.file));
    }
    // Taken after the removal, so a file created anew in place of the missing one makes the two
    // listings differ.
    const auto before = listing(r.dir.path());
    const Outcome out = r.run(program, "1234");
    EXPECT_EQ(out.kind, Outcome::Kind::Fatal) << testing_support::to_string(out.kind);
    EXPECT_EQ(out.message, c.says);
    EXPECT_EQ(listing(r.dir.path()), before);
    // Covers what the listing of names cannot: the emptied company file must still have no bytes,
    // and in the other cases the flag file must still have its single one.
    EXPECT_EQ(r.read_file(c.empty ? c.file : "SISTEMA.KLN").size(), c.empty ? 0u : 1u);
    EXPECT_TRUE(r.files.open_channels().empty());
  }
}

TEST_F(DuvaneTest, MenuThatCannotBeStartedIsReported) {
  build();
  rig.programs.missing.insert("\\DUVANE\\BETUXA");
  quick_start_flag();
  const Outcome out = rig.run(duvane, "1234x");
  ASSERT_EQ(out.kind, Outcome::Kind::Fatal);
  EXPECT_EQ(out.message, "No existe... \\DUVANE\\BETUXA");
  // The failure comes at the hand-over itself, when the files meant for the next program are
  // already open, so these have to be closed as well.
  expect_all_closed();
  EXPECT_EQ(rig.keys.keys_left(), 0u);  // the "x" answered the message
}

}  // namespace
