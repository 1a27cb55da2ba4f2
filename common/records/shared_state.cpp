#include "common/records/shared_state.hpp"

#include <algorithm>
#include <cmath>

#include "platform/codec.hpp"

namespace rec {

namespace {
constexpr std::uint32_t magic = 0x31535343;  // "CSS1"

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Low byte first, whatever the machine's own order: magic goes out as 43 53 53 31.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The reals in the byte form of the record files.
void put_float(std::vector<std::uint8_t>& out, float f) {
  std::uint8_t b[4];
  pc::put_real4(b, f);
  out.insert(out.end(), b, b + 4);
}
void put_string(std::vector<std::uint8_t>& out, const std::string& s) {
  put_u32(out, static_cast<std::uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

struct Reader {
  const std::vector<std::uint8_t>& in;
  std::size_t pos = 0;
  bool ok = true;
  std::uint32_t u32() {
    if (pos + 4 > in.size()) {
      ok = false;
      return 0;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[pos + i]) << (8 * i);
    pos += 4;
    return v;
  }
  float f32() {
    if (pos + 4 > in.size()) {
      ok = false;
      return 0;
    }
    const float f = pc::get_real4(in.data() + pos);
    pos += 4;
    return f;
  }
  std::string str() {
    const std::uint32_t n = u32();
    if (!ok || n > 4096 || pos + n > in.size()) {
      ok = false;
      return {};
    }
    std::string s(in.begin() + static_cast<long>(pos), in.begin() + static_cast<long>(pos + n));
    pos += n;
    return s;
  }
};
}  // namespace

std::vector<std::uint8_t> SharedState::encode() const {
  std::vector<std::uint8_t> out;
  put_u32(out, magic);
  put_float(out, company_name_length);
  put_float(out, reserved_value);
  put_string(out, company_name);
  put_string(out, work_date);
  put_string(out, header_day);
  put_string(out, header_month);
  put_string(out, header_year);
  put_float(out, company_record_number);
  put_float(out, screen_style_char);
  put_string(out, gte_value);
  put_string(out, base_file_name);
  // No counts are stored, so resizing either array changes the format.
  for (const auto& n : sibling_file_names) put_string(out, n);
  for (float c : group_dimensions) put_float(out, c);
  return out;
}

long SharedState::group_dimension(int n) const {
  const float c = group_dimensions.at(static_cast<std::size_t>(n - 1));
  if (!(c > 0)) return 0;  // below 0, or not a number
  return std::lround(std::min(c, 32767.0f));
}

bool SharedState::decode(const std::vector<std::uint8_t>& bytes) {
  Reader r{bytes};
  if (r.u32() != magic) return false;
  SharedState s;
  s.company_name_length = r.f32();
  s.reserved_value = r.f32();
  s.company_name = r.str();
  s.work_date = r.str();
  s.header_day = r.str();
  s.header_month = r.str();
  s.header_year = r.str();
  s.company_record_number = r.f32();
  s.screen_style_char = r.f32();
  s.gte_value = r.str();
  s.base_file_name = r.str();
  for (auto& n : s.sibling_file_names) n = r.str();
  for (float& c : s.group_dimensions) c = r.f32();
  // Leftover bytes refuse the block as well. With every text empty a whole block is 104 bytes:
  // marker 4, ten reals 40, fifteen lengths 60.
  if (!r.ok || r.pos != bytes.size()) return false;
  *this = s;
  return true;
}

}  // namespace rec
