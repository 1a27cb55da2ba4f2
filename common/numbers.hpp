// Numbers as the programs read and write them: the leading-number reading
// of a text, numbers as the screen output writes them, and the masks.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace common {

// The ordinary leading-number reading of a text: leading blanks skipped, an
// optional sign, digits with at most one ".", stopping at the first
// character that cannot continue the number; no number gives 0.
double numeric_value(std::string_view text);

// A number as the screen output writes it: a blank before a number that is
// not negative, the digits, one blank after.
std::string number_text(double value);

// Formats values with a number mask: "#" digit places, "," among the integer
// places for thousands separators, "." the decimal point, other text kept as
// it stands; several fields take successive values. Rounded half away from
// zero on the value as stored; a value that rounds to zero has no sign; a
// value too wide for its field is "%" followed by the whole figure.
std::string format_mask(std::string_view mask, std::initializer_list<double> values);
std::string format_mask(std::string_view mask, double value);
// The same for a line of columns: a figure too wide for its field is cut
// to the field, its "%" first, so every later column keeps its place and
// the text is always as wide as the mask.
std::string format_mask_in_cell(std::string_view mask, std::initializer_list<double> values);
std::string format_mask_in_cell(std::string_view mask, double value);

}  // namespace common
