#include "tests/support/golden.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/file_bytes.hpp"

namespace testing_support {

namespace {

// One line as text: printable ASCII kept, every other byte as <xx>.
std::string shown(std::string_view bytes) {
  std::ostringstream out;
  for (const char ch : bytes) {
    // Unsigned, so that bytes from 0x80 up give table indexes from 0 to 15; 0x1b comes out as
    // <1b>.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 32 && c < 127) {
      out << ch;
    } else {
      static const char hex[] = "0123456789abcdef";
      out << '<' << hex[c >> 4] << hex[c & 15] << '>';
    }
  }
  return out.str();
}

std::string_view line_around(std::string_view bytes, std::size_t at) {
  if (at > bytes.size()) at = bytes.size();
  const auto start = at == 0 ? 0 : bytes.rfind('\n', at - 1);
  const auto from = start == std::string_view::npos ? 0 : start + 1;
  // Searching from `at` itself keeps a differing newline with the line it ends: in "ab\ncd\n",
  // offset 2 gives "ab\n".
  const auto end = bytes.find('\n', at);
  return bytes.substr(from, (end == std::string_view::npos ? bytes.size() : end + 1) - from);
}

}  // namespace

std::string golden_difference(std::string_view name, std::string_view bytes) {
  const std::filesystem::path path = std::filesystem::path(GOLDEN_DIR) / std::string(name);
  if (const char* update = std::getenv("UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return {};
  }
  if (!std::filesystem::is_regular_file(path)) return "no golden file " + path.string();
  const std::string expected = slurp(path);
  if (expected == bytes) return {};
  std::size_t at = 0;
  while (at < expected.size() && at < bytes.size() && expected[at] == bytes[at]) ++at;
  std::ostringstream out;
  out << name << ": " << bytes.size() << " bytes, golden " << expected.size() << "; first difference at offset " << at
      << "\n  golden: " << shown(line_around(expected, at)) << "\n  got:    " << shown(line_around(bytes, at));
  return out.str();
}

}  // namespace testing_support
