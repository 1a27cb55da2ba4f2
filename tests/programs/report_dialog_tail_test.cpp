// The end of the dialogs of the supply reports, one piece in five
// programs: a refused printer box and a catalogue the name index refuses
// print nothing, build no index and end no job; in both cases the dialog
// starts again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reports/lokipa.hpp"
#include "reports/nebazu.hpp"
#include "reports/peliva.hpp"
#include "reports/tibogu.hpp"
#include "reports/zuneka.hpp"
#include "tests/programs/report_fixture.hpp"

namespace {

using report_fixture::ReportFixture;
using testing_support::Outcome;

struct Dialog {
  const char* name;
  std::function<Outcome(ReportFixture&, const std::string&)> run;
  std::string questions;   // the answers up to the printer box, ordered by name
  const char* first_help;  // row 23 once the dialog starts again
  int help_cells;
};

template <typename Program>
std::function<Outcome(ReportFixture&, const std::string&)> runs() {
  return [](ReportFixture& f, const std::string& keys) { return f.run<Program>(keys); };
}

const std::vector<Dialog>& dialogs() {
  static const std::vector<Dialog> all = {
      {"PELIVA", runs<reports::Peliva>(), "{Enter}", " Insumos ordenados por nombre ?", 31},
      {"TIBOGU", runs<reports::Tibogu>(), "{Enter}", " Insumos ordenados por nombre ?", 31},
      {"ZUNEKA", runs<reports::Zuneka>(), "1{Enter}", " Posición del proveedor en concurso.", 36},
      {"NEBAZU", runs<reports::Nebazu>(), "{Enter}{Enter}", " Insumos ordenados por nombre ?", 31},
      {"LOKIPA", runs<reports::Lokipa>(), "{Enter}{Enter}", " Insumos ordenados por nombre ?", 31},
  };
  return all;
}

TEST(ReportDialogTail, ARefusedPrinterBoxPrintsNothingAndAsksAgain) {
  for (const auto& d : dialogs()) {
    for (const char* reply : {"2", "{Enter}", "{Esc}"}) {
      SCOPED_TRACE(std::string(d.name) + " " + reply);
      ReportFixture f;
      ASSERT_EQ(d.run(f, d.questions + reply).kind, Outcome::Kind::KeysExhausted);
      EXPECT_EQ(f.printed(), "");
      EXPECT_EQ(f.rig.printer.jobs_ended(), 0);
      EXPECT_FALSE(f.rig.exists("085007.ZOT"));
      EXPECT_EQ(f.rig.row(23, 2, d.help_cells), d.first_help);
    }
  }
}

// More slots than the index's 2-byte slot holds: the order by name is
// refused after the printer box, before anything is built or printed.
TEST(ReportDialogTail, ACatalogueTheIndexRefusesPrintsNothing) {
  for (const auto& d : dialogs()) {
    SCOPED_TRACE(d.name);
    ReportFixture f;
    report_fixture::beyond_index_tender(f);
    ASSERT_EQ(d.run(f, d.questions + "1").kind, Outcome::Kind::KeysExhausted);
    EXPECT_EQ(f.rig.row(23, 2, 19), "Catálogo de más de ");
    EXPECT_EQ(f.printed(), "");
    EXPECT_EQ(f.rig.printer.jobs_ended(), 0);
    EXPECT_FALSE(f.rig.exists("085007.ZOT"));
  }
}

}  // namespace
