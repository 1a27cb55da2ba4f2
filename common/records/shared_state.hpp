// The values the start-up program sets for the whole run of the system and
// every program receives with the hand-over.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rec {

struct SharedState {
  float company_name_length = 0;
  float reserved_value = 0;
  std::string company_name;  // without trailing blanks (30 blanks when the stored name is blank)
  std::string work_date;     // "aammdd"
  std::string header_day;    // 2 digits
  std::string header_month;  // "Ene".."Dic"
  std::string header_year;   // 2 digits, 4 once the standard header has widened it
  float company_record_number = 1;
  float screen_style_char = 0;
  std::string gte_value;       // 4 characters
  std::string base_file_name;  // 12 characters, entry 1 of TORVAL.ZOT
  std::array<std::string, 8> sibling_file_names;
  std::array<float, 6> group_dimensions{};  // c1..c6, as the catalogue control record holds them

  // Group dimension c1..c6 (n = 1..6) as a count. The sibling system writes
  // them; a size below 0 counts as 0 (two of them would otherwise multiply
  // to a large positive count), and nothing can exceed the 2-byte integer
  // they come from.
  long group_dimension(int n) const;

  // The byte form that travels in the state block. Each text keeps its real
  // length.
  std::vector<std::uint8_t> encode() const;
  // False on a short or damaged block (the state is then left as it was).
  bool decode(const std::vector<std::uint8_t>& bytes);
};

}  // namespace rec
