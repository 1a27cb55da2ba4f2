// Files of a data folder as the tests read them back: whole, as bytes, or as
// the records they hold.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The whole file (empty when it is not there).
std::string slurp(const std::filesystem::path& p);
std::vector<std::uint8_t> slurp_bytes(const std::filesystem::path& p);

// How many times `piece` stands in `bytes`, not overlapping.
std::size_t count_of(std::string_view bytes, std::string_view piece);

// Every whole record of a file, in order.
template <typename Record>
std::vector<Record> records_of(const std::filesystem::path& p) {
  const std::vector<std::uint8_t> bytes = slurp_bytes(p);
  std::vector<Record> out(bytes.size() / Record::size);
  for (std::size_t n = 0; n < out.size(); ++n)
    std::copy_n(bytes.begin() + static_cast<long>(n * Record::size), Record::size, out[n].bytes.begin());
  return out;
}

}  // namespace testing_support
