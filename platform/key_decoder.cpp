#include <string_view>

#include "platform/cp437.hpp"
#include "platform/terminal.hpp"

namespace pc {

namespace {

constexpr char esc = '\x1b';
// A sequence longer than this without its final byte is garbage.
constexpr std::size_t max_sequence = 32;

bool is_parameter(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool is_final(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// The first number of a parameter string ("15;2" -> 15), 0 when none.
int first_number(std::string_view params) {
  int n = 0;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 9999) return -1;
  }
  return n;
}

// ESC [ n ~ (rxvt also ends shifted and control variants with $ ^ @).
std::optional<Key> tilde_key(int n) {
  switch (n) {
    case 1: case 7: return Key::ext(scan::Home);
    case 2: return Key::ext(scan::Ins);
    case 3: return Key::ext(scan::Del);
    case 4: case 8: return Key::ext(scan::End);
    case 5: return Key::ext(scan::PgUp);
    case 6: return Key::ext(scan::PgDn);
    case 11: case 12: case 13: case 14: case 15: return Key::ext(scan::function_key(n - 10));
    case 17: case 18: case 19: case 20: case 21: return Key::ext(scan::function_key(n - 11));
    default: return std::nullopt;
  }
}

// The letter finals shared by CSI and SS3 (arrows, Home/End, F1-F4).
std::optional<Key> letter_key(char final) {
  switch (final) {
    case 'A': return Key::ext(scan::Up);
    case 'B': return Key::ext(scan::Down);
    case 'C': return Key::ext(scan::Right);
    case 'D': return Key::ext(scan::Left);
    case 'H': return Key::ext(scan::Home);
    case 'F': return Key::ext(scan::End);
    case 'P': return Key::ext(scan::F1);
    case 'Q': return Key::ext(scan::F2);
    case 'R': return Key::ext(scan::F3);
    case 'S': return Key::ext(scan::F4);
    default: return std::nullopt;
  }
}

std::optional<Key> csi_key(std::string_view params, std::string_view intermediates, char final) {
  if (!intermediates.empty()) return std::nullopt;
  if (final == '~' || final == '^' || final == '@') return tilde_key(first_number(params));
  // Private parameters (ESC [ ? ..., ESC [ > ...) are replies, not keys.
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) return std::nullopt;
  if (final == 'P' || final == 'Q' || final == 'R' || final == 'S') {
    // Only the modified form (ESC [ 1 ; m P) is a key; a bare CSI P is not.
    if (first_number(params) != 1) return std::nullopt;
  }
  return letter_key(final);
}

std::optional<Key> ss3_key(char final) {
  if (final == 'M') return Key::ch(ascii::Enter);
  if (final >= 'p' && final <= 'y') return Key::ch('0' + (final - 'p'));  // keypad digits
  switch (final) {
    case 'j': return Key::ch('*');
    case 'k': return Key::ch('+');
    case 'l': return Key::ch(',');
    case 'm': return Key::ch('-');
    case 'n': return Key::ch('.');
    case 'o': return Key::ch('/');
    case 'X': return Key::ch('=');
    default: return letter_key(final);
  }
}

// Length of the UTF-8 character that starts with `lead`, 0 when it is no lead byte.
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void KeyDecoder::feed(const std::uint8_t* bytes, std::size_t n, Clock::time_point at) {
  buffer_.append(reinterpret_cast<const char*>(bytes), n);
  if (n > 0) last_byte_ = at;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::expiry() const {
  if (buffer_.empty()) return std::nullopt;
  return last_byte_ + esc_wait_;
}

bool KeyDecoder::expire_if_due(Clock::time_point now) {
  const auto due = expiry();
  if (!due || now < *due) return false;
  expire();
  return true;
}

bool KeyDecoder::pending() const { return !buffer_.empty(); }

std::optional<Key> KeyDecoder::next() {
  if (!ready_.empty()) {
    const Key k = ready_.front();
    ready_.pop_front();
    return k;
  }
  return decode();
}

void KeyDecoder::expire() {
  while (auto k = decode()) ready_.push_back(*k);
  // What is left is the start of a sequence that will not be finished.
  if (buffer_.size() == 1 && buffer_[0] == esc) ready_.push_back(Key::ch(ascii::Esc));
  buffer_.clear();
}

std::optional<Key> KeyDecoder::decode() {
  while (!buffer_.empty()) {
    const auto b = static_cast<unsigned char>(buffer_[0]);
    if (b != static_cast<unsigned char>(esc) && b < 0x80) {
      buffer_.erase(0, 1);
      if (b == 0) continue;  // Ctrl-@ has no character code of its own
      if (b == 127) return Key::ch(ascii::Backspace);
      if (b == '\n') return Key::ch(ascii::Enter);
      return Key::ch(b);
    }

    if (b >= 0x80) {
      const std::size_t len = utf8_length(b);
      if (len == 0) {
        buffer_.erase(0, 1);
        continue;
      }
      std::size_t have = 1;
      while (have < len && have < buffer_.size() &&
             (static_cast<unsigned char>(buffer_[have]) & 0xC0) == 0x80)
        ++have;
      if (have < len) {
        if (have == buffer_.size()) return std::nullopt;  // rest still to come
        buffer_.erase(0, have);                           // broken character
        continue;
      }
      char32_t cp = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
      for (std::size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(buffer_[i]) & 0x3F);
      buffer_.erase(0, len);
      const int code = unicode_to_cp437(cp);
      // Letters only: a glyph of the control range would type a control key.
      if (code >= 0x80) return Key::ch(code);
      continue;
    }

    // Escape.
    if (buffer_.size() < 2) return std::nullopt;
    const char second = buffer_[1];
    if (second == '[' && buffer_.size() >= 3 && buffer_[2] == '[') {
      // Linux console: ESC [ [ A .. E are F1-F5.
      if (buffer_.size() < 4) return std::nullopt;
      const char f = buffer_[3];
      buffer_.erase(0, 4);
      if (f >= 'A' && f <= 'E') return Key::ext(scan::function_key(f - 'A' + 1));
      continue;
    }
    if (second == '[' || second == 'O') {
      std::size_t i = 2;
      std::size_t params_end = 2;
      while (i < buffer_.size() && is_parameter(static_cast<unsigned char>(buffer_[i]))) ++i;
      params_end = i;
      // rxvt ends its shifted keys with '$', which would otherwise be an intermediate.
      const bool rxvt_shift = second == '[' && i < buffer_.size() && buffer_[i] == '$' && params_end > 2;
      if (!rxvt_shift)
        while (i < buffer_.size() && is_intermediate(static_cast<unsigned char>(buffer_[i]))) ++i;
      if (i >= buffer_.size()) {
        if (i > max_sequence) buffer_.clear();
        return std::nullopt;
      }
      const auto f = static_cast<unsigned char>(buffer_[i]);
      if (!rxvt_shift && !is_final(f)) {
        // Broken off by something that is no part of a sequence: drop what came
        // before it and read on from there.
        buffer_.erase(0, i);
        continue;
      }
      const std::string params = buffer_.substr(2, params_end - 2);
      const std::string inter = buffer_.substr(params_end, i - params_end);
      buffer_.erase(0, i + 1);
      std::optional<Key> k;
      if (rxvt_shift) k = tilde_key(first_number(params));
      else if (second == '[') k = csi_key(params, inter, static_cast<char>(f));
      else if (inter.empty()) k = ss3_key(static_cast<char>(f));
      if (k) return k;
      continue;
    }
    // Esc followed by anything else (Esc, a digit, a letter) is the Esc key;
    // the next byte is a key of its own.
    buffer_.erase(0, 1);
    return Key::ch(ascii::Esc);
  }
  return std::nullopt;
}

}  // namespace pc
