#include "common/print_line.hpp"

#include "common/numbers.hpp"

namespace common {

void PrintLine::append(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 32) ++column_;
  bytes_ += bytes;
}

PrintLine& PrintLine::mode(int n) {
  const char code[] = {'\x1b', '!', static_cast<char>(n)};
  append(std::string_view(code, 3));
  return *this;
}

PrintLine& PrintLine::text(std::string_view bytes) {
  append(bytes);
  return *this;
}

PrintLine& PrintLine::text_at(int column, std::string_view bytes) {
  if (column > column_) {
    // Blanks each count one column.
    bytes_.append(static_cast<std::size_t>(column - column_), ' ');
    column_ = column;
  }
  return text(bytes);
}

PrintLine& PrintLine::number(std::string_view mask, double value) { return text(format_mask_in_cell(mask, value)); }

PrintLine& PrintLine::number_at(int column, std::string_view mask, double value) {
  return text_at(column, format_mask_in_cell(mask, value));
}

PrintLine& PrintLine::whole_number_at(int column, std::string_view mask, double value) {
  return text_at(column, format_mask(mask, value));
}

void PrintLine::end(std::source_location where) {
  std::string line = std::move(bytes_);
  line += "\r\n";
  bytes_.clear();
  column_ = 1;
  if (tally_) tally_->line_ended();
  r_.lprint(line, where);
}

}  // namespace common
