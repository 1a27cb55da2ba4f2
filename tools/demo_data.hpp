// The demo data set: a complete, realistic set of the sibling systems'
// files and the small start-up files for company 001 on drive C:, plus the
// purchasing files made by the file creation program. The same builder
// makes the fixtures of the tests.
#pragma once
#include <filesystem>
#include <string>

namespace demo {

struct Options {
  // Texts are CP437 bytes as stored.
  std::string company_name;  // empty: "COMERCIALIZADORA DEMO SA"
  std::string access_key = "1234";
  std::string style_code = "00";  // characters 1-2 of TOVCRT.GRL
  // FECHARG.KLN, the date a quick start takes.
  std::string saved_date = "261218";
  std::string saved_day = "18";
  std::string saved_month = "Dic";
  std::string saved_year = "26";
  // Create the purchasing files with the file creation program.
  bool create_purchasing_files = true;
};

// Group dimensions of the demo catalogue: c1..c6.
inline constexpr int group_dimensions[6] = {5, 50, 3, 20, 2, 20};
inline constexpr int catalogue_slots = 5 * 50 + 3 * 20 + 2 * 20;
inline constexpr int max_supplier_number = 50;
inline constexpr int suppliers_in_use = 12;

// Writes the set into folder (created when missing); files already there
// under the same names are replaced. Throws std::runtime_error on failure.
void build_demo_data(const std::filesystem::path& folder, const Options& options = {});

}  // namespace demo
