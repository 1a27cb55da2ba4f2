// TOXAPU (the last folio) and WUBENA (the exchange rate): what each stores,
// what it refuses, and that every other byte stays as it was.
#include <gtest/gtest.h>

#include <limits>

#include "entry/toxapu.hpp"
#include "entry/wubena.hpp"
#include "tests/programs/tender_fixture.hpp"

namespace {

using namespace tender_fixture;

// The script stops after the folio is entered, so the run ends with the transmit question open and
// the whole screen can still be checked.
TEST(Toxapu, ShowsTheStoredFoliosAndTheWarning) {
  TenderFixture f;
  const Outcome out = f.run<entry::Toxapu>("7{Enter}");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);  // at the transmit question
  EXPECT_EQ(f.rig.row(3, 3, 15), "Modificar folio");
  EXPECT_EQ(f.rig.row(7, 55, 23), "ULTIMO FOLIO    ░000012");
  EXPECT_EQ(f.rig.row(8, 55, 23), "MAXIMO DE FOLIOS░000020");
  EXPECT_EQ(f.rig.attr(7, 72), pc::attribute_of(1, 7));
  EXPECT_EQ(f.rig.row(7, 2, 12), "FOLIO░000007");
  EXPECT_EQ(f.rig.row(11, 10, 61), "│        CUIDADO!!!... USTED PUEDE DESTRUIR INFORMACION.    │");
  // Column 19 holds the C of CUIDADO: the frame stands at column 10 and eight blanks follow it.
  EXPECT_EQ(f.rig.attr(11, 19), pc::attribute_of(30, 1));
  EXPECT_EQ(f.rig.row(15, 10, 61), "│ usted destruirá folios previamente registrados.           │");
  EXPECT_EQ(f.rig.row(23, 2, 21), " <1> para transmitir ");
}

TEST(Toxapu, StoresOnlyTheLastFolioAndRefusesOutsideZeroToTheMaximum) {
  struct Case {
    const char* script;
    float stored;  // last folio after the run
    // One bell for a stored folio and one for a refusal, so 21 refused and then 15 stored makes 2;
    // leaving without storing is silent.
    int bells;
  };
  // The fixture starts at last folio 12 with a maximum of 20. Both bounds are accepted, as is a
  // folio below the current one: 0 and 20 are stored, while -1 and 30 are refused and 12 stays.
  const std::vector<Case> cases = {
      {"30{Enter}x{Esc}", 12, 1},  // above the maximum of 20
      {"15{Enter}1", 15, 1},
      {"0{Enter}1", 0, 1},
      {"20{Enter}1", 20, 1},
      {"15{F8}1", 15, 1},  // a function key after a number is Enter
      {"21{Enter}x15{Enter}1", 15, 2},
      {"-1{Enter}x{Esc}", 12, 1},
      {"15{Enter}2{Esc}", 12, 0},
      {"15{Enter}{Enter}{Esc}", 12, 0},
      {"15{Enter}{Esc}{Enter}", 12, 0},
      {"{Esc}", 12, 0},
      {"{Enter}", 12, 0},
      {"{F8}", 12, 0},
      {"{F9}", 12, 0},
      {"{F10}", 12, 0},
  };
  for (const auto& c : cases) {
    TenderFixture f;
    const Outcome out = f.run<entry::Toxapu>(c.script);
    EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << c.script;
    EXPECT_EQ(out.target, "\\DUVANE\\BETUXA") << c.script;
    // Only the last folio is changed in the expected record, so comparing all its bytes also
    // catches a write that touches any other field.
    auto want = stored_control();
    want.set(want.last_folio, c.stored);
    EXPECT_EQ(f.control().bytes, want.bytes) << c.script;
    EXPECT_EQ(f.rig.console.bell_count(), c.bells) << c.script;
    EXPECT_EQ(f.rig.row(23, 2, 19), "FAVOR DE ESPERAR...") << c.script;
    for (int ch = rec::channel::orders; ch <= rec::channel::tender_control; ++ch)
      EXPECT_FALSE(f.rig.files.is_open(ch)) << c.script;
  }
}

// Two runs are needed because the refusal waits for a key: the first stops while the message
// shows, the second answers it with x and stops at the folio question.
TEST(Toxapu, RefusalShowsInvalidAndAsksAgainWithTheStoredValues) {
  TenderFixture f;
  Outcome out = f.run<entry::Toxapu>("10001{Enter}");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(23, 2, 12), "Invalido... ");
  TenderFixture g;
  out = g.run<entry::Toxapu>("10001{Enter}x");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(g.rig.row(7, 8, 6), "      ");  // the cell blank again
  EXPECT_EQ(g.rig.row(7, 72, 6), "000012");
}

// A folio limit that is not a number compares false with every answer:
// none may pass it as if it were within.
TEST(Toxapu, AFolioLimitThatIsNotANumberRefusesEveryFolio) {
  TenderFixture f;
  auto control = stored_control();
  control.set(control.max_folios, std::numeric_limits<float>::quiet_NaN());
  f.write_control(control);
  const Outcome out = f.run<entry::Toxapu>("15{Enter}x{Esc}");
  EXPECT_EQ(out.kind, Outcome::Kind::HandOver);
  EXPECT_EQ(f.control().bytes, control.bytes);
  EXPECT_EQ(f.rig.console.bell_count(), 1);  // the refusal's
}

// Puts the given rate in the inherited company record as well as in the file, so a test can build
// its expected record from that same member.
struct RateFixture : TenderFixture {
  explicit RateFixture(double rate) {
    company.set(company.exchange_rate, rate);
    data.company(company);
    // The company file is kept open: open it again on its new file.
    rig.files.close_all();
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed open
    // is thrown and ends the test.
    if (fixture::open_kept_files(rig.files, data.names()) != 0) throw std::runtime_error("kept files");
  }
};

TEST(Wubena, ShowsTheRateInItsCell) {
  RateFixture f(3.1);
  const Outcome out = f.run<entry::Wubena>("");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(f.rig.row(3, 3, 14), "Tipo de cambio");
  EXPECT_EQ(f.rig.row(7, 2, 29), "TIPO DE CAMBIO ░       3.1000");
  EXPECT_EQ(f.rig.row(7, 18, 13), "       3.1000");
  EXPECT_EQ(f.rig.attr(7, 2), pc::attribute_of(1, 7));
  // The cell spans columns 18 to 30, so this is the colour of its last digit.
  EXPECT_EQ(f.rig.attr(7, 30), pc::attribute_of(15, 0));
}

TEST(Wubena, StoresTheRateOnOneAndNothingElse) {
  struct Case {
    const char* script;
    double stored;
    bool written;
    const char* shown;  // the rate cell at the end
  };
  const std::vector<Case> cases = {
      {"3.25{Enter}1", 3.25, true, "       3.2500"},
      {"{Enter}1", 3.1, true, "       3.1000"},
      {"{F8}1", 3.1, true, "       3.1000"},
      {"{F9}1", 3.1, true, "       3.1000"},
      {"{F10}1", 3.1, true, "       3.1000"},
      {"0{Enter}1", 0, true, "       0.0000"},
      {"-2.5{Enter}1", -2.5, true, "      -2.5000"},
      {"999999.99991", 999999.9999, true, " 999,999.9999"},
      {"3.25{Enter}2{Enter}1", 3.25, true, "       3.2500"},  // the typed rate stays for the next "1"
      {"1000000{Enter}x{Enter}1", 3.1, true, "       3.1000"},
      {"{Esc}", 3.1, false, "       3.1000"},
      {"3.25{Enter}{Esc}{Esc}", 3.1, false, "       3.2500"},
      {"3.25{Enter}C{Esc}", 3.1, false, "       3.2500"},
  };
  for (const auto& c : cases) {
    RateFixture f(3.1);
    const Outcome out = f.run<entry::Wubena>(c.script);
    EXPECT_EQ(out.kind, Outcome::Kind::HandOver) << c.script;
    auto want = f.company;
    want.set(want.exchange_rate, c.stored);
    EXPECT_EQ(f.stored_company().bytes, want.bytes) << c.script;
    EXPECT_EQ(f.rig.row(7, 18, 13), c.shown) << c.script;
    EXPECT_EQ(f.rig.console.bell_count(),
              (c.written ? 1 : 0) + (std::string(c.script).rfind("1000000", 0) == 0 ? 1 : 0))
        << c.script;
    EXPECT_EQ(f.rig.row(23, 2, 19), "FAVOR DE ESPERAR...") << c.script;
  }
}

// Unlike an accepted rate awaiting its confirmation, a refused one is dropped from the cell once a
// key answers the message.
TEST(Wubena, AfterARefusedRateTheKeptRateShowsAgain) {
  RateFixture f(3.1);
  const Outcome out = f.run<entry::Wubena>("1000000{Enter}x");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);  // at the rate question again
  EXPECT_EQ(f.rig.row(7, 18, 13), "       3.1000");
  EXPECT_EQ(f.rig.row(23, 2, 48), " Tipo de cambio peso/dolar.  ESC para regresar. ");
}

}  // namespace
