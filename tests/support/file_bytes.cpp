/*
 * Reads files in binary mode through stream-buffer iterators, so no byte is translated or skipped
 * as white space, and counts substrings.
 */
#include "tests/support/file_bytes.hpp"

#include <fstream>
#include <iterator>

namespace testing_support {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> slurp_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::size_t count_of(std::string_view bytes, std::string_view piece) {
  std::size_t n = 0;
  // An empty piece is found at every offset and would not move `at` on, so the loop would never
  // end.
  if (piece.empty()) return n;
  for (std::size_t at = 0; (at = bytes.find(piece, at)) != std::string_view::npos; at += piece.size()) ++n;
  return n;
}

}  // namespace testing_support
